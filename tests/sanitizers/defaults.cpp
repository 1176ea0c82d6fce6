// Sanitizer settings of the test programs in a sanitizer build
// (KOTORI_SANITIZERS): the runtime asks for these before main, so a test run
// by ctest or by hand gets the same. A variable of the same name in the
// environment (ASAN_OPTIONS, LSAN_OPTIONS, UBSAN_OPTIONS) still wins.
extern "C" {

__attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1";
}

// Leaks in Qt's and fontconfig's own code only; see lsan.supp.
__attribute__((visibility("default"), used)) const char* __lsan_default_options() {
  return "suppressions=" KOTORI_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

__attribute__((visibility("default"), used)) const char* __ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1";
}
}
