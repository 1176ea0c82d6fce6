#pragma once
// The start of the program: the data folder on the installation's base, the
// machine role settled once, the password login, and on a child machine the
// start from a removable disk. Windows stay behind small interfaces so that
// tests can answer them; every message goes through ui::Dialogs.
#include "backup/exchange.h"
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "files/exchangesettings.h"
#include "files/foldercopy.h"
#include "files/idcounters.h"
#include "files/installinfo.h"
#include "files/leftovers.h"
#include "files/options.h"
#include "files/password.h"
#include "files/sharedstate.h"
#include "files/timecardsettings.h"
#include "ui/dialogs.h"

#include <QDate>

#include <functional>
#include <optional>

namespace kotori::app {

// How one showing of the login window ended.
enum class LoginOutcome {
  Accepted,   // OK with the right password, or a new password taken (frmLogin.OK = 1)
  Cancelled,  // キャンセル or Esc: time-clock-only mode
  Closed,     // closed another way: the result stays 0, the mode unchanged
};

// The login window (frmLogin, or its copy frmLogin2 at the child start).
class LoginPrompt {
 public:
  // Login: the start's and the main window's login, where cancelling gives
  // time-clock-only mode; ChildLogin: the child start's; PasswordCheck: the
  // check before a recovery or an import, where cancelling stops that alone.
  enum class Window { Login, ChildLogin, PasswordCheck };
  virtual ~LoginPrompt() = default;
  virtual LoginOutcome showLogin(files::PasswordLogin& login, Window window) = 0;
};

// The drive and folder window (frmDS) in its export layout, as the child
// start uses it: the chosen folder, or nothing when it was cancelled. On OK
// the window remembers the folder in settings and writes fcset.dat into
// local.
class FolderPrompt {
 public:
  virtual ~FolderPrompt() = default;
  virtual std::optional<QString> chooseMediumFolder(const files::DataFolder& local,
                                                    files::ExchangeSettings& settings) = 0;
};

// What the start leaves for the main window: the shared values of the
// whole process.
struct StartState {
  QDate today;                     // TodayYear, TodayMonth, TodayDay
  files::DataFolder folder;        // the data root for the rest of the process (a child: the medium)
  files::DataFolder localFolder;   // the installation's own data root
  files::InstallInfo installInfo;  // abc.dat of the installation
  bool childMachine = false;       // IsChildMachine
  bool firstStart = false;         // a new installation: the first-run set-up follows
  bool timeClockOnly = false;      // TimeClockOnly
  files::IdCounters idCounters;
  files::TimecardSettings timecardSettings;  // the parent's; a child starts at every minute
  files::OptionSet options;
  int currentTaxRate = 0;          // CurrentTaxRate: 5 when a child's medium has no opt.dat
  files::ExchangeSettings exchange;  // ExchangeFolder, ReceiveVouchers
  // A child machine: the medium's department list and the department it serves.
  files::DeptList depts;
  int currentDeptIndex = 0;        // CurrentDeptIndex
  QString chosenFolder;            // ChosenFolder, as chosen
  // The start named the medium's misena.dat damaged: the main window names
  // it no more as it loads.
  bool deptListNamed = false;
};

struct StartEnvironment {
  QString base;   // the parent's base; empty: DataFolder::defaultBase()
  QDate today;    // empty: the system date
  // The base of the medium holding a chosen folder; empty when no medium is
  // ready. Default: DataFolder::baseOfMedium (the folder's mount point).
  std::function<QString(const QString&)> mediumBase;
  // What `kotori-data check` prints of a data root, its lines as it prints
  // them (shown in Japanese, folderCheckText): run on a
  // folder about to be used as it stands after a replace record that could
  // not be followed was set aside. Default: kotori-data beside the program.
  std::function<QString(const QString& dataRoot)> checkFolder;
};

// The program's own texts.
namespace texts {
inline const QString kRoleQuestion = QStringLiteral(
    "このソフトを親機としてインストールしますか?子機としてインストールした場合、親機には戻せませんので注意してください。"
    "「はい」をクリックすると親機としてインストールされます。");
inline const QString kFirstPassword = QStringLiteral("一般ログインユーザーのパスワードを設定する場合はご記入ください。");
inline const QString kFirstPasswordAgain = QStringLiteral("確認のため、同じパスワードをもう一度ご記入ください。");
inline const QString kPasswordsDiffer = QStringLiteral("パスワードが一致しません。もう一度ご記入ください。");
inline const QString kIdFileWarning = QStringLiteral(
    "IDファイルが壊れている可能性があります。新規の個人情報の登録を避けてハルニレ工房までご連絡ください。");
inline const QString kInsertMedium = QStringLiteral("ことり帳のデータの入ったフロッピーディスクを入れてください");
inline const QString kNoDataOnMedium = QStringLiteral("そのリムーバブルディスクにはデータがありません。");
inline const QString kMediumTitle = QStringLiteral("フロッピー確認");
// "%1" is the path of the file.
inline const QString kInstallInfoDamaged = QStringLiteral(
    "インストール情報のファイルを読み込めません。\n%1\n"
    "データはそのまま残してあります。親機か子機かをもう一度指定してください。");
inline const QString kPasswordUnreadable = QStringLiteral(
    "パスワードのファイルを読み込めないため、ログインできません。タイムカード機能だけが使用できます。\n%1");
inline const QString kFileUnreadable = QStringLiteral("次のファイルを読み込めません。ファイルはそのまま残してあります。\n%1");
inline const QString kFileUnwritable = QStringLiteral("次のファイルを書き込めません。\n%1");
inline const QString kFolderUnmade = QStringLiteral("データフォルダを作成できません。\n%1");
// The data folder stands but cannot be opened, so it cannot be claimed:
// "%1" the folder.
inline const QString kFolderUnopened = QStringLiteral("データフォルダを開けないため、起動できません。\n%1");
// Another running program holds the data folder: "%1" the folder.
inline const QString kAlreadyRunning = QStringLiteral(
    "ことり帳はすでにこのデータフォルダで起動しています。起動中のことり帳をお使いください。\n%1");
// The data folder's file system keeps no locks (a network share): "%1" the
// folder.
inline const QString kNoLocks = QStringLiteral(
    "このデータフォルダのある場所（ネットワーク上の共有フォルダなど）ではファイルのロックが使えないため、"
    "ほかのことり帳が同じデータフォルダを使用していても検出できません。"
    "同じデータフォルダでことり帳を同時に起動しないようご注意ください。\n%1");
// A recovery or an import was stopped while it moved files into place, and
// this start ended it: "%1" what was stopped (kRecoveryName or kImportName),
// "%2" the data folder.
// The names the export uses too (backup::replaceName).
inline const QString& kRecoveryName = backup::exchangetexts::kReplaceOfRecovery;
inline const QString& kImportName = backup::exchangetexts::kReplaceOfImport;
inline const QString& kExportName = backup::exchangetexts::kReplaceOfExport;
inline const QString kReplaceRolledBack = QStringLiteral(
    "前回の%1が途中で止まっていたため、データフォルダを%1の前の状態に元に戻しました。\n%2");
inline const QString kReplaceRolledForward = QStringLiteral(
    "前回の%1が途中で止まっていたため、%1を最後まで済ませました。\n%2");
inline const QString kReplaceUnfinished = QStringLiteral(
    "前回の%1が途中で止まっていますが、データフォルダを元に戻すことも最後まで済ませることもできませんでした。"
    "データフォルダには手を付けずに終了します。ハルニレ工房までご連絡ください。\n%2");
// A replace record that cannot be followed (damaged, or naming what lies
// outside the folder): "%1" the record, "%2" the data folder. はい sets it
// aside, いいえ (the default) ends.
inline const QString kReplaceRecordRefused = QStringLiteral(
    "データフォルダの置き換え（リカバリー、データ読み取り、書き出しデータ作成）が途中で止まったことを示す記録がありますが、"
    "記録の内容が正しくないため、その記録には従いませんでした。データフォルダには手を付けず、そのまま残してあります。\n"
    "記録：%1\nデータフォルダ：%2\n\n"
    "この記録を別の名前にして残し、データフォルダを点検したうえで今の状態のまま使い始めますか？\n"
    "「いいえ」をクリックすると終了します。");
// The record set aside: "%1" its new name, "%2" what the stopped replace
// had done (kReplaceAccount, kReplaceAccountFromFolders or
// kReplaceAccountUnknown), "%3" what the check
// found.
inline const QString kReplaceRecordSetAside = QStringLiteral(
    "記録を次の名前で残しました。\n%1\n\n%2\n\nデータフォルダを点検した結果は次のとおりです。\n%3");
// "%1" what was stopped (kRecoveryName, kImportName or kExportName), "%2"
// the files already put in place, "%3" those not (each a line, or
// kNoFiles).
inline const QString kReplaceAccount = QStringLiteral(
    "記録によると、止まった%1では次のファイルがすでに置き換えられています（%1で使ったデータから来たものです）。\n%2\n\n"
    "次のファイルはまだ置き換えられていません（元のままです）。\n%3");
inline const QString kReplaceAccountUnknown =
    QStringLiteral("記録を読めないため、止まった置き換えでどのファイルが置き換えられたかはわかりません。");
// The record unreadable, what the replace's work folders beside the data
// folder tell: "%1" the files already put in place, "%2" those not (each a
// line, or kNoFiles).
inline const QString kReplaceAccountFromFolders = QStringLiteral(
    "記録を読めないため、置き換えの作業用に残っているフォルダから調べました。"
    "止まった置き換えでは次のファイルがすでに置き換えられています。\n%1\n\n"
    "次のファイルはまだ置き換えられていません（元のままです）。\n%2\n\n"
    "新しく加わったファイルのうち、すでに置かれたものは作業用のフォルダからはわかりません。");
inline const QString kNoFiles = QStringLiteral("（なし）");
// After a file's name in kReplaceAccount: the replace removes it.
inline const QString kFileRemoved = QStringLiteral("（削除）");
// What kotori-data check found, in the folder check's words: "%1" a
// damaged file's path inside the folder; "%1" the files read, "%2" those
// damaged; "%1" the files this version does not know.
inline const QString kCheckDamagedFile = QStringLiteral("壊れているファイル：%1");
inline const QString kCheckSummary = QStringLiteral("%1個のファイルを読み込み、そのうち%2個が壊れていました。");
inline const QString kCheckUnknownFiles = QStringLiteral("このバージョンでは扱わないファイルが%1個あります。");
// "%1" the record.
inline const QString kReplaceRecordNotSetAside =
    QStringLiteral("記録の名前を変えられませんでした。データフォルダには手を付けずに終了します。\n%1");
inline const QString kFolderCheckUnavailable =
    QStringLiteral("点検のプログラム（kotori-data）を実行できなかったため、点検していません。");
}  // namespace texts

// What kotori-data check printed, as the start shows it: each damaged file
// (at most ten, then how many more) and the summary, in Japanese; the
// check's own words where they are not its summary (kFolderCheckUnavailable
// when it printed nothing).
QString folderCheckText(const QString& checkOutput);

// The shared state of the process from what the start left: the data
// folder, the machine role and login state, the ID counters, the timecard
// settings, the options, the installation's abc.dat, the tax rate set at
// start, the exchange settings, today and, on a child machine, the medium's
// departments and the department it serves.
files::SharedState sharedStateFrom(const StartState& start);

class Startup {
 public:
  Startup(ui::Dialogs& dialogs, LoginPrompt& login, FolderPrompt& folders, StartEnvironment env = {});

