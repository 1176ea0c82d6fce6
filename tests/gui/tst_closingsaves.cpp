// Every window that saves as it closes, over a folder that refuses writes
// (the fence a child machine keeps around the other departments' folders):
// closed without a change it writes nothing, asks nothing and goes; closed
// after a change it names the file and asks "保存しないまま閉じますか？",
// いいえ keeps it open, はい lets it go, and nothing reaches the folder.
#include "daily/gui/monthlyreportwindow.h"
#include "files/childdept.h"
#include "files/clock.h"
#include "files/options.h"
#include "files/timebands.h"
#include "masters/gui/closingdaywindow.h"
#include "masters/gui/fiscalclosingwindow.h"
#include "masters/gui/paydaywindow.h"
#include "masters/gui/paysettingswindow.h"
#include "masters/ruletexts.h"
#include "masters/timebands.h"
#include "rulewindows_support.h"
#include "ui/qt/dateentrywidget.h"
#include "ui/qt/stepper.h"

#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace kotori;
using A = ui::Dialogs::Answer;
using rulewindows_test::arrow;
using rulewindows_test::Office;

namespace {

const QString kDept = QStringLiteral("本店");

// Every file under the data root with its bytes.
QMap<QString, QByteArray> filesUnder(const QString& root) {
  QMap<QString, QByteArray> out;
  QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    out.insert(path, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
  }
  return out;
}

struct Opened {
  std::unique_ptr<QDialog> window;
  std::function<void()> change;  // what the user changes
  std::function<void()> close;   // how the user closes it
};

struct Case {
  const char* name;
  const char* file;  // the file its save writes
  bool rootFile;     // in the data root, not the department's folder
  std::function<Opened(Office&, const files::Clock&)> open;
  std::function<void(Office&)> setUp = {};  // files put there before the folder refuses writes
};

template <class W>
W* as(const std::unique_ptr<QDialog>& w) {
  return static_cast<W*>(w.get());
}

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"締め日, OK", "simebi.dat", false,
       [](Office& o, const files::Clock&) {
         auto w = std::make_unique<masters::ClosingDayWindow>(o.shared, o.dialogs);
         auto* p = w.get();
         if (!p->prepare()) qFatal("no department");
         return Opened{std::move(w), [p] { arrow(p->daySpinner(), -1); },
                       [p] { QTest::mouseClick(p->okButton(), Qt::LeftButton); }};
       }},
      {"締め日, Esc", "simebi.dat", false,
       [](Office& o, const files::Clock&) {
         auto w = std::make_unique<masters::ClosingDayWindow>(o.shared, o.dialogs);
         auto* p = w.get();
         if (!p->prepare()) qFatal("no department");
         return Opened{std::move(w), [p] { rulewindows_test::retype(p->dayBox(), QStringLiteral("20")); },
                       [p] { QTest::keyClick(p, Qt::Key_Escape); }};
       }},
      {"給料日, OK", "kyday.dat", false,
       [](Office& o, const files::Clock&) {
         auto w = std::make_unique<masters::PayDayWindow>(o.shared, o.dialogs);
         auto* p = w.get();
         if (!p->prepare()) qFatal("no department");
         return Opened{std::move(w), [p] { QTest::mouseClick(p->option(1), Qt::LeftButton); },
                       [p] { QTest::mouseClick(p->okButton(), Qt::LeftButton); }};
       }},
      {"給料日, Esc", "kyday.dat", false,
       [](Office& o, const files::Clock&) {
         auto w = std::make_unique<masters::PayDayWindow>(o.shared, o.dialogs);
         auto* p = w.get();
         if (!p->prepare()) qFatal("no department");
         return Opened{std::move(w), [p] { arrow(p->daySpinner(), +1); },
                       [p] { QTest::keyClick(p, Qt::Key_Escape); }};
       }},
      {"給料計算設定, ok", "jikan.dat", false,
       [](Office& o, const files::Clock&) {
         auto w = std::make_unique<masters::PaySettingsWindow>(o.shared, o.dialogs);
         auto* p = w.get();
         if (!p->prepare()) qFatal("no department");
         return Opened{std::move(w), [p] { QTest::mouseClick(p->option(1), Qt::LeftButton); },
                       [p] { QTest::mouseClick(p->okButton(), Qt::LeftButton); }};
       },
       // Without jikan.dat the defaults shown are themselves the change ok
       // would store: the department has its file here.
       [](Office& o) {
         if (!files::writeTimeBands(o.shared.folder, kDept, masters::newDepartmentTimeBands()).ok) qFatal("jikan.dat");
       }},
      {"決算日の設定, OK", "kesan.dat", false,
       [](Office& o, const files::Clock&) {
         auto w = std::make_unique<masters::FiscalClosingWindow>(o.shared, o.dialogs);
         auto* p = w.get();
         return Opened{std::move(w), [p] { arrow(p->dateEntry()->monthSpinner(), -1); },
                       [p] { QTest::mouseClick(p->okButton(), Qt::LeftButton); }};
       }},
      {"決算日の設定, close box", "kesan.dat", false,
       [](Office& o, const files::Clock&) {
         auto w = std::make_unique<masters::FiscalClosingWindow>(o.shared, o.dialogs, files::FiscalClosing{9, 30});
         auto* p = w.get();
         return Opened{std::move(w), [p] { arrow(p->dateEntry()->daySpinner(), -1); }, [p] { p->close(); }};
       }},
      {"月報, close box", "opt.dat", true,
       [](Office& o, const files::Clock& clock) {
         auto w = std::make_unique<daily::MonthlyReportWindow>(o.shared, o.dialogs, clock);
         auto* p = w.get();
         return Opened{std::move(w),
                       [p] { rulewindows_test::retype(p->findChild<QLineEdit*>(QStringLiteral("Text9")), QStringLiteral("22")); },
                       [p] { p->close(); }};
       }},
  };
  return all;
}

}  // namespace

