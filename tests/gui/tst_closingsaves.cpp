// Every window that saves as it closes, over a folder that refuses writes
// (the fence a child machine keeps around the other departments' folders):
// closed without a change it writes nothing, asks nothing and goes; closed
// after a change (and its save question answered はい) it names the file and
// asks "保存しないまま閉じますか？", いいえ keeps it open, はい lets it go, and
// nothing reaches the folder. So also the windows that close after their own
// OK or save button.
#include "books/gui/voucherbookwindow.h"
#include "daily/gui/dailyreportwindow.h"
#include "daily/gui/monthlyreportwindow.h"
#include "files/dailyreport.h"
#include "files/childdept.h"
#include "files/clock.h"
#include "files/options.h"
#include "files/timebands.h"
#include "files/accountlists.h"
#include "files/holidaymonth.h"
#include "masters/bankdb.h"
#include "masters/employeelist.h"
#include "masters/gui/accountlistwindow.h"
#include "masters/gui/breaktablewindow.h"
#include "masters/gui/closingdaywindow.h"
#include "masters/gui/departmentstaffwindow.h"
#include "masters/gui/departmentswindow.h"
#include "masters/gui/fiscalclosingwindow.h"
#include "masters/gui/holidaycalendarwindow.h"
#include "masters/gui/kindlistwindow.h"
#include "masters/gui/legacypremiumwindow.h"
#include "masters/gui/menuclasseswindow.h"
#include "masters/gui/menuitemswindow.h"
#include "masters/gui/optionswindow.h"
#include "masters/gui/paydaywindow.h"
#include "masters/gui/paysettingswindow.h"
#include "masters/gui/premiumbandswindow.h"
#include "masters/gui/transferfeeswindow.h"
#include "masters/gui/workkindswindow.h"
#include "masters/ruletexts.h"
#include "masters/timebands.h"
#include "pay/gui/timecardwindow.h"
#include "rulewindows_support.h"
#include "ui/qt/dateentrywidget.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/listeditorpanel.h"
#include "ui/qt/stepper.h"

#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QDirIterator>
#include <QListWidget>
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

// Drives a table of windows through two data-driven tests, one row per way of closing a window.
// Each row knows how to build its window, what to change in it and how to close it, and the tests
// run these steps without knowing the window's class. fence() prepares a row's files and only then
// makes its target folder refuse writes. A byte snapshot taken after that and before the window
// opens is compared with the folder at the end. The fence is state outside the test object, so
// cleanup() lifts it after each row.
const QString kDept = QStringLiteral("本店");

// Every file under the data root with its bytes.
QMap<QString, QByteArray> filesUnder(const QString& root) {
  // Keyed by full path and kept sorted, so two snapshots compare equal whatever order the iterator
  // visits the files in. Hidden files are listed too, and files directly in the root count as well
  // as those in its subfolders.
  QMap<QString, QByteArray> out;
  QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    // A file that cannot be opened still gets an entry, with a marker that tells it apart from an
    // empty file.
    out.insert(path, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
  }
  return out;
}

// window owns the dialog, while change and close hold raw pointers to it, so they may only be
// called while window is alive. Moving an Opened is fine: the dialog stays at its heap address.
struct Opened {
  std::unique_ptr<QDialog> window;
  std::function<void()> change;  // what the user changes
  std::function<void()> close;   // how the user closes it
};

// One row of the table. open runs after the fence is up, so whatever must already be on disk
// belongs in setUp. A row that leaves out setUp and saveQuestions gets an empty function, which
// fence() skips, and no save question.
struct Case {
  const char* name;
  const char* file;  // the file its save writes
  // Decides both which folder is fenced and which path the failure message must name. A wrong
  // value here would leave the save allowed or make the test look for the wrong path.
  bool rootFile;     // in the data root, not the department's folder
  std::function<Opened(Office&, const files::Clock&)> open;
  std::function<void(Office&)> setUp = {};  // files put there before the folder refuses writes
  // Each attempt to close after a change gives this many messages plus the one about the failed
  // save, and the answers and the expected message count are both worked out from it.
  int saveQuestions = 0;  // questions answered はい before each failed save (the save question)
};

