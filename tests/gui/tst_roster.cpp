// The roster outputs as a user works them from the employee list: the
// employee window's 印刷 (表示ページだけ after moving to another employee and
// editing, 全て), the sheets on paper with a photo and with one that cannot
// be read; 名簿の一覧 with its sorts, its CSV file and its print with the
// column dialog.
//
// With KOTORI_SHOTS set to a folder, the windows are saved there as PNG
// pictures and the prints as PDF files.
#include "pers_support.h"

#include "files/addresstree.h"
#include "files/cp932.h"
#include "masters/gui/departmentstaffwindow.h"
#include "masters/gui/employeewindow.h"
#include "roster/datasheet.h"
#include "roster/gui/rostercolumnsdialog.h"
#include "roster/gui/meibowindow.h"
#include "roster/gui/rosteroutputs.h"
#include "ui/qt/qtprinter.h"
#include "ui/recordingprinter.h"
#include "ui/scripteddialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QMenuBar>
#include <QPushButton>

using namespace kotori;
using namespace perstest;
using masters::gui::DepartmentStaffWindow;
using masters::gui::EmployeeWindow;

namespace {

// Empty when KOTORI_SHOTS is not set, which saveShot and keepPdf take as the sign to do nothing.
QString shotsFolder() { return qEnvironmentVariable("KOTORI_SHOTS"); }

// Results of the folder creation and of the save are not checked, so a picture that cannot be
// written does not change the outcome of a test.
void saveShot(QWidget* w, const QString& name) {
  const QString folder = shotsFolder();
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The callers print into a temporary folder that is deleted when they return, so the PDF has to be
// copied out before that.
void keepPdf(const QString& pdf, const QString& name) {
  const QString folder = shotsFolder();
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  const QString target = folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
  // QFile::copy never overwrites, so without this removal a PDF kept from an earlier run would
  // stay in place of the new one.
  QFile::remove(target);
  QFile::copy(pdf, target);
}

// Matches the object name or the visible text, so callers can pass "mnucsv" as well as 全て; the
// first match wins. The callers trigger the result without a null check, which leaves the warning
// as the clue to a missing action.
QAction* actionNamed(QWidget* w, const QString& textOrName) {
  for (QAction* a : w->findChildren<QAction*>())
    if (a->objectName() == textOrName || a->text() == textOrName) return a;
  qWarning("no action %s", qPrintable(textOrName));
  return nullptr;
}

// The recorded drawing calls of one page, one to a line. The page counts from 0 and must exist, so
// the callers compare pageCount() first.
QString pagesText(const ui::RecordingPrinter& p, int page) { return p.pages[std::size_t(page)].join(QLatin1Char('\n')); }

// 本店: 青木 (photo, hourly), 馬場 (retired, monthly), 千田 (remarks, a
// weekday 出勤不可, a photo file that is no picture).
files::EmployeeTable staff(const QTemporaryDir& dir) {
  QImage face(120, 80, QImage::Format_RGB32);  // landscape: squeezed into the box
  face.fill(Qt::darkCyan);
  const QString photo = dir.filePath(QStringLiteral("青木.png"));
  face.save(photo);
  const QString broken = dir.filePath(QStringLiteral("千田.png"));
  // The file exists and has a picture's extension but cannot be decoded, which is a different case
  // from a path that leads nowhere.
  writeAll(broken, "not a picture");

  // The order of the three is relied on: 馬場 must be index 1 for ▼ to reach her, and the pages of
  // 全て come in this order. It is also sorted neither by number (12, 3, 7) nor by furigana nor by
  // address, so each sort of the roster has to move rows.
  files::EmployeeTable t;
  files::EmployeeRecord a;
  a.id = 11;
  a.name = QStringLiteral("青木 一郎");
  a.text(files::Furigana) = QStringLiteral("ｱｵｷ");
  a.text(files::EmployeeNumber) = QStringLiteral("12");
  // Form 5 comes out as 社員 in the roster's CSV, and 千田's form 7 as パート.
  a.choices[files::EmploymentFormId] = 5;
  a.photoPath = photo;
  a.homeAddress = {QStringLiteral("東京都"), QStringLiteral("中野区"), QStringLiteral("本町")};
  a.text(files::AddressRest) = QStringLiteral("1-2-3 ことりハイツ101");
  a.text(files::Phone) = QStringLiteral("03-1111-2222");
  // The birth year counts in the era, 55 being printed as 昭和 55年, while the hire year below is a
  // full Western year.
  a.dateYears[files::BirthDate] = 55;
  a.dateMonths[files::BirthDate] = 3;
  a.dateDays[files::BirthDate] = 9;
  a.dateYears[files::HireDate] = 2005;
  a.dateMonths[files::HireDate] = 4;
  a.dateDays[files::HireDate] = 1;
  a.weekdayKinds = {0, 31, 31, 33, 33, 31, 0, 0};
  // The tests work on 2007-04-01, the very day the second wage starts. The expected 950, not 900,
  // shows that a wage counts from its first day on.
  a.wages = {{2007, 1, 1, 900}, {2007, 4, 1, 950}};
  a.allowances = {QStringLiteral("500"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), {}, {}};
  a.deductions = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), {}, {}};
  a.insuranceAmounts[0] = 12000;
  a.taxColumnKou = 1;
  a.dependants = 1;
  a.text(files::BankCode) = QStringLiteral("0005");
  a.text(files::BranchCode) = QStringLiteral("001");
  a.accountTypeText = QStringLiteral("普通");
  a.text(files::AccountNumber) = QStringLiteral("1234567");
  a.text(files::AccountHolder) = QStringLiteral("ｱｵｷ ｲﾁﾛｳ");
  t.employees.push_back(a);

