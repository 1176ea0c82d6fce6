// The stamp confirmation with a long and a short name: the name shows whole
// inside its box in the program's Japanese face, and no control covers
// another or leaves the window. With KOTORI_SHOTS set to a folder, each
// case saves a picture of the window there.
#include "clock/gui/stampconfirmdialog.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using kotori::clock::StampConfirmDialog;

class TstStampConfirmDialog : public QObject {
  Q_OBJECT

 private slots:
  void theNameShowsWhole_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stamp");
    QTest::newRow("long") << QStringLiteral("長谷川 紗也加") << QStringLiteral("退出");
    QTest::newRow("short") << QStringLiteral("林") << QStringLiteral("出勤");
    QTest::newRow("latin") << QStringLiteral("Gq") << QStringLiteral("再入");
  }

  void theNameShowsWhole() {
    QFETCH(QString, name);
    QFETCH(QString, stamp);
    StampConfirmDialog w(name, stamp);
    w.show();
    auto* label = w.findChild<QLabel*>(QStringLiteral("Label2"));
    QVERIFY(label);
    QCOMPARE(label->text(), name);
    const QFontMetrics fm(label->font());
    const QRect room = label->contentsRect();
    const int needed = fm.horizontalAdvance(name) + std::max(0, label->indent());
    QVERIFY2(needed <= room.width(), qPrintable(QStringLiteral("%1 > %2").arg(needed).arg(room.width())));
    QVERIFY2(fm.height() <= room.height(), qPrintable(QStringLiteral("%1 > %2").arg(fm.height()).arg(room.height())));
    // The short name keeps the face of the original form.
    if (name.size() <= 3) QCOMPARE(label->font().pointSizeF(), 36.0);
    QVERIFY(label->font().pointSizeF() >= 16.0);

    QWidgetList controls;
    for (const char* n : {"Label2", "Label3", "Label6", "Label7", "Command23", "Command24"})
      controls << w.findChild<QWidget*>(QString::fromLatin1(n));
    for (QWidget* c : controls) {
      QVERIFY(c);
      QVERIFY2(w.rect().contains(c->geometry()), qPrintable(c->objectName()));
    }
    for (int i = 0; i < controls.size(); ++i)
      for (int j = i + 1; j < controls.size(); ++j)
        QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                 qPrintable(controls[i]->objectName() + QStringLiteral(" / ") + controls[j]->objectName()));
    QCOMPARE(w.width(), 388);

    const QString folder = qEnvironmentVariable("KOTORI_SHOTS");
    if (!folder.isEmpty()) {
      QDir().mkpath(folder);
      w.grab().save(folder + QStringLiteral("/frmkakunin-") + QString::fromLatin1(QTest::currentDataTag()) +
                    QStringLiteral(".png"));
    }
  }
};

QTEST_MAIN(TstStampConfirmDialog)
#include "tst_stampconfirmdialog.moc"