// A bank database for the windows that hand one on; never opened here.
masters::BankDatabase& unusedBanks() {
  // Static, so the reference returned stays valid for every row that uses it. The folder is
  // declared before the database and so is destroyed after it.
  static QTemporaryDir dir;
  static masters::BankDatabase db(dir.filePath(QStringLiteral("db.sqlite")), dir.filePath(QStringLiteral("none.sqlite")),
                                  QStringLiteral("ClosingSaves"));
  return db;
}

template <class W>
W* as(const std::unique_ptr<QDialog>& w) {
  return static_cast<W*>(w.get());
}

// A list editor: a new entry is the change, Esc closes it after its save question.
template <class W>
Opened listEditor(std::unique_ptr<W> w) {
  // The pointer is taken before w is moved into the result, since w is null afterwards. The
  // lambdas capture the pointer alone.
  auto* p = w.get();
  p->prepare();
  return Opened{std::move(w),
                [p] {
                  // The name typed into the box becomes an entry only with the click on insert;
                  // that click completes the change.
                  rulewindows_test::retype(p->panel().nameBox, QStringLiteral("新しい項目"));
                  QTest::mouseClick(p->panel().insert, Qt::LeftButton);
                },
                [p] { QTest::keyClick(p, Qt::Key_Escape); }};
}

// An employee in the department's roster.
void hireOne(Office& o, const char* name) {
  // Reads the roster, appends to it and writes it back, so repeated calls add up instead of
  // replacing one another. The id is the count plus one: 1 in an empty table, 2 when one employee
  // is already there.
  files::EmployeeTable t;
  files::readEmployees(o.shared.folder, kDept, t);
  files::EmployeeRecord e;
  e.name = QString::fromUtf8(name);
  e.id = t.count() + 1;
  t.employees.push_back(e);
  // qFatal ends the whole run. QVERIFY would only return from this helper and let the test go on
  // without its roster, and in the functions that return an Opened its bare return would not
  // compile.
  if (!files::writeEmployees(o.shared.folder, kDept, t).ok) qFatal("meibo.dat");
}

// For windows that close through one button of their own. It does not call prepare(), so a caller
// whose window needs that does it first. Callers name W explicitly, because a lambda cannot be
// used to deduce the std::function parameter.
template <class W>
Opened okWindow(std::unique_ptr<W> w, std::function<void(W*)> change, QPushButton* (W::*button)() const) {
  auto* p = w.get();
  // The button is looked up through the member pointer at the moment of closing, not when the row
  // is opened.
  return Opened{std::move(w), [p, change] { change(p); },
                [p, button] { QTest::mouseClick((p->*button)(), Qt::LeftButton); }};
}