  files::EmployeeRecord b;
  b.id = 13;
  b.name = QStringLiteral("馬場 花子");
  b.text(files::Furigana) = QStringLiteral("ﾊﾞﾊﾞ");
  b.text(files::EmployeeNumber) = QStringLiteral("3");
  // Retired staff are not left out: she has a page among the three of 全て and a row in the roster.
  b.retired = 1;
  b.params[files::Sex] = 1;
  // Pay type 1 makes the monthly wage the one shown (月給, ¥250,000). The other two leave the type
  // unset and are shown with an hourly wage (時給).
  b.params[files::PayType] = 1;
  b.text(files::MonthlyWage) = QStringLiteral("250000");
  b.homeAddress = {QStringLiteral("北海道"), QStringLiteral("札幌市"), QStringLiteral("大通")};
  // Printed as 手渡し on the sheet; she has no bank account filled in.
  b.paymentMethod = 1;
  t.employees.push_back(b);

  files::EmployeeRecord c;
  c.id = 15;
  c.name = QStringLiteral("千田 三郎");
  c.text(files::Furigana) = QStringLiteral("ｾﾝﾀﾞ");
  c.text(files::EmployeeNumber) = QStringLiteral("7");
  c.choices[files::EmploymentFormId] = 7;
  c.photoPath = broken;
  c.homeAddress = {QStringLiteral("東京都"), QStringLiteral("新宿区"), QStringLiteral("西新宿")};
  c.weekdayKinds = {9999, 33, 33, 33, 33, 33, 9999, 0};
  // On 2007-04-01 this leaves 千田 without a wage: the roster shows 時給 0円, while the sheet omits the
  // amount.
  c.wages = {{2008, 1, 1, 1000}};  // not yet in force
  // The remarks hold an empty line and a run of 60 characters without a blank, so the sheets are
  // drawn with both.
  c.memos[files::Remarks] =
      files::storedRemarks(QStringLiteral("鍵の当番は月曜日。\r\n\r\n") + QString(60, QChar(u'長')));
  t.employees.push_back(c);
  return t;
}

}  // namespace

// Qt Test runs the private slots in the order declared. Those that need a shop build their own, so
// none depends on files or settings left by another.
class TestRoster : public QObject {
  Q_OBJECT

 private slots:
  void theEmployeeWindowPrintsTheSheets();
  void theSheetsOnPaper();
  void theRosterWindow();
  void aDamagedAddressListIsNamed();
  void theColumnDialog();
};

// The sort by address reads Sitem.dat: a damaged one is named when the
// roster window opens.
void TestRoster::aDamagedAddressListIsNamed() {
  Shop shop;
  const QString sitem = shop.shared.folder.rootFile(QStringLiteral("Sitem.dat"));
  QFile f(sitem);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // The opening quote is never closed, which is the damage the reader has to notice.
  f.write("\"broken\r\n1\r\n");
  // Closed before the window is built, so that the buffered bytes are on disk when the list is
  // read.
  f.close();
  ui::ScriptedDialogs dialogs;
  roster::gui::MeiboWindow w(shop.shared, staff(shop.dir), files::EmploymentFormList{}, dialogs, QDate(2007, 4, 1));
  // Building the window is enough to raise the message; it is never shown here.
  QCOMPARE(dialogs.messages().size(), std::size_t(1));
  QVERIFY(dialogs.messageTexts()[0].startsWith(QStringLiteral("次のファイルが壊れているため読めません。")));
  QVERIFY(dialogs.messageTexts()[0].contains(QStringLiteral("Sitem.dat")));
}

