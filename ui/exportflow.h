#pragma once
// The frame every CSV export runs in.
#include "ui/dialogs.h"

namespace kotori::ui {

inline const QString kCsvFilter = QStringLiteral("csvﾌｧｲﾙ (*.csv)|*.csv");
inline const QString kOverwriteQuestion = QStringLiteral("そのファイルは存在します。書き換えますか？");
inline const QString kOverwriteTitle = QStringLiteral("上書確認");
inline const QString kWriteFailure = QStringLiteral("ディスクが一杯か何かの理由でファイルを書き込めません");
inline const QString kExportDone = QStringLiteral("ﾌｧｲﾙ処理に成功しました");
// A write refused for what stands at the path itself.
inline const QString kWriteRefusedLink = QStringLiteral(
    "指定したファイルはリンク（別の場所のファイルを指す名前）のため、書き込みませんでした。リンク先のファイルはそのままです。"
    "別の名前を指定してください。");
inline const QString kWriteRefusedNotAFile = QStringLiteral(
    "指定した名前のものはファイルではない（フォルダなど）ため、書き込めません。別の名前を指定してください。");
inline const QString kWriteRefusedProtected = QStringLiteral("指定したファイルは書込み禁止になっているため、書き込めません。");

// The message of a write to path that failed: the reason when it is what
// stands at the path (a link, which the writer never follows; a folder or
// another thing that is no file; a write-protected file), else fallback
// (a full disk, a file size limit, ...).
QString writeFailureText(const QString& fallback, const QString& path);

// Asks for a file in the save dialog (filter kCsvFilter, starting in
// startFolder). A cancelled dialog ends silently with false. When an
// ordinary file of the chosen name exists, asks kOverwriteQuestion (title
// kOverwriteTitle, Yes/No, question icon): No shows the save dialog again,
// Yes goes on. Then writes text in CP932 with writeExportText and tells the
// outcome (kExportDone, or kWriteFailure or the reason writeFailureText
// names; OK only, the application's title).
// Returns true when the file was written.
bool exportCsv(Dialogs& dialogs, const QString& startFolder, const QString& text,
               const QString& suggestedName = {});

// What differs between the styles of export: the name offered in the save
// dialog and the message of a failed write. The sales analyses use their
// own style (analysisExportOptions): the save dialog starts in the data
// base's "my document" folder and a failed write says
// kAnalysisWriteFailure; their texts join cells with "," and quote nothing.
struct ExportOptions {
  QString suggestedName;
  QString failureMessage = kWriteFailure;
};
bool exportCsv(Dialogs& dialogs, const QString& startFolder, const QString& text, const ExportOptions& options);

inline const QString kAnalysisWriteFailure = QStringLiteral("ファイルの作成に失敗しました");
ExportOptions analysisExportOptions();
// base + "/my document" when that folder exists, else as exportStartFolder.
QString analysisExportStartFolder(const QString& base);

// The folder an export's save dialog starts in: base + "/My Documents" when
// that folder exists, else the user's documents folder when it exists, else
// base.
QString exportStartFolder(const QString& base);

}  // namespace kotori::ui
