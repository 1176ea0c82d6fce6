// 売れ筋メニュー and 集客状況 as a user works them: the window opens on last
// month of the current department, the period options, the lists and 再計算
// recompute, the head counts wait for 再計算, a changed date selects 自由,
// the traffic window counts visitors per hour and switches to sales, another
// department recomputes with its own menu, the controls inside the frames
// take the window's font and back colour, both CSV buttons write what
// the figures were computed with, the charts follow the figures, and the
// prints and the clipboard take what the charts show.
// With KOTORI_SHOTS set, the window with each chart and a PDF of each print
// are saved there to be looked at.
#include "analysis/gui/analysiswindow.h"
#include "analysis/chartprints.h"
#include "analysis/gui/chartview.h"
#include "ui/qt/qtprinter.h"
#include "ui/recordingprinter.h"
#include "files/cp932.h"
#include "files/dailyreport.h"
#include "files/menus.h"
#include "rulewindows_support.h"
#include "ui/qt/dateentrywidget.h"
#include "ui/exportflow.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/stepper.h"
#include "windowfont_support.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace kotori;
using analysis::AnalysisKind;
using analysis::AnalysisWindow;
using rulewindows_test::Office;

namespace {

files::DailySlip slip(int men, int women, int eh, int em, int xh, int xm, std::vector<files::SlipLine> lines) {
  files::DailySlip s;
  s.values[files::SlipMen] = float(men);
  s.values[files::SlipWomen] = float(women);
  s.values[files::SlipEntryHour] = float(eh);
  s.values[files::SlipEntryMinute] = float(em);
  s.values[files::SlipExitHour] = float(xh);
  s.values[files::SlipExitMinute] = float(xm);
  s.lines = std::move(lines);
  return s;
}

// 本店 and 駅前店 (current). 駅前店 sells ラーメン (ID 10, class 麺) and 餃子
// (ID 11, class 一品): in May 2007 every day one couple at 12:10–13:30 with
// 2 ラーメン and 1 餃子; in February one man at 19:00–19:40 with 3 餃子.
// 本店 has its own menu (炒飯) and no reports.
struct AnalysisOffice : Office {
  AnalysisOffice() : Office({QStringLiteral("本店"), QStringLiteral("駅前店")}) {
    shared.currentDept = 1;
    const QString store = QStringLiteral("駅前店");
    files::MenuItemList menu;
    menu.items = {{10, QStringLiteral("ラーメン"), 700, {}, 1}, {11, QStringLiteral("餃子"), 300, {}, 2}};
    files::writeMenuItems(shared.folder, store, menu);
    files::writeMenuClasses(shared.folder, store,
                            files::MenuClassList{{{1, QStringLiteral("麺")}, {2, QStringLiteral("一品")}}});
    files::MenuItemList other;
    other.items = {{30, QStringLiteral("炒飯"), 650, {}, 0}};
    files::writeMenuItems(shared.folder, QStringLiteral("本店"), other);
    files::DailyReportMonth may, february;
    files::HourlySalesMonth maySales;
    for (int d = 1; d <= 31; ++d) {
      may.day(d)->slips.push_back(slip(1, 1, 12, 10, 13, 30, {{10, 2}, {11, 1}}));
      maySales.set(d, 12, 2000);
    }
    for (int d = 1; d <= 28; ++d) february.day(d)->slips.push_back(slip(1, 0, 19, 0, 19, 40, {{11, 3}}));
    files::writeDailyReportMonth(files::dailyReportPath(shared.folder, store, 2007, 5), may);
    files::writeHourlySales(files::hourlySalesPath(shared.folder, store, 2007, 5), maySales);
    files::writeDailyReportMonth(files::dailyReportPath(shared.folder, store, 2007, 2), february);
  }
};

QString cell(const AnalysisWindow& w, int r, int c) { return w.session().grid().text(r, c); }

// Something other than white is drawn.
bool drawn(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
  return false;
}

void clickRow(AnalysisWindow& w, int row) { emit w.grid()->cellClicked(row, 1, Qt::LeftButton); }

void saveShot(AnalysisWindow& w, const QString& name) {
  const QString shots = qEnvironmentVariable("KOTORI_SHOTS");
  if (shots.isEmpty()) return;
  QDir().mkpath(shots);
  w.grab().save(shots + QStringLiteral("/") + name + QStringLiteral(".png"));
}

QStringList fileLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return cp932::decode(f.readAll()).value_or(QString()).split(QStringLiteral("\r\n"));
}

}  // namespace

