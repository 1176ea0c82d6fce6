#pragma once
// meibo.dat: a department's employees. One EmployeeRecord per employee, in the
// order of the department's employee list.
//
// The file is the count, then seventeen blocks; each block holds its values
// for every employee in table order before the next block begins. Block 1
// came with the first version of the format and must read completely; blocks
// 2 to 17 were added later, so a file that ends (or goes wrong) in one of them
// loads with the rest of the fields at their defaults.
#include "files/datafolder.h"
#include "files/filekind.h"

#include <array>
#include <cstdint>
#include <vector>
#include <QString>
#include <QStringList>

namespace kotori::files {

inline constexpr int kMaxEmployees = 1001;     // employees a department
inline constexpr int kMaxWageEntries = 1001;   // wage-history entries an employee
inline constexpr int kEmployeeTextSlots = 71;  // Texts in memory
inline constexpr int kStoredTextSlots = 62;    // Texts[0..61] are stored
inline constexpr int kChoiceSlots = 21;        // Choices in memory
inline constexpr int kStoredChoiceSlots = 20;  // Choices[0..19] are stored
inline constexpr int kDateSlots = 11;
inline constexpr int kWeekdaySlots = 8;        // WeekdayKinds in memory
inline constexpr int kStoredWeekdaySlots = 7;  // Sunday .. Saturday
inline constexpr int kNoWeekdayKind = 0;       // no default work kind that day
inline constexpr int kCannotWork = 9999;       // 出勤不可

// The slots of EmployeeRecord::texts. Slots without a name are kept and
// written back; 31 to 34, 37 to 40 and 50 hold legacy values, 57 is shown by
// the timecard window after the bank data.
enum EmployeeText : int {
  Furigana = 0,
  EmployeeNumber = 1,
  NearestStation = 2,
  AddressKana = 3,
  CommuteRoute = 4,
  Phone = 5,
  AddressRest = 6,
  EmergencyAddressRest = 7,
  MobilePhone = 8,
  EmergencyPhone = 9,
  DailyWage = 10,
  CommuteHours = 11,
  CommuteMinutes = 12,
  EmergencyMemo = 13,
  MonthlyWage = 14,
  PostalCode = 15,
  LegacyBankCode = 17,
  LegacyBranchCode = 18,
  BranchCode = 19,
  BankCode = 20,
  AccountHolder = 21,
  AccountNumber = 22,
};

// The slots of Choices, Params and the date slots that mean something.
enum EmployeeChoice : int { ZodiacIndex = 0, LegacyManagerCode = 1, CommuteMode = 2, BirthEra = 3, EmploymentFormId = 4 };
enum EmployeeParam : int { Sex = 0, PayType = 2 };
enum EmployeeDate : int { HireDate = 0, BirthDate = 1, LastWageEntryDate = 4 };
enum EmployeeMemo : int { Remarks = 0 };

// PayType: 0 時給 (the wage history), 1 月給 (MonthlyWage), 2 日給 (DailyWage).
enum class PayKind : int { Hourly = 0, Monthly = 1, Daily = 2 };

// One entry of the wage history: the hourly wage in yen from its start date on.
struct WageEntry {
  std::int16_t year = 0;  // four digits
  std::int16_t month = 0;
  std::int16_t day = 0;
  float hourlyWage = 0;
  bool operator==(const WageEntry&) const = default;
};

struct EmployeeRecord {
  QString name;                                   // 氏名
  std::int32_t id = 0;                            // never reused; the key of every other file
  QString photoPath;
  std::array<QString, kEmployeeTextSlots> texts;  // see EmployeeText; 62..70 memory only
  std::int16_t retired = 0;                       // 1 退社済み
  std::array<QString, 3> homeAddress;             // prefecture, city, town
  QString reservedText1;
  std::array<QString, 3> emergencyAddress;        // prefecture, city, town
  QString reservedText2;
  std::array<QString, 6> memos;                   // [0] Remarks in its stored form
  std::array<std::int32_t, kChoiceSlots> choices{};  // see EmployeeChoice; [20] memory only
  QString managerName;                            // legacy, carried with choices[1]
  std::array<std::int32_t, kDateSlots> dateYears{};
  std::array<std::int32_t, kDateSlots> dateMonths{};
  std::array<std::int32_t, kDateSlots> dateDays{};
  std::array<std::int32_t, 6> params{};           // see EmployeeParam
  std::array<std::int16_t, kWeekdaySlots> weekdayKinds{};  // [0] Sunday .. [6] Saturday; [7] memory only
  std::vector<WageEntry> wages;                   // ascending start dates; its size is WageCount
  std::int16_t taxColumnKou = 0;                  // 1 甲, 0 乙
  double dependants = 0;
  std::array<float, 11> insuranceAmounts{};       // 健康保険, 年金, 年金基金, 労働保険, ...
  std::int16_t hostessTaxation = 0;
  float reservedSingle1 = 0;
  std::int16_t reservedInteger = 0;
  std::array<QString, 6> allowances;              // 交通費, 手当て1..3, as typed
  std::array<QString, 6> deductions;              // 控除1..4, as typed
  float reservedSingle2 = 0;
  QString bankName;
  QString branchName;
  QString accountTypeText;                        // 普通, 当座, 貯蓄, その他 or empty
  QString reservedText3;
  std::int16_t paymentMethod = 0;                 // 0 振込み, 1 手渡し
  std::int16_t firstTransferState = 0;            // 0 new, 2 in a written file, 1 done
  std::int16_t accountChangedState = 0;           // 0 nothing, 1 changed, 2 in a written file
  std::int16_t fixedWageAllBands = 0;
  std::int16_t fixedWageAllWeekdays = 0;
  std::array<double, 2> breakStarts{};            // fractions of a day
  std::array<double, 2> breakEnds{};

