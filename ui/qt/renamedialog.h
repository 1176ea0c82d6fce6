#pragma once
// The rename dialog (its caption is the list window's).
// The rename dialog of the list windows: a one-line box pre-filled with the
// entry's current name, OK and キャンセル (also Esc). OK hands back the box's
// text when it is not empty; every other way out hands back the current
// name, so the caller always reads a non-empty name. The dialog tests
// nothing and takes the text as typed. Only its caption differs between the
// lists: "店舗目名変更" (departments), "勤務名称変更" (work kinds and
// employment forms), "メニュー名変更", "メニュー分類項目名変更", ….
#include <QDialog>
#include <QString>

#include <functional>

class QLineEdit;

namespace kotori::ui {

class RenameDialog : public QDialog {
  Q_OBJECT

 public:
  RenameDialog(const QString& caption, const QString& currentName, QWidget* parent = nullptr);

  // RenameText: the name handed back.
  QString renameText() const { return renameText_; }
  QLineEdit* text1() const { return text1_; }

  // Shows the dialog modally and returns RenameText.
  static QString ask(QWidget* parent, const QString& caption, const QString& currentName);

 private:
  void ok();

  QLineEdit* text1_ = nullptr;
  QString renameText_;
};

// How a list window asks for a new name (the dialog by default; a test may
// answer instead): caption and current name in, RenameText out.
using RenamePrompt = std::function<QString(const QString& caption, const QString& currentName)>;
RenamePrompt renamePromptFor(QWidget* parent);

}  // namespace kotori::ui