class TstAnalysisWindow : public QObject {
  Q_OBJECT

 private slots:
  void opensOnLastMonthOfTheCurrentDepartment();
  void conditionsRecompute();
  void headCountsWaitForRecalculation();
  void aChangedDateWaitsForRecalculation();
  void spinnersWriteTheirBoxesAfterABlank();
  void trafficCountsVisitorsAndSales();
  void anotherDepartmentUsesItsOwnMenu();
  void exportsDescribeTheFigures();
  void opensModally();
  void everyControlTakesTheWindowsFontAndBackColour();
  void chartsFollowTheFigures();
  void printsAndCopiesTakeWhatIsShown();
  void trafficPrintsAndFailures();
};

void TstAnalysisWindow::opensOnLastMonthOfTheCurrentDepartment() {
  AnalysisOffice office;
  AnalysisWindow w(AnalysisKind::Menu, office.shared, office.dialogs);
  w.show();
  QCOMPARE(w.windowTitle(), QStringLiteral("売れ筋メニュー分析"));
  QCOMPARE(w.objectName(), QStringLiteral("frmUresuji"));
  QCOMPARE(w.deptList()->currentIndex(), 1);
  QVERIFY(w.deptList()->isEnabled());
  QVERIFY(w.periodOption(analysis::PeriodOption::LastMonth)->isChecked());
  QCOMPARE(w.session().runs(), 1);
  QCOMPARE(w.session().computedConditions().period, (analysis::Period{2007, 5, 1, 2007, 5, 31}));
  QCOMPARE(w.dateGroup(0)->dayBox()->text(), QStringLiteral("1"));
  QCOMPARE(w.dateGroup(1)->dayBox()->text(), QStringLiteral("31"));
  QCOMPARE(cell(w, 0, 1), QStringLiteral("メニュー名"));
  QCOMPARE(cell(w, 1, 1), QStringLiteral("ラーメン"));
  QCOMPARE(cell(w, 1, 2), QStringLiteral("62"));
  QCOMPARE(cell(w, 2, 2), QStringLiteral("31"));
  QCOMPARE(w.menuClassList()->count(), 3);
  QVERIFY(w.chartHost());
  QVERIFY(w.lineChartHost());
  QVERIFY(!w.detailFrame()->isVisible());
  QCOMPARE(w.timeBandList()->item(13)->text(), QStringLiteral(" 24時～ 26時"));
  QVERIFY(office.dialogs.log.empty());

  office.shared.isChildMachine = true;
  AnalysisWindow child(AnalysisKind::Menu, office.shared, office.dialogs);
  QVERIFY(!child.deptList()->isEnabled());
  QCOMPARE(child.deptList()->currentText(), QStringLiteral("駅前店"));
}

void TstAnalysisWindow::conditionsRecompute() {
  AnalysisOffice office;
  AnalysisWindow w(AnalysisKind::Menu, office.shared, office.dialogs);
  w.periodOption(analysis::PeriodOption::ThisYear)->click();
  QCOMPARE(w.session().runs(), 2);
  QCOMPARE(w.session().computedConditions().period, (analysis::Period{2007, 1, 1, 2007, 6, 15}));
  QCOMPARE(cell(w, 1, 1), QStringLiteral("餃子"));
  QCOMPARE(cell(w, 1, 2), QStringLiteral("115"));  // 28 × 3 + 31
  w.weekdayList()->setCurrentRow(3);  // 火曜日
  QCOMPARE(w.session().runs(), 3);
  w.menuClassList()->setCurrentIndex(1);  // 麺
  QCOMPARE(w.session().runs(), 4);
  QCOMPARE(w.session().ranking().count(), 1);
  QCOMPARE(cell(w, 1, 2), QStringLiteral("10"));  // the five Tuesdays of May
  w.timeBandList()->setCurrentRow(7);  // 12時～14時
  QCOMPARE(cell(w, 1, 2), QStringLiteral("10"));
  w.timeBandList()->setCurrentRow(10);  // 18時～20時
  QCOMPARE(cell(w, 1, 2), QStringLiteral("0"));
  w.chartKindOption(1)->click();
  QCOMPARE(w.chartKind(), 1);
  QCOMPARE(w.session().runs(), 7);

  // A row's series, by day and then by month.
  w.timeBandList()->setCurrentRow(0);
  w.weekdayList()->setCurrentRow(0);
  QSignalSpy series(&w, &AnalysisWindow::seriesChanged);
  QVERIFY(w.session().chooseRow(1));
  QCOMPARE(w.session().series().count(), 166);
  w.axisOption(analysis::Axis::Month)->click();
  QCOMPARE(w.session().series().values, (std::vector<double>{0, 0, 0, 0, 62, 0}));
  QCOMPARE(series.count(), 1);
}

