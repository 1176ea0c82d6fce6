#pragma once
// The exchange with a child machine (the main window's 書き出しデータ作成 and
// データ読み取り): the export copies one department's masters and four months
// of its month files, with the department list, the ID counters and four
// further root files, into the data folder "hnkotori" of a chosen folder on a
// removable medium, and writes there kore.dat, the index of the department the
// child serves. The import copies the department's masters and six months back
// over the parent's files and keeps the larger value of each ID counter.
// Whole files are copied with the one folder copier; nothing is converted.
// The stamp logs (kiroku<y><m>.dat) of the months that travel go both ways
// too, joined rather than copied over: each machine presses into its own
// log, and the log that takes the other's keeps every press of both
// (files/stamplog.h joinStampLogs), so that a press at 0:00 reads as a
// press on the machine that made it and on the other alike. A log goes as
// a regular file of the same replace (added, or replaced by one holding
// every entry it held); none is ever removed.
//
//   frmDS in export mode → exportForChild(shared, dialogs, {folder, sub, today}, chooseDept, &progress)
//   frmDS in import mode → importFromChild(shared, dialogs, {folder, vouchers, today}, passwordCheck, &progress)
//
// Both refuse a folder that is, or lies in, the parent's own data folder.
// Files the parent or the medium lacks (next month's, usually) are skipped
// without a word; a link, a FIFO or a folder where a file of the import's
// list belongs is left out and named in the closing message, as the backup
// names them; a write that fails stops the run, says so and never reports
// success. Names are compared as the folders list them (walkedPath), so a
// department folder or a file in another case than the list's (a medium
// whose names ignore case) is carried like any other; a file the copy did
// not carry all the same is named, and the run does not say it is done.
//
// The export reads what it sends first, as the backup does: a parent file
// that is damaged, or reads only partly where the medium's copy reads
// whole, is named and left out, and the medium's copy stays. Before it
// replaces anything on the medium it looks for the child's work that was
// never read back (files/exchangemark.h) and names those files with their
// months, asking whether to overwrite them (いいえ the default, writing
// nothing); where the records cannot tell (no mark for the department, a
// damaged record, named) it says that the medium's history is unknown and
// asks about every file that differs from the parent's. Its copy is all or
// nothing: nothing on the medium is replaced or removed until every file
// has copied, so a failed or cancelled export leaves the medium as it was;
// the medium's mark (the department, the moment it was written, what it
// holds) is a file of that copy, and the parent remembers it in the
// department's record before the copy (files/exchangemark.h). Then the
// files an earlier export wrote that this one did not (older months) go.
//
// Only a mark the parent remembers writing, on a medium that holds what
// that export left, is followed (believedMark; a parent that remembers no
// export yet follows a mark of a moment no later than the exchange's own);
// any other (no moment, a moment or digit changed, another shop's, one
// copied from another medium) makes the medium one of unknown history on
// both roads.
//
// The import names a damaged department list on the medium, asks before it
// reads a medium written before the one last read back for the department
// (both moments to the second), before it replaces files the parent changed
// since the export (named), and before it replaces what the last read-back
// brought from another medium of the department (two sticks; named);
// a file that holds nothing (an attendance month without a stamp) is no
// change of the parent's;
// a medium of unknown history (no mark for the department, or a record that
// is damaged, named) is asked about as at the export: every file of the
// parent's that the medium's copy would replace with other bytes is named
// (いいえ the default each time); a medium another shop's parent wrote
// (markOfAnotherShop) is asked about in words that say so. It replaces the department's files all together or not
// at all (a failed or cancelled copy leaves every one as it was; a link or
// a FIFO at a file's place in the parent's department folder is named and
// left: nothing is replaced), names the voucher months it left on the
// medium when the vouchers were not asked for, and records what it took. A
// read-back that fails writes no file.
#include "files/exchangemark.h"
#include "files/foldercopy.h"
#include "files/idcounters.h"
#include "files/sharedstate.h"
#include "backup/backup.h"
#include "ui/dialogs.h"

#include <QDate>
#include <QTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kotori::backup {