// Built once, on the first call, and kept for the whole run. Both tests hold references into it
// and address rows by position, so it must not change once built.
const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"締め日, OK", "simebi.dat", false,
       [](Office& o, const files::Clock&) {
         auto w = std::make_unique<masters::ClosingDayWindow>(o.shared, o.dialogs);
         auto* p = w.get();
         if (!p->prepare()) qFatal("no department");
         // A department without simebi.dat shows 31, so one step down gives 30, a real change. A
         // value that ends at 31 again would leave nothing to save, and no message would come.
         return Opened{std::move(w), [p] { arrow(p->daySpinner(), -1); },
                       [p] { QTest::mouseClick(p->okButton(), Qt::LeftButton); }};
       }},
      {"締め日, Esc", "simebi.dat", false,
       [](Office& o, const files::Clock&) {
         auto w = std::make_unique<masters::ClosingDayWindow>(o.shared, o.dialogs);
         auto* p = w.get();
         if (!p->prepare()) qFatal("no department");
         // The same file reached through typing and Esc instead of the spinner and OK. The 20 must
         // differ from the 31 shown at first.
         return Opened{std::move(w), [p] { rulewindows_test::retype(p->dayBox(), QStringLiteral("20")); },
                       [p] { QTest::keyClick(p, Qt::Key_Escape); }};
       }},
      {"給料日, OK", "kyday.dat", false,
       [](Office& o, const files::Clock&) {
         auto w = std::make_unique<masters::PayDayWindow>(o.shared, o.dialogs);
         auto* p = w.get();
         if (!p->prepare()) qFatal("no department");
         // The option clicked has to be another than the one selected at opening, or OK would have
         // nothing to save.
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
         // This row hands the window a closing date of its own and steps the day, where the row
         // before gives none and steps the month. Between them they cover both spinners, and both
         // the OK button and the close box.
         auto w = std::make_unique<masters::FiscalClosingWindow>(o.shared, o.dialogs, files::FiscalClosing{9, 30});
         auto* p = w.get();
         return Opened{std::move(w), [p] { arrow(p->dateEntry()->daySpinner(), -1); }, [p] { p->close(); }};
       }},
      {"月報, close box", "opt.dat", true,
       [](Office& o, const files::Clock& clock) {
         auto w = std::make_unique<daily::MonthlyReportWindow>(o.shared, o.dialogs, clock);
         auto* p = w.get();
         // The box is reached by its object name. The window belongs to the reports, but what it
         // saves here is opt.dat in the data root, hence rootFile is true.
         return Opened{std::move(w),
                       [p] { rulewindows_test::retype(p->findChild<QLineEdit*>(QStringLiteral("Text9")), QStringLiteral("22")); },
                       [p] { p->close(); }};
       }},
      {"日報, close box", "20076.dat", false,
       [](Office& o, const files::Clock& clock) {
         auto w = std::make_unique<daily::DailyReportWindow>(o.shared, o.dialogs);
         auto* p = w.get();
         // The session gets the test's fixed clock before start(). The expected name 20076.dat is
         // the year 2007 followed by the month 6 without a leading zero.
         p->session().setClock(clock);
         p->start();
         return Opened{std::move(w),
                       [p] {
                         // Brings the page that holds the cash sales label to the front. A label
                         // on a page that is not current is hidden, and a click there would not
                         // act as a user's click does.
                         for (int t = 0; t < p->tabs()->count(); ++t)
                           if (p->tabs()->widget(t)->isAncestorOf(p->figureLabel(files::CashSales)))
                             p->tabs()->setCurrentIndex(t);
                         // The label is clicked first and the figure then typed into the matching
                         // box, as a user would go about it.
                         QTest::mouseClick(p->figureLabel(files::CashSales), Qt::LeftButton);
                         QTest::keyClicks(p->figureBox(files::CashSales), QStringLiteral("5000"));
                       },
                       [p] { p->close(); }};
       },
       // opt.dat as the start writes it (the options it holds are no change),
       // and the default titles and sub-accounts a first opening stores.
       [](Office& o) {
         if (!files::writeOptions(o.shared.folder, o.shared.options).ok) qFatal("opt.dat");
         if (!files::loadAccountTitles(o.shared.folder, o.shared.accountTitles, o.shared.idCounters).write.ok ||
             !files::loadSubAccounts(o.shared.folder, o.shared.subAccounts, o.shared.idCounters).write.ok)
           qFatal("tekiyou.dat, ty.dat");
       }, 1},
      {"勤務設定", "kinmu.dat", false,
       [](Office& o, const files::Clock&) {
         // The plain list editors differ only in their class and in the file they save, so
         // listEditor() serves them all. Their 1 at the end is the save question that Esc brings
         // up after a change.
         return listEditor(std::make_unique<masters::WorkKindsWindow>(o.shared, o.dialogs));
       }, {}, 1},
      {"従業形態設定", "jpt.dat", false,
       [](Office& o, const files::Clock&) {
         return listEditor(std::make_unique<masters::EmploymentFormsWindow>(o.shared, o.dialogs));
       }, {}, 1},
      {"メニュー分類項目", "mbun.dat", false,
       [](Office& o, const files::Clock&) {
         return listEditor(std::make_unique<masters::MenuClassesWindow>(o.shared, o.dialogs));
       }, {}, 1},
      {"メニュー", "menud.dat", false,
       [](Office& o, const files::Clock&) {
         return listEditor(std::make_unique<masters::MenuItemsWindow>(o.shared, o.dialogs));
       }, {}, 1},
      {"仕入先", "siire.dat", true,
       [](Office& o, const files::Clock&) {
         return listEditor(std::make_unique<masters::SupplierListWindow>(o.shared, o.dialogs));
       }, {}, 1},
      {"勘定科目", "tekiyou.dat", true,
       [](Office& o, const files::Clock&) {
         return listEditor(std::make_unique<masters::AccountTitlesWindow>(o.shared, o.dialogs));
       },
       // The default titles a first opening stores.
       [](Office& o) {
         // The list is a throwaway: the call is made for the file it stores. The sub-accounts row
         // below loads into the shared list instead, since its window picks among those titles.
         files::AccountTitleList titles;
         if (!files::loadAccountTitles(o.shared.folder, titles, o.shared.idCounters).write.ok) qFatal("tekiyou.dat");
       }, 1},
      {"補助科目", "ty.dat", true,
       [](Office& o, const files::Clock&) {
         auto w = std::make_unique<masters::SubAccountsWindow>(o.shared, o.dialogs);
         auto* p = w.get();
         Opened opened = listEditor(std::move(w));
         // The general change is copied out before opened.change is replaced, so that the new
         // function can choose a title and then run the old one.
         auto insert = opened.change;
         opened.change = [p, insert] {
           p->titleChoice()->setCurrentIndex(0);  // the sub-accounts of the first title
           insert();
         };
         return opened;
       },
       [](Office& o) {
         if (!files::loadAccountTitles(o.shared.folder, o.shared.accountTitles, o.shared.idCounters).write.ok)
           qFatal("tekiyou.dat");
       }, 1},
      {"銀行登録", "kouza.dat", false,
       [](Office& o, const files::Clock&) {
         return listEditor(std::make_unique<masters::AccountBanksWindow>(o.shared, o.dialogs));
       }, {}, 1},
      {"部署の設定", "misena.dat", true,
       [](Office& o, const files::Clock&) {
         return listEditor(std::make_unique<masters::DepartmentsWindow>(o.shared, o.dialogs, nullptr));
       }, {}, 1},
      {"休日設定", "", false,
       [](Office& o, const files::Clock&) {
         auto w = std::make_unique<masters::HolidayCalendarWindow>(o.shared, o.dialogs);
         auto* p = w.get();
         p->prepare();
         return Opened{std::move(w),
                       [p] {
                         // The click goes to the viewport, the child widget that receives a scroll
                         // area's mouse events, at the centre of the cell's rectangle.
                         QTest::mouseClick(p->grid()->viewport(), Qt::LeftButton, {},
                                           p->grid()->cellRect(4, 2).center());
                       },
                       [p] { QTest::mouseClick(p->backButton(), Qt::LeftButton); }};
       },
       // The month shown has its file (a month without one is stored as it opens).
       [](Office& o) {
         // Must be the same year and month that fence() uses for the file name, 2007 and 6, or the
         // message would name another file.
         if (!files::writeHolidayMonth(o.shared.folder, kDept, 2007, 6, files::HolidayMonth{}).ok) qFatal("month");
       }, 1},
      {"ｵﾌﾟｼｮﾝ, OK", "opt.dat", true,
       [](Office& o, const files::Clock&) {
         auto w = std::make_unique<masters::OptionsWindow>(o.shared, o.dialogs);
         w->prepare();
         return okWindow<masters::OptionsWindow>(
             std::move(w), [](masters::OptionsWindow* p) { QTest::mouseClick(p->rounding(1), Qt::LeftButton); },
             &masters::OptionsWindow::okButton);
       },
       [](Office& o) {
         // The file is written from the very options the window will show, so leaving it unchanged
         // has nothing to store.
         if (!files::writeOptions(o.shared.folder, o.shared.options).ok) qFatal("opt.dat");
       }},
      {"振り込み手数料, OK", "fkts.dat", true,
       [](Office& o, const files::Clock&) {
         auto w = std::make_unique<masters::TransferFeesWindow>(o.shared, o.dialogs);
         if (!w->prepare()) qFatal("refused");
         return okWindow<masters::TransferFeesWindow>(
             std::move(w),
             [](masters::TransferFeesWindow* p) {
               rulewindows_test::retype(p->box(0, 0, masters::FeeBox::OtherBank), QStringLiteral("420"));
             },
             &masters::TransferFeesWindow::okButton);
       }},
      {"休憩時間設定, ok", "kkjikan.dat", true,
       [](Office& o, const files::Clock&) {
         // No prepare() here, unlike the two rows before: the window is handed to okWindow() as
         // constructed.
         return okWindow<masters::BreakTableWindow>(
             std::make_unique<masters::BreakTableWindow>(o.shared, o.dialogs),
             [](masters::BreakTableWindow* p) { rulewindows_test::retype(p->numberBox(0), QStringLiteral("15")); },
             &masters::BreakTableWindow::okButton);
       }},
      {"割増設定 (older), ok", "jikan.dat", true,
       [](Office& o, const files::Clock&) {
         // This window saves a jikan.dat in the data root, while the next row saves a file of the
         // same name in the department's folder. Only rootFile tells the two apart.
         return okWindow<masters::LegacyPremiumWindow>(
             std::make_unique<masters::LegacyPremiumWindow>(o.shared, o.dialogs),
             [](masters::LegacyPremiumWindow* p) { rulewindows_test::retype(p->numberBox(4), QStringLiteral("25")); },
             &masters::LegacyPremiumWindow::okButton);
       }},
      {"割増設定, 保存して終了", "jikan.dat", false,
       [](Office& o, const files::Clock&) {
         auto w = std::make_unique<masters::PremiumBandsWindow>(o.shared, o.dialogs);
         if (!w->prepare()) qFatal("no department");
         return okWindow<masters::PremiumBandsWindow>(
             std::move(w),
             [](masters::PremiumBandsWindow* p) {
               rulewindows_test::retype(p->timeBox(masters::TimeBandForm::StartHour, 1), QStringLiteral("7"));
             },
             &masters::PremiumBandsWindow::saveAndClose);
       },
       [](Office& o) {
         // Gives the department a stored set of bands to start from, as in the 給料計算設定 row. The
         // hour typed above has to differ from the one stored here.
         if (!files::writeTimeBands(o.shared.folder, kDept, masters::newDepartmentTimeBands()).ok) qFatal("jikan.dat");
       }},
      {"従業員管理, close box", "ttid.dat", true,
       [](Office& o, const files::Clock&) {
         auto w = std::make_unique<masters::gui::DepartmentStaffWindow>(o.shared, o.dialogs, unusedBanks());
         auto* p = w.get();
         if (!p->prepare()) qFatal("no department");
         return Opened{std::move(w),
                       [p] {
                         // Rows count from 0, so this selects the second employee, who must be
                         // there before the button is pressed. That is why setUp hires two.
                         p->findChild<QListWidget*>(QStringLiteral("List1"))->setCurrentRow(1);
                         QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("Command4_0")), Qt::LeftButton);
                       },
                       [p] { p->close(); }};
       },
       [](Office& o) {
         for (const char* name : {"佐藤", "鈴木"}) hireOne(o, name);
       },
       true},
      {"タイムカード, 戻る", "sif20076.dat", false,
       [](Office& o, const files::Clock&) {
         auto w = std::make_unique<pay::TimecardWindow>(o.shared, o.dialogs);
         auto* p = w.get();
         p->open();
         return Opened{std::move(w),
                       [p] {
                         // 11 June's clock-in: 9:30.
                         ui::qt::GridWidget* g = p->grid();
                         // Scrolls the cell into view before its rectangle is asked for. The
                         // centre of a cell outside the visible part would lie off the viewport
                         // and the click would miss it.
                         g->ensureVisible(12, 2);
                         QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(12, 2).center());
                         QTest::keyClicks(g, QStringLiteral("930"));
                       },
                       [p] { QTest::mouseClick(p->backButton(), Qt::LeftButton); }};
       },
       [](Office& o) { hireOne(o, "佐藤"); }, 1},
      {"伝票処理, 戻る", "20076u.dat", false,
       [](Office& o, const files::Clock&) {
         auto w = std::make_unique<books::gui::VoucherBookWindow>(o.shared, o.dialogs);
         auto* p = w.get();
         if (!p->prepare()) qFatal("no store");
         return Opened{std::move(w),
                       [p] {
                         // The cell is clicked before the editor is used, so that the text goes to
                         // the memo of that row.
                         p->clickCell(1, books::ColMemo);
                         rulewindows_test::typeText(p->memoEditor(), QStringLiteral("おしぼり"));
                       },
                       [p] { QTest::mouseClick(p->backButton(), Qt::LeftButton); }};
       },
       {}, 1},
  };
  return all;
}

}  // namespace