void TstAnalysisWindow::headCountsWaitForRecalculation() {
  AnalysisOffice office;
  AnalysisWindow w(AnalysisKind::Menu, office.shared, office.dialogs);
  w.show();
  w.customerTypeList()->setCurrentRow(analysis::kDetailedCustomerType);
  QVERIFY(w.detailFrame()->isVisible());
  // Its controls, made when the frame is first shown, stand where the frame
  // does in the tab order, and no button of theirs is a default.
  const auto nextTab = [](QWidget* from) {
    QWidget* n = from->nextInFocusChain();
    while (!(n->focusPolicy() & Qt::TabFocus)) n = n->nextInFocusChain();
    return n->objectName();
  };
  QCOMPARE(nextTab(w.menuClassList()), QStringLiteral("Text5_0"));
  QCOMPARE(nextTab(w.headCountBox(0)), QStringLiteral("Option3_0"));
  QCOMPARE(nextTab(w.headCountMode(3, 2)), QStringLiteral("Command3"));
  QCOMPARE(nextTab(w.button(QStringLiteral("Command3"))), QStringLiteral("Grid1"));
  for (QPushButton* b : w.findChildren<QPushButton*>()) QVERIFY(!b->autoDefault() && !b->isDefault());
  QCOMPARE(w.session().runs(), 2);
  QCOMPARE(w.session().ranking().rows[0].value, 0.0);  // only slips without guests
  QTest::keyClicks(w.headCountBox(0), QStringLiteral("150"));
  QCOMPARE(w.headCountBox(0)->text(), QStringLiteral("100"));
  w.headCountBox(0)->setText(QString());
  QTest::keyClicks(w.headCountBox(0), QStringLiteral("1"));
  QTest::keyClicks(w.headCountBox(1), QStringLiteral("1"));
  w.headCountMode(0, analysis::AtLeast)->click();
  QCOMPARE(w.session().runs(), 2);  // nothing until 再計算
  QVERIFY(!w.session().rankingCsvText().contains(QStringLiteral("以上")));  // the heading states what was computed
  w.button(QStringLiteral("Command3"))->setFocus();
  QTest::keyClick(w.button(QStringLiteral("Command3")), Qt::Key_Return);  // Enter on 再計算 clicks it
  QCOMPARE(w.session().runs(), 3);
  QCOMPARE(cell(w, 1, 2), QStringLiteral("62"));
  QVERIFY(w.session().rankingCsvText().contains(QStringLiteral("客層:詳細設定  男性: 1人以上  女性: 1人ピタ")));
  w.customerTypeList()->setCurrentRow(0);
  QVERIFY(!w.detailFrame()->isVisible());
}

void TstAnalysisWindow::aChangedDateWaitsForRecalculation() {
  AnalysisOffice office;
  AnalysisWindow w(AnalysisKind::Menu, office.shared, office.dialogs);
  w.show();
  ui::DateEntryWidget* end = w.dateGroup(1);
  end->monthBox()->setFocus();
  end->monthBox()->selectAll();
  QTest::keyClicks(end->monthBox(), QStringLiteral("6"));
  QVERIFY(w.periodOption(analysis::PeriodOption::Free)->isChecked());
  QCOMPARE(w.session().runs(), 1);
  QCOMPARE(end->group().month(), 6);
  QCOMPARE(end->group().day(), 30);  // 31 June is no date
  // Typing 31 into the day box of June: the group moves on to 1 July, and
  // the boxes show it once typing ends.
  end->dayBox()->setFocus();
  end->dayBox()->selectAll();
  QTest::keyClicks(end->dayBox(), QStringLiteral("31"));
  QCOMPARE(end->group().month(), 7);
  QCOMPARE(end->group().day(), 1);
  w.button(QStringLiteral("Command4"))->click();
  QCOMPARE(end->dayBox()->text(), QStringLiteral("1"));
  QCOMPARE(end->monthBox()->text(), QStringLiteral("7"));
  QCOMPARE(w.session().runs(), 2);
  QCOMPARE(w.session().computedConditions().period, (analysis::Period{2007, 5, 1, 2007, 7, 1}));
  // A year past 9999 is never taken: the group keeps its last date.
  w.setFocus();
  end->showDate(9998, 12, 31);
  emit end->yearSpinner()->stepped(1);
  emit end->yearSpinner()->stepped(1);
  QCOMPARE(end->group().year(), 9999);
  QCOMPARE(end->yearBox()->text(), QStringLiteral("9999"));
  QVERIFY(end->group().date().has_value());
}