namespace exchangetexts {
// The export.
inline const QString kFolderExists = QStringLiteral("そのフォルダは存在します。上書きしますか？");
inline const QString kFolderExistsTitle = QStringLiteral("上書確認");
// Followed directly by the folder's path.
inline const QString kFolderNotMade = QStringLiteral("フォルダの作成に失敗しました");
inline const QString kExportNoDisk =
    QStringLiteral("リムーバブルディスクが入っていません。入れなおしてから「OK」をクリックして下さい");
// "%1" is the department's name.
inline const QString kExportOverwrite = QStringLiteral("%1のデータを上書きします。");
inline const QString kExportOverwriteTitle = QStringLiteral("データ書き出し確認");
inline const QString kMediumFull = QStringLiteral(
    "リムーバブルディスクが書込み保護になっているかいっぱいです。別のディスクに代えてから「OK」をクリックして下さい");
inline const QString kExportDone = QStringLiteral("書き出しデータが作成されました。");
// An earlier export onto the medium stopped while it moved files into place,
// and could be neither undone nor finished: "%1" the medium's data folder.
inline const QString kMediumReplaceUnfinished = QStringLiteral(
    "前回の書き出しデータ作成が途中で止まっていますが、書き出し先を元に戻すことも最後まで済ませることもできませんでした。"
    "書き出し先には手を付けずに終了します。\n%1");
// A replace of the medium's data folder (an earlier export, or the child's
// own recovery) stopped while it moved files into place, and this export
// ended it first, before anything was asked: "%1" what was stopped
// (kReplaceOfExport, kReplaceOfRecovery or kReplaceOfImport), "%2" the
// medium's data folder.
inline const QString kMediumReplaceRolledBack = QStringLiteral(
    "書き出し先で前回の%1が途中で止まっていたため、書き出し先を%1の前の状態に元に戻しました。\n%2");
inline const QString kMediumReplaceRolledForward = QStringLiteral(
    "書き出し先で前回の%1が途中で止まっていたため、%1を最後まで済ませました。\n%2");
inline const QString kReplaceOfExport = QStringLiteral("書き出しデータ作成");
inline const QString kReplaceOfRecovery = QStringLiteral("リカバリー");
inline const QString kReplaceOfImport = QStringLiteral("データ読み取り");
// A record on the medium of an export stopped midway that cannot be
// followed (damaged, or naming what lies outside the medium's data folder):
// "%1" the record, "%2" the medium's data folder. はい sets it aside,
// いいえ (the default) ends.
inline const QString kMediumRecordRefused = QStringLiteral(
    "書き出し先に、前回の書き出しデータ作成が途中で止まったことを示す記録がありますが、記録の内容が正しくないため、"
    "その記録には従いませんでした。書き出し先には手を付けず、そのまま残してあります。\n記録：%1\n書き出し先：%2\n\n"
    "この記録を別の名前にして残し、書き出しを続けますか？\n「いいえ」をクリックすると終了します。");
// "%1" the record.
inline const QString kMediumRecordNotSetAside =
    QStringLiteral("記録の名前を変えられませんでした。書き出し先には手を付けずに終了します。\n%1");
// "%1" is the folder.
inline const QString kMediumDeptIsLink =
    QStringLiteral("書き出し先の部署フォルダが別の場所へのリンクになっているため、書き出しできません。\n%1");
// A running program works on the medium's data folder: "%1" the folder.
inline const QString kMediumInUse = QStringLiteral(
    "書き出し先のデータフォルダは、起動中のことり帳が使用しています。"
    "そのことり帳を終了してから、もう一度書き出してください。\n%1");
// Before anything on the medium is replaced. "%1": the files, one a line,
// each with the month it holds.
inline const QString kChildWorkOnMedium = QStringLiteral(
    "書き出し先には、子機で入力されてまだ読み取っていない次のデータがあります。"
    "上書きすると、子機で入力したデータは失われます。上書きしますか？\n%1");
// Before anything on the medium is replaced, when what the medium holds
// cannot be told from the child's work (ExchangeRecords::known): "%1" why
// (kHistoryNoMark or kHistoryDamaged), "%2" the files, one a line, each
// with the month it holds.
inline const QString kMediumHistoryUnknown = QStringLiteral(
    "書き出し先のデータがいつ書き出されたものか分かりません。%1\n"
    "次のファイルは本体のファイルと内容が異なり、子機で入力したデータかもしれません。"
    "上書きすると、これらのファイルの内容は失われます。上書きしますか？\n%2");
// The medium carries no mark of an export for the department (a medium
// written by an earlier version).
inline const QString kHistoryNoMark = QStringLiteral("この部署の書き出しの記録(kakidasi.dat)がありません。");
// "%1": the damaged records, one a line.
inline const QString kHistoryDamaged = QStringLiteral("次の記録が壊れています。\n%1");
// The medium's mark is whole but is none this parent wrote for the
// department (no moment, a moment or digit changed, another shop's mark, a
// mark copied from another medium): files/exchangemark.h believedMark.
inline const QString kHistoryNotWrittenHere = QStringLiteral(
    "この部署の書き出しの記録(kakidasi.dat)は、本体で書き出したときの記録と一致しません。");
// Follows a stamp log that cannot take the other machine's presses
// because the two together are more than a month's log holds.
inline const QString kStampLogsTooMany = QStringLiteral("（打刻記録が合わせて10001件を超えます）");
// After an export that left out parent files that cannot be read. "%1":
// the files, one a line, each followed by its reason.
inline const QString kExportDoneExcept = QStringLiteral(
    "書き出しデータが作成されましたが、次のファイルは読み込めないため、書き出しませんでした。"
    "書き出し先のファイルは前のままです。\n%1");

// After an export whose copy did not carry every file it was to send (the
// medium's copy of each stays, and its mark says so): never the closing
// message. "%1": the files, one a line.
inline const QString kExportNotSent = QStringLiteral(
    "書き出しデータの作成は完了していません。次のファイルを書き出せませんでした。"
    "書き出し先のこれらのファイルは前のままです。もう一度書き出してください。\n%1");

// The department choice bSentaku.
inline const QString kChooseDeptCaption = QStringLiteral("子機用データ作成部署の選択");
inline const QString kNoDeptChosen = QStringLiteral("部署が選択されていません");

// The import.
inline const QString kImportNoDisk =
    QStringLiteral("フロッピーディスクが入っていません。入れなおしてから「OK」をクリックして下さい");
inline const QString kNoMediumData = QStringLiteral("そのフロッピーにはデータがありません");
inline const QString kNoDeptData = QStringLiteral("そのフォルダにはデータがありません");
// The medium's department list or its department index kore.dat is missing
// or cannot be read: which department the child served is unknown.
inline const QString kNoChildDeptIndex = QStringLiteral(
    "そのフォルダのデータには部署の一覧(misena.dat)と子機の部署の指定(kore.dat)が揃っていないため、どの部署のデータか分かりません。");
// "%1" is the department kore.dat names.
inline const QString kChildDeptNotOnMedium = QStringLiteral("子機の部署「%1」のデータがそのフォルダにありません。");
inline const QString kChildDeptNotHere = QStringLiteral("子機の部署「%1」は本体の部署の一覧にないため、読み取れません。");
// "%1" is the department's name.
inline const QString kImportQuestion = QStringLiteral("%1の部署データをメインのデータに上書きします。よろしいですか？");
inline const QString kIdFileBroken = QStringLiteral("IDファイルが異常です。ハルニレ工房にご連絡ください。");
// "%1": when the medium was written; "%2": when the medium last read back
// for the department was written (both to the second, kMomentShown).
inline const QString kOlderMedium = QStringLiteral(
    "この子機のデータは%1に書き出されたもので、前回読み取ったデータ（%2に書き出し）より古いものです。"
    "読み取ると、本体のデータが古いデータで上書きされます。読み取りますか？");
// The parent's files that the last read-back brought from another medium
// (two media of one department) and this medium's copy would replace: "%1"
// when that other medium was written (kWrittenAtShown or kWrittenAtUnknown),
// "%2" the files, one a line, each with the month it holds.
inline const QString kBroughtFromAnotherMedium = QStringLiteral(
    "本体の次のデータは、前回、別の子機のデータ%1から読み取ったものです。"
    "読み取ると、そのデータはこの子機のデータで上書きされて失われます。読み取りますか？\n%2");
inline const QString kWrittenAtShown = QStringLiteral("（%1に書き出し）");
inline const QString kWrittenAtUnknown = QStringLiteral("（書き出し日時不明）");
// How the exchange's questions show a moment.
inline const QString kMomentShown = QStringLiteral("yyyy年M月d日 H:mm:ss");
// The export could not add itself to the department's record of the
// exchange ("%1"): the next read-back of the medium asks as for one of
// unknown history.
inline const QString kExportNotRecorded = QStringLiteral(
    "書き出しの記録を本体に書き込めませんでした。次のデータ読み取りでは、この書き出し先のデータについて確認が出ます。\n%1");
// At the read-back, when what the medium holds cannot be told from the
// records (as kMediumHistoryUnknown at the export): "%1" why (kHistoryNoMark
// or kHistoryDamaged), "%2" the parent's files the medium's copies would
// replace with other bytes, one a line, each with the month it holds.
inline const QString kReadBackHistoryUnknown = QStringLiteral(
    "この子機のデータがいつ書き出されたものか分かりません。%1\n"
    "次のファイルは子機のファイルと内容が異なり、本体で変更したデータかもしれません。"
    "読み取ると、本体のこれらのファイルの内容は子機のデータで上書きされて失われます。読み取りますか？\n%2");
// The parent changed files of the department since the export that wrote
// the medium. "%1": the files, one a line, each with the month it holds.
inline const QString kParentChangedSinceExport = QStringLiteral(
    "本体では、書き出しデータ作成の後に次のデータが変更されています。"
    "読み取ると、本体で変更した内容は子機のデータで上書きされて失われます。読み取りますか？\n%1");
// At the read-back, in place of kParentChangedSinceExport or
// kReadBackHistoryUnknown, when the medium's mark is another shop's
// (markOfAnotherShop): "%1" the parent's files the medium's copies would
// replace with other bytes, one a line, each with the month it holds.
inline const QString kMediumOfAnotherShop = QStringLiteral(
    "この子機のデータは、別のお店のデータのようです。書き出しの記録(kakidasi.dat)にあるどのファイルも、"
    "本体から書き出したものと一致しません。"
    "読み取ると、本体の次のデータは別のお店のデータで上書きされて失われます。読み取りますか？\n%1");
// "%1" is the file, followed by the reason.
inline const QString kMediumDeptListDamaged = QStringLiteral(
    "そのフォルダの部署の一覧(misena.dat)は壊れています。読めたところまでで部署を探します。\n%1");
// A read-back without the vouchers. "%1": the months, one a line.
inline const QString kVouchersNotTaken = QStringLiteral(
    "「伝票処理のデータも受け取る」が選ばれていないため、次の月の伝票は受け取りませんでした。"
    "子機の伝票は本体とは異なります。\n%1");
// "%1": the department's record of the read-back.
inline const QString kReadBackNotRecorded = QStringLiteral(
    "読み取りの記録を書き込めませんでした。次の書き出しで、読み取り済みのデータについても確認が出ることがあります。\n%1");
// After a read-back whose copy did not carry every file it was to take:
// never the closing message. "%1": the files, one a line.
inline const QString kImportNotTaken = QStringLiteral(
    "データ読み取りは完了していません。次のファイルを受け取れませんでした。"
    "本体のこれらのファイルは前のままです。もう一度読み取ってください。\n%1");
inline const QString kImportDone = QStringLiteral("データを吸い上げました。");
inline const QString kImportDoneTitle = QStringLiteral("データ吸い上げ");
// "%1": the files, one a line.
inline const QString kUnreadableSkipped =
    QStringLiteral("次のファイルは読み込めないため、受け取りませんでした。本体のファイルはそのままです。\n%1");
// "%1": the counters, one a line.
inline const QString kCountersRefused = QStringLiteral(
    "子機のIDファイルの次の値が異常なため、取り込みませんでした。本体の値のままです。\n%1");
// "%1": the file that could not be written.
inline const QString kImportWriteFailed =
    QStringLiteral("本体のデータに書き込めないため、データ読み取りを中止しました。\n%1");
inline const QString kImportCancelled =
    QStringLiteral("データ読み取りは途中で中止されました。部署のファイルはひとつも受け取っていません。本体のデータはそのままです。");
// After kImportWriteFailed for the department's files: none was replaced.
inline const QString kImportNothingReplaced =
    QStringLiteral("部署のファイルはひとつも受け取っていません。本体のデータはそのままです。");
}  // namespace exchangetexts

