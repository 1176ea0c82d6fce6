#include "files/options.h"

namespace kotori::files {

namespace {

const Layout<TaxPeriod>& taxPeriodLayout() {
  static const auto layout = Layout<TaxPeriod>().field("Year", &TaxPeriod::year)
      .field("Month", &TaxPeriod::month)
      .field("Day", &TaxPeriod::day)
      .field("Rate", &TaxPeriod::rate);
  return layout;
}

// The head of a file that counts more periods than the list holds: the count
// and the first 1001 periods, after which the read stops.
struct OverfullHead {
  std::int16_t declaredCount = 0;
  std::vector<TaxPeriod> periods;
};

const Layout<OverfullHead>& overfullHeadLayout() {
  static const auto layout = Layout<OverfullHead>().tolerant()
      .field("TaxPeriodCount", &OverfullHead::declaredCount)
      .entries("TaxPeriods", &OverfullHead::periods, taxPeriodLayout());
  return layout;
}

std::optional<std::int16_t> countOf(const QByteArray& bytes) {
  RecordReader r(bytes);
  return r.readInteger();
}

}  // namespace

const Layout<OptionSet>& optionsLayout() {
  static const auto layout = Layout<OptionSet>().tolerant()
      .count("TaxPeriodCount", ValueType::Integer, &OptionSet::taxPeriods, kMaxTaxPeriods)
      .entries("TaxPeriods", &OptionSet::taxPeriods, taxPeriodLayout())
      .field("TaxRounding", &OptionSet::taxRounding)
      .field("SalesRecognition", &OptionSet::salesRecognition)
      .field("HourlyStartHour", &OptionSet::hourlyStartHour)
      .array("ReportItemNames", &OptionSet::reportItemNames)
      .field("WageDivisorDays", &OptionSet::wageDivisorDays);
  return layout;
}

// The checker reads as the program does (a count above 1001 included).
constexpr DataFile<OptionSet> kOptionsFile{
    .name = "opt", .description = "options and consumption-tax periods", .place = FileKind::Place::Root,
    .fileName = "opt.dat", .layout = optionsLayout, .reader = readOptions};

ReadResult readOptions(const DataFolder& folder, OptionSet& options) { return kOptionsFile.read(folder, options); }

ReadResult readOptions(const QByteArray& bytes, OptionSet& options) {
  ReadResult r;
  const auto declared = countOf(bytes);
  if (declared && *declared > kMaxTaxPeriods) {
    OverfullHead head;
    head.periods = options.taxPeriods;
    head.periods.resize(kMaxTaxPeriods);
    // What was read is in place; a file that ends before the list is full
    // is cut, not one of many periods.
    const ReadResult h = overfullHeadLayout().read(bytes, head);
    options.taxPeriods = std::move(head.periods);
    if (h.status == ReadResult::Status::Ok || h.linesLeft > 0) {
      r.status = ReadResult::Status::Partial;
      r.line = 1;
      r.message = QStringLiteral("%1 tax periods counted, the list holds %2; read stopped after period %2")
                      .arg(*declared)
                      .arg(kMaxTaxPeriods);
    } else {
      r = h;
      r.status = ReadResult::Status::Failed;
    }
  } else {
    r = optionsLayout().read(bytes, options);
  }
  // A read that stopped early (the file ends, or a value does not fit)
  // keeps what was read; the divisor takes its default.
  if (r.status == ReadResult::Status::Partial || r.status == ReadResult::Status::Failed)
    options.wageDivisorDays = kDefaultWageDivisorDays;
  return r;
}

WriteResult writeOptions(const DataFolder& folder, const OptionSet& options) {
  if (WriteResult refused; overCapacity(options.taxPeriods.size(), kMaxTaxPeriods, kOptionsFile.fileName, refused))
    return refused;
  return kOptionsFile.write(folder, options);
}

StoredOptions compareStoredOptions(const DataFolder& folder, const OptionSet& options) {
  OptionSet onDisk;
  const ReadResult r = readOptions(folder, onDisk);
  if (r.status == ReadResult::Status::Failed) return StoredOptions::Damaged;
  // An older file that ends before its later blocks is written whole.
  return r.status == ReadResult::Status::Ok && onDisk == options ? StoredOptions::Same : StoredOptions::Other;
}

std::vector<TaxPeriod> lawTaxPeriods() { return {{1989, 4, 1, 3}, {1997, 4, 1, 5}, {2014, 4, 1, 8}, {2019, 10, 1, 10}}; }

OptionSet parentDefaultOptions() {
  OptionSet o;
  o.taxPeriods = lawTaxPeriods();
  o.wageDivisorDays = kDefaultWageDivisorDays;
  return o;
}

DefaultsResult loadOptionsAtStart(const DataFolder& folder, bool childMachine, OptionSet& options) {
  DefaultsResult d;
  d.read = readOptions(folder, options);
  if (d.read.status != ReadResult::Status::Missing) return d;
  if (!childMachine) options = parentDefaultOptions();
  else options.taxPeriods = lawTaxPeriods();
  d.wroteDefaults = true;
  d.write = writeOptions(folder, options);
  return d;
}

}  // namespace kotori::files
