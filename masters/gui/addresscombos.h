#pragma once
// The three address boxes of a window (prefecture, city, town), editable
// drop-down lists bound to an AddressComboGroup: typing changes a level and
// empties the levels below, a choice from a list fills the next list, and
// leaving a box learns its name into the address tree.
#include "masters/addresses.h"

#include <QObject>

#include <array>
#include <functional>

class QComboBox;

namespace kotori::masters {

class AddressCombos : public QObject {
  Q_OBJECT

 public:
  AddressCombos(AddressComboGroup& group, std::array<QComboBox*, 3> boxes, QObject* parent = nullptr);

  // The boxes show the group's texts and lists again.
  void refresh();
  QComboBox* box(int level) const { return boxes_[std::size_t(level)]; }

  // A choice from a list is made only when this allows it (the department
  // window refuses while no department is shown, with its own message).
  std::function<bool()> allowChoice;
  // After every change of a text (typed, chosen, filled by a lookup).
  std::function<void()> changed;
  // After a name was chosen from a list.
  std::function<void(int level)> chosen;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void typed(int level, const QString& text);
  void picked(int level, int index);

  AddressComboGroup& group_;
  std::array<QComboBox*, 3> boxes_;
  bool refreshing_ = false;
};

inline const QString kAddressComboTip = QStringLiteral("ドロップダウンリストにない場合は直接入力してください");

}  // namespace kotori::masters
