#pragma once
// Dialogs on Qt's message boxes, input dialogs and file dialogs, modal to
// the window given as parent.
#include "ui/dialogs.h"

class QFileDialog;
class QWidget;

namespace kotori::ui {

class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }

  Answer message(const QString& text, const QString& title = {}, Buttons buttons = Buttons::Ok,
                 Icon icon = Icon::None, int defaultButton = 0, Escape escape = Escape::Usual) override;
  std::optional<QString> input(const QString& prompt, const QString& title,
                               const QString& initial = {}, bool masked = false) override;
  QString saveFile(const QString& caption, const QString& filter, const QString& startFolder,
                   const QString& suggestedName = {}) override;
  QString openFile(const QString& caption, const QString& filter,
                   const QString& startFolder) override;
  QString chooseFolder(const QString& caption, const QString& startFolder) override;

 private:
  QWidget* parent_;
};

// Gives the date column of Qt's own file dialog (once it is shown) room for
// a date with its time and its type column room for the types it lists,
// widening the dialog so that every column stands inside its list. Does
// nothing to a desktop's own dialog.
void widenFileDialogColumns(QFileDialog& dialog);

// Makes Japanese the locale of everything Qt formats (the dates and sizes
// of the file dialog's list among them), whatever the system's locale, as
// the program speaks Japanese in its own texts and Qt's. Called before the
// application object: Qt takes the system's locale from the environment
// once, when it is first asked for it, so the environment says ja_JP just
// for that moment and then is put back as it was (for the C library, which
// the application object sets up from it, and for any program started).
void useJapaneseLocale();

// Loads Qt's own Japanese texts (Debian's qt6-translations-l10n) into the
// application, so that Qt's file, folder and print dialogs speak Japanese.
// False when they are not installed; the dialogs then stay in English.
bool installQtTranslations();

// The program's filter "desc|pattern|desc|pattern" in Qt's form
// "desc (pattern);;desc (pattern)". Patterns separated by ";" become
// separated by blanks. A desc that already shows its pattern in parentheses
// is kept as it is: "csvﾌｧｲﾙ (*.csv)|*.csv" gives "csvﾌｧｲﾙ (*.csv)".
QString toQtFilter(const QString& filter);

// path, with the extension of the first pattern of qtFilterEntry (one entry
// in Qt's form, e.g. "csvﾌｧｲﾙ (*.csv)") appended when the file name has no
// extension. Wildcard extensions ("*.*", "*") add nothing.
QString withFilterExtension(const QString& path, const QString& qtFilterEntry);

}  // namespace kotori::ui
