#pragma once
// The controls every list window shares, built once and bound to a
// ListEditor: the list box List1, the name box, 挿入, 削除 and 変更
// (cmdname), the move buttons ∧ ∨ ≫ ≪ (Command4, the double arrows turned
// to point up and down), and 保存 (Command5, guarded form only) and 戻る
// (Command6). The window places them and adds its own detail controls.
#include "ui/listeditor.h"

#include <QObject>
#include <QPushButton>

#include <array>
#include <functional>

class QLineEdit;
class QListWidget;
class QVBoxLayout;

namespace kotori::ui {

// A button whose caption is drawn turned a quarter to the left, so that
// "≫" points up and "≪" down.
class TurnedCaptionButton : public QPushButton {
 public:
  TurnedCaptionButton(const QString& caption, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
};

class ListEditorPanel : public QObject {
  Q_OBJECT

 public:
  // nameBoxName: the name box's control name (Text1 in the department
  // window, Text3 in the others).
  ListEditorPanel(ListEditor& editor, ListEditorHost& host, QWidget* window, const QString& nameBoxName,
                  bool withSaveButton);

  QListWidget* list = nullptr;    // List1
  QLineEdit* nameBox = nullptr;
  QPushButton* insert = nullptr;  // cmdname(0)
  QPushButton* remove = nullptr;  // cmdname(1)
  QPushButton* rename = nullptr;  // cmdname(2)
  std::array<QPushButton*, 4> moves{};  // Command4(0..3): ∧ ∨ ≫ ≪
  QPushButton* save = nullptr;    // Command5, guarded form only
  QPushButton* back = nullptr;    // Command6

  // How the windows lay the panel out: the four moves one under another
  // (centred: with room above them too), and the name box over a row of
  // 挿入, 削除 and 変更 added to a column.
  QVBoxLayout* movesColumn(bool centred) const;
  void addNameRows(QVBoxLayout* column) const;

  // lstIre: the list box from the host's names, with the editor's selection.
  void refill();
  // 削除, 変更 and the moves as the editor says; 挿入 as the name box says.
  void updateButtons();

  // The name box keeps its commas while the user types; 挿入 takes the
  // half-width ones out (the full-width ones stay), puts the cleaned name
  // back into the box and inserts that (the store bank accounts).
  bool commasAtInsert = false;

  // Called after every operation of the panel (the window refreshes what
  // it shows beside the list).
  std::function<void()> afterOperation;
  // 保存 pressed (guarded form); the window saves.
  std::function<void()> onSave;
  // 戻る pressed; the window closes (its close runs the save question).
  std::function<void()> onBack;

 private:
  void run(const std::function<void()>& op);

  ListEditor& editor_;
  ListEditorHost& host_;
  bool refilling_ = false;
};

}  // namespace kotori::ui
