/*
 * Implements the program's dialogs with Qt widgets. A message box gets its buttons, default and
 * escape answer from shared helpers, and the button clicked is mapped back to an answer. File and
 * folder choices run through one QFileDialog subclass that widens its columns when shown and again
 * when a folder has loaded, with filters first converted to Qt's form. Two free functions set the
 * Japanese locale, on which the measured date width depends, and load Qt's own translations.
 */
#include "ui/qt/qtdialogs.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QStyle>
#include <QScrollBar>
#include <QTreeView>
#include <QFileInfo>
#include <QCoreApplication>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

namespace kotori::ui {

namespace {

QMessageBox::Icon qtIcon(Dialogs::Icon icon) {
  switch (icon) {
    case Dialogs::Icon::None: return QMessageBox::NoIcon;
    case Dialogs::Icon::Information: return QMessageBox::Information;
    case Dialogs::Icon::Question: return QMessageBox::Question;
    case Dialogs::Icon::Warning: return QMessageBox::Warning;
    case Dialogs::Icon::Critical: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

QString captionOf(Dialogs::Answer a) {
  switch (a) {
    case Dialogs::Answer::Ok: return QStringLiteral("OK");
    case Dialogs::Answer::Cancel: return QStringLiteral("キャンセル");
    case Dialogs::Answer::Yes: return QStringLiteral("はい");
    case Dialogs::Answer::No: return QStringLiteral("いいえ");
  }
  return {};
}

QMessageBox::ButtonRole roleOf(Dialogs::Answer a) {
  switch (a) {
    case Dialogs::Answer::Ok: return QMessageBox::AcceptRole;
    case Dialogs::Answer::Cancel: return QMessageBox::RejectRole;
    case Dialogs::Answer::Yes: return QMessageBox::YesRole;
    case Dialogs::Answer::No: return QMessageBox::NoRole;
  }
  return QMessageBox::AcceptRole;
}

// A message box whose Esc key and close button can be switched off.
class EscapeBox : public QMessageBox {
 public:
  EscapeBox(Icon icon, const QString& title, const QString& text, QWidget* parent)
      : QMessageBox(icon, title, text, QMessageBox::NoButton, parent) {}
  // Must be called before the box is shown, since setWindowFlags hides a visible widget.
  // CustomizeWindowHint turns off the default title bar hints, so that leaving out the close
  // button takes effect.
  void refuseEscape(bool refuse) {
    refuse_ = refuse;
    if (refuse) setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (refuse_ && event->key() == Qt::Key_Escape) {
      event->accept();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    // A close that follows a click on one of the box's buttons goes through; one with no button
    // clicked is ignored.
    if (refuse_ && !clickedButton()) {
      event->ignore();
      return;
    }
    QMessageBox::closeEvent(event);
  }

 private:
  bool refuse_ = false;
};

// The fallback must end in a null character, as fromUtf16 is given no length.
QString orDefault(const QString& caption, const char16_t* fallback) {
  return caption.isEmpty() ? QString::fromUtf16(fallback) : caption;
}

}  // namespace

Dialogs::Answer QtDialogs::message(const QString& text, const QString& title, Buttons buttons,
                                   Icon icon, int defaultButton, Escape escape) {
  EscapeBox box(qtIcon(icon), titleOrApp(title), text, parent_);
  const auto answers = answersOf(buttons);
  // Kept parallel to answers: the same index names an answer and its button in the loops below.
  std::vector<QPushButton*> pushButtons;
  for (Answer a : answers) pushButtons.push_back(box.addButton(captionOf(a), roleOf(a)));

  const Answer preferred = defaultAnswer(buttons, defaultButton);
  for (size_t i = 0; i < answers.size(); ++i)
    if (answers[i] == preferred) box.setDefaultButton(pushButtons[i]);

  // Esc and the close button: the box's answer that writes nothing, or
  // nothing at all for a question that only its own buttons may answer.
  const std::optional<Answer> onEscape = escapeAnswer(buttons, escape);
  for (size_t i = 0; i < answers.size(); ++i)
    if (onEscape && answers[i] == *onEscape) box.setEscapeButton(pushButtons[i]);
  // Leaving the escape button unset is not enough, because QMessageBox then looks for one itself,
  // for example a lone button or the only one with the reject role. The box therefore has to
  // refuse Esc and the close button on its own.
  box.refuseEscape(!onEscape);

  box.exec();
  // The buttons are custom ones, for which exec returns an opaque value, so the answer is found by
  // comparing pointers.
  QAbstractButton* clicked = box.clickedButton();
  for (size_t i = 0; i < answers.size(); ++i)
    if (clicked == pushButtons[i]) return answers[i];
  // Closed without a button: Esc or the close button where they answer; a
  // box that refuses them can only have been ended by the program itself.
  return onEscape ? *onEscape : preferred;
}

// An empty optional means the dialog was cancelled, while an empty string means OK was pressed on
// an empty field; callers must keep the two apart.
std::optional<QString> QtDialogs::input(const QString& prompt, const QString& title,
                                        const QString& initial, bool masked) {
  QInputDialog dialog(parent_);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(titleOrApp(title));
  dialog.setLabelText(prompt);
  dialog.setTextValue(initial);
  dialog.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
  dialog.setOkButtonText(QStringLiteral("OK"));
  dialog.setCancelButtonText(QStringLiteral("キャンセル"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

// Makes the date and type columns wide enough for their contents, without narrowing a column that
// is already wider, and then grows the dialog to fit. It works on the rows the model holds at the
// time, so it has to run again once a folder has loaded.
void widenFileDialogColumns(QFileDialog& dialog) {
  auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!list || !list->model() || list->model()->columnCount() < 4) return;  // the desktop's own dialog
  constexpr int kTypeColumn = 2;
  constexpr int kDateColumn = 3;
  QHeaderView* header = list->header();
  // Room on both sides of the text plus 8 spare: a focus margin of 2 gives 2 * 3 + 8 = 14.
  const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 8;
  const auto widen = [&](int column, int needed) {
    if (!header->isSectionHidden(column) && header->sectionSize(column) < needed) header->resizeSection(column, needed);
  };
  // The widest date and time the list writes (as its model writes them).
  const QString widest =
      QLocale::system().toString(QDateTime(QDate(2088, 12, 28), QTime(20, 48, 48)), QLocale::ShortFormat);
  widen(kDateColumn, list->fontMetrics().horizontalAdvance(widest) + margins);
  // The types of the files listed, at least one as long as "空のドキュメント",
  // up to the width of twenty characters (a longer one is cut as Qt cuts it).
  const QAbstractItemModel* model = list->model();
  const QModelIndex root = list->rootIndex();
  const int em = list->fontMetrics().horizontalAdvance(QStringLiteral("型"));
  int typeWidth = list->fontMetrics().horizontalAdvance(QStringLiteral("空のドキュメント"));
  for (int r = 0, rows = model->rowCount(root); r < rows; ++r)
    typeWidth = std::max(typeWidth, list->fontMetrics().horizontalAdvance(model->index(r, kTypeColumn, root).data().toString()));
  // With a character width of 12, a type text 300 wide is held to 240 before the margins are
  // added.
  widen(kTypeColumn, std::min(typeWidth, 20 * em) + margins);
  // Every column within the list: the dialog grows by what they lack. The
  // room keeps the vertical scroll bar's width, which a long folder shows
  // once its files are listed, so that the bar never covers the date.
  int total = 0;
  for (int c = 0; c < header->count(); ++c)
    if (!header->isSectionHidden(c)) total += header->sectionSize(c);
  // A visible scroll bar has already been taken out of the viewport's width, so its extent is
  // subtracted only while it is hidden.
  int room = list->viewport()->width();
  if (!list->verticalScrollBar()->isVisible())
    room -= list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
  // For example, a viewport of 500 with a hidden bar of 15 leaves 485, so columns totalling 530
  // make the dialog 45 wider.
  const int over = total - room;
  if (over > 0) dialog.resize(dialog.width() + over, dialog.height());
}

namespace {

// Qt's file dialog, its date column wide enough for a date with its time
// and its type column for the types of the folder's files.
class FileDialog : public QFileDialog {
 public:
  FileDialog(QWidget* parent, const QString& caption, const QString& start, const QString& filter)
      : QFileDialog(parent, caption, start, filter) {
    // A folder's files are listed as they are read: their types are known
    // once it is loaded.
    if (auto* list = findChild<QTreeView*>(QStringLiteral("treeView")))
      if (auto* files = qobject_cast<QFileSystemModel*>(list->model()))
        connect(files, &QFileSystemModel::directoryLoaded, this, [this] {
          // The queued connection lets the view finish its own handling of the loaded folder
          // before the columns are measured. A folder loaded before the dialog is visible is left
          // to showEvent.
          if (isVisible()) widenFileDialogColumns(*this);
        }, Qt::QueuedConnection);
  }

  // The path chosen, or nothing.
  QString run() {
    if (exec() != QDialog::Accepted) return {};
    // value(0) gives an empty string when the list is empty, the same result as a cancel.
    return selectedFiles().value(0);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QFileDialog::showEvent(event);
    widenFileDialogColumns(*this);
  }
};

}  // namespace

QString QtDialogs::saveFile(const QString& caption, const QString& filter,
                            const QString& startFolder, const QString& suggestedName) {
  const QString qtFilter = toQtFilter(filter);
  QString start = startFolder;
  // QFileDialog takes folder and name as one path: /data and a.csv go in as /data/a.csv, which
  // opens the folder with the name filled in.
  if (!suggestedName.isEmpty())
    start = startFolder.isEmpty() ? suggestedName : QDir(startFolder).filePath(suggestedName);
  FileDialog dialog(parent_, orDefault(caption, u"名前を付けて保存"), start, qtFilter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // An existing file is returned without a question, so asking before it is overwritten is up to
  // the caller.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const QString first = qtFilter.section(QStringLiteral(";;"), 0, 0);
  if (!first.isEmpty()) dialog.selectNameFilter(first);
  const QString path = dialog.run();
  if (path.isEmpty()) return {};
  // The filter is read after the dialog has run, so the extension follows the entry the user left
  // selected.
  return withFilterExtension(path, dialog.selectedNameFilter());
}

QString QtDialogs::openFile(const QString& caption, const QString& filter,
                            const QString& startFolder) {
  FileDialog dialog(parent_, orDefault(caption, u"ファイルを開く"), startFolder, toQtFilter(filter));
  dialog.setFileMode(QFileDialog::ExistingFile);
  return dialog.run();
}

QString QtDialogs::chooseFolder(const QString& caption, const QString& startFolder) {
  FileDialog dialog(parent_, orDefault(caption, u"フォルダーの参照"), startFolder, QString());
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  return dialog.run();
}

// Turns description and pattern pairs separated by bars into Qt's entries separated by ";;", with
// spaces between the patterns: "CSV|*.csv;*.txt" becomes "CSV (*.csv *.txt)".
QString toQtFilter(const QString& filter) {
  if (filter.isEmpty()) return {};
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList entries;
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    const QString desc = parts[i].trimmed();
    // A last description without a pattern counts as having an empty one and is passed on bare.
    const QString pattern = i + 1 < parts.size() ? parts[i + 1].trimmed() : QString();
    if (pattern.isEmpty()) {
      entries << desc;
      continue;
    }
    QStringList globs = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& g : globs) g = g.trimmed();
    const QString qtPattern = globs.join(QLatin1Char(' '));
    const QString shown = QLatin1Char('(') + pattern + QLatin1Char(')');
    // A description that already shows its patterns is rewritten in place, so "CSV (*.csv;*.txt)"
    // does not end up listing them twice.
    if (desc.contains(shown)) {
      QString entry = desc;
      entries << entry.replace(shown, QLatin1Char('(') + qtPattern + QLatin1Char(')'));
    } else if (desc.contains(QLatin1Char('(') + qtPattern + QLatin1Char(')'))) {
      entries << desc;
    } else {
      entries << (desc.isEmpty() ? QString() : desc + QLatin1Char(' ')) + QLatin1Char('(') +
                     qtPattern + QLatin1Char(')');
    }
  }
  return entries.join(QStringLiteral(";;"));
}

QString withFilterExtension(const QString& path, const QString& qtFilterEntry) {
  if (path.isEmpty()) return path;
  // Any suffix is kept, even one that does not match the filter: "list.txt" stays as it is under a
  // *.csv entry, and "a.b" counts as having the suffix "b".
  if (!QFileInfo(path).suffix().isEmpty()) return path;
  // Takes the parentheses at the very end, so "Data (old) (*.csv)" yields "*.csv". An entry
  // without them is read as a bare pattern list.
  static const QRegularExpression firstPattern(QStringLiteral("\\(([^)]*)\\)\\s*$"));
  const auto m = firstPattern.match(qtFilterEntry);
  const QString patterns = m.hasMatch() ? m.captured(1) : qtFilterEntry;
  const QString first = patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
  // Only a literal extension can be appended: "*.csv" gives "csv", while "*", "*.*" and "*.[ch]"
  // do not match and leave the path unchanged.
  static const QRegularExpression plainExtension(QStringLiteral("^\\*\\.([^*?\\[\\]]+)$"));
  const auto e = plainExtension.match(first);
  if (!e.hasMatch()) return path;
  QString out = path;
  // A name typed as "list." becomes "list.csv", not "list..csv".
  if (out.endsWith(QLatin1Char('.'))) out.chop(1);
  return out + QLatin1Char('.') + e.captured(1);
}

// setDefault does not change QLocale::system(), so LC_ALL is switched just while the system locale
// is read and then put back. Because this alters the process environment, call it before other
// threads start.
void useJapaneseLocale() {
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  // Remembered separately because qgetenv alone does not readily tell an unset variable from an
  // empty one, and the two are restored differently.
  const bool hadAll = qEnvironmentVariableIsSet("LC_ALL");
  const QByteArray all = qgetenv("LC_ALL");
  qputenv("LC_ALL", QByteArrayLiteral("ja_JP.UTF-8"));
  (void)QLocale::system();  // read now, and kept
  if (hadAll) qputenv("LC_ALL", all);
  else qunsetenv("LC_ALL");
  QLocale::setDefault(japanese);
}

// The application object must exist before this call, since it becomes the translator's parent and
// installTranslator takes no ownership. If loading fails the translator is deleted and Qt's texts
// stay as they were.
bool installQtTranslations() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

}  // namespace kotori::ui
