/*
 * Turns an employee's calculated pay into display texts and keeps confirmed pays in a monthly
 * file, one record per employee. A book loads the month and remembers whether the read failed;
 * confirming and deleting change a copy of the month, which the book takes over once the file is
 * written. confirmPay writes a shown pay into a record and shownPayOf reads it back, so a change
 * to the field mapping concerns both. A book must be loaded first, since without a path it is not
 * writable.
 */
#include "pay/confirmedpay.h"

#include "masters/employeeedit.h"
#include "pay/netpay.h"
#include "pay/withholding.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kotori::pay {

namespace {

using Dialogs = ui::Dialogs;

// Used for the messages; files are read and written with the path as it was given.
QString shownPath(const QString& path) { return QDir::toNativeSeparators(path); }

QString damagedText(const QString& path) {
  return QStringLiteral("確定データのファイル %1 が壊れているため、読み込めない部分があります。"
                        "このファイルには書き込みませんので、ファイルを確認してください。")
      .arg(shownPath(path));
}

// Shown when a confirm or delete is tried on a book that is not writable, whereas damagedText
// appears at loading.
QString refusedText(const QString& path) {
  return QStringLiteral("確定データのファイル %1 を読み込めなかったため、確定データを保存できません。"
                        "ファイルを確認してください。")
      .arg(shownPath(path));
}

// The record stores its totals as 32-bit integers, the calculation uses 64 bits. 2,147,483,647
// still fits; 2,147,483,648 does not and would change its value in the cast.
bool fitsLong(std::int64_t v) {
  return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// NaN and infinity become 0 because converting them to an integer is undefined. In the default
// rounding mode halves go to the even neighbour: 1250.5 gives 1250, 1251.5 gives 1252.
std::int64_t wholeYen(float v) { return std::isfinite(v) ? static_cast<std::int64_t>(std::nearbyint(v)) : 0; }

}  // namespace

float ShownPay::workingHours() const {
  // Summed in double, then held as a Single like every hour figure.
  double sum = 0;
  // Entries 5 and 6 of bandHours stay out of the sum, and so does overtimeHours.
  for (std::size_t k = 0; k < 5; ++k) sum += bandHours[k];
  return static_cast<float>(sum);
}

QString plainAmount(double value) { return masters::plainNumber(value); }

PayTexts payTextsOf(const ShownPay& pay) {
  PayTexts t;
  for (std::size_t k = 0; k < 7; ++k) {
    t.bandHours[k] = hoursText(pay.bandHours[k]);
    t.bandAmounts[k] = QString::number(pay.bandAmounts[k]);
    t.outingHours[k] = hoursText(pay.outingHours[k]);
  }
  // Cell 7 is for overtime, which ShownPay keeps apart from its seven band entries and the record
  // keeps in workTimes[7].
  t.bandHours[7] = hoursText(pay.overtimeHours);
  t.workingHours = hoursText(pay.workingHours());
  t.daysWorked = QString::number(pay.daysWorked);
  t.totalWage = QString::number(pay.totalWage);
  // The meaning of each total lies in its position, so the order must not change. A tax or net pay
  // that could not be calculated gives an empty text, which keeps it distinct from a real 0.
  t.totals = {QString::number(pay.overtimePay),
              QString::number(pay.insuranceTotal),
              QString::number(pay.allowanceTotal),
              QString::number(pay.deductionTotal),
              QString::number(pay.grossPay),
              QString::number(pay.taxableAmount),
              pay.incomeTax ? QString::number(*pay.incomeTax) : QString(),
              pay.netPay ? QString::number(*pay.netPay) : QString()};
  for (std::size_t k = 0; k < 4; ++k) {
    t.allowances[k] = QString::number(pay.allowanceAmounts[k]);
    t.insurance[k] = QString::number(pay.insuranceAmounts[k]);
    t.deductions[k] = QString::number(pay.deductionAmounts[k]);
  }
  for (const auto& day : pay.stamps) {
    std::array<QString, 8> cells;
    for (std::size_t c = 0; c < 8; ++c) cells[c] = QString::number(day[c]);
    t.stamps.push_back(cells);
  }
  return t;
}

// Reads back what confirmPay wrote. incomeTax and netPay are set in every case here, so a pay
// taken from a record does not count as lacking its tax; taxProblem and exceptions keep their
// defaults.
ShownPay shownPayOf(const files::ConfirmedPayRecord& r, int periodDays) {
  ShownPay p;
  p.daysWorked = r.daysWorked;
  for (std::size_t k = 0; k < 7; ++k) {
    p.bandHours[k] = r.workTimes[k];
    p.outingHours[k] = r.outTimes[k];
    p.bandAmounts[k] = wholeYen(r.amounts[k]);
  }
  p.overtimeHours = r.workTimes[7];
  p.overtimePay = r.overtimePay;
  p.totalWage = r.totalWage;
  for (std::size_t k = 0; k < 4; ++k) {
    p.allowanceAmounts[k] = wholeYen(r.allowanceAmounts[k]);
    p.insuranceAmounts[k] = wholeYen(r.insuranceAmounts[k]);
    p.deductionAmounts[k] = wholeYen(r.deductionAmounts[k]);
  }
  p.allowanceTotal = r.allowanceTotal;
  p.grossPay = r.grossPay;
  p.insuranceTotal = r.insuranceTotal;
  p.taxableAmount = r.taxableAmount;
  p.incomeTax = r.incomeTax;
  p.deductionTotal = r.deductionTotal;
  p.netPay = r.netPay;
  // Day d is row d of the record and row 0 is not read, so the last usable row is
  // kConfirmedStampRows - 1. A negative periodDays gives no days. In the result, day 1 is element
  // 0.
  const int days = std::clamp(periodDays, 0, files::kConfirmedStampRows - 1);
  for (int d = 1; d <= days; ++d) {
    std::array<std::int16_t, 8> cells{};
    for (std::size_t c = 0; c < 8; ++c) cells[c] = r.stamps[static_cast<std::size_t>(d)][c];
    p.stamps.push_back(cells);
  }
  p.wageText = r.wageDescription;
  return p;
}

ConfirmedView confirmedView(const files::ConfirmedPayRecord& record, const files::EmployeeRecord& employee,
                            int periodDays) {
  // Dependants and tax column come from the record, as they stood at confirming; the wage history
  // comes from the employee record passed in, which may have changed since.
  ConfirmedView v;
  v.pay = shownPayOf(record, periodDays);
  v.texts = payTextsOf(v.pay);
  v.dependants = QString::number(record.dependants);
  v.taxColumnKou = record.taxColumnKou == 1;
  v.wageHistory = masters::wageLines(employee);
  return v;
}

void ConfirmedPayBook::load(const files::DataFolder& folder, const QString& deptName, int year, int month,
                            ui::Dialogs& dialogs) {
  loadPath(files::confirmedPayPath(folder, deptName, year, month), dialogs);
}

void ConfirmedPayBook::loadPath(const QString& path, ui::Dialogs& dialogs) {
  path_ = path;
  // Without a path the month is emptied, so no records of an earlier load remain, and the failed
  // status makes writable() false. No message appears in this case.
  if (path.isEmpty()) {
    month_ = {};
    read_ = files::ReadResult::failed(QStringLiteral("no path"));
    return;
  }
  read_ = files::readConfirmedPays(path, month_);
  // The status stays in read_ and blocks later writes, which could otherwise replace a damaged
  // file with just the part that was readable.
  if (read_.status == files::ReadResult::Status::Failed) dialogs.message(damagedText(path), {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}

bool ConfirmedPayBook::writable() const {
  return !path_.isEmpty() && read_.status != files::ReadResult::Status::Failed;
}

// Writes first and replaces month_ afterwards, so after a failed write the book still holds its
// earlier month. writable() is not tested here; confirmPay and deleteConfirmedPay do that before
// calling.
bool ConfirmedPayBook::store(files::ConfirmedPayMonth changed, ui::Dialogs& dialogs) {
  const files::WriteResult w = files::writeConfirmedPays(path_, changed);
  if (!w) {
    dialogs.message(QStringLiteral("確定データのファイル %1 を保存できませんでした。以前のファイルはそのまま残っています。")
                        .arg(shownPath(path_)),
                    {}, Dialogs::Buttons::Ok, Dialogs::Icon::Critical);
    return false;
  }
  month_ = std::move(changed);
  // The earlier read result no longer describes month_, which now equals what was written.
  read_ = {};
  return true;
}

// Checks come first, then the questions, then the write; the book stays unchanged until store
// succeeds. Refused follows a message about an obstacle, Declined an answer by the user, and
// NoEmployee comes without a message.
ConfirmOutcome confirmPay(ConfirmedPayBook& book, const files::EmployeeRecord* employee, const ShownPay& pay,
                          ui::Dialogs& dialogs, ConfirmScope scope) {
  using namespace confirmTexts;
  if (!employee) return ConfirmOutcome::NoEmployee;
  if (!book.writable()) {
    dialogs.message(refusedText(book.path()), {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return ConfirmOutcome::Refused;
  }
  // Must precede the range check below, which dereferences both optionals.
  if (!pay.incomeTax || !pay.netPay) {
    QString text = QStringLiteral("所得税が計算できていないため、確定できません。");
    if (!pay.taxProblem.isEmpty()) text = pay.taxProblem + QLatin1Char('\n') + text;
    dialogs.message(text, {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return ConfirmOutcome::Refused;
  }
  // These are the values cast to 32 bits further down, tested before the user is asked anything.
  for (std::int64_t v : {pay.totalWage, pay.allowanceTotal, pay.grossPay, pay.insuranceTotal, pay.taxableAmount,
                         *pay.incomeTax, pay.deductionTotal, *pay.netPay, pay.overtimePay}) {
    if (!fitsLong(v)) {
      dialogs.message(QStringLiteral("金額が大きすぎるため、確定データに保存できません。"), {}, Dialogs::Buttons::Ok,
                      Dialogs::Icon::Warning);
      return ConfirmOutcome::Refused;
    }
  }

  if (!goOnDespiteExceptions({{employee->name, pay.exceptions}}, dialogs)) return ConfirmOutcome::Declined;

  // Works on a copy, so a no to the overwrite question or a failed write leaves the book as it
  // was.
  files::ConfirmedPayMonth changed = book.month();
  const std::optional<int> existing = changed.indexOf(employee->id);
  files::ConfirmedPayRecord* target = nullptr;
  if (existing) {
    if (dialogs.message(kOverwriteQuestion, kOverwriteTitle, Dialogs::Buttons::YesNo, Dialogs::Icon::Question) !=
        Dialogs::Answer::Yes)
      return ConfirmOutcome::Declined;
    target = &changed.records[static_cast<std::size_t>(*existing)];
  } else {
    // Tested for a new record alone: in a full month an existing record can still be overwritten.
    if (changed.count() >= files::kMaxConfirmedPays) {
      dialogs.message(QStringLiteral("確定データは1か月に%1人分までしか保存できません。").arg(files::kMaxConfirmedPays),
                      {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
      return ConfirmOutcome::Refused;
    }
    changed.records.emplace_back();
    // The pointer stays valid because records does not grow after this.
    target = &changed.records.back();
  }

  files::ConfirmedPayRecord& r = *target;
  r.employeeId = employee->id;
  r.dependants = static_cast<std::int16_t>(wholeDependants(employee->dependants));
  r.taxColumnKou = employee->taxColumnKou;
  r.daysWorked = static_cast<std::int16_t>(std::clamp(pay.daysWorked, 0, 31));
  for (std::size_t k = 0; k < 7; ++k) {
    r.workTimes[k] = pay.bandHours[k];
    r.outTimes[k] = pay.outingHours[k];
    r.amounts[k] = static_cast<float>(pay.bandAmounts[k]);
  }
  // Without Full, the overtime hours, overtime pay and wage text are not written: an overwritten
  // record keeps its earlier ones, a new record its defaults.
  const bool full = scope == ConfirmScope::Full;
  if (full) {
    r.workTimes[7] = pay.overtimeHours;
    r.amounts[7] = static_cast<float>(pay.overtimePay);
  }
  r.totalWage = static_cast<std::int32_t>(pay.totalWage);
  for (std::size_t k = 0; k < 4; ++k) {
    r.allowanceAmounts[k] = static_cast<float>(pay.allowanceAmounts[k]);
    r.insuranceAmounts[k] = static_cast<float>(pay.insuranceAmounts[k]);
    r.deductionAmounts[k] = static_cast<float>(pay.deductionAmounts[k]);
  }
  r.allowanceTotal = static_cast<std::int32_t>(pay.allowanceTotal);
  r.grossPay = static_cast<std::int32_t>(pay.grossPay);
  r.insuranceTotal = static_cast<std::int32_t>(pay.insuranceTotal);
  r.taxableAmount = static_cast<std::int32_t>(pay.taxableAmount);
  r.incomeTax = static_cast<std::int32_t>(*pay.incomeTax);
  r.deductionTotal = static_cast<std::int32_t>(pay.deductionTotal);
  r.netPay = static_cast<std::int32_t>(*pay.netPay);
  // Element 0 of pay.stamps is day 1, which belongs in row 1, hence d - 1 below. Days beyond the
  // record's last row are dropped.
  const std::size_t days = std::min<std::size_t>(pay.stamps.size(), files::kConfirmedStampRows - 1);
  for (std::size_t d = 1; d <= days; ++d)
    for (std::size_t c = 0; c < 8; ++c) r.stamps[d][c] = pay.stamps[d - 1][c];
  if (full) {
    r.wageDescription = pay.wageText;
    r.overtimePay = static_cast<std::int32_t>(pay.overtimePay);
  }

  // r refers into changed and must not be used after this move.
  if (!book.store(std::move(changed), dialogs)) return ConfirmOutcome::WriteFailed;
  dialogs.message(kConfirmed);
  return ConfirmOutcome::Done;
}

// Recomputes the totals, tax and net pay from the amounts now in pay. The wage total and the
// single amounts stay as they are.
void retotalShownPay(ShownPay& pay, files::PayKind payKind, std::int16_t taxColumnKou, double dependants,
                     bool noIncomeTax, const QDate& payDate, const WithholdingTables& tables) {
  NetPayInput in;
  in.payType = files::PayKind::Hourly;  // the wage total as shown
  in.payTotal = pay.totalWage;
  in.daysWorked = pay.daysWorked;
  const std::int64_t transport = pay.allowanceAmounts[0];
  // Transport is taken as it stands for monthly pay and as a daily amount otherwise: 500 with 20
  // days worked gives 10,000. payKind matters at this point alone, since payType above is fixed.
  in.transportAmount = payKind == files::PayKind::Monthly ? transport : transport * pay.daysWorked;
  // Element 0 is the transport handled above, so elements 1 to 3 fill the remaining allowances.
  for (std::size_t i = 0; i < 3; ++i) in.allowances[i] = pay.allowanceAmounts[i + 1];
  in.insuranceAmounts = pay.insuranceAmounts;
  in.deductionAmounts = pay.deductionAmounts;
  in.taxColumnKou = taxColumnKou;
  in.dependants = dependants;
  in.noIncomeTax = noIncomeTax;
  in.payDate = payDate;
  const NetPayResult n = computeNetPay(in, tables);
  pay.allowanceTotal = n.allowanceTotal;
  pay.insuranceTotal = n.insuranceTotal;
  pay.deductionTotal = n.deductionTotal;
  pay.grossPay = n.grossPay;
  pay.taxableAmount = n.taxableAmount;
  pay.incomeTax = n.incomeTax;
  pay.netPay = n.netPay;
  // Copied even when empty, which clears the problem of an earlier calculation. confirmPay shows
  // this text above its own when the tax is missing.
  pay.taxProblem = n.taxProblem;
}

ConfirmOutcome confirmAfterPrinting(ConfirmedPayBook& book, const files::EmployeeRecord* employee,
                                    const ShownPay& pay, ui::Dialogs& dialogs, ConfirmScope scope) {
  using namespace confirmTexts;
  // A no ends here, before any of confirmPay's checks. After a yes, its overwrite question can
  // still follow.
  if (dialogs.message(kPrintQuestion, kPrintQuestionTitle, Dialogs::Buttons::YesNo, Dialogs::Icon::Question) !=
      Dialogs::Answer::Yes)
    return ConfirmOutcome::Declined;
  return confirmPay(book, employee, pay, dialogs, scope);
}

ConfirmOutcome deleteConfirmedPay(ConfirmedPayBook& book, const files::EmployeeRecord* employee,
                                  ui::Dialogs& dialogs) {
  using namespace confirmTexts;
  if (!employee) return ConfirmOutcome::NoEmployee;
  // The question comes before the lookup, so it is asked even if the employee has no record; that
  // case then ends as NoRecord without a message.
  if (dialogs.message(kDeleteQuestion, kDeleteTitle, Dialogs::Buttons::YesNo, Dialogs::Icon::Question) !=
      Dialogs::Answer::Yes)
    return ConfirmOutcome::Declined;
  const std::optional<int> index = book.indexOf(employee->id);
  if (!index) return ConfirmOutcome::NoRecord;
  if (!book.writable()) {
    dialogs.message(refusedText(book.path()), {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return ConfirmOutcome::Refused;
  }
  files::ConfirmedPayMonth changed = book.month();
  // The index still fits because changed is an unaltered copy of the month it was found in.
  // Erasing moves the later records down by one, so indexes obtained earlier may no longer match
  // once this is stored.
  changed.records.erase(changed.records.begin() + *index);
  if (!book.store(std::move(changed), dialogs)) return ConfirmOutcome::WriteFailed;
  dialogs.message(kDeleted);
  return ConfirmOutcome::Done;
}

std::optional<int> confirmedRecordToShow(const ConfirmedPayBook& book, const files::EmployeeRecord& employee,
                                         ui::Dialogs& dialogs) {
  // The index refers to the book's current month, so look it up again after a load, confirm or
  // delete.
  const std::optional<int> index = book.indexOf(employee.id);
  if (index) dialogs.message(confirmTexts::kShowsConfirmed);
  return index;
}

}  // namespace kotori::pay
