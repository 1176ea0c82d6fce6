#pragma once
// The premium time-band window 割増設定: a department's five premium time
// bands with names, starts, ends and premiums, the unit of the band
// premiums, the holiday and Saturday premiums, the separate band premiums
// for holidays and Saturdays, the automatic break rules and the overtime
// rule (jikan.dat).
//
// Modal; opened by the main window's and the shift schedule's 時間帯設定 and
// by the first-run set-up. Its own department choice changes no other
// window's department; moving it to another department saves the one shown
// without a question. 保存して終了 saves and closes, キャンセル closes without
// saving.
#include "files/sharedstate.h"
#include "masters/bandform.h"
#include "ui/dialogs.h"

#include <QDialog>

#include <optional>

#include <array>
#include <map>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace kotori::ui {
class Stepper;
}

namespace kotori::masters {

class PremiumBandsWindow : public QDialog {
  Q_OBJECT

 public:
  PremiumBandsWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);

  // Reads the department list and shows the current department; false
  // (after its message) when there is no department yet.
  bool prepare();
  void run();

  // Hozon: the boxes into the shown department's jikan.dat, when they differ
  // from what it held as shown. False when it could not be written (the
  // user has been told), or after いいえ to a band name the file cannot hold.
  bool save();

  TimeBandForm& form() { return form_; }
  int shownDept() const { return shown_; }
  QComboBox* departmentChoice() const { return combo1_; }
  QLineEdit* timeBox(TimeBandForm::TimeBox box, int band) const { return time_[box][std::size_t(band)]; }
  ui::Stepper* timeSpinner(TimeBandForm::TimeBox box, int band) const { return timeSpin_[box][std::size_t(band)]; }
  QLineEdit* premiumBox(int slot) const { return premium_.at(slot); }
  QPushButton* saveAndClose() const { return command1_; }
  QPushButton* cancel() const { return command2_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void load(int dept);
  void chooseDepartment(int index);
  void refresh();  // Hyouji: every control from the form
  void userEdit();

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  TimeBandForm form_;
  int shown_ = -1;
  bool filling_ = false;
  bool refreshing_ = false;
  bool damaged_ = false;  // the shown department's file could not be read whole
  bool edited_ = false;   // the user changed something since it was shown
  files::TimeBandSettings shownStored_;  // what the boxes gave as the department was shown
  bool missingFile_ = false;             // the department shown has no jikan.dat yet

  // save without telling: nothing when it went in (or needed no write),
  // else the message naming what could not be written.
  std::optional<QString> write();
  bool mayWrite();  // false: いいえ to a band name the files cannot hold

  QComboBox* combo1_ = nullptr;
  std::array<std::array<QLineEdit*, 5>, 4> time_{};
  std::array<std::array<ui::Stepper*, 5>, 4> timeSpin_{};
  std::array<QLineEdit*, 5> names_{};
  std::map<int, QLineEdit*> premium_;
  std::map<int, ui::Stepper*> premiumSpin_;
  std::array<QLabel*, TimeBandForm::kUnitLabels> unitLabels_{};
  std::array<std::array<QLabel*, 10>, 4> tabLabels_{};  // Label9..Label12, bands of both tabs
  std::array<QLineEdit*, 5> breakHours_{}, breakMinutes_{}, breakLength_{};
  QLineEdit* text21_ = nullptr;
  QLineEdit* text22_ = nullptr;
  QLineEdit* text23_ = nullptr;
  std::array<QRadioButton*, 2> option1_{}, option2_{}, option3_{}, option4_{}, option5_{}, option6_{};
  std::array<QCheckBox*, 2> check1_{};
  QTabWidget* tabs_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
};

}  // namespace kotori::masters
