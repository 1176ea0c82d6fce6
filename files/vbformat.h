#pragma once
// Number formatting with VB-style patterns, the leading-number parser and the
// two rounding rules. One implementation serves every window, list and export.
#include <QString>
#include <QtGlobal>

#include <type_traits>

namespace kotori {

// Where a formatted figure goes.
//   File    CSV files and other files: the pattern's own form, a bare "¥",
//           "." or ".%" and a trailing point included, as spreadsheets and
//           their readers have always received it.
//   Screen  windows and prints: a number or nothing. A figure that shows no
//           digit (a bare "¥", ".", ".%", "@.") is empty, and a point that no
//           decimal follows is left out ("117,000", not "117,000.").
// A pattern without digit places (literal text only) shows its text either way.
enum class FigureUse { File, Screen };

// Formats value with a VB-style pattern.
//
//   #   digit placeholder; a leading zero shows nothing
//   0   digit placeholder; always shows a digit
//   ,   between integer placeholders: group the digits by thousands
//   .   decimal point (always shown when the pattern has one); a '#' after it
//       drops trailing zeros, a '0' keeps them
//   %   multiplies the value by 100 and shows "%"
//   \x  shows x literally; "\\" (two backslashes) shows the yen sign, which is
//       written here as "¥" (U+00A5) and becomes byte 0x5C again in CP932
//   "…" shows the quoted text literally
// Any other character is shown as it stands. Integer digits beyond the
// placeholders are all shown. Decimals are rounded half away from zero on the
// decimal value of the number (15 significant digits for a double), so 2.675
// gives "2.68" with "##.##".
//
// A negative number gets a leading "-" before everything, literals included
// ("-¥1,200"); a number that rounds to zero at the shown decimals gets none.
// A pattern "positive;negative[;zero]" uses the second section for negative
// numbers (shown without a sign) and the third for zero; an empty section
// falls back to the first.
//
// In C++ source the yen amount pattern is written "\\\\###,###" (its text is
// two backslashes followed by ###,###).
//
// The form above is the File form; use names the figure's destination.
QString Format(double value, const QString& pattern, FigureUse use = FigureUse::File);
QString Format(qint64 value, const QString& pattern, FigureUse use = FigureUse::File);
// Any other whole number (int, long, quint32, …) goes through the exact path.
template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, qint64>)
QString Format(T value, const QString& pattern, FigureUse use = FigureUse::File) {
  return Format(static_cast<qint64>(value), pattern, use);
}

// The number at the start of text, as VB's Val reads it: blanks (half- and
// full-width spaces, tabs, line feeds) anywhere are skipped; then an optional
// sign, digits with at most one point, and an optional exponent E, e, D or d
// with optional sign and digits; or &H and hexadecimal digits, &O and octal
// digits. Returns 0 when the text has no number at its start. Only half-width
// digits count.
double leadingNumber(const QString& text);

// value rounded to `digits` decimals (negative: to tens, hundreds, …), halves
// away from zero, on the decimal value of value (15 significant digits).
double roundHalfUp(double value, int digits = 0);

// value rounded to a whole number, halves to even.
double roundHalfEven(double value);

// The money text of every window and print, "\\###,###": the yen sign, then
// the amount rounded to whole yen with halves away from zero (2.5 gives 3,
// -2.5 gives -3) and grouped by thousands; a negative amount has its minus
// sign before the yen sign ("-¥1,200"). 0 (and anything that rounds to 0)
// shows nothing on screen and paper, and the yen sign alone in a file
// (FigureUse::File). A value that is not a number counts as 0.
QString yenText(double amount, FigureUse use = FigureUse::Screen);
QString yenText(qint64 amount, FigureUse use = FigureUse::Screen);
template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, qint64>)
QString yenText(T amount, FigureUse use = FigureUse::Screen) {
  return yenText(static_cast<qint64>(amount), use);
}

}  // namespace kotori
