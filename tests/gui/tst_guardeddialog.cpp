// A guarded window asks once per attempt to close, by the close box, Esc or
// 戻る; a refusal keeps it open, and once it has agreed nothing asks again.
#include "ui/qt/guardeddialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QtTest>

namespace {

class Asking : public kotori::ui::GuardedDialog {
 public:
  QList<bool> answers;  // what the save question answers, in turn
  int asked = 0;

 protected:
  bool mayClose() override {
    ++asked;
    return answers.isEmpty() ? true : answers.takeFirst();
  }
};

}  // namespace

class TestGuardedDialog : public QObject {
  Q_OBJECT

 private slots:
  void refusalKeepsTheWindowOpen() {
    Asking w;
    w.answers = {false, false, true};
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QVERIFY(!w.close());  // the close box
    QVERIFY(w.isVisible());
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    QCOMPARE(w.result(), 0);
    QCOMPARE(w.asked, 2);

    w.reject();  // 戻る
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QCOMPARE(w.asked, 3);
  }

  void agreedWindowIsNotAskedAgain() {
    Asking w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.reject();
    QCOMPARE(w.asked, 1);
    // A close event that follows (the platform's, or an opener closing its
    // children) passes without a second question.
    QCloseEvent event;
    QCoreApplication::sendEvent(&w, &event);
    QVERIFY(event.isAccepted());
    w.close();
    QCOMPARE(w.asked, 1);
  }
};

QTEST_MAIN(TestGuardedDialog)
#include "tst_guardeddialog.moc"