void TestRoster::theEmployeeWindowPrintsTheSheets() {
  Shop shop;
  // The list window is given no table, so the staff reach it through the department's files, which
  // must be written before prepare().
  QVERIFY(files::writeEmployees(shop.shared.folder, QStringLiteral("本店"), staff(shop.dir)));
  ui::ScriptedDialogs dialogs;
  ui::RecordingPrinter printer;
  DepartmentStaffWindow list(shop.shared, dialogs, *shop.banks);
  roster::gui::connectRosterOutputs(list, shop.shared, dialogs, {&printer, QDate(2007, 4, 1), {}});
  QVERIFY(list.prepare());
  list.show();

  bool ran = false;
  // Runs in place of the modal loop, inside showEmployee() below, so it has to be set before that
  // call. A QVERIFY that fails in here leaves only the lambda; the test function goes on after
  // showEmployee(), and `ran` tells merely that the window was opened.
  list.setModalRunner([&](QDialog& d) {
    auto& w = static_cast<EmployeeWindow&>(d);
    w.show();
    ran = true;
    // ▼ to 馬場, whose name is changed and not saved.
    click(&w, "Command3");
    type(&w, "Text1_55", QStringLiteral("馬場 華子"));
    actionNamed(&w, QStringLiteral("表示ページだけ"))->trigger();
    QCOMPARE(printer.pageCount(), 1);
    const QString page = pagesText(printer, 0);
    // The typed name is on the sheet although nothing was saved: the print takes what the window
    // holds.
    QVERIFY(page.contains(QStringLiteral("text 80,40 \"本店馬場 華子さんのデータ\" default 12pt bold")));
    QVERIFY(page.contains(QStringLiteral("text 100,1050 \"月給\" default 9pt bold")));
    QVERIFY(page.contains(QStringLiteral("text 500,1050 \"¥250,000\" default 9pt bold")));
    QVERIFY(page.contains(QStringLiteral("text 400,1600 \"手渡し\" default 9pt")));
    QVERIFY(!page.contains(QStringLiteral("picture")));
    QCOMPARE(w.shownIndex(), 1);  // the window still shows the same employee

    actionNamed(&w, QStringLiteral("全て"))->trigger();
    // Three pages and not four: the recorder holds the pages of the latest print, without the
    // single page printed before.
    QCOMPARE(printer.pageCount(), 3);
    QVERIFY(pagesText(printer, 0).contains(QStringLiteral("picture 700,160 230x260 ")));
    QVERIFY(pagesText(printer, 0).contains(QStringLiteral("text 500,1050 \"¥950\" default 9pt bold")));
    // The unsaved name is also used when all employees are printed.
    QVERIFY(pagesText(printer, 1).contains(QStringLiteral("\"本店馬場 華子さんのデータ\"")));
    QVERIFY(pagesText(printer, 2).contains(QStringLiteral("text 80,950 \"出勤不可\" default 9pt bold")));
    // No wage in force: the pay line prints nothing, not the yen sign alone.
    QVERIFY(!pagesText(printer, 2).contains(QStringLiteral("text 500,1050 ")));
    w.close();
  });
  list.showEmployee();
  QVERIFY(ran);
  // The advice appears once for each print, not for each sheet: two prints made four pages. The
  // filter keeps other messages out of the count.
  QCOMPARE(dialogs.messageTexts().filter(roster::kSheetAdvice).size(), 2);
}

void TestRoster::theSheetsOnPaper() {
  Shop shop;
  const files::EmployeeTable table = staff(shop.dir);
  files::WorkKindList kinds;
  files::readWorkKinds(shop.shared.folder, QStringLiteral("本店"), kinds);
  files::EmploymentFormList forms;
  files::readEmploymentForms(shop.shared.folder, QStringLiteral("本店"), forms);
  const roster::SheetContext ctx = roster::sheetContext(shop.shared, kinds, forms, QDate(2007, 4, 1));

  // A photo file that is no picture leaves its box empty; the pages print.
  QTemporaryDir out;
  const QString pdf = out.filePath(QStringLiteral("sheets.pdf"));
  auto paper = ui::QtPrinter::toPdf(pdf);
  ui::ScriptedDialogs dialogs;
  QVERIFY(roster::printEmployeeSheets(dialogs, *paper, table, 0, true, ctx));
  // The printer is destroyed before its file is measured and copied, so that nothing is left to be
  // written.
  paper.reset();
  QVERIFY(QFileInfo(pdf).size() > 1000);
  QCOMPARE(dialogs.messageTexts(), QStringList{roster::kSheetAdvice});
  keepPdf(pdf, QStringLiteral("roster_sheets"));
}

