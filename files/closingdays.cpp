/*
 * Reads and writes two small settings files of a department, one with its closing days and one
 * with its pay day. The read functions hand over the stored values as they are, zeros included.
 * The load functions build on them: they start from defaults of 0, pass on the read result if
 * asked, and then turn a day of 0 into 31, so their callers get a usable day even without a file.
 */
#include "files/closingdays.h"

namespace kotori::files {

namespace {

// Changes 0 alone; any other number passes through unchecked.
std::int16_t orMonthEnd(std::int16_t day) { return day == 0 ? std::int16_t{31} : day; }

}  // namespace

const Layout<ClosingDays>& closingDaysLayout() {
  static const auto layout = Layout<ClosingDays>().field("WorkClosingDay", &ClosingDays::workClosingDay)
      .field("PurchaseClosingDay", &ClosingDays::purchaseClosingDay)
      .tolerant()
      .field("PayClosingDay", &ClosingDays::payClosingDay)
      .field("CreditClosingDay", &ClosingDays::creditClosingDay);
  return layout;
}

namespace {

// The pay and credit closing days came in together, one block: a file of
// two lines is older, one of three ends inside that block.
ReadResult readClosingDayBytes(const QByteArray& bytes, ClosingDays& days) {
  ReadResult r = closingDaysLayout().read(bytes, days);
  if (r.status == ReadResult::Status::Partial && r.line != 3) {
    r.status = ReadResult::Status::Failed;
    r.keptRead = true;
    r.message = QStringLiteral("file ends inside a block (%1)").arg(r.message);
  }
  return r;
}

}  // namespace

constexpr DataFile<ClosingDays> kClosingDaysFile{
    .name = "simebi", .description = "closing days of a department", .place = FileKind::Place::Department,
    .fileName = "simebi.dat", .layout = closingDaysLayout, .reader = readClosingDayBytes};

ReadResult readClosingDays(const DataFolder& folder, const QString& dept, ClosingDays& days) {
  return kClosingDaysFile.read(folder, dept, days);
}

WriteResult writeClosingDays(const DataFolder& folder, const QString& dept, const ClosingDays& days) {
  return kClosingDaysFile.write(folder, dept, days);
}

ClosingDays loadClosingDays(const DataFolder& folder, const QString& dept, ReadResult* result) {
  ClosingDays d;
  const ReadResult r = readClosingDays(folder, dept, d);
  // Copied out before the zeros are replaced, as the returned days no longer show whether the file
  // was missing or damaged.
  if (result) *result = r;
  // A file holding just 20 and 25 gives 20, 25, 31, 31; a missing file gives 31 four times.
  d.workClosingDay = orMonthEnd(d.workClosingDay);
  d.purchaseClosingDay = orMonthEnd(d.purchaseClosingDay);
  d.payClosingDay = orMonthEnd(d.payClosingDay);
  d.creditClosingDay = orMonthEnd(d.creditClosingDay);
  return d;
}

const Layout<PayDaySetting>& payDayLayout() {
  static const Layout<PayDaySetting> layout = [] {
    Layout<PayDaySetting> l;
    // Without a tolerant() call both values are required, so a file that ends after the day does
    // not load.
    l.field("PayDayOfMonth", &PayDaySetting::payDayOfMonth).field("PayMonthOffset", &PayDaySetting::payMonthOffset);
    return l;
  }();
  return layout;
}

constexpr DataFile<PayDaySetting> kPayDayFile{
    .name = "kyday", .description = "pay day of a department", .place = FileKind::Place::Department,
    .fileName = "kyday.dat", .layout = payDayLayout};

ReadResult readPayDay(const DataFolder& folder, const QString& dept, PayDaySetting& setting) {
  return kPayDayFile.read(folder, dept, setting);
}

WriteResult writePayDay(const DataFolder& folder, const QString& dept, const PayDaySetting& setting) {
  return kPayDayFile.write(folder, dept, setting);
}

PayDaySetting loadPayDay(const DataFolder& folder, const QString& dept, ReadResult* result) {
  PayDaySetting s;
  const ReadResult r = readPayDay(folder, dept, s);
  if (result) *result = r;
  // The month offset is left alone, because its 0 is a real setting: the month in which the period
  // closes.
  s.payDayOfMonth = orMonthEnd(s.payDayOfMonth);
  return s;
}

}  // namespace kotori::files