  QString& text(EmployeeText slot) { return texts[static_cast<std::size_t>(slot)]; }
  const QString& text(EmployeeText slot) const { return texts[static_cast<std::size_t>(slot)]; }
  int payType() const { return params[PayType]; }

  bool operator==(const EmployeeRecord&) const = default;
};

// A department's employees (Employees, with EmployeeCount its size).
struct EmployeeTable {
  std::vector<EmployeeRecord> employees;

  int count() const { return static_cast<int>(employees.size()); }
  bool operator==(const EmployeeTable&) const = default;
};

// The count (a Long, at most 1001), block 1 strict, blocks 2 to 17 tolerant;
// the reader empties the table first.
const Layout<EmployeeTable>& employeeFileLayout();
extern const DataFile<EmployeeTable> kEmployeeFile;

// Reads meibo.dat into table, which is emptied first.
//   Ok: every block read. Partial: a later block ended early or held a value
//   that does not fit (an older file, or damage after block 1); what was read
//   stays and the rest is at its defaults. Missing / Failed (the head or block
//   1 is short or wrong, or more than 1001 employees): the table is empty and
//   the caller treats the department as one without employees; the file is
//   left as it is.
ReadResult readEmployeeFile(const QString& path, EmployeeTable& table);
ReadResult readEmployees(const DataFolder& folder, const QString& deptName, EmployeeTable& table);

// Writes the whole table. Refused (nothing written) for more than 1001
// employees or an employee with more than 1001 wage entries, which the reader
// could not take back.
WriteResult writeEmployeeFile(const QString& path, const EmployeeTable& table);
WriteResult writeEmployees(const DataFolder& folder, const QString& deptName, const EmployeeTable& table);

// Every text of the record that meibo.dat stores, as it stands in memory.
QStringList storedTexts(const EmployeeRecord& e);

// Remarks are stored on one line without commas: CR becomes "∨", LF "∧",
// "," and "，" become "、". Showing turns "∨" and "∧" back into CR and LF; the
// comma does not come back.
QString storedRemarks(const QString& typed);
QString shownRemarks(const QString& stored);

}  // namespace kotori::files