void TestRoster::theRosterWindow() {
  Shop shop;
  files::EmployeeTable table = staff(shop.dir);
  QVERIFY(files::writeEmployees(shop.shared.folder, QStringLiteral("本店"), table));
  files::AddressTree tree;
  // The address sort ranks by position in this tree, so 新宿区 stands before 中野区 on purpose: by code
  // point 中 would come before 新, and the expected order tells the two apart.
  tree.prefectures = {{QStringLiteral("北海道"), {{QStringLiteral("札幌市"), {{QStringLiteral("大通"), 0}}}}},
                      {QStringLiteral("東京都"),
                       {{QStringLiteral("新宿区"), {{QStringLiteral("西新宿"), 0}}},
                        {QStringLiteral("中野区"), {{QStringLiteral("本町"), 0}}}}}};
  QVERIFY(files::writeAddressTree(shop.shared.folder, tree));

  ui::ScriptedDialogs dialogs;
  ui::RecordingPrinter printer;
  DepartmentStaffWindow list(shop.shared, dialogs, *shop.banks);
  bool ran = false;
  // Called instead of showing the roster modally, when the list's button is clicked at the end. It
  // holds references to the locals above, which therefore have to outlive that click.
  auto runRoster = [&](roster::gui::MeiboWindow& w) {
    ran = true;
    w.resize(1100, 500);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("本店の名簿一覧"));
    // Row 0 of the grid is the heading, so the names start at row 1. Reading the grid anew on each
    // call shows the order after the latest sort.
    auto names = [&w] {
      QStringList out;
      for (int r = 1; r < w.gridModel().rowCount(); ++r) out << w.gridModel().text(r, 0);
      return out;
    };
    QCOMPARE(w.gridModel().text(0, 7), QStringLiteral("給料"));
    QCOMPARE(names(), (QStringList{"青木 一郎", "馬場 花子", "千田 三郎"}));
    QCOMPARE(w.gridModel().text(1, 7), QStringLiteral("時給 950円"));
    QCOMPARE(w.gridModel().text(2, 5), QStringLiteral("北海道札幌市大通"));
    QCOMPARE(w.gridModel().text(3, 2), QStringLiteral("パート"));
    saveShot(&w, QStringLiteral("roster_window"));

    struct SortCase {
      const char* action;
      QStringList names;
    };
    // By number, by furigana, by address. Numbers compare as numbers: 3, 7, 12, where text order
    // would put 12 first. The first and last orders are equal, but the furigana sort between them
    // differs, so an action that did nothing would be noticed.
    const SortCase sorts[] = {{"mnukaeitem_0", {"馬場 花子", "千田 三郎", "青木 一郎"}},
                              {"mnukaeitem_1", {"青木 一郎", "千田 三郎", "馬場 花子"}},
                              {"mnukaeitem_2", {"馬場 花子", "千田 三郎", "青木 一郎"}}};
    for (const SortCase& s : sorts) {
      actionNamed(&w, QString::fromUtf8(s.action))->trigger();
      QCOMPARE(names(), s.names);
    }

    // The CSV follows the grid's order (by address now).
    const QString csv = shop.dir.filePath(QStringLiteral("名簿.csv"));
    // The answer is queued first because the action asks for the file while trigger() is still
    // running.
    dialogs.choose(csv);
    actionNamed(&w, QStringLiteral("mnucsv"))->trigger();
    // Compared byte for byte, which fixes the CP932 encoding, the CRLF line ends, the title line
    // above the headings and the empty line at the end. Birth dates that were never set come out
    // as 昭和 0年 0月 0日.
    QCOMPARE(readAll(csv),
             cp932::encode(QStringLiteral("本店の名簿一覧\r\n名前,社員番号,従業形態,電話番号,携帯番号,住所,誕生日,給料\r\n"
                                          "馬場 花子,3,,,,北海道札幌市大通,昭和 0年 0月 0日,月給250000円\r\n"
                                          "千田 三郎,7,パート,,,東京都新宿区西新宿,昭和 0年 0月 0日,時給 0円\r\n"
                                          "青木 一郎,12,社員,03-1111-2222,,東京都中野区本町1-2-3 ことりハイツ101,"
                                          "昭和 55年 3月 9日,時給 950円\r\n\r\n")));
    QCOMPARE(dialogs.messageTexts().back(), QStringLiteral("ﾌｧｲﾙ処理に成功しました"));

    // The print with all nine columns, then with the dialog cancelled.
    roster::RosterColumnChoice all{};
    // The print offers one column more than the grid's eight: 振込先, looked for below.
    all.fill(true);
    w.setPrinter(&printer);
    w.setColumnChooser([all](QWidget*) { return std::optional<roster::RosterColumnChoice>(all); });
    actionNamed(&w, QStringLiteral("print"))->trigger();
    QCOMPARE(printer.pageCount(), 1);
    const QString page = pagesText(printer, 0);
    QVERIFY(page.contains(QStringLiteral("units 1363.5x2000")));
    QVERIFY(page.contains(QStringLiteral("text 1070,100 \"振込先\" default 8pt")));
    // The first character of the name is drawn by itself, and 馬場 leads because the print follows
    // the grid, still sorted by address.
    QVERIFY(page.contains(QStringLiteral("text 20,150 \"馬\" default 8pt")));
    // Three rows of two lines each (the birth date wraps at 7 characters).
    QVERIFY(page.contains(QStringLiteral("line 15,445-1350,445 4px")));
    // A cancelled dialog gives an empty optional, and then no job may be started; the recorder's
    // job count would show one.
    const int jobs = printer.jobs;
    w.setColumnChooser([](QWidget*) { return std::optional<roster::RosterColumnChoice>(); });
    actionNamed(&w, QStringLiteral("print"))->trigger();
    QCOMPARE(printer.jobs, jobs);

    // On paper, in landscape, with the default columns.
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("roster.pdf"));
    auto paper = ui::QtPrinter::toPdf(pdf);
    w.setPrinter(paper.get());
    w.setColumnChooser([](QWidget*) { return std::optional<roster::RosterColumnChoice>(roster::defaultRosterColumns()); });
    actionNamed(&w, QStringLiteral("print"))->trigger();
    // The window keeps a plain pointer to the printer, so it is taken away before the printer is
    // destroyed.
    w.setPrinter(nullptr);
    paper.reset();
    QVERIFY(QFileInfo(pdf).size() > 1000);
    keepPdf(pdf, QStringLiteral("roster_list"));

    // A sort changed nothing of the table.
    QCOMPARE(shop.shared.employees.employees[0].name, QStringLiteral("青木 一郎"));
    actionNamed(&w, QStringLiteral("mnuend"))->trigger();
    QVERIFY(!w.isVisible());
  };
  // No printer is passed here, since runRoster sets its own on the window: first the recorder,
  // then the PDF.
  roster::gui::connectRosterOutputs(list, shop.shared, dialogs, {nullptr, QDate(2007, 4, 1), runRoster});
  QVERIFY(list.prepare());
  list.show();
  child<QPushButton>(&list, "Command3")->click();
  QVERIFY(ran);
}

