/*
 * Describes meibo.dat as one layout over the employee table and reads and writes the file through
 * it, so both directions follow the same field order. The first block is a long layout of its own;
 * the later ones are mostly built in place, and all of them run over the same employees vector.
 * The functions that take a department resolve its path and then hand over to those that take a
 * path, where the size limits are checked before writing. Separate helpers collect a record's
 * texts and turn remarks into their stored form and back.
 */
#include "files/employees.h"

namespace kotori::files {

namespace {

const QString kList = QStringLiteral("Employees");

using E = EmployeeRecord;

// One slot of an array member as a field of its own, named "Name[k]".
template <class T, std::size_t N>
void indexed(Layout<E>& l, const char* name, std::array<T, N> E::*member, int k) {
  // The accessor runs long after this call has returned, so it holds member and k by value.
  // "Memos" with k = 3 becomes the field "Memos[3]".
  l.field<T>(QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(k),
             [member, k](E& e) -> T& { return (e.*member)[static_cast<std::size_t>(k)]; });
}

// Both ends are included, so callers pass the number of stored slots minus one: 0 to 61 adds 62
// fields. Nothing here checks the range against N; to must stay below the array's size.
template <class T, std::size_t N>
void indexedRange(Layout<E>& l, const char* name, std::array<T, N> E::*member, int from, int to) {
  for (int k = from; k <= to; ++k) indexed(l, name, member, k);
}

// The order of these calls is the order of the values in the file. Moving, adding or dropping one
// shifts everything after it, and existing files no longer read correctly.
Layout<E> block1() {
  Layout<E> l;
  l.field("Name", &E::name).field("Id", &E::id).field("PhotoPath", &E::photoPath);
  // The two arrays alternate in the file: Memos[0], Params[0], Memos[1], Params[1] and so on. Two
  // indexedRange calls would give a different order.
  for (int j = 0; j < 6; ++j) {
    indexed(l, "Memos", &E::memos, j);
    indexed(l, "Params", &E::params, j);
  }
  // Dates are stored slot by slot as year, month, day, although memory keeps three separate
  // arrays.
  for (int j = 0; j < kDateSlots; ++j) {
    indexed(l, "DateYears", &E::dateYears, j);
    indexed(l, "DateMonths", &E::dateMonths, j);
    indexed(l, "DateDays", &E::dateDays, j);
  }
  indexedRange(l, "Choices", &E::choices, 0, kStoredChoiceSlots - 1);
  l.field("ManagerName", &E::managerName);
  indexedRange(l, "Texts", &E::texts, 0, kStoredTextSlots - 1);
  l.field("Retired", &E::retired);
  indexedRange(l, "HomeAddress", &E::homeAddress, 0, 2);
  l.field("ReservedText1", &E::reservedText1);
  indexedRange(l, "EmergencyAddress", &E::emergencyAddress, 0, 2);
  l.field("ReservedText2", &E::reservedText2);
  return l;
}

// Lets a block's layout be written as an expression inside the entries call. build runs before
// this returns, so a lambda may capture locals by reference.
Layout<E> one(auto build) {
  Layout<E> l;
  build(l);
  return l;
}

}  // namespace

// The layout is built on the first call and then shared; the reference stays valid for the rest of
// the program.
const Layout<EmployeeTable>& employeeFileLayout() {
  static const Layout<EmployeeTable> layout = [] {
    Layout<WageEntry> wage;
    wage.field("Year", &WageEntry::year)
        .field("Month", &WageEntry::month)
        .field("Day", &WageEntry::day)
        .field("HourlyWage", &WageEntry::hourlyWage);

    Layout<EmployeeTable> t;
    t.emptiesTarget();
    // The blocks have no employee count of their own, so this one comes first and holds for all
    // seventeen.
    t.count("EmployeeCount", ValueType::Long, &EmployeeTable::employees, kMaxEmployees);
    t.entries(kList, &EmployeeTable::employees, block1());
    // The position matters: what is added above stays strict, what follows may end early. Above
    // block 1, this call would let a file with half an employee list pass as partly read.
    t.tolerant();
    // Blocks 2 to 17, each over every employee before the next begins.
    t.entries(kList, &EmployeeTable::employees,
              one([](Layout<E>& l) { indexedRange(l, "WeekdayKinds", &E::weekdayKinds, 0, kStoredWeekdaySlots - 1); }));
    // Each employee's count stands directly before that employee's entries. Two employees with 2
    // and 0 wages give: 2, entry, entry, 0.
    t.entries(kList, &EmployeeTable::employees, one([&wage](Layout<E>& l) {
                l.count("WageCount", ValueType::Integer, &E::wages, kMaxWageEntries);
                l.entries("Wages", &E::wages, wage);
              }));
    t.entries(kList, &EmployeeTable::employees, one([](Layout<E>& l) {
                l.field("TaxColumnKou", &E::taxColumnKou).field("Dependants", &E::dependants);
              }));
    t.entries(kList, &EmployeeTable::employees, one([](Layout<E>& l) {
                l.field("HostessTaxation", &E::hostessTaxation);
                l.array("InsuranceAmounts", &E::insuranceAmounts);
              }));
    // The reserved values are carried through like the others. Leaving one out would shift every
    // block behind it.
    t.entries(kList, &EmployeeTable::employees, one([](Layout<E>& l) { l.field("ReservedSingle1", &E::reservedSingle1); }));
    t.entries(kList, &EmployeeTable::employees, one([](Layout<E>& l) { l.field("ReservedInteger", &E::reservedInteger); }));
    t.entries(kList, &EmployeeTable::employees, one([](Layout<E>& l) { l.array("Allowances", &E::allowances); }));
    t.entries(kList, &EmployeeTable::employees, one([](Layout<E>& l) { l.array("Deductions", &E::deductions); }));
    t.entries(kList, &EmployeeTable::employees, one([](Layout<E>& l) { l.field("ReservedSingle2", &E::reservedSingle2); }));
    t.entries(kList, &EmployeeTable::employees, one([](Layout<E>& l) {
                l.field("BankName", &E::bankName)
                    .field("BranchName", &E::branchName)
                    .field("AccountTypeText", &E::accountTypeText)
                    .field("ReservedText3", &E::reservedText3);
              }));
    t.entries(kList, &EmployeeTable::employees, one([](Layout<E>& l) { l.field("PaymentMethod", &E::paymentMethod); }));
    t.entries(kList, &EmployeeTable::employees,
              one([](Layout<E>& l) { l.field("FirstTransferState", &E::firstTransferState); }));
    t.entries(kList, &EmployeeTable::employees,
              one([](Layout<E>& l) { l.field("AccountChangedState", &E::accountChangedState); }));
    t.entries(kList, &EmployeeTable::employees,
              one([](Layout<E>& l) { l.field("FixedWageAllBands", &E::fixedWageAllBands); }));
    t.entries(kList, &EmployeeTable::employees,
              one([](Layout<E>& l) { l.field("FixedWageAllWeekdays", &E::fixedWageAllWeekdays); }));
    // The last block, again alternating: start 0, end 0, start 1, end 1. A new block belongs after
    // this one, so that older files just end early instead of being misread.
    t.entries(kList, &EmployeeTable::employees, one([](Layout<E>& l) {
                for (int j = 0; j < 2; ++j) {
                  indexed(l, "BreakStarts", &E::breakStarts, j);
                  indexed(l, "BreakEnds", &E::breakEnds, j);
                }
              }));
    return t;
  }();
  return layout;
}

// The layout is given as a function, so it is not built until the file is first used. The extern
// declaration in the header makes this constant visible to other sources.
constexpr DataFile<EmployeeTable> kEmployeeFile{
    .name = "meibo", .description = "employees of a department", .place = FileKind::Place::Department,
    .fileName = "meibo.dat", .layout = employeeFileLayout};

ReadResult readEmployeeFile(const QString& path, EmployeeTable& table) { return kEmployeeFile.read(path, table); }

ReadResult readEmployees(const DataFolder& folder, const QString& deptName, EmployeeTable& table) {
  const QString path = kEmployeeFile.path(folder, deptName);
  // The reader that would empty the table is not reached here, so it is emptied by hand; otherwise
  // the caller could keep the employees of the department read before.
  if (path.isEmpty()) {
    table = EmployeeTable{};
    return ReadResult::failed(QStringLiteral("not a valid department folder name"));
  }
  return readEmployeeFile(path, table);
}

WriteResult writeEmployeeFile(const QString& path, const EmployeeTable& table) {
  // Both limits are checked before the file is touched, and exactly 1001 still passes. The first
  // employee over the limit ends the check and is named in the message.
  if (table.count() > kMaxEmployees)
    return {false, QStringLiteral("%1 employees, at most %2 fit").arg(table.count()).arg(kMaxEmployees)};
  for (const EmployeeRecord& e : table.employees)
    if (e.wages.size() > static_cast<std::size_t>(kMaxWageEntries))
      return {false, QStringLiteral("employee %1 has %2 wage entries, at most %3 fit")
                         .arg(e.id)
                         .arg(e.wages.size())
                         .arg(kMaxWageEntries)};
  return kEmployeeFile.write(path, table);
}

WriteResult writeEmployees(const DataFolder& folder, const QString& deptName, const EmployeeTable& table) {
  const QString path = kEmployeeFile.path(folder, deptName);
  if (path.isEmpty()) return {false, QStringLiteral("not a valid department folder name")};
  return writeEmployeeFile(path, table);
}

// The list is put together by hand, so a new stored text field must be added here too. Empty texts
// are included, and the order is not that of the file.
QStringList storedTexts(const EmployeeRecord& e) {
  QStringList texts{e.name, e.photoPath, e.reservedText1, e.reservedText2, e.managerName,
                    e.bankName, e.branchName, e.accountTypeText, e.reservedText3};
  for (const auto* group : {&e.homeAddress, &e.emergencyAddress})
    for (const QString& t : *group) texts << t;
  for (const QString& t : e.texts) texts << t;
  for (const QString& t : e.memos) texts << t;
  for (const QString& t : e.allowances) texts << t;
  for (const QString& t : e.deductions) texts << t;
  return texts;
}

// One character replaces one character, so the length stays the same and CR LF becomes two marks:
// "a,b" CR LF "c" is stored as "a、b∨∧c". Applying it twice changes nothing more.
QString storedRemarks(const QString& typed) {
  QString s = typed;
  for (QChar& c : s) {
    switch (c.unicode()) {
      case u'\r': c = QChar(u'∨'); break;
      case u'\n': c = QChar(u'∧'); break;
      case u',':
      case u'，': c = QChar(u'、'); break;
      default: break;
    }
  }
  return s;
}

// "、" is left alone, because it may have been typed as such.
QString shownRemarks(const QString& stored) {
  QString s = stored;
  for (QChar& c : s) {
    if (c == QChar(u'∨')) c = QLatin1Char('\r');
    else if (c == QChar(u'∧')) c = QLatin1Char('\n');
  }
  return s;
}

}  // namespace kotori::files