// A box set by its spinner shows the number after a blank; a typed box
// keeps what was typed, and a period option writes plain numbers.
void TstAnalysisWindow::spinnersWriteTheirBoxesAfterABlank() {
  AnalysisOffice office;
  AnalysisWindow w(AnalysisKind::Traffic, office.shared, office.dialogs);
  w.show();
  ui::DateEntryWidget* start = w.dateGroup(0);
  const auto boxes = [start] {
    return QStringList{start->yearBox()->text(), start->monthBox()->text(), start->dayBox()->text()};
  };
  QCOMPARE(boxes(), (QStringList{"2007", "5", "1"}));
  emit start->daySpinner()->stepped(-1);  // 30 April
  QCOMPARE(boxes(), (QStringList{"2007", " 4", " 30"}));
  emit start->daySpinner()->stepped(+1);
  QCOMPARE(boxes(), (QStringList{"2007", " 5", " 1"}));
  emit start->yearSpinner()->stepped(+1);
  QCOMPARE(boxes(), (QStringList{" 2008", " 5", " 1"}));
  QCOMPARE(start->group().date(), QDate(2008, 5, 1));
  start->dayBox()->setFocus();
  start->dayBox()->selectAll();
  QTest::keyClicks(start->dayBox(), QStringLiteral("20"));
  QCOMPARE(start->dayBox()->text(), QStringLiteral("20"));
  QCOMPARE(start->group().date(), QDate(2008, 5, 20));
  w.periodOption(analysis::PeriodOption::LastMonth)->click();
  QCOMPARE(boxes(), (QStringList{"2007", "5", "1"}));
}

void TstAnalysisWindow::trafficCountsVisitorsAndSales() {
  AnalysisOffice office;
  office.shared.options.hourlyStartHour = 10;
  AnalysisWindow w(AnalysisKind::Traffic, office.shared, office.dialogs);
  w.show();
  QCOMPARE(w.objectName(), QStringLiteral("frmKyaku"));
  QCOMPARE(cell(w, 0, 1), QStringLiteral("時間帯"));
  QCOMPARE(cell(w, 0, 2), QStringLiteral("来客数"));
  // 12:10–13:30, two guests: hours 12 and 13, 62 each; 13 ranks first.
  QCOMPARE(cell(w, 1, 1), QStringLiteral("13時"));
  QCOMPARE(cell(w, 1, 2), QStringLiteral("62"));
  QCOMPARE(cell(w, 2, 1), QStringLiteral("12時"));
  QCOMPARE(cell(w, 3, 0), QStringLiteral("3"));
  QVERIFY(w.customerTypeList()->isVisible());
  const int runs = w.session().runs();
  w.displayItemOption(analysis::DisplayItem::Sales)->click();
  QCOMPARE(w.session().runs(), runs);
  QCOMPARE(cell(w, 0, 2), QStringLiteral("売上金額"));
  QCOMPARE(cell(w, 1, 1), QStringLiteral("12時"));
  QCOMPARE(cell(w, 1, 2), QStringLiteral("62000"));
  QVERIFY(!w.customerTypeList()->isVisible());
  w.displayOrderOption(analysis::DisplayOrder::ByHour)->click();
  QCOMPARE(cell(w, 1, 1), QStringLiteral("10時"));
  QCOMPARE(cell(w, 1, 0), QString());
  w.displayItemOption(analysis::DisplayItem::Visitors)->click();
  QVERIFY(w.customerTypeList()->isVisible());
  const QString shots = qEnvironmentVariable("KOTORI_SHOTS");
  if (!shots.isEmpty()) {
    QDir().mkpath(shots);
    w.grab().save(shots + QStringLiteral("/kyaku.png"));
    AnalysisWindow menu(AnalysisKind::Menu, office.shared, office.dialogs);
    menu.show();
    menu.customerTypeList()->setCurrentRow(analysis::kDetailedCustomerType);
    menu.grab().save(shots + QStringLiteral("/uresuji.png"));
  }
}

