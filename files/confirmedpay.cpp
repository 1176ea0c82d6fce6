/*
 * Stores a department's confirmed pay for one month as a count followed by five blocks, each
 * running over all records. The layout fixes the value order and marks the point from which a file
 * may end early. readRecords wraps it: it restores the yen sign in the wage text and separates an
 * older, shorter file from a damaged one. Reading and writing, by path or by bytes, go through one
 * descriptor, and the path writer first refuses a month that is too long.
 */
#include "files/confirmedpay.h"

#include "files/attendance.h"  // recordLineCount

namespace kotori::files {

std::optional<int> ConfirmedPayMonth::indexOf(std::int32_t employeeId) const {
  // Runs backwards so that the last of several records with the same ID wins. In an empty month i
  // starts at -1 and the loop is skipped.
  for (int i = count() - 1; i >= 0; --i)
    if (records[static_cast<std::size_t>(i)].employeeId == employeeId) return i;
  return std::nullopt;
}

QString confirmedPayFileName(int year, int month) {
  return monthFileName(QStringLiteral("kkd"), year, month, QStringLiteral(".dat"));
}

QString confirmedPayPath(const DataFolder& folder, const QString& deptName, int year, int month) {
  return folder.deptFile(deptName, confirmedPayFileName(year, month));
}

const Layout<ConfirmedPayMonth>& confirmedPayLayout() {
  static const Layout<ConfirmedPayMonth> layout = [] {
    using R = ConfirmedPayRecord;
    Layout<R> block1;
    // The order of these calls is the order of the values in the file, which differs from the
    // member order of the struct; rearranging them would make existing files load into the wrong
    // fields.
    block1.field("EmployeeId", &R::employeeId)
        .field("Dependants", &R::dependants)
        .field("TaxColumnKou", &R::taxColumnKou)
        .field("DaysWorked", &R::daysWorked)
        .field("TotalWage", &R::totalWage)
        .field("AllowanceTotal", &R::allowanceTotal)
        .field("GrossPay", &R::grossPay)
        .field("InsuranceTotal", &R::insuranceTotal)
        .field("TaxableAmount", &R::taxableAmount)
        .field("IncomeTax", &R::incomeTax)
        .field("DeductionTotal", &R::deductionTotal)
        .field("NetPay", &R::netPay);
    // Stops at 7 although both arrays hold 8 elements: the eighth pair, overtime, is stored in
    // block 4. k is captured by value because the accessors outlive the loop.
    for (std::size_t k = 0; k < 7; ++k) {
      block1.field<float>(QStringLiteral("WorkTimes[%1]").arg(k), [k](R& r) -> float& { return r.workTimes[k]; });
      block1.field<float>(QStringLiteral("Amounts[%1]").arg(k), [k](R& r) -> float& { return r.amounts[k]; });
    }
    for (std::size_t k = 0; k < 5; ++k) {
      block1.field<float>(QStringLiteral("AllowanceAmounts[%1]").arg(k),
                          [k](R& r) -> float& { return r.allowanceAmounts[k]; });
      block1.field<float>(QStringLiteral("InsuranceAmounts[%1]").arg(k),
                          [k](R& r) -> float& { return r.insuranceAmounts[k]; });
      block1.field<float>(QStringLiteral("DeductionAmounts[%1]").arg(k),
                          [k](R& r) -> float& { return r.deductionAmounts[k]; });
    }
    // The column is the outer loop, so a whole column of 32 days is stored before the next begins.
    // 12 + 14 + 15 = 41 values come first, which makes Stamps[d][c] value 42 + 32 * c + d of the
    // record's block: Stamps[3][2] is value 109.
    for (std::size_t c = 0; c < kConfirmedStampColumns; ++c)
      for (std::size_t d = 0; d < kConfirmedStampRows; ++d)
        block1.field<std::int16_t>(QStringLiteral("Stamps[%1][%2]").arg(d).arg(c),
                                   [d, c](R& r) -> std::int16_t& { return r.stamps[d][c]; });

    // Blocks 2 to 5 are separate layouts, because each one runs over all records before the next
    // begins; adding their fields to block 1 would interleave them.
    Layout<R> block2;
    block2.array("OutTimes", &R::outTimes);
    Layout<R> block3;
    block3.field("WageDescription", &R::wageDescription);
    Layout<R> block4;
    block4.field<float>(QStringLiteral("WorkTimes[7]"), [](R& r) -> float& { return r.workTimes[7]; })
        .field<float>(QStringLiteral("Amounts[7]"), [](R& r) -> float& { return r.amounts[7]; });
    Layout<R> block5;
    block5.field("OvertimePay", &R::overtimePay).field("SpareLong", &R::spareLong);

    Layout<ConfirmedPayMonth> m;
    m.emptiesTarget();
    m.count("Count", ValueType::Integer, &ConfirmedPayMonth::records, kMaxConfirmedPays);
    m.entries("Records", &ConfirmedPayMonth::records, block1);
    // Has to stand between block 1 and block 2. Placed earlier, it would let a file cut off inside
    // block 1 pass as an older one; placed later, older files that end after block 1 would fail.
    m.tolerant();
    m.entries("Records", &ConfirmedPayMonth::records, block2);
    m.entries("Records", &ConfirmedPayMonth::records, block3);
    m.entries("Records", &ConfirmedPayMonth::records, block4);
    m.entries("Records", &ConfirmedPayMonth::records, block5);
    return m;
  }();
  return layout;
}

namespace {

// A tolerant block that stopped before the end of the file stopped on a
// value that does not fit: that is damage, not an older file. The wage text's
// yen sign is byte 0x5C of CP932, which reads back as a backslash: it is the
// yen sign again (and is written back as the same byte).
ReadResult readRecords(const QByteArray& bytes, ConfirmedPayMonth& month) {
  ReadResult r = confirmedPayLayout().read(bytes, month);
  // Done whatever the status, since a month that is read in part can already hold wage texts.
  // Where block 3 was not reached the text is empty and nothing changes.
  for (ConfirmedPayRecord& record : month.records)
    record.wageDescription.replace(QLatin1Char('\\'), QChar(0x00A5));
  if (r.status == ReadResult::Status::Partial && r.line <= recordLineCount(bytes))
    r.status = ReadResult::Status::Failed;
  return r;
}

}  // namespace

// The month has one or two digits, so both "kkd20076.dat" and "kkd200712.dat" match.
constexpr DataFile<ConfirmedPayMonth> kConfirmedPayFile{
    .name = "kkd", .description = "confirmed pay of a pay month", .place = FileKind::Place::Department,
    .namePattern = "kkd\\d{4}\\d{1,2}\\.dat", .layout = confirmedPayLayout, .reader = readRecords};

ReadResult readConfirmedPays(const QByteArray& bytes, ConfirmedPayMonth& month) {
  return kConfirmedPayFile.parse(bytes, month);
}

ReadResult readConfirmedPays(const QString& path, ConfirmedPayMonth& month) {
  return kConfirmedPayFile.read(path, month);
}

QByteArray confirmedPayBytes(const ConfirmedPayMonth& month) { return kConfirmedPayFile.bytes(month); }

WriteResult writeConfirmedPays(const QString& path, const ConfirmedPayMonth& month) {
  // Checked before the write starts, so a refusal leaves an existing file as it is. 1001 records
  // are still written and 1002 are refused, the same limit the layout sets for the count when
  // reading.
  if (month.count() > kMaxConfirmedPays)
    return {false, QStringLiteral("%1 records, at most %2 fit").arg(month.count()).arg(kMaxConfirmedPays)};
  return kConfirmedPayFile.write(path, month);
}

}  // namespace kotori::files