// What a replace of a data folder is called in messages (the start's and
// the export's): kReplaceOfRecovery, kReplaceOfImport or kReplaceOfExport.
QString replaceName(files::FolderCopyOptions::Purpose purpose);

struct YearMonth {
  int year = 0;
  int month = 0;
  bool operator==(const YearMonth&) const = default;
};

// count months from today's month + ahead downwards: the export's four
// (next month back to the month before last) are exchangeMonths(today, 1, 4),
// the import's six (three months ahead back to the month before last)
// exchangeMonths(today, 3, 6).
std::vector<YearMonth> exchangeMonths(const QDate& today, int ahead, int count);

// The eight month files of one month, in copying order: daily report, hourly
// sales, vouchers (only with vouchers), cash-book balances, transfer records,
// attendance, holiday marks, confirmed pay.
QStringList monthFileNames(const YearMonth& month, bool vouchers = true);
// The nine department masters, in copying order (files/exportfiles.h).
const QStringList& deptMasterFileNames();
// The six root files the export copies, in copying order (files/exportfiles.h).
const QStringList& exportRootFileNames();

// The export's files as paths inside the data folder ("本店/sif20076.dat",
// "misena.dat"), in copying order: the month files month by month, the
// masters, the root files.
QStringList exportFileList(const QString& deptName, const QDate& today);
// The import's files inside the department folder, in copying order.
QStringList importFileList(const QDate& today, bool vouchers);
// Whether a file in a department folder is of a kind the export writes (a
// master, or a month file of any month): only those are marked, and of
// them only the month files the export no longer sends are removed from
// the medium's department folder (files/exportfiles.h).
bool isExportedFile(const QString& fileName);

