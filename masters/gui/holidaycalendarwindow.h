#pragma once
// 休日カレンダー: the holiday calendar of a department, month by month. A
// click on the row under a day toggles "休日"; a weekday can be marked in
// bulk; 保存 writes the month into the department's holiday month file, and
// leaving the month, the department or the window with unsaved marks asks
// "日程に変更があります。保存しますか？" first. A month that has no file yet is
// built from the Sundays and the public holidays (and stored at once).
//
// Modal; opened by the main window's 休日設定. It opens on today's month of
// the current department, and choosing a department here makes it current
// for every window; the working month stays where the window left it. With
// no department file it first runs the first-run set-up. The window has no
// close box: メイン画面に戻る (or Esc) closes it after the save question.
//
//   kotori::masters::HolidayCalendarWindow w(shared, dialogs, parent);
//   w.run();
#include "files/sharedstate.h"
#include "masters/holidaycalendar.h"
#include "ui/dialogs.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kotori::ui::qt {
class GridWidget;
}

namespace kotori::masters {

class HolidayCalendarWindow : public QDialog {
  Q_OBJECT

 public:
  HolidayCalendarWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);

  // The first-run set-up run when the department file cannot be read; by
  // default the chain of the department, work-kind and time-band windows.
  void setFirstRun(std::function<void()> firstRun) { firstRun_ = std::move(firstRun); }

  // Opening: today's month, the department list (or the first-run set-up)
  // and the current department's month.
  void prepare();
  void run();

  HolidayCalendarEditor& editor() { return editor_; }
  QComboBox* departmentChoice() const { return combo2_; }
  QComboBox* weekdayChoice() const { return combo1_; }
  ui::qt::GridWidget* grid() const { return grd1_; }
  QPushButton* previousButton() const { return command4_; }
  QPushButton* nextButton() const { return command5_; }
  QPushButton* saveButton() const { return command3_; }
  QPushButton* markButton() const { return command1_; }
  QPushButton* backButton() const { return command7_; }

 public slots:
  void reject() override;  // as メイン画面に戻る

 private:
  void build();
  void fillDepartments();  // saisyo
  void showMonth();        // Hyouji and HyoujiDT
  void showMarks();
  void leave();

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  HolidayCalendarEditor editor_;
  std::function<void()> firstRun_;
  bool filling_ = false;

  QComboBox* combo2_ = nullptr;
  QPushButton* command4_ = nullptr;
  QPushButton* command5_ = nullptr;
  QPushButton* command3_ = nullptr;
  QGroupBox* frame1_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QPushButton* command1_ = nullptr;
  ui::qt::GridWidget* grd1_ = nullptr;
  QLabel* label2_ = nullptr;
  QPushButton* command7_ = nullptr;
};

}  // namespace kotori::masters
