#pragma once
// The salary transfer run of the payroll list (全銀データ作成), as one plain
// flow a test drives: the fee pattern and the transfer date through
// TransferRunAnswers, the file, the questions and the messages through
// ui::Dialogs, the prints through two hooks.
//
//  0. days whose stamps do not pair are named, and いいえ ends the run;
//  1. the fee pattern (cancel ends the run); the not-paid grid is emptied;
//  2. the transfer date, preset to the department's pay day in the month the
//     pay falls in (cancel ends the run);
//  3. the file (save dialog "datﾌｧｲﾙ (*.dat)", the overwrite question), the
//     separator question;
//  4. the whole file is built and checked (transfer/zenginfile.h); a failure
//     shows its message and nothing is written;
//  5. the file is written through a temporary file renamed into place; only
//     then are the paid employees marked in the loaded table, the not-paid
//     grid filled and the success message shown;
//  6. the first-transfer confirmation, offered when the list shows this month
//     or the transfer falls in the month after the list's month;
//  7. keeping the run as <y><m>kt.dat; 8. the statement print; 9. the cover
//     sheet.
#include "files/closingdays.h"
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/transferfees.h"
#include "files/transferrecords.h"
#include "transfer/transferdate.h"
#include "transfer/transferrun.h"
#include "transfer/zenginfile.h"
#include "ui/dialogs.h"

#include <QDate>

#include <functional>
#include <optional>

namespace kotori::masters {
class BankDatabase;
}

namespace kotori::transfer {

namespace transferTexts {
inline const QString kDatFilter = QStringLiteral("datﾌｧｲﾙ (*.dat)|*.dat");
inline const QString kSeparatorQuestion =
    QStringLiteral("各データの間に改行を入れますか？入れる場合は「はい」をクリックして下さい。");
inline const QString kSeparatorTitle = QStringLiteral("改行指示");
inline const QString kDone = QStringLiteral(
    "ﾌｧｲﾙ処理に成功しましたが、画面下部の口座不備の一覧に名前のある人は銀行口座をチェックしてください。");
inline const QString kFirstTransferQuestion = QStringLiteral(
    "初回振込みの確定を行いますか？再度ファイルを作成する場合は「いいえ」を選択し、最終的に「はい」をクリックしてください。");
inline const QString kKeepQuestion =
    QStringLiteral("このデータを確定データとして残しますか？確定データは集計時に表示されます。");
inline const QString kKeepTitle = QStringLiteral("確定確認");
inline const QString kStatementQuestion = QStringLiteral("振込み集計表を印刷しますか？");
inline const QString kCoverSheetQuestion = QStringLiteral("フロッピーディスク添付書を印刷しますか？");
inline const QString kPrintTitle = QStringLiteral("印刷確認");
}  // namespace transferTexts

// The two pick dialogs of the run (frmSelTes and the transfer date dialog).
class TransferRunAnswers {
 public:
  virtual ~TransferRunAnswers() = default;
  // The fee pattern 0..6; nullopt when cancelled.
  virtual std::optional<int> pickFeePattern() = 0;
  // The transfer date, preset to presetMonth / presetDay, for the list of
  // listYear / listMonth; nullopt when cancelled.
  virtual std::optional<TransferDate> pickDate(int listYear, int listMonth, int presetMonth, int presetDay) = 0;
};

// What the payroll list window keeps of its last run (frmItiran's run data).
struct TransferRunState {
  int feePattern = 0;  // the last run's pattern; 0 (パターン1) before the first run
  TransferRunSummary summary;
  files::TransferRecordMonth records;  // TransferRecords
  std::vector<NotPaidRow> notPaid;
  std::vector<NotPaidRow> byHand;  // paid by hand: listed apart
};

struct TransferRunContext {
  files::DataFolder folder;
  const files::DeptRecord* dept = nullptr;  // the current department
  // The department's loaded employee table; the run marks the paid in it.
  files::EmployeeTable* employees = nullptr;
  const std::vector<std::optional<std::int64_t>>* netPays = nullptr;
  // Asked before anything else of the run: the pay list names the listed
  // employees' days whose stamps do not pair and asks whether to go on
  // (いいえ the default). False ends the run with nothing written.
  std::function<bool(ui::Dialogs&)> goOnFirst;
  const files::TransferFeeTable* fees = nullptr;
  masters::BankDatabase* banks = nullptr;
  int workYear = 0;  // the list's month
  int workMonth = 0;
  QDate today;
  files::PayDaySetting payDay;  // kyday.dat as the list read it (0 is 31)
  QString startFolder;          // where the save dialog starts
};

struct TransferRunHooks {
  std::function<void()> notPaidCleared;                                // Grid2 back to its heading row
  // Grid2 filled: the unpaid, then apart those paid by hand.
  std::function<void(const std::vector<NotPaidRow>& notPaid, const std::vector<NotPaidRow>& byHand)> notPaidShown;
  std::function<void(const TransferRunSummary&)> printStatement;       // 振込み明細票
  std::function<void(const TransferRunSummary&)> printCoverSheet;      // フロッピーディスク添付書
};

enum class TransferRunOutcome { Cancelled, Stopped, Written };

// The month and day the date dialog opens on: the pay day (0 is 31) in the
// list's month, or in the next month when the department pays then.
std::pair<int, int> presetTransferDate(int workYear, int workMonth, const files::PayDaySetting& payDay);

// The first-transfer confirmation is offered when the list shows today's
// month, or when the transfer date falls in the month after the list's.
bool offersFirstTransferConfirmation(int workYear, int workMonth, const QDate& today, const TransferDate& date);

// kakuteiDT: the marks of the run become final in meibo.dat. The file is
// read again and, for every employee whose loaded record carries a mark (2),
// the mark is made final there (first transfer 2 -> 1, changed account
// 2 -> 0); the loaded table follows once the file is written. A meibo.dat
// that exists but cannot be read is left alone. Returns the message to show
// (empty when done).
QString confirmFirstTransfers(const files::DataFolder& folder, const QString& deptName, files::EmployeeTable& loaded);

// KakuData: writes the run's rows to the month's <y><m>kt.dat. Returns the
// message to show (empty when done).
QString keepTransferRecords(const files::DataFolder& folder, const QString& deptName, int workYear, int workMonth,
                            const files::TransferRecordMonth& records);

TransferRunOutcome runTransfer(const TransferRunContext& context, TransferRunState& state, ui::Dialogs& dialogs,
                               TransferRunAnswers& answers, const TransferRunHooks& hooks = {});

}  // namespace kotori::transfer
