#pragma once
// ﾛｸﾞｵﾝ.
// The login window frmLogin and its copy frmLogin2 (the child start's): the
// one password check of the program. Cancel gives time-clock-only mode.
#include "app/startup.h"
#include "files/password.h"
#include "ui/dialogs.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kotori::app {

class LoginWindow : public QDialog {
  Q_OBJECT

 public:
  // login carries the stored password and whether the next text typed
  // becomes the new one; dialogs shows the window's messages. The note that
  // cancelling leaves the time clock alone is shown only where cancelling
  // does that (not for the check before a recovery or an import).
  LoginWindow(files::PasswordLogin& login, ui::Dialogs& dialogs, QWidget* parent = nullptr,
              bool cancelGivesTimeClock = true);

  // frmLogin.OK: 1 accepted, 0 not; 0 whenever the window is shown.
  int OK() const { return ok_; }
  LoginOutcome outcome() const { return outcome_; }

  // The operating system's sign-in name of the current user (at most 255
  // characters; empty when there is none).
  static QString signInName();

  QLabel* lblLabels[2] = {};
  QLineEdit* txtUserName = nullptr;
  QLineEdit* txtPassword = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;

  void reject() override;  // closed without OK or Cancel

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void cmdOK_Click();
  void cmdCancel_Click();

  files::PasswordLogin& login_;
  ui::Dialogs& dialogs_;
  int ok_ = 0;
  LoginOutcome outcome_ = LoginOutcome::Closed;
};

// The child start's copy; it behaves exactly as frmLogin.
class ChildLoginWindow : public LoginWindow {
  Q_OBJECT

 public:
  using LoginWindow::LoginWindow;
};

inline const QString kWrongPassword = QStringLiteral("ﾊﾟｽﾜｰﾄﾞが正しくありません。もう一度入力してください !");
inline const QString kWrongPasswordTitle = QStringLiteral("ﾛｸﾞｲﾝ");

// Shows frmLogin or frmLogin2 modally with Qt's message boxes.
class QtLoginPrompt : public LoginPrompt {
 public:
  explicit QtLoginPrompt(QWidget* parent = nullptr) : parent_(parent) {}
  LoginOutcome showLogin(files::PasswordLogin& login, Window window) override;

 private:
  QWidget* parent_;
};

}  // namespace kotori::app