void TstAnalysisWindow::anotherDepartmentUsesItsOwnMenu() {
  AnalysisOffice office;
  AnalysisWindow w(AnalysisKind::Menu, office.shared, office.dialogs);
  w.deptList()->setCurrentIndex(0);
  QCOMPARE(office.shared.currentDept, 0);
  QCOMPARE(w.session().runs(), 2);
  QCOMPARE(w.session().ranking().count(), 1);
  QCOMPARE(cell(w, 1, 1), QStringLiteral("炒飯"));
  QCOMPARE(w.menuClassList()->count(), 1);  // 本店 has no classes
}

void TstAnalysisWindow::exportsDescribeTheFigures() {
  AnalysisOffice office;
  AnalysisWindow w(AnalysisKind::Menu, office.shared, office.dialogs);
  QVERIFY(w.session().chooseRow(2));
  w.weekdayList()->setCurrentRow(0);
  // A condition changed without 再計算 does not reach the heading.
  w.periodOption(analysis::PeriodOption::Free)->click();
  w.dateGroup(0)->dayBox()->setFocus();
  QTest::keyClicks(w.dateGroup(0)->dayBox(), QStringLiteral("5"));
  const QString table = office.base.filePath(QStringLiteral("table.csv"));
  const QString series = office.base.filePath(QStringLiteral("series"));
  office.dialogs.choose(table);
  w.button(QStringLiteral("Command6"))->click();
  office.dialogs.choose(series);
  w.button(QStringLiteral("Command8"))->click();
  QCOMPARE(office.dialogs.messageTexts(), (QStringList{ui::kExportDone, ui::kExportDone}));
  QStringList lines = fileLines(table);
  QCOMPARE(lines.mid(0, 4), (QStringList{QStringLiteral("売れ筋メニューレポート"),
                                         QStringLiteral("【売れ筋メニュー 2007年 5月 1日～ 2007年 5月 31日 "),
                                         QStringLiteral(" 曜日:全て  時間帯:全て  客層:全て  分類:全て】"),
                                         QStringLiteral("順位,メニュー名,オーダー数")}));
  QCOMPARE(lines.mid(4), (QStringList{QStringLiteral("1,ラーメン,62"), QStringLiteral("2,餃子,31"), QString(), QString()}));
  lines = fileLines(series);
  QCOMPARE(lines.first(), QStringLiteral("売れ筋メニューレポート【餃子】"));
  QCOMPARE(lines.size(), 3 + 31 + 2);
  QCOMPARE(lines[3], QStringLiteral("5月1日,1"));
  QCOMPARE(lines[4], QStringLiteral("2日,1"));
}

void TstAnalysisWindow::opensModally() {
  AnalysisOffice office;
  int seen = 0;
  for (AnalysisKind kind : {AnalysisKind::Menu, AnalysisKind::Traffic}) {
    QTimer::singleShot(0, [&seen] {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<AnalysisWindow*>(top); w && w->isVisible()) {
          ++seen;
          w->reject();
        }
    });
    AnalysisWindow::open(kind, office.shared, office.dialogs, nullptr);
  }
  QCOMPARE(seen, 2);
}

// The window's font, ＭＳ Ｐゴシック 9 point bold (its installed stand-in here),
// is that of every control with a caption, those inside the frames too; the
// window and its option buttons show its back colour.
void TstAnalysisWindow::everyControlTakesTheWindowsFontAndBackColour() {
  for (const AnalysisKind kind : {AnalysisKind::Menu, AnalysisKind::Traffic}) {
    AnalysisOffice office;
    AnalysisWindow w(kind, office.shared, office.dialogs);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QFont windowFont = w.font();
    QVERIFY(windowFont.bold());
    // The grid sets its own font; every other control inherits the window's.
    const QStringList off = windowfont_test::controlsOffTheirFont(&w);
    QVERIFY2(off.isEmpty(), qPrintable(off.join(QLatin1Char('\n'))));
    QRadioButton* lastMonth = w.periodOption(analysis::PeriodOption::LastMonth);  // inside the period frame
    QVERIFY(lastMonth->font().bold());
    QCOMPARE(QFontInfo(lastMonth->font()).family(), QFontInfo(windowFont).family());
    const QImage shot = w.grab().toImage();
    const QColor back(192, 192, 255);
    QCOMPARE(shot.pixelColor(w.width() - 2, w.height() - 2), back);  // beside the controls
    // Past the end of its caption, inside the option button.
    QCOMPARE(shot.pixelColor(lastMonth->mapTo(&w, QPoint(lastMonth->width() - 2, 1))), back);
  }
}

