// The login windows frmLogin and frmLogin2: OK, a wrong password, Cancel,
// Esc and a close, with a stored password and with none yet.
#include "app/loginwindow.h"

#include "ui/scripteddialogs.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace kotori;
using namespace kotori::app;
using files::DataFolder;
using files::PasswordLogin;

namespace {

// Types text key by key (QTest::keyClicks takes Latin-1 only).
void typeText(QWidget* w, const QString& text) {
  // Sends each character as the text of a key event with no real key code, straight to the widget.
  // The line edit inserts the event's text, so kana arrive without an input method.
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
  }
}

// The order of the members matters: folder is built from tmp's path, and since destruction runs
// backwards, the window goes before the login and dialogs it was given, and the temporary folder
// goes last.
struct Setup {
  QTemporaryDir tmp;
  DataFolder folder{tmp.path()};
  ui::ScriptedDialogs dialogs;
  std::unique_ptr<PasswordLogin> login;
  std::unique_ptr<LoginWindow> window;

  // stored: the password kept in passw.dat, or nothing for none yet.
  Setup(std::optional<QString> stored, bool childCopy) {
    // The folder tree must exist before passw.dat can be written into it.
    folder.ensureTree();
    QString record;
    if (stored) {
      // The verifier goes both into the file and into PasswordLogin, so the two agree from the
      // start. With no password the record stays empty, no file is made, and the last constructor
      // argument lets the login take a new one.
      record = *files::makePasswordVerifier(*stored, 1000);
      files::writePassword(folder, record);
    }
    login = std::make_unique<PasswordLogin>(folder, record, !stored.has_value());
    if (childCopy) window = std::make_unique<ChildLoginWindow>(*login, dialogs);
    else window = std::make_unique<LoginWindow>(*login, dialogs);
    // Focus and visibility are checked by the tests, and both need a window that is really on
    // screen.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }
  QString passw() const { return folder.dataRoot() + QStringLiteral("/passw.dat"); }
  QByteArray passwBytes() const {
    QFile f(passw());
    // A file that can't be opened gives the same empty result as an empty one, so tests about a
    // missing file ask QFileInfo::exists instead.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
  }
  void typePassword(const QString& text) {
    window->txtPassword->setFocus();
    // Selecting first makes the typed text replace whatever is in the box, so the helper can be
    // used repeatedly.
    window->txtPassword->selectAll();
    typeText(window->txtPassword, text);
  }
};

}  // namespace

class TstLoginWindow : public QObject {
  Q_OBJECT

