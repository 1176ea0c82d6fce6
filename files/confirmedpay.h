#pragma once
// kkd<y><m>.dat: a department's confirmed pay of one pay month. One
// ConfirmedPayRecord per employee whose pay was confirmed: the hours,
// amounts, deductions, tax and net pay the timecard showed when the pay was
// confirmed, and the stamps of every day of the pay period.
//
// The file is the record count (an Integer), then five blocks, each running
// over every record before the next begins:
//   1. EmployeeId; Dependants, TaxColumnKou, DaysWorked; TotalWage,
//      AllowanceTotal, GrossPay, InsuranceTotal, TaxableAmount, IncomeTax,
//      DeductionTotal, NetPay; for k = 0..6 the pair WorkTimes[k], Amounts[k];
//      for k = 0..4 the triple AllowanceAmounts[k], InsuranceAmounts[k],
//      DeductionAmounts[k]; then Stamps column by column (for c = 0..8, for
//      d = 0..31, Stamps[d][c]): 329 values;
//   2. OutTimes[0..6];
//   3. WageDescription;
//   4. WorkTimes[7], Amounts[7];
//   5. OvertimePay, SpareLong.
// With n records the file has 1 + 341 n lines; an empty month is the line
// "0". The head and block 1 came with the first version and must read
// completely; blocks 2 to 5 were added later, so a file that ends in one of
// them loads with the rest empty.
#include "files/datafolder.h"
#include "files/filekind.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kotori::files {

inline constexpr int kMaxConfirmedPays = 1001;  // records a month
inline constexpr int kConfirmedStampRows = 32;  // row 0 and period days 1..31
inline constexpr int kConfirmedStampColumns = 9;  // the eight stamp cells and one kept 0
inline constexpr int kConfirmedPayLinesPerRecord = 341;

struct ConfirmedPayRecord {
  std::int32_t employeeId = 0;     // EmployeeRecord.id
  std::int16_t dependants = 0;     // 扶養家族, whole
  std::int16_t taxColumnKou = 0;   // 1 甲申告
  std::int16_t daysWorked = 0;     // 出勤日数
  // Durations in days (1 is 24 hours): [0..4] the five time bands in the
  // department's band order, [5] holiday hours, [6] Saturday hours, [7] overtime.
  std::array<float, 8> workTimes{};
  std::array<float, 7> outTimes{};  // outing hours, as workTimes[0..6]
  std::array<float, 8> amounts{};   // pay, as workTimes: bands, holiday, Saturday, overtime
  std::int32_t totalWage = 0;       // 合計
  std::array<float, 5> allowanceAmounts{};  // [0] 交通費, [1..3] allowances, [4] kept
  std::int32_t allowanceTotal = 0;  // 手当て合計
  std::int32_t grossPay = 0;        // 支給額合計
  std::array<float, 5> insuranceAmounts{};  // [0..3], [4] kept
  std::int32_t insuranceTotal = 0;  // 保険等合計
  std::int32_t taxableAmount = 0;   // 課税対象額
  std::int32_t incomeTax = 0;       // 所得税
  std::array<float, 5> deductionAmounts{};  // [0..3], [4] kept
  std::int32_t deductionTotal = 0;  // 控除合計
  std::int32_t netPay = 0;          // 差し引き支給額
  // stamps[d][c]: period day d (1..31; row 0 stays 0), cell c: 出勤 hour,
  // minute, 外出 hour, minute, 再入 hour, minute, 退出 hour, minute; c = 8 kept.
  std::array<std::array<std::int16_t, kConfirmedStampColumns>, kConfirmedStampRows> stamps{};
  QString wageDescription;          // the wage in force as text, " 時給 \1,000"
  std::int32_t overtimePay = 0;     // 残業手当, whole
  std::int32_t spareLong = 0;       // kept

  bool operator==(const ConfirmedPayRecord&) const = default;
};

// A pay month's confirmed records (ConfirmedPays, with ConfirmedPayCount its
// size), without gaps, in the order they were added.
struct ConfirmedPayMonth {
  std::vector<ConfirmedPayRecord> records;

  int count() const { return static_cast<int>(records.size()); }
  // The index of an employee's record: the last one with the ID.
  std::optional<int> indexOf(std::int32_t employeeId) const;
  bool operator==(const ConfirmedPayMonth&) const = default;
};

// "kkd" + year + month + ".dat": kkd20076.dat for June 2007.
QString confirmedPayFileName(int year, int month);
// The file of a department's pay month; empty when the department name is
// not a valid folder name.
QString confirmedPayPath(const DataFolder& folder, const QString& deptName, int year, int month);

// The count (at most 1001), block 1 strict, blocks 2 to 5 tolerant; the
// reader empties the month first.
const Layout<ConfirmedPayMonth>& confirmedPayLayout();
extern const DataFile<ConfirmedPayMonth> kConfirmedPayFile;

// Reads a month file; month is emptied first.
//   Ok: the whole file was read.
//   Partial: the file ends inside blocks 2 to 5 (an older file): what was
//     read is in place, the rest empty. Such a file may be written back.
//   Missing: no file; an empty month.
//   Failed: the file is damaged: it cannot be read, the count or block 1 is
//     short or wrong (month empty), or a value of blocks 2 to 5 is not of its
//     type (what was read before it stays). A damaged file is never written
//     over without the user asking.
ReadResult readConfirmedPays(const QString& path, ConfirmedPayMonth& month);
ReadResult readConfirmedPays(const QByteArray& bytes, ConfirmedPayMonth& month);

// Writes the whole month (through a temporary file, so a failed write keeps
// the old one). Refused, nothing written, for more than 1001 records.
WriteResult writeConfirmedPays(const QString& path, const ConfirmedPayMonth& month);
QByteArray confirmedPayBytes(const ConfirmedPayMonth& month);

}  // namespace kotori::files