void TstAnalysisWindow::chartsFollowTheFigures() {
  AnalysisOffice office;
  AnalysisWindow w(AnalysisKind::Menu, office.shared, office.dialogs);
  w.resize(1280, 800);
  w.show();
  analysis::ChartView* chart = w.chartView();
  analysis::ChartView* line = w.lineChartView();
  QCOMPARE(chart->objectName(), QStringLiteral("Picture1"));
  QCOMPARE(line->objectName(), QStringLiteral("Picture4"));
  QCOMPARE(w.chartHost(), chart);
  // Opening computes last month: a bar chart of the two menus (600·2 + 1500
  // twips high), no line chart yet.
  QVERIFY(drawn(chart->picture(true)));
  QVERIFY(drawn(chart->picture(false)));
  QCOMPARE(chart->picture(true).height(), 2700 / 15);
  QVERIFY(!drawn(line->picture(true)));
  saveShot(w, QStringLiteral("uresuji-bar"));

  // A row click draws its series by day: 31 points scroll sideways.
  clickRow(w, 1);
  QVERIFY(drawn(line->picture(true)));
  QCOMPARE(line->picture(true).width(), (600 * 31 + 4200) / 15);
  QCOMPARE(line->scrollBar()->maximum(), 110);
  line->scrollBar()->setValue(50);
  saveShot(w, QStringLiteral("uresuji-line"));

  // 円 recomputes and draws the pie (7215 twips high, not scrolled); the
  // ranking chart clears the line chart, which the rebuilt series draws
  // again from its start.
  w.chartKindOption(1)->click();
  QCOMPARE(w.chartKind(), 1);
  QCOMPARE(chart->picture(true).height(), 7215 / 15);
  QCOMPARE(chart->scrollBar()->maximum(), 0);
  QVERIFY(drawn(chart->picture(true)));
  QCOMPARE(line->scrollBar()->value(), 0);
  QVERIFY(drawn(line->picture(true)));
  saveShot(w, QStringLiteral("uresuji-pie"));

  // The month axis: six points fit without scrolling.
  w.axisOption(analysis::Axis::Month)->click();
  QCOMPARE(line->scrollBar()->maximum(), 0);
  QVERIFY(drawn(line->picture(true)));

  // 本店 sold nothing: its one menu at 0 gives the heading, the frame and
  // the axis numbers of one bar.
  w.chartKindOption(0)->click();
  QCOMPARE(chart->picture(true).height(), 2700 / 15);
  w.deptList()->setCurrentIndex(0);
  QCOMPARE(w.session().ranking().count(), 1);
  QCOMPARE(chart->picture(true).height(), 2100 / 15);
  QVERIFY(drawn(chart->picture(true)));
  QVERIFY(!drawn(line->picture(true)));  // the chosen menu is not in this department
  QVERIFY(office.dialogs.log.empty());
}