 private slots:
  void showsTheControlsOfTheLoginWindow() {
    Setup s(QStringLiteral("abc"), false);
    LoginWindow& w = *s.window;
    QCOMPARE(w.windowTitle(), QStringLiteral("ﾛｸﾞｵﾝ"));
    QCOMPARE(w.lblLabels[0]->text(), QStringLiteral("ﾕｰｻﾞｰ名(&U):"));
    QCOMPARE(w.lblLabels[1]->text(), QStringLiteral("ﾊﾟｽﾜｰﾄﾞ(&P):"));
    QCOMPARE(w.lblLabels[0]->buddy(), w.txtUserName);
    QCOMPARE(w.cmdOK->text(), QStringLiteral("OK"));
    QCOMPARE(w.cmdCancel->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    QVERIFY(w.cmdOK->isDefault());
    QCOMPARE(w.Label1->text(),
             QStringLiteral("初回に入力したパスワードが次回からのパスワードになりますので、絶対に覚えておいてください。"));
    QCOMPARE(w.Label2->text(), QStringLiteral("キャンセルをクリックした場合はタイムカード機能だけが使用できるようになります。"));
    // A password is stored: the first-login note is not true and not shown.
    QVERIFY(!w.Label1->isVisible());
    QVERIFY(w.Label2->isVisible());
    // The hidden first-login note must leave no gap: the window is exactly as tall as its layout
    // wants with the visible parts.
    QCOMPARE(w.height(), w.sizeHint().height());
    QCOMPARE(w.txtPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(w.txtUserName->text(), LoginWindow::signInName());
    // Without this the comparison above would also hold for two blank names.
    QVERIFY(!LoginWindow::signInName().isEmpty());
    QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(w.OK(), 0);
    QVERIFY(w.txtPassword->hasFocus());
    // Every text fits: nothing is cut off.
    for (QLabel* l : {w.lblLabels[0], w.lblLabels[1]}) QVERIFY(l->width() >= l->sizeHint().width());
    // The note wraps, so the height it needs depends on its width and has to be asked for at the
    // width it really got.
    QVERIFY(w.Label2->height() >= w.Label2->heightForWidth(w.Label2->width()));
  }

  // With no password yet the note says the text typed becomes the password,
  // and the window is made tall enough for both notes.
  void firstLoginShowsItsNote() {
    Setup s(std::nullopt, false);
    LoginWindow& w = *s.window;
    QVERIFY(w.Label1->isVisible());
    QVERIFY(w.Label1->y() < w.Label2->y());
    for (QLabel* l : {w.Label1, w.Label2}) {
      QVERIFY(l->height() >= l->heightForWidth(l->width()));
      // QRect's bottom is top + height - 1, so a label ending flush with a window 200 high gives
      // 199 and still passes; one pixel more fails.
      QVERIFY(l->geometry().bottom() < w.height());
    }
  }

  // Before a recovery or an import, cancelling stops that alone: the note
  // about the time clock is not shown, and the window is no taller.
  void thePasswordCheckHasNoTimeClockNote() {
    Setup s(QStringLiteral("abc"), false);
    // A second window on the same login, differing only in the flag, so the height difference
    // measured below comes from the note alone.
    LoginWindow check(*s.login, s.dialogs, nullptr, /*cancelGivesTimeClock=*/false);
    check.show();
    QVERIFY(QTest::qWaitForWindowExposed(&check));
    QVERIFY(!check.Label2->isVisible());
    QVERIFY(s.window->Label2->isVisible());
    QVERIFY(check.height() < s.window->height());
    QCOMPARE(check.height(), check.sizeHint().height());
  }

  // Crosses both window classes with both ways to confirm, as Enter in the password box must do
  // the same as a click on OK.
  void rightPasswordAccepts_data() {
    QTest::addColumn<bool>("childCopy");
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("frmLogin, OK") << false << false;
    QTest::newRow("frmLogin, Enter") << false << true;
    QTest::newRow("frmLogin2, OK") << true << false;
    QTest::newRow("frmLogin2, Enter") << true << true;
  }
  void rightPasswordAccepts() {
    QFETCH(bool, childCopy);
    QFETCH(bool, byEnter);
    Setup s(QStringLiteral("パス1"), childCopy);
    const QByteArray before = s.passwBytes();
    s.typePassword(QStringLiteral("パス1"));
    if (byEnter) QTest::keyClick(s.window->txtPassword, Qt::Key_Return);
    else QTest::mouseClick(s.window->cmdOK, Qt::LeftButton);
    QCOMPARE(s.window->OK(), 1);
    QVERIFY(s.window->outcome() == LoginOutcome::Accepted);
    // Accepting has to hide the window as well as set OK() to 1 and the outcome.
    QVERIFY(!s.window->isVisible());
    QVERIFY2(s.dialogs.log.empty(), qPrintable(s.dialogs.transcript()));
    QCOMPARE(s.passwBytes(), before);  // a check writes nothing
  }

  void wrongPasswordWarnsAndStaysOpen_data() {
    QTest::addColumn<bool>("childCopy");
    QTest::newRow("frmLogin") << false;
    QTest::newRow("frmLogin2") << true;
  }
  void wrongPasswordWarnsAndStaysOpen() {
    QFETCH(bool, childCopy);
    Setup s(QStringLiteral("abc"), childCopy);
    // The answer is queued before the click because the warning opens while the click is being
    // handled. problems() then confirms that the script and the message matched.
    s.dialogs.answer(ui::Dialogs::Answer::Ok);
    s.typePassword(QStringLiteral("abd"));
    QTest::mouseClick(s.window->cmdOK, Qt::LeftButton);
    QVERIFY2(s.dialogs.problems().isEmpty(), qPrintable(s.dialogs.problems()));
    const auto msgs = s.dialogs.messages();
    QCOMPARE(int(msgs.size()), 1);
    QCOMPARE(msgs[0].text, QStringLiteral("ﾊﾟｽﾜｰﾄﾞが正しくありません。もう一度入力してください !"));
    QCOMPARE(msgs[0].title, QStringLiteral("ﾛｸﾞｲﾝ"));
    QCOMPARE(ui::toString(msgs[0].buttons), ui::toString(ui::Dialogs::Buttons::Ok));
    QVERIFY(s.window->isVisible());
    QCOMPARE(s.window->OK(), 0);
    QVERIFY(s.window->txtPassword->hasFocus());
    // The rejected text stays selected, so the next key replaces it. The retry below types without
    // selecting anything itself: had the selection been lost, "abc" would be added to "abd" and
    // refused.
    QCOMPARE(s.window->txtPassword->selectedText(), QStringLiteral("abd"));

    // Typing over the selection with the right one gets in.
    typeText(s.window->txtPassword, QStringLiteral("abc"));
    QTest::mouseClick(s.window->cmdOK, Qt::LeftButton);
    QCOMPARE(s.window->OK(), 1);
    // Still only the first warning: the accepted retry adds no message.
    QCOMPARE(int(s.dialogs.messages().size()), 1);
  }

  void noPasswordYetTakesTheTextTyped() {
    Setup s(std::nullopt, false);
    QVERIFY(!QFileInfo::exists(s.passw()));
    s.typePassword(QStringLiteral("はじめて"));
    QTest::mouseClick(s.window->cmdOK, Qt::LeftButton);
    QCOMPARE(s.window->OK(), 1);
    QString stored;
    QVERIFY(files::readPassword(s.folder, stored));
    // What reaches the file is a verifier, not the text typed, so the password can only be
    // confirmed through checkPassword.
    QVERIFY(files::isPasswordVerifier(stored));
    QVERIFY(files::checkPassword(stored, QStringLiteral("はじめて")));
  }

  // All three endings leave OK() at 0, but the outcome tells them apart: the button and Esc give
  // Cancelled, while closing the window gives Closed.
  void cancelEscAndCloseNeverWrite_data() {
    QTest::addColumn<int>("how");  // 0 button, 1 Esc, 2 the window's close
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("キャンセル") << 0 << true;
    QTest::newRow("Esc") << 1 << true;
    QTest::newRow("closed") << 2 << false;
  }
  void cancelEscAndCloseNeverWrite() {
    QFETCH(int, how);
    QFETCH(bool, cancelled);
    Setup s(std::nullopt, false);  // the mode in which OK would store a password
    s.typePassword(QStringLiteral("typed"));
    if (how == 0) QTest::mouseClick(s.window->cmdCancel, Qt::LeftButton);
    else if (how == 1) QTest::keyClick(s.window->txtPassword, Qt::Key_Escape);
    else s.window->close();
    QVERIFY(!s.window->isVisible());
    QCOMPARE(s.window->OK(), 0);
    QVERIFY(s.window->outcome() == (cancelled ? LoginOutcome::Cancelled : LoginOutcome::Closed));
    // Text was already in the box, so the missing file shows that only OK submits it.
    QVERIFY(!QFileInfo::exists(s.passw()));
    QVERIFY(s.dialogs.log.empty());
  }

  // Showing the window again must clear the earlier acceptance, or a caller reusing it would read
  // the old 1 as a new login. The outcome goes back to Closed, which is therefore what a showing
  // reports until a button or Esc sets something else.
  void resultStartsAtZeroOnEveryShowing() {
    Setup s(QStringLiteral("abc"), false);
    s.typePassword(QStringLiteral("abc"));
    QTest::mouseClick(s.window->cmdOK, Qt::LeftButton);
    QCOMPARE(s.window->OK(), 1);
    s.window->show();
    QCOMPARE(s.window->OK(), 0);
    QVERIFY(s.window->outcome() == LoginOutcome::Closed);
  }
};

QTEST_MAIN(TstLoginWindow)
#include "tst_loginwindow.moc"