// The path inside root under which a walk of root (the folder copier's)
// meets the entry that the lookup (findFile) takes for rel, a path inside
// root in the department list's and the file table's spelling: "Shop" and
// "Shop/sif20271.dat" give "SHOP" and "SHOP/SIF20271.DAT" where the folder
// holds them so on a file system whose names ignore case. Empty when none
// stands there. The export and the read-back match the copier's names with
// the files they chose only through it: one spelling, the folder's own.
QString walkedPath(const QString& root, const QString& rel);

// The department choice bSentaku: the position chosen in the department
// list, or nothing (cancel, or the window closed).
using DeptChoice = std::function<std::optional<int>(const files::DeptList& depts)>;

enum class ExchangeOutcome {
  Done,   // the files were copied and the closing message shown
  Ended,  // ended by the user or refused before anything was copied
  Failed  // a write failed, the copy was cancelled or left a file out: said so, never the closing message
};

struct ExportRequest {
  QString chosenFolder;   // ChosenFolder of frmDS
  QString newSubFolder;   // NewExchangeFolder (a valid folder name or empty)
  QDate today;
  QTime now = QTime::currentTime();  // with today, the moment the medium is marked with
};

struct ExportReport {
  QString mediumDataFolder;  // where the files went
  int deptIndex = -1;        // the department exported (kore.dat)
  QStringList copied;        // paths inside the data folder
  QStringList kept;          // parent files left out because they cannot be read, with the reason (and stamp
                             // logs that could not be joined, by their whole path)
  QStringList childWork;     // medium department files the child changed (or, history unknown, that differ
                             // from the parent's) and the user let the export replace
  QStringList stampLogs;     // the stamp logs the medium took the parent's presses into ("本店/kiroku20076.dat")
};

