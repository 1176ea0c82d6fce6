// The login change: which mode each ending of the login window gives, a
// first password taken when none is stored, and an unreadable passw.dat
// refusing the login before any window shows.
#include "app/loginchange.h"
#include "files/password.h"
#include "ui/scripteddialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace kotori;

namespace {

// Answers the login window without showing it: types a text and ends the
// way the case says.
class FakeLogin : public app::LoginPrompt {
 public:
  // Must be set before changeLogin runs, since calling an empty std::function throws. It gets the
  // real PasswordLogin, so a case can submit text and have passw.dat written just as a window
  // would.
  std::function<app::LoginOutcome(files::PasswordLogin&)> answer;
  int shown = 0;
  bool acceptedNew = false;
  app::LoginOutcome showLogin(files::PasswordLogin& login, Window) override {
    ++shown;
    // Read before the answer runs, because submitting a first password may change what the login
    // accepts.
    acceptedNew = login.acceptsNewPassword();
    return answer(login);
  }
};

}  // namespace

class TestLoginChange : public QObject {
  Q_OBJECT

 private slots:
  // The timeClockOnly column is both the expected return value and the expected shared flag: true
  // means the login was not given and only the time clock is usable.
  void outcomes_data() {
    QTest::addColumn<QString>("stored");  // passw.dat's password; empty: no file
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("timeClockOnly");
    QTest::newRow("right password") << "kotori" << "kotori" << false << false;
    QTest::newRow("cancelled") << "kotori" << "" << true << true;
    QTest::newRow("no password yet: the first one typed is taken") << "" << "neu" << false << false;
    QTest::newRow("no password yet, cancelled") << "" << "" << true << true;
  }
  void outcomes() {
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, cancel);
    QFETCH(bool, timeClockOnly);
    QTemporaryDir dir;
    files::SharedState shared;
    shared.folder = files::DataFolder(dir.path());
    QVERIFY(shared.folder.ensureTree());
    if (!stored.isEmpty()) QVERIFY(files::writePassword(shared.folder, stored).ok);
    // Starts the flag at the opposite of the expected value, so the check after the call passes
    // only if changeLogin really set it.
    shared.timeClockOnly = !timeClockOnly;
    ui::ScriptedDialogs dialogs;
    FakeLogin prompt;
    prompt.answer = [&](files::PasswordLogin& login) {
      if (cancel) return app::LoginOutcome::Cancelled;
      // Turns a wrong password into a cancel instead of asking again, so the fake always ends
      // after one showing. Were the right password refused, the row would come out as time clock
      // only and fail.
      return login.submit(typed) == files::PasswordLogin::Outcome::Wrong ? app::LoginOutcome::Cancelled
                                                                          : app::LoginOutcome::Accepted;
    };
    QCOMPARE(app::changeLogin(shared, dialogs, prompt), timeClockOnly);
    QCOMPARE(shared.timeClockOnly, timeClockOnly);
    QCOMPARE(prompt.shown, 1);
    QCOMPARE(prompt.acceptedNew, stored.isEmpty());
    QString now;
    const bool hasFile = files::readPassword(shared.folder, now).ok();
    // With "kotori" stored the file is there whatever the ending. With none stored it exists only
    // if the login was not cancelled, as in the "neu" row.
    QCOMPARE(hasFile, !stored.isEmpty() || !cancel);  // a cancelled login writes nothing
    // Goes through checkPassword instead of comparing strings, because a first password is kept as
    // a verifier and not as the text typed.
    if (hasFile) QVERIFY(files::checkPassword(now, stored.isEmpty() ? typed : stored));
    QVERIFY(dialogs.log.empty());
  }

  // Closing the window another way is no login either.
  void closedIsTimeClockOnly() {
    QTemporaryDir dir;
    files::SharedState shared;
    shared.folder = files::DataFolder(dir.path());
    shared.folder.ensureTree();
    files::writePassword(shared.folder, QStringLiteral("x"));
    ui::ScriptedDialogs dialogs;
    FakeLogin prompt;
    prompt.answer = [](files::PasswordLogin&) { return app::LoginOutcome::Closed; };
    QVERIFY(app::changeLogin(shared, dialogs, prompt));
  }

  // An existing but empty file must not count as "no password yet", or whoever logs in next could
  // choose a new one. The prompt would accept if it were shown, so a result of true with shown at
  // 0 proves the refusal came first. The single message names the file, and its size stays 0
  // because nothing is written over it.
  void unreadablePasswordFileRefuses() {
    QTemporaryDir dir;
    files::SharedState shared;
    shared.folder = files::DataFolder(dir.path());
    shared.folder.ensureTree();
    QFile f(files::passwordFilePath(shared.folder));
    QVERIFY(f.open(QIODevice::WriteOnly));  // exists, but empty
    f.close();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::Dialogs::Answer::Ok);
    FakeLogin prompt;
    prompt.answer = [](files::PasswordLogin&) { return app::LoginOutcome::Accepted; };
    QVERIFY(app::changeLogin(shared, dialogs, prompt));
    QCOMPARE(prompt.shown, 0);
    QCOMPARE(dialogs.messageTexts().size(), 1);
    QVERIFY(dialogs.messageTexts().first().contains(files::passwordFilePath(shared.folder)));
    QCOMPARE(QFileInfo(files::passwordFilePath(shared.folder)).size(), 0);
  }
};

QTEST_MAIN(TestLoginChange)
#include "tst_loginchange.moc"
