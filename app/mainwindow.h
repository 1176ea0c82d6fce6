#pragma once
// ことり帳 (the main window).
// The main window: the staff time clock (clock and date, department choice,
// staff list with the search by employee number, the stamp buttons 出勤, 外出,
// 再入 and 退出) and the launcher of every other window.
//
//   kotori::files::SharedState shared = kotori::app::sharedStateFrom(start);  // the StartState
//   kotori::ui::QtDialogs dialogs;
//   kotori::files::SystemClock clock;
//   kotori::app::MainWindow w(shared, dialogs, clock);
//   dialogs.setParent(&w);
//   w.load();    // reads the department list and the rest, selects the current department
//   w.show();
//
// Every window opened from here is opened through runCovered(), which stops
// the clock while it is open and reloads the current department afterwards.
#include "app/startup.h"
#include "files/sharedstate.h"
#include "backup/backup.h"
#include "files/clock.h"
#include "backup/exchange.h"
#include "clock/exit.h"
#include "clock/timeclock.h"
#include "ui/dialogs.h"

#include <QMainWindow>
#include <QMap>

#include <array>
#include <functional>
#include <optional>

class QCloseEvent;
class QComboBox;
class QSettings;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace kotori::app {

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  MainWindow(files::SharedState& shared, ui::Dialogs& dialogs, const files::Clock& clock, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Loading: the working month from today, the department list (the first-run
  // chain when there is none), the other lists, then the current department.
  // A damaged department list is named, unless deptListNamed says the start
  // named it already.
  void load(bool deptListNamed = false);

  // After a window opened from here has closed: lists the departments again,
  // selects the current one (reloading its employees and the working month,
  // which is written back), empties the search and restarts the clock. Does
  // nothing while busy.
  void reactivate();

  // Opens a window from the main window: stops the clock, marks the window
  // busy while open() runs (it shows the window modally), then reactivates.
  void runCovered(const std::function<void()>& open);

  // The one-second clock: shows the time and the date, and follows the turn
  // of a month. Does nothing while busy. The timer calls it; tests call it.
  void tick();

  // The first-run set-up chain, run when there is no department list yet.
  void setFirstRunChain(std::function<void()> chain) { firstRun_ = std::move(chain); }
  // The stamp confirmation; by default StampConfirmDialog. True to go on.
  void setConfirm(std::function<bool(const QString& name, const QString& stampCaption)> confirm) {
    confirm_ = std::move(confirm);
  }

  // How the recovery checks the password; by default the login window.
  void setPasswordCheck(backup::PasswordCheck check) { passwordCheck_ = std::move(check); }
  // The folder of an export or import (frmDS), and the department choice of
  // an export (bSentaku); by default the windows. Tests answer them.
  struct ExchangeFolder {
    QString folder;        // ChosenFolder
    QString newSubFolder;  // export: NewExchangeFolder
    bool receiveVouchers = false;  // import
  };
  void setExchangeFolderPrompt(std::function<std::optional<ExchangeFolder>(bool importing)> prompt) {
    exchangeFolder_ = std::move(prompt);
  }
  void setDeptChoice(backup::DeptChoice choice) { deptChoice_ = std::move(choice); }

  // Where the exit keeps the window's place; null: the per-user settings.
  void setExitSettings(QSettings* settings) { exitSettings_ = settings; }
  // What the exit did when the window closed (empty before).
  const std::optional<clock::ExitReport>& exitReport() const { return exitReport_; }

  // The main window's place and size in twips.
  clock::WindowPlacement placementInTwips() const;

  bool busy() const { return busy_; }
  bool clockRunning() const;
  clock::TimeClock& timeClock() { return clock_; }

  // Controls by their names: "Combo1", "List1", "Text1", "Label5" (time),
  // "Label1" (date), stamp buttons 0..3 (Command20), launcher buttons by
  // their control name ("Command23" 日報, ..., "Command3" 終了).
  QComboBox* departmentList() const { return combo_; }
  QListWidget* staffList() const { return list_; }
  QLineEdit* searchBox() const { return search_; }
  QLabel* timeLabel() const { return time_; }
  QLabel* dateLabel() const { return date_; }
  QPushButton* stampButton(files::StampKind kind) const { return stamps_[static_cast<std::size_t>(kind)]; }
  QPushButton* launcherButton(const QString& controlName) const { return launchers_.value(controlName); }
  // The line the staff list shows selected, -1 for none.
  int selectedRow() const;

 signals:
  // A department was loaded with this many employees (retired included):
  // the launcher sets its buttons that need employees.
  void departmentLoaded(int employeeCount);

 protected:
  // However the window is closed, the exit runs; nothing keeps it open.
  void closeEvent(QCloseEvent* event) override;

 private:
  void openBackup();
  void openRecovery();
  void openExport();
  void openImport();
  void runExitOnce();
  void runCoveredWithoutReload(const std::function<void()>& open);
  void buildWindow();
  QWidget* buildClockSide();
  QWidget* buildLauncherSide();
  void fillDepartments();
  void onDepartmentChosen(int index);
  void onStaffSelection();
  void onSearch(const QString& text);
  void onStamp(files::StampKind kind);
  void fillStaffList();
  void setStampsEnabled(bool on);
  void startClock();
  void stopClock();
  void showTime();

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  const files::Clock& timeSource_;
  clock::TimeClock clock_;
  std::function<void()> firstRun_;
  std::function<bool(const QString&, const QString&)> confirm_;

  std::function<std::optional<ExchangeFolder>(bool importing)> exchangeFolder_;
  backup::DeptChoice deptChoice_;
  bool busy_ = false;
  bool exited_ = false;
  bool afterRecovery_ = false;
  backup::PasswordCheck passwordCheck_;
  QSettings* exitSettings_ = nullptr;
  std::optional<clock::ExitReport> exitReport_;

  QTimer* timer_ = nullptr;
  QComboBox* combo_ = nullptr;
  QListWidget* list_ = nullptr;
  QLineEdit* search_ = nullptr;
  QLabel* time_ = nullptr;
  QLabel* date_ = nullptr;
  std::array<QPushButton*, 4> stamps_{};
  QMap<QString, QPushButton*> launchers_;
};

}  // namespace kotori::app