// The month a month file holds, as the user reads it ("2008年1月"); empty
// for a file named by no month.
QString monthOfFile(const QString& fileName);

// The exchange's records of a medium for one department, as the export and
// the read-back both read them: the medium's mark of the export that wrote
// it, and the department's record of its last read-back. A record that is
// there but does not read whole, or holds a value that does not parse, is
// damaged (its path named) and not followed; a mark for another department
// is none.
struct ExchangeRecords {
  std::optional<files::ExchangeMark> written;  // kakidasi.dat, for this department
  std::optional<files::ExchangeMark> taken;    // yomitori.dat
  QStringList damaged;                         // by path
  bool believed = false;                       // written is a mark this parent wrote (believedMark)
  // What the medium holds can be told: its mark is there, whole and
  // believed, and no record is damaged. Otherwise the medium is one of
  // unknown history, and no value of its mark is followed.
  bool known() const { return written.has_value() && believed && damaged.isEmpty(); }
  // Why it cannot: kHistoryNoMark, kHistoryDamaged naming the records, or
  // kHistoryNotWrittenHere.
  QString whyUnknown() const;
};
// now: the moment of the exchange (believedMark).
ExchangeRecords readExchangeRecords(const files::DataFolder& parent, const files::DataFolder& medium,
                                    const QString& deptName, const QDateTime& now);
