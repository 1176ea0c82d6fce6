/*
 * Shows the login window, passes the typed password to the PasswordLogin object and reports how
 * the window was left. OK, Cancel with Esc, and the close button each end in their own
 * LoginOutcome, which must be set before exec() returns because showLogin() reads it right after.
 * A wrong password keeps the window open. showEvent() resets the outcome, so an earlier showing
 * cannot leak into the next.
 */
#include "app/loginwindow.h"
#include "ui/qt/enterkeys.h"

#include "ui/qt/qtdialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <pwd.h>
#include <unistd.h>

namespace kotori::app {

namespace {

// The font and palette are changed as copies and set back, so the label keeps its other inherited
// settings.
QLabel* redNote(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setWordWrap(true);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, Qt::red);
  l->setPalette(p);
  return l;
}

}  // namespace

LoginWindow::LoginWindow(files::PasswordLogin& login, ui::Dialogs& dialogs, QWidget* parent, bool cancelGivesTimeClock)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      login_(login),
      dialogs_(dialogs) {
  setObjectName(QStringLiteral("frmLogin"));
  setWindowTitle(QStringLiteral("ﾛｸﾞｵﾝ"));
  setModal(true);

  lblLabels[0] = new QLabel(QStringLiteral("ﾕｰｻﾞｰ名(&U):"), this);
  txtUserName = new QLineEdit(this);
  txtUserName->setObjectName(QStringLiteral("txtUserName"));
  lblLabels[0]->setBuddy(txtUserName);
  lblLabels[1] = new QLabel(QStringLiteral("ﾊﾟｽﾜｰﾄﾞ(&P):"), this);
  txtPassword = new QLineEdit(this);
  txtPassword->setObjectName(QStringLiteral("txtPassword"));
  txtPassword->setEchoMode(QLineEdit::Password);
  // The style property takes a Unicode code point; 42 is the asterisk.
  txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
  lblLabels[1]->setBuddy(txtPassword);
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setAutoDefault(false);
  Label1 = redNote(QStringLiteral("初回に入力したパスワードが次回からのパスワードになりますので、絶対に覚えておいてください。"), this);
  Label2 = redNote(QStringLiteral("キャンセルをクリックした場合はタイムカード機能だけが使用できるようになります。"), this);

  auto* fields = new QGridLayout;
  fields->addWidget(lblLabels[0], 0, 0);
  fields->addWidget(txtUserName, 0, 1);
  fields->addWidget(lblLabels[1], 1, 0);
  fields->addWidget(txtPassword, 1, 1);
  fields->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  auto* all = new QVBoxLayout(this);
  all->addLayout(fields);
  all->addLayout(buttons);
  all->addWidget(Label1);
  all->addWidget(Label2);
  cmdOK->setMinimumWidth(96);
  cmdCancel->setMinimumWidth(96);
  // The note is true only while no password is stored: then the text typed
  // becomes the password.
  Label1->setVisible(login_.acceptsNewPassword());
  // Both notes are shown or hidden before the height is fixed below, so a hidden note leaves no
  // gap.
  Label2->setVisible(cancelGivesTimeClock);
  setFixedWidth(400);
  setFixedHeight(sizeHint().height());

  connect(cmdOK, &QPushButton::clicked, this, &LoginWindow::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &LoginWindow::cmdCancel_Click);

  txtUserName->setText(signInName());
  ui::noDefaultButton(this, cmdOK);
}

// Asks the user database for the effective user and falls back on USER when there is no entry or
// the name is empty. The name is copied at once, since a later getpwuid() call may reuse its
// buffer.
QString LoginWindow::signInName() {
  QString name;
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) name = QString::fromLocal8Bit(pw->pw_name);
  if (name.isEmpty()) name = qEnvironmentVariable("USER");
  return name.left(255);
}

// Starts from Closed, so a window that goes away without a decision counts as neither accepted nor
// cancelled. The focus goes to the password because the user name is already filled in.
void LoginWindow::showEvent(QShowEvent* event) {
  ok_ = 0;
  outcome_ = LoginOutcome::Closed;
  QDialog::showEvent(event);
  txtPassword->setFocus();
}

void LoginWindow::cmdOK_Click() {
  // Accepted and AcceptedUnsaved both break out to the common ending below; Wrong returns early,
  // with the text selected so that typing replaces it.
  switch (login_.submit(txtPassword->text())) {
    case files::PasswordLogin::Outcome::Accepted:
      break;
    case files::PasswordLogin::Outcome::AcceptedUnsaved:
      // No password was stored, so the login stands; the next start asks again.
      dialogs_.message(texts::kFileUnwritable.arg(files::passwordFilePath(login_.folder())), {},
                       ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
      break;
    case files::PasswordLogin::Outcome::Wrong:
      dialogs_.message(kWrongPassword, kWrongPasswordTitle, ui::Dialogs::Buttons::Ok);
      txtPassword->setFocus();
      txtPassword->selectAll();
      return;
  }
  ok_ = 1;
  outcome_ = LoginOutcome::Accepted;
  done(QDialog::Accepted);
}

// Calls done() and not reject(), so the outcome set here reaches the caller as Cancelled.
void LoginWindow::cmdCancel_Click() {
  ok_ = 0;
  outcome_ = LoginOutcome::Cancelled;
  done(QDialog::Rejected);
}

// QDialog's own Esc handling would call reject() and report Closed. Catching the plain key here
// makes Esc the same as the cancel button.
void LoginWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    cmdCancel_Click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void LoginWindow::reject() {
  // Reached by the window's close button; キャンセル and Esc decide before.
  if (outcome_ != LoginOutcome::Cancelled) {
    // Set before QDialog::reject(), which ends exec() and lets the caller read the outcome.
    ok_ = 0;
    outcome_ = LoginOutcome::Closed;
  }
  QDialog::reject();
}

// The dialogs object is declared before the window, which keeps a reference to it; locals are
// destroyed in reverse order, so the window goes first.
LoginOutcome QtLoginPrompt::showLogin(files::PasswordLogin& login, Window window) {
  ui::QtDialogs dialogs;
  std::unique_ptr<LoginWindow> w;
  // The child window takes the default for the last constructor argument, so it shows the
  // time-clock note as the normal login does. Only PasswordCheck hides it.
  if (window == Window::ChildLogin) w = std::make_unique<ChildLoginWindow>(login, dialogs, parent_);
  else w = std::make_unique<LoginWindow>(login, dialogs, parent_, window != Window::PasswordCheck);
  dialogs.setParent(w.get());
  w->exec();
  return w->outcome();
}

}  // namespace kotori::app
