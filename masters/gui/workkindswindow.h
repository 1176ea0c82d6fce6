#pragma once
// The work-kind window 勤務設定: a department's work kinds with their
// abbreviations and standard times (出勤, 外出, 再入, 退出, each an hour and
// a minute with spinners) and the standard hours they give.
//
// Modal; opened by the main window's and the shift schedule's 勤務設定 and
// by the first-run set-up. Its department choice changes no other window's
// department.
#include "masters/gui/kindlistwindow.h"
#include "masters/workkindtimes.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace kotori::ui {
class Stepper;
}

namespace kotori::masters {

class WorkKindsWindow : public KindListWindow {
  Q_OBJECT

 public:
  WorkKindsWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  WorkKindsList& kinds() { return static_cast<WorkKindsList&>(host()); }
  const WorkKindTimes& times() const { return times_; }

  QLineEdit* hourBox(int row) const { return text1_[std::size_t(row)]; }
  QLineEdit* minuteBox(int row) const { return text2_[std::size_t(row)]; }
  ui::Stepper* hourSpinner(int row) const { return vscroll1_[std::size_t(row)]; }
  ui::Stepper* minuteSpinner(int row) const { return vscroll2_[std::size_t(row)]; }
  QLabel* standardHours() const { return label4_; }
  QGroupBox* timesFrame() const { return frame_; }

 protected:
  void showDetails(int index) override;
  void storeDetails(int index) override;
  QString abbrevOf(int index) const override;
  void setAbbrev(int index, const QString& abbrev) override;
  void refreshCaptions() override;

 private:
  void showTimes();
  bool editAllowed();

  WorkKindTimes times_;
  QGroupBox* frame_ = nullptr;
  std::array<QLineEdit*, 4> text1_{};
  std::array<QLineEdit*, 4> text2_{};
  std::array<ui::Stepper*, 4> vscroll1_{};
  std::array<ui::Stepper*, 4> vscroll2_{};
  QLabel* label4_ = nullptr;
};

}  // namespace kotori::masters