// Whether the medium's mark for the department was written by another
// shop's parent: it names files, and not one of them has the bytes the
// parent's file of that name has, nor those the department's last
// read-back took (a medium this parent wrote holds at least the masters it
// has not changed since).
bool markOfAnotherShop(const ExchangeRecords& records, const files::DataFolder& parent, const QString& deptName);

// The one rule of which medium's mark is followed, at the export as at the
// read-back: it is the department's, carries the moment an export always
// writes, and is one the department's record remembers writing (so no
// moment later than the parent's own latest export or moved at all, no
// digit changed, no other shop's or department's mark, not the parent's
// record copied over); and the medium holds what such an export leaves:
// every file the mark lists, and no month file of a month before the
// export's months (a mark copied from a stick written in a later month).
// A parent whose record remembers no export at all (none, or one an
// earlier version wrote, which kept no exports: every stick of before the
// upgrade) cannot match a mark; there the mark's moment must be no later
// than now, the moment of this exchange on the parent's clock (a stick is
// always written before it is read back), besides the rest of the rule.
// Once the record remembers any export only the remembered rule holds.
// mediumDept is the medium's department folder.
bool believedMark(const files::ExchangeMark& mark, const QString& deptName,
                  const std::optional<files::ExchangeMark>& record, const QString& mediumDept,
                  const QDateTime& now);

// What the exchange's records tell of the department files on a medium
// that an export would replace or remove.
struct MediumHistory {
  ExchangeRecords records;
  // Each exported file of the medium's department folder whose bytes are
  // neither those the medium's mark says the last export wrote, nor those
  // the department's last read-back took (where these read), nor those of
  // the parent's own file: the child's work where the history is known,
  // else what may be. In name order.
  QStringList files;
};
MediumHistory mediumHistory(const files::DataFolder& parent, const files::DataFolder& medium, const QString& deptName,
                            const QDateTime& now);

// A child machine neither exports nor imports: says so (true).
bool exchangeRefusedHere(const files::SharedState& shared, ui::Dialogs& dialogs);

// Everything after frmDS's OK.
ExchangeOutcome exportForChild(const files::SharedState& shared, ui::Dialogs& dialogs, const ExportRequest& request,
                               const DeptChoice& chooseDept, files::CopyProgress* progress = nullptr,
                               ExportReport* report = nullptr);

struct ImportRequest {
  QString chosenFolder;  // ChosenFolder of frmDS
  bool receiveVouchers = false;
  QDate today;
  QTime now = QTime(23, 59, 59);  // with today, the moment of the read-back (a caller telling only the day: its end)
};

struct ImportReport {
  int deptIndex = -1;
  QStringList vouchersLeft;  // voucher months on the medium that differ from the parent's and were not taken
  QStringList copied;      // file names inside the department folder
  QStringList unreadable;  // medium files left out because they cannot be read (and stamp logs that could
                           // not be joined, by their whole path with the reason)
  QStringList leftOut;     // medium entries left out because they are no files (links, FIFOs)
  QStringList stampLogs;   // the parent's stamp logs that took the child's presses, by name
  QStringList refusedCounters;
  bool countersMerged = false;
  // Files the parent changed since the export (or, history unknown, that
  // differ from the medium's), then those the last read-back brought from
  // another medium, that the user let the read-back replace.
  QStringList parentChanged;
};

// A counter from the medium is taken only when it is not negative and not
// more than this far above the parent's: a child hands out a handful of IDs
// between an export and the import, never a hundred thousand.
inline constexpr std::int32_t kMaxCounterLead = 100000;

// The merge of the ten counters: each the larger of the two, except a medium
// value that fails the check above (its name, in file order, goes to refused).
files::IdCounters mergeCounters(const files::IdCounters& parent, const files::IdCounters& medium,
                                QStringList* refused = nullptr);

// Everything after frmDS's OK, from the password on. The department is the
// one the medium's kore.dat names in the medium's department list, and only
// that one; a medium without a readable index, or without that department's
// folder, or for a department the parent does not list, is refused with a
// message. The caller reloads the
// current department afterwards (whatever the outcome).
ExchangeOutcome importFromChild(files::SharedState& shared, ui::Dialogs& dialogs, const ImportRequest& request,
                                const PasswordCheck& check, files::CopyProgress* progress = nullptr,
                                ImportReport* report = nullptr);

}  // namespace kotori::backup
