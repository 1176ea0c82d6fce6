// The program's locale is Japanese whatever the system's is: the file
// dialog lists dates and sizes the Japanese way under the C locale too, and
// the environment (LC_ALL) handed to the C library and to any program
// started stays as the user had it.
#include "ui/qt/qtdialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QtTest>


namespace {
QByteArray allBefore, allAfter;
}

class TestJapaneseLocale : public QObject {
  Q_OBJECT

 private slots:
  void qtFormatsTheJapaneseWay() {
    const QDateTime when(QDate(2007, 6, 15), QTime(9, 5));
    QCOMPARE(QLocale::system().name(), QStringLiteral("ja_JP"));
    QCOMPARE(QLocale::system().toString(when, QLocale::ShortFormat), QStringLiteral("2007/06/15 9:05"));
    QCOMPARE(QLocale().language(), QLocale::Japanese);
    QCOMPARE(allAfter, allBefore);
  }

  // The date column of the file dialog's list.
  void theFileListShowsJapaneseDates() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kyuyo.dat"));
    const QDateTime when(QDate(2007, 6, 15), QTime(9, 5));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.flush();
    QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
    f.close();
    QFileSystemModel model;
    model.setRootPath(dir.path());
    QTRY_VERIFY(model.index(path).isValid() && !model.data(model.index(path, 3)).toString().isEmpty());
    QCOMPARE(model.data(model.index(path, 3)).toString(), QStringLiteral("2007/06/15 9:05"));
  }
};

int main(int argc, char** argv) {
  // As the program starts: the C locale, whatever the machine has.
  qputenv("LC_ALL", "C");
  allBefore = qgetenv("LC_ALL");
  kotori::ui::useJapaneseLocale();
  allAfter = qgetenv("LC_ALL");
  QApplication app(argc, argv);
  TestJapaneseLocale t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_japaneselocale.moc"