void TstAnalysisWindow::printsAndCopiesTakeWhatIsShown() {
  AnalysisOffice office;
  AnalysisWindow w(AnalysisKind::Menu, office.shared, office.dialogs);
  ui::RecordingPrinter printer;
  w.setPrinter(&printer);
  // No row chosen: the line chart print asks for no printer.
  w.button(QStringLiteral("Command7"))->click();
  QCOMPARE(printer.jobs, 0);
  clickRow(w, 2);  // 餃子

  struct Print {
    const char* button;
    int chartKind;
    QString document;
    ui::Orientation orientation;
  };
  const Print prints[] = {
      {"Command1", 0, QStringLiteral("棒グラフ"), ui::Orientation::Portrait},
      {"Command1", 1, QStringLiteral("円グラフ"), ui::Orientation::Portrait},
      {"Command7", 1, QStringLiteral("折れ線グラフ"), ui::Orientation::Landscape},
      {"Command5", 1, QStringLiteral("順位表"), ui::Orientation::Portrait},
  };
  for (const Print& p : prints) {
    w.chartKindOption(p.chartKind)->click();
    const int jobs = printer.jobs;
    w.button(QString::fromLatin1(p.button))->click();
    QCOMPARE(printer.jobs, jobs + 1);
    QCOMPARE(printer.documentName, p.document);
    QCOMPARE(printer.orientation, p.orientation);
    QCOMPARE(printer.pageCount(), 1);
    const QString all = printer.pages.front().join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QStringLiteral("2007年 5月 1日～ 2007年 5月 31日")), qPrintable(p.document));
    if (p.document == QStringLiteral("折れ線グラフ")) QVERIFY(all.contains(QStringLiteral("【餃子】")));
    if (p.document == QStringLiteral("順位表")) QVERIFY(all.contains(QStringLiteral("ラーメン")));
    QVERIFY(!QGuiApplication::overrideCursor());  // the hourglass is down again
  }
  QVERIFY(office.dialogs.log.empty());

  // The copies: the ranking chart (the pie now) and the line chart, the
  // figure alone and with its texts, each the whole picture.
  QClipboard* clipboard = QGuiApplication::clipboard();
  const std::pair<const char*, const QImage*> copies[] = {
      {"Command2_0", &w.chartView()->picture(false)},
      {"Command2_1", &w.chartView()->picture(true)},
      {"Command2_2", &w.lineChartView()->picture(false)},
      {"Command2_3", &w.lineChartView()->picture(true)},
  };
  for (const auto& [name, picture] : copies) {
    clipboard->clear();
    w.button(QString::fromLatin1(name))->click();
    const QImage copied = clipboard->image();
    QVERIFY2(!copied.isNull(), name);
    QCOMPARE(copied.size(), picture->size());
    QVERIFY(drawn(copied));
  }

  // A PDF of each print, to be looked at.
  const QString shots = qEnvironmentVariable("KOTORI_SHOTS");
  if (!shots.isEmpty()) {
    QDir().mkpath(shots);
    const std::pair<const char*, int> pdfs[] = {{"Command1", 0}, {"Command1", 1}, {"Command7", 1}, {"Command5", 1}};
    int n = 0;
    for (const auto& [name, kind] : pdfs) {
      w.chartKindOption(kind)->click();
      auto pdf = ui::QtPrinter::toPdf(shots + QStringLiteral("/uresuji-print%1.pdf").arg(n++));
      w.setPrinter(pdf.get());
      w.button(QString::fromLatin1(name))->click();
      w.setPrinter(nullptr);
    }
  }
}

void TstAnalysisWindow::trafficPrintsAndFailures() {
  AnalysisOffice office;
  AnalysisWindow w(AnalysisKind::Traffic, office.shared, office.dialogs);
  w.show();
  ui::RecordingPrinter printer;
  w.setPrinter(&printer);
  // The 24 hours: one bar chart page, 600·24 + 1500 twips on screen.
  QCOMPARE(w.chartView()->picture(true).height(), (600 * 24 + 1500) / 15);
  QCOMPARE(w.chartView()->scrollBar()->maximum(), 108);
  w.button(QStringLiteral("Command1"))->click();
  QCOMPARE(printer.documentName, QStringLiteral("棒グラフ"));
  QCOMPARE(printer.pageCount(), 1);
  QVERIFY(printer.pages.front().join(QLatin1Char('\n')).contains(QStringLiteral("表示項目:来客数")));
  // By hour the table has no ranks.
  w.displayOrderOption(analysis::DisplayOrder::ByHour)->click();
  w.button(QStringLiteral("Command5"))->click();
  QCOMPARE(printer.documentName, QStringLiteral("順位表"));
  QVERIFY(!printer.pages.front().join(QLatin1Char('\n')).contains(QStringLiteral("位")));
  clickRow(w, 1);
  saveShot(w, QStringLiteral("kyaku-line"));

  // Cancel is silent; a failure shows the print's own message.
  printer.simulate(ui::RecordingPrinter::Outcome::Cancel);
  w.button(QStringLiteral("Command7"))->click();
  QVERIFY(office.dialogs.log.empty());
  printer.simulate(ui::RecordingPrinter::Outcome::FailAtEnd);
  w.button(QStringLiteral("Command7"))->click();
  w.chartKindOption(1)->click();
  w.button(QStringLiteral("Command1"))->click();
  QCOMPARE(office.dialogs.messageTexts(), (QStringList{analysis::kBarLinePrintFailure, analysis::kPieTablePrintFailure}));
  QVERIFY(!QGuiApplication::overrideCursor());
}

QTEST_MAIN(TstAnalysisWindow)
#include "tst_analysiswindow.moc"