// Qt Test pairs each test with the slot of the same name ending in _data and runs it once per row.
// Both tests use the same rows, so a new entry in cases() is covered by both without further work.
class TstClosingSaves : public QObject {
  Q_OBJECT

 private slots:
  void leftWithoutAChange_data();
  void leftWithoutAChange();
  void aFailedSaveOffersToCloseWithoutSaving_data();
  void aFailedSaveOffersToCloseWithoutSaving();
  // Qt Test calls this after every row, also when a failed check has left the test early, so one
  // row's fence does not carry over into the next.
  void cleanup() { files::setFencedFolders({}); }
};

namespace {

// A row carries just its position in cases(), as an int needs no registration as a meta type,
// which a Case would. The case name becomes the row's tag, by which a single row can be run.
void addRows() {
  QTest::addColumn<int>("index");
  for (int i = 0; i < int(cases().size()); ++i) QTest::newRow(cases()[std::size_t(i)].name) << i;
}

// The folder the case writes into refuses writes.
QString fence(Office& office, const Case& c) {
  // Has to come before the fence: setUp writes into the folder that is about to refuse writes, and
  // a failed write there ends the run.
  if (c.setUp) c.setUp(office);
  const QString folder = c.rootFile ? office.shared.folder.dataRoot() : office.shared.folder.deptFolder(kDept);
  files::setFencedFolders({folder});
  // *c.file looks at the first character, so a case without a fixed name gets the month's file
  // name worked out for June 2007, the month of the tests' clock.
  const QString file = *c.file ? QString::fromUtf8(c.file) : files::holidayMonthFileName(2007, 6);
  // The full path of the file the save will fail on. The failure test looks for it in the message;
  // the other test ignores it.
  return c.rootFile ? office.shared.folder.rootFile(file) : office.path(kDept, file);
}

}  // namespace

