/*
 * Takes a payroll list to a written bank transfer file and then settles what follows from it.
 * runTransfer gathers the answers first, builds the file in memory, writes it, and only then
 * touches the loaded employee table. confirmFirstTransfers looks for state 2 in that table, so it
 * has to come after the marking. TransferRunState is filled in stages, so a run that ends early
 * leaves it as far as that stage got.
 */
#include "transfer/transferflow.h"

#include "files/io.h"
#include "masters/bankdb.h"
#include "ui/exportflow.h"

#include <QDir>
#include <QFileInfo>

#include <set>

namespace kotori::transfer {

namespace {

using ui::Dialogs;

QString failureNaming(const QString& path) {
  return ui::kWriteFailure + QLatin1Char('\n') + QDir::toNativeSeparators(path);
}

}  // namespace

std::pair<int, int> presetTransferDate(int workYear, int workMonth, const files::PayDaySetting& payDay) {
  (void)workYear;
  int month = workMonth;
  // A December list wraps to month 1 with no year attached: the date entry works the year out from
  // the list's month, so December 2008 opens on January 2009.
  if (payDay.payMonthOffset == 1) month = workMonth == 12 ? 1 : workMonth + 1;
  // Negative days and days above 31 also become 31, which the date entry then lowers to the
  // month's last day, 30 in April for example.
  const int day = payDay.payDayOfMonth <= 0 || payDay.payDayOfMonth > 31 ? 31 : payDay.payDayOfMonth;
  return {month, day};
}

bool offersFirstTransferConfirmation(int workYear, int workMonth, const QDate& today, const TransferDate& date) {
  if (today.year() == workYear && today.month() == workMonth) return true;
  // The year moves with the month: for a December 2008 list only a date in January 2009 matches,
  // not one in January 2008.
  const int nextYear = workMonth == 12 ? workYear + 1 : workYear;
  const int nextMonth = workMonth == 12 ? 1 : workMonth + 1;
  return date.year == nextYear && date.month == nextMonth;
}

QString confirmFirstTransfers(const files::DataFolder& folder, const QString& deptName, files::EmployeeTable& loaded) {
  const QString path = folder.deptFile(deptName, QStringLiteral("meibo.dat"));
  if (path.isEmpty()) return QStringLiteral("部署名「%1」はフォルダ名にできないため、名簿を保存できません。").arg(deptName);
  // Only the ids of marked employees are taken from the loaded table. Its other fields stay out of
  // the file, so edits not yet saved are not written along with the confirmation.
  std::set<std::int32_t> firsts, changes;
  for (const files::EmployeeRecord& e : loaded.employees) {
    if (e.firstTransferState == 2) firsts.insert(e.id);
    if (e.accountChangedState == 2) changes.insert(e.id);
  }
  files::EmployeeTable onDisk;
  const files::ReadResult r = files::readEmployeeFile(path, onDisk);
  // Going on after a failed read could replace the roster with an empty or partial table.
  if (r.status == files::ReadResult::Status::Missing || r.status == files::ReadResult::Status::Failed)
    return QStringLiteral("名簿ファイルが読めないため、初回振込みの確定を保存できません。ファイルはそのままにしてあります。\n%1")
        .arg(QDir::toNativeSeparators(path));
  for (files::EmployeeRecord& e : onDisk.employees) {
    // Employees are matched by id, as the file may hold them in another order than the loaded
    // table. The loaded mark decides, not the state on disk: a 0 there becomes 1 as well.
    if (firsts.count(e.id) && e.firstTransferState != 1) e.firstTransferState = 1;
    if (changes.count(e.id) && e.accountChangedState != 0) e.accountChangedState = 0;
  }
  const files::WriteResult w = files::writeEmployeeFile(path, onDisk);
  if (!w.ok) return failureNaming(path);
  // A failed write has returned before this point, so the marks are still 2 and the confirmation
  // can be tried again.
  for (files::EmployeeRecord& e : loaded.employees) {
    if (e.firstTransferState == 2) e.firstTransferState = 1;
    if (e.accountChangedState == 2) e.accountChangedState = 0;
  }
  return {};
}

QString keepTransferRecords(const files::DataFolder& folder, const QString& deptName, int workYear, int workMonth,
                            const files::TransferRecordMonth& records) {
  const QString path = files::transferRecordPath(folder, deptName, workYear, workMonth);
  if (path.isEmpty()) return QStringLiteral("部署名「%1」はフォルダ名にできないため、確定データを保存できません。").arg(deptName);
  if (!files::writeTransferRecords(path, records).ok) return failureNaming(path);
  return {};
}

TransferRunOutcome runTransfer(const TransferRunContext& c, TransferRunState& state, ui::Dialogs& dialogs,
                               TransferRunAnswers& answers, const TransferRunHooks& hooks) {
  // The pay of a day with a forgotten stamp is paid only when the user says so.
  if (c.goOnFirst && !c.goOnFirst(dialogs))
    return TransferRunOutcome::Cancelled;
  // Fee pattern.
  const std::optional<int> pattern = answers.pickFeePattern();
  // A pattern out of range counts as a cancel. The state is still untouched here, so the results
  // of an earlier run stay.
  if (!pattern || *pattern < 0 || *pattern >= files::kFeePatterns) return TransferRunOutcome::Cancelled;
  state.feePattern = *pattern;
  state.notPaid.clear();
  state.byHand.clear();
  if (hooks.notPaidCleared) hooks.notPaidCleared();

  // Transfer date.
  const auto [presetMonth, presetDay] = presetTransferDate(c.workYear, c.workMonth, c.payDay);
  const std::optional<TransferDate> date = answers.pickDate(c.workYear, c.workMonth, presetMonth, presetDay);
  if (!date) return TransferRunOutcome::Cancelled;

  // Cancelling the date keeps the earlier run's summary and records, though its not-paid lists are
  // already emptied. From here on those two are reset as well.
  state.summary = {};
  state.records = {};

  // File.
  QString path;
  // Answering no to the overwrite question returns to the save dialog; only an empty path ends the
  // run. A name not yet in use is taken without a question.
  for (;;) {
    path = dialogs.saveFile({}, transferTexts::kDatFilter, c.startFolder);
    if (path.isEmpty()) return TransferRunOutcome::Cancelled;
    if (!QFileInfo::exists(path)) break;
    if (dialogs.message(ui::kOverwriteQuestion, ui::kOverwriteTitle, Dialogs::Buttons::YesNo,
                        Dialogs::Icon::Question) == Dialogs::Answer::Yes)
      break;
  }
  const bool separators = dialogs.message(transferTexts::kSeparatorQuestion, transferTexts::kSeparatorTitle,
                                          Dialogs::Buttons::YesNo, Dialogs::Icon::Question) == Dialogs::Answer::Yes;

  // The bank rows the department and the staff name.
  if (!c.banks->open()) {
    dialogs.message(QStringLiteral("銀行データベースを開けないため、振込みデータを作れません。\n%1")
                        .arg(QDir::toNativeSeparators(c.banks->path())),
                    {}, Dialogs::Buttons::Ok, Dialogs::Icon::Critical);
    return TransferRunOutcome::Stopped;
  }
  // The department's own bank comes first, then one name per employee, with repeats left in.
  QStringList bankNames{c.dept->bankName};
  for (const files::EmployeeRecord& e : c.employees->employees) bankNames << e.bankName;
  const BankTables tables = loadBankTables(*c.banks, bankNames);
  TransferSource source;
  source.dept = c.dept;
  source.employees = c.employees;
  source.netPays = c.netPays;
  source.fees = c.fees;
  // The source only points at tables, a local of this function, so it must not be kept beyond this
  // call.
  source.banks = &tables;
  source.feePattern = state.feePattern;
  TransferFile file = buildTransferFile(source, *date, separators);
  if (!file.ok()) {
    dialogs.message(file.error, {}, Dialogs::Buttons::Ok, Dialogs::Icon::Critical);
    return TransferRunOutcome::Stopped;
  }
  state.summary = file.summary;
  state.records = file.records;

  // Write: a temporary file renamed into place.
  if (!files::writeBytes(path, file.bytes).ok) {
    dialogs.message(ui::writeFailureText(ui::kWriteFailure, path));
    return TransferRunOutcome::Stopped;
  }
  // t.employee is an index, so the employee table must not be reordered or resized between
  // building the plan and this loop.
  for (const PlannedTransfer& t : file.plan.transfers) markTransferred(c.employees->employees[size_t(t.employee)]);

  state.notPaid = file.plan.notPaid;
  state.byHand = file.plan.byHand;
  // The grid is filled before the success message because that message sends the user to the names
  // listed in it.
  if (hooks.notPaidShown) hooks.notPaidShown(state.notPaid, state.byHand);
  dialogs.message(transferTexts::kDone);

  const QString deptName = c.dept->name;
  if (offersFirstTransferConfirmation(c.workYear, c.workMonth, c.today, *date) &&
      dialogs.message(transferTexts::kFirstTransferQuestion, {}, Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes) {
    const QString problem = confirmFirstTransfers(c.folder, deptName, *c.employees);
    // The bank file already exists, so a failed confirmation is only a warning and the remaining
    // questions still follow.
    if (!problem.isEmpty()) dialogs.message(problem, {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  }
  if (dialogs.message(transferTexts::kKeepQuestion, transferTexts::kKeepTitle, Dialogs::Buttons::YesNo,
                      Dialogs::Icon::Question) == Dialogs::Answer::Yes) {
    const QString problem = keepTransferRecords(c.folder, deptName, c.workYear, c.workMonth, state.records);
    if (!problem.isEmpty()) dialogs.message(problem, {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  }
  // The question is asked even when no print hook is set; the hook is tested after the answer.
  if (dialogs.message(transferTexts::kStatementQuestion, transferTexts::kPrintTitle, Dialogs::Buttons::YesNo,
                      Dialogs::Icon::Question) == Dialogs::Answer::Yes &&
      hooks.printStatement)
    hooks.printStatement(state.summary);
  if (dialogs.message(transferTexts::kCoverSheetQuestion, transferTexts::kPrintTitle, Dialogs::Buttons::YesNo,
                      Dialogs::Icon::Question) == Dialogs::Answer::Yes &&
      hooks.printCoverSheet)
    hooks.printCoverSheet(state.summary);
  // Later refusals and warnings do not change this outcome: it says only that the bank file was
  // written.
  return TransferRunOutcome::Written;
}

}  // namespace kotori::transfer