void TestRoster::theColumnDialog() {
  // Each round builds a new dialog, so the clicks of the first cannot carry over into the second.
  for (const bool ok : {true, false}) {
    roster::gui::RosterColumnsDialog d;
    d.show();
    // Each opening starts from 名前, 電話番号 and 住所.
    QVERIFY(d.choice() == roster::defaultRosterColumns());
    QCOMPARE(d.windowTitle(), QStringLiteral("印刷項目の選択"));
    d.box(0)->click();
    d.box(8)->click();
    saveShot(&d, QStringLiteral("roster_columns"));
    if (ok) {
      d.okButton()->click();
      QCOMPARE(d.result(), int(QDialog::Accepted));
      // The default is columns 0, 3 and 5. The click on box 0 clears 名前 and the one on box 8 adds
      // the last column, which leaves 3, 5 and 8.
      roster::RosterColumnChoice expected{};
      expected[3] = expected[5] = expected[8] = true;
      QVERIFY(d.choice() == expected);
    } else {
      // Escape has to reject the dialog even after boxes were changed.
      QTest::keyClick(&d, Qt::Key_Escape);
      QCOMPARE(d.result(), int(QDialog::Rejected));
    }
  }
}

QTEST_MAIN(TestRoster)
#include "tst_roster.moc"