void TstClosingSaves::leftWithoutAChange_data() { addRows(); }

void TstClosingSaves::leftWithoutAChange() {
  QFETCH(int, index);
  const Case& c = cases()[std::size_t(index)];
  Office office({kDept});
  // The date is tied to the table: names such as 20076.dat and sif20076.dat hold this year and
  // month, so moving the clock means changing them too.
  files::SetClock clock(QDateTime(QDate(2007, 6, 15), QTime(10, 0)));
  fence(office, c);
  // Taken after setUp but before the window is built, so a write made merely by opening it would
  // show up as a difference as well.
  const QMap<QString, QByteArray> before = filesUnder(office.shared.folder.dataRoot());
  // Declared after office and clock and therefore destroyed before them, which matters because the
  // window was built on references into office.
  Opened w = c.open(office, clock);
  w.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
  w.close();
  QVERIFY(!w.window->isVisible());
  // No answer was scripted in this test, so any message at all is a failure.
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
  // The change itself must not ask anything. A message here would use up an answer meant for the
  // closing and shift all the later ones.
  QCOMPARE(office.dialogs.messageTexts(), QStringList());
  // Queues the answers for both attempts in the order they will be asked. With one save question
  // that is はい, いいえ, はい, はい; with none it is just いいえ, はい.
  for (const A last : {A::No, A::Yes}) {
    for (int i = 0; i < c.saveQuestions; ++i) office.dialogs.answer(A::Yes);
    office.dialogs.answer(last);
  }
  w.close();  // いいえ: stays
  QVERIFY(w.window->isVisible());
  // The change is still unsaved after the first attempt, so closing again goes through the same
  // questions and the same refused write.
  w.close();  // はい: goes, unsaved
  QVERIFY(!w.window->isVisible());
  const QStringList texts = office.dialogs.messageTexts();
  // Two attempts of 1 + saveQuestions messages each: 2 in all without a save question, 4 with one.
  QCOMPARE(texts.size(), 2 * (1 + c.saveQuestions));
  for (int i = 0; i < texts.size(); ++i) {
    const QString& asked = texts[i];
    // Picks the last message of each attempt. With one save question, indices 0 and 2 are passed
    // over and 1 and 3 checked; with none, i % 1 is 0, which is not below 0, so both messages are
    // checked.
    if (i % (1 + c.saveQuestions) < c.saveQuestions) continue;  // the save question
    QVERIFY2(asked.contains(path), qPrintable(asked));
    QVERIFY2(asked.endsWith(QStringLiteral("\n保存しないまま閉じますか？")), qPrintable(asked));
  }
  QVERIFY(office.dialogs.allScripted());
  // The files stored by setUp are part of the snapshot, so this also shows that the refused save
  // left the earlier contents as they were.
  QCOMPARE(filesUnder(office.shared.folder.dataRoot()), before);
}

// Provides a main() with the QApplication that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstClosingSaves)
#include "tst_closingsaves.moc"
