// 振込み日の設定 as a user works it: the preset pay day 31 of April opens on
// 30 April, Esc cancels; a December list's date moved into January by the
// spinner and by typing takes the next year's weekday and comes back with
// that year on OK.
#include "transfer/gui/transferdatedialog.h"
#include "ui/qt/dateentrywidget.h"
#include "ui/qt/stepper.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace kotori;
using transfer::TransferDateDialog;

namespace {

// Runs check on the dialog as soon as it is shown.
template <typename F>
void whenShown(F check) {
  QTimer::singleShot(0, [check] {
    auto* dialog = qobject_cast<TransferDateDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    check(dialog);
  });
}

void arrow(QAbstractSlider* spinner, int delta) {
  spinner->triggerAction(delta > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
}

void saveShot(QWidget* w, const QString& name) {
  const QString folder = qEnvironmentVariable("KOTORI_SHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QString shown(TransferDateDialog* d) {
  const ui::DateEntryWidget* e = d->dateEntry();
  return e->monthBox()->text() + QLatin1Char('/') + e->dayBox()->text() + QLatin1Char(' ') +
         e->weekdayLabel()->text();
}

}  // namespace

class TstTransferDateDialog : public QObject {
  Q_OBJECT

 private slots:
  void opensOnTheMonthsLastDayAndEscCancels();
  void decemberListPaidInJanuary();
  void leapDayOnlyInALeapYear();
};

void TstTransferDateDialog::opensOnTheMonthsLastDayAndEscCancels() {
  bool checked = false;
  whenShown([&](TransferDateDialog* d) {
    QCOMPARE(d->windowTitle(), QStringLiteral("振込み日の設定"));
    QCOMPARE(shown(d), QStringLiteral("4/30 木"));  // 30 April 2026
    QCOMPARE(d->okButton()->text(), QStringLiteral("OK"));
    QCOMPARE(d->cancelButton()->text(), QStringLiteral("キャンセル"));
    saveShot(d, QStringLiteral("jiset"));
    arrow(d->dateEntry()->daySpinner(), +1);
    QCOMPARE(shown(d), QStringLiteral("5/1 金"));
    checked = true;
    QTest::keyClick(d->dateEntry()->dayBox(), Qt::Key_Escape);
  });
  const auto picked = transfer::pickTransferDate(nullptr, 2026, 4, 4, 31);
  QVERIFY(checked);
  QVERIFY(!picked.has_value());

  // キャンセル does the same.
  whenShown([](TransferDateDialog* d) { QTest::mouseClick(d->cancelButton(), Qt::LeftButton); });
  QVERIFY(!transfer::pickTransferDate(nullptr, 2026, 4, 4, 31).has_value());
}

void TstTransferDateDialog::decemberListPaidInJanuary() {
  whenShown([](TransferDateDialog* d) {
    QCOMPARE(shown(d), QStringLiteral("12/31 水"));  // 31 December 2025
    arrow(d->dateEntry()->daySpinner(), +1);
    QCOMPARE(shown(d), QStringLiteral("1/1 木"));  // 1 January 2026, not 2025's Wednesday
    QLineEdit* day = d->dateEntry()->dayBox();
    day->selectAll();
    QTest::keyClicks(day, QStringLiteral("10"));
    QCOMPARE(shown(d), QStringLiteral("1/10 土"));
    QTest::mouseClick(d->okButton(), Qt::LeftButton);
  });
  const auto picked = transfer::pickTransferDate(nullptr, 2025, 12, 12, 31);
  QVERIFY(picked.has_value());
  QCOMPARE(picked->year, 2026);
  QCOMPARE(picked->month, 1);
  QCOMPARE(picked->day, 10);
}

void TstTransferDateDialog::leapDayOnlyInALeapYear() {
  // A December 2027 list paid on 29 February: February 2028 has it.
  TransferDateDialog leap(2027, 12, 2, 29);
  leap.show();
  QCOMPARE(shown(&leap), QStringLiteral("2/29 火"));
  QCOMPARE(leap.date()->year, 2028);

  // In February 2027 the same preset is the 28th; typing 29 goes on to 1 March.
  TransferDateDialog common(2027, 2, 2, 29);
  common.show();
  QCOMPARE(shown(&common), QStringLiteral("2/28 日"));
  QLineEdit* day = common.dateEntry()->dayBox();
  day->selectAll();
  QTest::keyClicks(day, QStringLiteral("29"));
  QCOMPARE(common.dateEntry()->monthBox()->text(), QStringLiteral("3"));
  QCOMPARE(common.date()->month, 3);
  QCOMPARE(common.date()->day, 1);
  QVERIFY(common.okButton()->isEnabled());
}

QTEST_MAIN(TstTransferDateDialog)
#include "tst_transferdatedialog.moc"
