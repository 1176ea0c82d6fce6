#pragma once
// 振り込み手数料設定 (frmTesuu): the fee table editor, a thin window over
// TransferFeeEditor. Seven tabs パターン1 to パターン7, each a page of five
// bracket rows; OK (Command1) saves and closes, any other close discards.
//
//   kotori::masters::TransferFeesWindow w(shared, dialogs, parent);
//   w.run();
#include "files/sharedstate.h"
#include "masters/transferfeeeditor.h"
#include "ui/dialogs.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace kotori::masters {

class TransferFeesWindow : public QDialog {
  Q_OBJECT

 public:
  TransferFeesWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);

  // Refuses on a child machine; else shows the table and the window
  // modally. False when refused.
  bool run();
  bool prepare();

  TransferFeeEditor& editor() { return editor_; }
  QTabBar* tabs() const { return tabs_; }
  QStackedWidget* pages() const { return pages_; }
  // Text1 to Text4 of pattern p, bracket b.
  QLineEdit* box(int pattern, int bracket, FeeBox which) const;
  QPushButton* okButton() const { return command1_; }

 private:
  void build();
  void showPattern(int pattern);

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  TransferFeeEditor editor_;
  QTabBar* tabs_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  std::array<std::array<QLineEdit*, 4>, TransferFeeEditor::kBoxes> boxes_{};
  QPushButton* command1_ = nullptr;
};

}  // namespace kotori::masters