  // Main: runs the start once. nullopt when the program is to end (a child
  // start given up, the data folder in use by another running program, or
  // one that cannot be made); else the state the main window opens with.
  std::optional<StartState> run();

 private:
  bool childStart(StartState& s);                       // KokiKidou
  void parentLogin(StartState& s, bool firstStart);     // the login step of the parent
  // The optional password of a new installation, masked and asked twice;
  // empty when the user enters nothing or cancels.
  QString askFirstPassword();
  // Shows the login window for the password of folder; false when the
  // program is to end (a child's window closed).
  bool login(StartState& s, const files::PasswordLogin::Loaded& loaded, LoginPrompt::Window window);
  // Whether the start may go on on folder: only with its claim in hand, or
  // once told (once a start) that its file system keeps no locks. Else it
  // says why (another running program holds it, it could not be made or
  // opened) and the program is to end.
  bool claimed(const files::DataFolder& folder, const files::LeftoverSweep& claim);
  // Says how the start ended a replace cut short; false when it could not
  // and the program is to end.
  bool reportRepair(const files::ReplaceRepair& repair, const files::DataFolder& folder);
  bool retry(const QString& text);  // OK / Cancel with the medium's title
  void reportUnwritable(const QString& path);

  ui::Dialogs& dialogs_;
  LoginPrompt& loginPrompt_;
  FolderPrompt& folders_;
  StartEnvironment env_;
  bool toldNoLocks_ = false;  // the start said that another program cannot be detected
};

}  // namespace kotori::app