class TstClosingSaves : public QObject {
  Q_OBJECT

 private slots:
  void leftWithoutAChange_data();
  void leftWithoutAChange();
  void aFailedSaveOffersToCloseWithoutSaving_data();
  void aFailedSaveOffersToCloseWithoutSaving();
  void cleanup() { files::setFencedFolders({}); }
};

namespace {

void addRows() {
  QTest::addColumn<int>("index");
  for (int i = 0; i < int(cases().size()); ++i) QTest::newRow(cases()[std::size_t(i)].name) << i;
}

// The folder the case writes into refuses writes.
QString fence(Office& office, const Case& c) {
  if (c.setUp) c.setUp(office);
  const QString folder = c.rootFile ? office.shared.folder.dataRoot() : office.shared.folder.deptFolder(kDept);
  files::setFencedFolders({folder});
  return c.rootFile ? office.shared.folder.rootFile(QString::fromLatin1(c.file))
                    : office.path(kDept, QString::fromLatin1(c.file));
}

}  // namespace

void TstClosingSaves::leftWithoutAChange_data() { addRows(); }

void TstClosingSaves::leftWithoutAChange() {
  QFETCH(int, index);
  const Case& c = cases()[std::size_t(index)];
  Office office({kDept});
  files::SetClock clock(QDateTime(QDate(2007, 6, 15), QTime(10, 0)));
  fence(office, c);
  const QMap<QString, QByteArray> before = filesUnder(office.shared.folder.dataRoot());
  Opened w = c.open(office, clock);
  w.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
  w.close();
  QVERIFY(!w.window->isVisible());
  QCOMPARE(office.dialogs.messageTexts(), QStringList());
  QCOMPARE(filesUnder(office.shared.folder.dataRoot()), before);
}

void TstClosingSaves::aFailedSaveOffersToCloseWithoutSaving_data() { addRows(); }

void TstClosingSaves::aFailedSaveOffersToCloseWithoutSaving() {
  QFETCH(int, index);
  const Case& c = cases()[std::size_t(index)];
  Office office({kDept});
  files::SetClock clock(QDateTime(QDate(2007, 6, 15), QTime(10, 0)));
  const QString path = fence(office, c);
  const QMap<QString, QByteArray> before = filesUnder(office.shared.folder.dataRoot());
  Opened w = c.open(office, clock);
  w.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
  w.change();
  QCOMPARE(office.dialogs.messageTexts(), QStringList());
  office.dialogs.answer(A::No).answer(A::Yes);
  w.close();  // いいえ: stays
  QVERIFY(w.window->isVisible());
  w.close();  // はい: goes, unsaved
  QVERIFY(!w.window->isVisible());
  QCOMPARE(office.dialogs.messageTexts().size(), 2);
  for (const QString& asked : office.dialogs.messageTexts()) {
    QVERIFY2(asked.contains(path), qPrintable(asked));
    QVERIFY2(asked.endsWith(QStringLiteral("\n保存しないまま閉じますか？")), qPrintable(asked));
  }
  QVERIFY(office.dialogs.allScripted());
  QCOMPARE(filesUnder(office.shared.folder.dataRoot()), before);
}

QTEST_MAIN(TstClosingSaves)
#include "tst_closingsaves.moc"
