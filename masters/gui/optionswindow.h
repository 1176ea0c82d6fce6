#pragma once
// ｵﾌﾟｼｮﾝ: the consumption-tax periods with the rounding of the tax
// (消費税) and when a credit sale counts as a sale (売掛金の処理). It works on
// the options in memory, so every change holds at once; OK and 適用(&A)
// write opt.dat, ｷｬﾝｾﾙ reads it back.
#include "files/sharedstate.h"
#include "ui/dialogs.h"

#include <QDialog>

#include <optional>

#include <array>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace kotori::ui {
class DateEntryWidget;
}

namespace kotori::masters {

class OptionsWindow : public QDialog {
  Q_OBJECT

 public:
  OptionsWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);

  // Hyouji: today's date in the date group, the two choices and the period
  // list, the first tab.
  void prepare();
  void run();

  QTabWidget* tabs() const { return tabs_; }
  ui::DateEntryWidget* date() const { return date_; }
  QLineEdit* rateBox() const { return rate_; }
  QPushButton* addButton() const { return add_; }
  QListWidget* periodList() const { return list1_; }
  QPushButton* deleteButton() const { return delete_; }
  QRadioButton* rounding(int i) const { return rounding_[std::size_t(i)]; }
  QRadioButton* sales(int i) const { return sales_[std::size_t(i)]; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* applyButton() const { return apply_; }

 public slots:
  void reject() override;  // ｷｬﾝｾﾙ and Esc

 private:
  void fillPeriods();
  void addPeriod();
  void deletePeriod();
  bool write();
  // write without telling: nothing when opt.dat holds the options now (or
  // needed no write), else the message naming it.
  std::optional<QString> writeChanged();

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  QTabWidget* tabs_ = nullptr;
  ui::DateEntryWidget* date_ = nullptr;
  QLineEdit* rate_ = nullptr;
  QPushButton* add_ = nullptr;
  QListWidget* list1_ = nullptr;
  QPushButton* delete_ = nullptr;
  std::array<QRadioButton*, 2> rounding_{};
  std::array<QRadioButton*, 2> sales_{};
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* apply_ = nullptr;
};

}  // namespace kotori::masters
