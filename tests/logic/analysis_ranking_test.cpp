// The ranking, the chosen item's series, the heading and the CSV texts of the
// sales analyses, and one window's state across recalculations.
#include <gtest/gtest.h>

#include "analysis/analysissession.h"
#include "analysis/charts.h"
#include "files/cp932.h"
#include "files/menus.h"
#include "ui/exportflow.h"
#include "ui/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace kotori;
using namespace kotori::analysis;

namespace {

// Builds the dense count vector the ranking reads: the index is the menu item id, and an id not
// named stays 0. The ids go through an unchecked operator[], so they must lie in 0..kMenuIds - 1.
AnalysisCounts menuTotals(std::initializer_list<std::pair<int, std::int64_t>> totals) {
  AnalysisCounts c;
  c.totals.assign(kMenuIds, 0);
  for (auto [id, v] : totals) c.totals[std::size_t(id)] = v;
  return c;
}

// The order given here is the menu order, which decides ties in the ranking. All items get the
// same class; a test that needs a mix changes classId afterwards.
files::MenuItemList menuOf(std::initializer_list<std::pair<int, const char*>> items, int classId = 0) {
  files::MenuItemList m;
  for (auto [id, name] : items) m.items.push_back({std::int16_t(id), QString::fromUtf8(name), 0, {}, std::int16_t(classId)});
  return m;
}

struct Row {
  int rank;
  const char* label;
  double value;
};
// The count is asserted first because the loop indexes r.rows by the expected rows. A failed
// ASSERT leaves this helper, not the calling test, so the caller still runs on. Values are
// compared exactly, which holds for whole counts.
void expectRows(const Ranking& r, std::vector<Row> rows) {
  ASSERT_EQ(r.count(), int(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(r.rows[i].rank, rows[i].rank) << "row " << i;
    EXPECT_EQ(r.rows[i].label, QString::fromUtf8(rows[i].label)) << "row " << i;
    EXPECT_EQ(r.rows[i].value, rows[i].value) << "row " << i;
  }
}

// Ends every line with CR LF, the last one too, so an expected text built here already closes with
// a line end.
QString crlf(std::initializer_list<const char*> lines) {
  QString t;
  for (const char* l : lines) t += QString::fromUtf8(l) + QStringLiteral("\r\n");
  return t;
}

}  // namespace

TEST(AnalysisRanking, TiesZerosAndClasses) {
  // A rank is one more than the number of larger values: both 3s have two values above them and
  // get rank 3, and the 0 has four above it and gets 5. Rank 2 is skipped.
  EXPECT_EQ(competitionRanks({5, 5, 3, 3, 0}), (std::vector<int>{1, 1, 3, 3, 5}));
  // The result holds positions, not values. Among equal values the later position comes first, so
  // {7, 7, 2} gives 1, 0, 2.
  EXPECT_EQ(rankOrder({7, 7, 2}), (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(rankOrder({0, 0, 0}), (std::vector<int>{2, 1, 0}));

  const files::MenuItemList menu = menuOf({{10, "ラーメン"}, {11, "餃子"}, {12, "炒飯"}});
  // Items 10 and 11 tie at 7, so 餃子, later in the menu, stands above ラーメン with the same rank 1,
  // and 炒飯 follows with rank 3.
  expectRows(rankMenuItems(menuTotals({{10, 7}, {11, 7}, {12, 2}}), menu, {}, 0),
             {{1, "餃子", 7}, {1, "ラーメン", 7}, {3, "炒飯", 2}});
  // Items that were never ordered are still listed. With every count 0 they all share rank 1 and
  // appear in reverse menu order.
  expectRows(rankMenuItems(menuTotals({}), menu, {}, 0), {{1, "炒飯", 0}, {1, "餃子", 0}, {1, "ラーメン", 0}});

  // A class: its items only, ranked among themselves.
  files::MenuItemList mixed = menu;
  mixed.items[1].classId = 4;
  mixed.items[2].classId = 4;
  files::MenuClassList classes{{{3, QStringLiteral("麺")}, {4, QStringLiteral("一品")}}};
  // The last argument is a position in the class choice, where 0 means all classes, so 2 picks the
  // second class, id 4. ラーメン keeps class 0 and drops out in spite of its 9 orders, which leaves 炒飯
  // with rank 1 for its 2.
  expectRows(rankMenuItems(menuTotals({{10, 9}, {11, 1}, {12, 2}}), mixed, classes, 2), {{1, "炒飯", 2}, {2, "餃子", 1}});

  // As large as the menu: 1,501 items rank without a limit of 500.
  files::MenuItemList big;
  for (int i = 0; i < files::kMenuItemCapacity; ++i) big.items.push_back({std::int16_t(i), QString::number(i), 0, {}, 0});
  // Only id 1500 has a count. It takes rank 1 and the other 1,500 items tie at rank 2, which row 1
  // shows.
  const Ranking r = rankMenuItems(menuTotals({{1500, 3}}), big, {}, 0);
  ASSERT_EQ(r.count(), 1501);
  EXPECT_EQ(r.rows[0].label, QStringLiteral("1500"));
  EXPECT_EQ(r.rows[1].rank, 2);
}

TEST(AnalysisRanking, HoursByRankAndByHour) {
  AnalysisCounts c;
  c.totals.assign(kVisitorHours, 0);
  c.totals[12] = 5;
  c.totals[19] = 8;
  c.totals[25] = 99;  // past midnight: kept in the series, not ranked
  c.salesTotals.assign(kSalesColumns, 0);
  c.salesTotals[9] = 1234.5;
  // The 22 hours without visitors tie behind 19時 and 12時. They share rank 3 and run from the
  // latest hour to the earliest, so 23時 is row 2 and 0時 is row 23.
  Ranking r = rankHours(c, DisplayItem::Visitors, DisplayOrder::ByRank, 0);
  ASSERT_EQ(r.count(), 24);
  EXPECT_EQ(r.rows[0].label, QStringLiteral("19時"));
  EXPECT_EQ(r.rows[1].label, QStringLiteral("12時"));
  EXPECT_EQ(r.rows[2].label, QStringLiteral("23時"));
  EXPECT_EQ(r.rows[23].label, QStringLiteral("0時"));
  EXPECT_EQ(r.rows[2].rank, 3);
  EXPECT_EQ(r.rows[23].rank, 3);

  // Sales come from salesTotals, not totals. Hour 9 has no visitors in this data, so its place at
  // the top shows that the right array was ranked.
  r = rankHours(c, DisplayItem::Sales, DisplayOrder::ByRank, 0);
  EXPECT_EQ(r.rows[0].label, QStringLiteral("9時"));
  EXPECT_EQ(valueText(r.rows[0].value), QStringLiteral("1234.5"));

  // Clock order from the first hour; a first hour outside 0..23 is taken
  // modulo 24.
  for (int first : {10, 34, -14}) {
    r = rankHours(c, DisplayItem::Visitors, DisplayOrder::ByHour, first);
    ASSERT_EQ(r.count(), 24);
    EXPECT_EQ(r.rows[0].label, QStringLiteral("10時")) << first;
    EXPECT_EQ(r.rows[13].label, QStringLiteral("23時")) << first;
    EXPECT_EQ(r.rows[14].label, QStringLiteral("0時")) << first;
    // Rank 0 marks a row without a rank; the grid below writes it as an empty cell.
    EXPECT_EQ(r.rows[0].rank, 0);
  }
  ui::GridModel g;
  // r still holds the hour order from the loop's last pass. Grid row 0 is the heading, so 24 hours
  // make 25 rows, and grid row 10 is the tenth hour from 10時, which is 19時.
  fillRankingGrid(r, g);
  EXPECT_EQ(g.rowCount(), 25);
  EXPECT_EQ(g.text(0, 2), QStringLiteral("来客数"));
  EXPECT_EQ(g.text(1, 0), QString()) << "no rank in hour order";
  EXPECT_EQ(g.text(10, 1), QStringLiteral("19時"));
  EXPECT_EQ(g.text(10, 2), QStringLiteral("8"));
}

TEST(AnalysisRanking, ValueTexts) {
  EXPECT_EQ(valueText(0), QStringLiteral("0"));
  EXPECT_EQ(valueText(87600), QStringLiteral("87600"));
  EXPECT_EQ(valueText(-250), QStringLiteral("-250"));
  EXPECT_EQ(valueText(0.1), QStringLiteral("0.1"));
  EXPECT_EQ(valueText(12345678901.25), QStringLiteral("12345678901.25"));
  EXPECT_EQ(valueText(1e20), QStringLiteral("100000000000000000000")) << "never an exponent";
  // A sum of Single sales beyond 15 digits: the grid, the CSV and the charts
  // write the same figure.
  const double sum = 12345678.123456789;
  // The text keeps 15 significant digits: eight before the point leave seven after it, and
  // .123456789 rounds to .1234568.
  EXPECT_EQ(valueText(sum), QStringLiteral("12345678.1234568"));
  EXPECT_EQ(valueText(sum), chartNumber(sum));
}

TEST(AnalysisHeading, Forms) {
  AnalysisHeading h;
  h.conditions.period = {2007, 1, 15, 2007, 3, 10};
  // The period line opens the bracket 【 and ends in a space; for the menu analysis the condition
  // line closes it with 】. The two texts are made to be read one after the other.
  EXPECT_EQ(periodLine(h), QStringLiteral("【売れ筋メニュー 2007年 1月 15日～ 2007年 3月 10日 "));
  const QString allMenu = QStringLiteral(" 曜日:全て  時間帯:全て  客層:全て  分類:全て】");
  EXPECT_EQ(allMenu.size(), 29);
  for (HeadingForm f : {HeadingForm::ScreenBar, HeadingForm::BarPrint, HeadingForm::TableCsv})
    EXPECT_EQ(conditionLine(h, f), allMenu);
  // At 29 characters the line is below the 45 of one printed piece, so it stays whole.
  EXPECT_EQ(headingLines(h, HeadingForm::TablePrint).conditionPieces, QStringList{allMenu});
  EXPECT_EQ(titleLine(h, false), QStringLiteral("売れ筋メニューレポート"));

  // Top-ten note on the screen pie from 10 ranked items.
  h.rankCount = 9;
  EXPECT_EQ(conditionLine(h, HeadingForm::ScreenPie), allMenu);
  h.rankCount = 10;
  EXPECT_EQ(conditionLine(h, HeadingForm::ScreenPie), QStringLiteral(" 曜日:全て  時間帯:全て  客層:全て  分類:全て(上位10品)】"));

  // 詳細設定: the head counts on the printed and exported forms only.
  h.conditions.customerType = kDetailedCustomerType;
  // The four counts and their modes run in parallel, in the order men, women, boys, girls. AtLeast
  // is written 以上 and Exactly ピタ, so a 0 with Exactly still appears as a condition of its own.
  h.conditions.headCounts = {2, 0, 0, 0};
  h.conditions.headCountModes = {AtLeast, Exactly, Exactly, Exactly};
  EXPECT_EQ(headCountPart(h.conditions), QStringLiteral("  男性: 2人以上  女性: 0人ピタ  男児: 0人ピタ  女児: 0人ピタ"));
  EXPECT_EQ(conditionLine(h, HeadingForm::ScreenBar), QStringLiteral(" 曜日:全て  時間帯:全て  客層:詳細設定  分類:全て】"));
  const QString detailed = conditionLine(h, HeadingForm::TableCsv);
  EXPECT_EQ(detailed, QStringLiteral(" 曜日:全て  時間帯:全て  客層:詳細設定  男性: 2人以上  女性: 0人ピタ  男児: 0人ピタ  女児: 0人ピタ  分類:全て】"));
  EXPECT_EQ(detailed.size(), 71);
  // The 71 characters split into 45 and 26. The cut depends on length alone and happens to fall
  // after the two spaces behind the women's count, so those spaces stay at the end of the first
  // piece.
  EXPECT_EQ(headingLines(h, HeadingForm::PiePrint).conditionPieces,
            (QStringList{QStringLiteral(" 曜日:全て  時間帯:全て  客層:詳細設定  男性: 2人以上  女性: 0人ピタ  "),
                         QStringLiteral("男児: 0人ピタ  女児: 0人ピタ  分類:全て】")}));

  // Pieces of 45 characters, counted as characters.
  EXPECT_EQ(piecesOf45(QString(45, QChar(u'あ'))).size(), 1);
  EXPECT_EQ(piecesOf45(QString(46, QChar(u'あ'))), (QStringList{QString(45, QChar(u'あ')), QStringLiteral("あ")}));
  // An empty text gives no piece at all, not one empty piece.
  EXPECT_TRUE(piecesOf45({}).isEmpty());

  // The item label and the week the series counts.
  h.itemText = QStringLiteral("ラーメン");
  // The second argument asks for the item's label in the title. On the week axis the title also
  // states which days make up a week: Sunday to Saturday for the menu, Monday to Sunday for the
  // traffic analysis.
  EXPECT_EQ(titleLine(h, true), QStringLiteral("売れ筋メニューレポート【ラーメン】"));
  h.axis = Axis::Week;
  EXPECT_EQ(titleLine(h, true), QStringLiteral("売れ筋メニューレポート【ラーメン】(週:日曜～土曜)"));
}

TEST(AnalysisHeading, TrafficNamesItsMeasure) {
  AnalysisHeading h;
  h.kind = AnalysisKind::Traffic;
  h.conditions.period = {2007, 6, 1, 2007, 6, 1};
  h.conditions.customerType = kDetailedCustomerType;
  h.rankCount = 24;
  EXPECT_EQ(periodLine(h), QStringLiteral("【集客状況 2007年 6月 1日～ 2007年 6月 1日 "));
  // The traffic line has no time band or class part and names the measure in their place. The head
  // counts appear in the CSV form but not in the bar print, unlike the menu analysis's printed
  // forms.
  EXPECT_EQ(conditionLine(h, HeadingForm::ScreenBar), QStringLiteral(" 曜日:全て  客層:詳細設定  表示項目:来客数"));
  EXPECT_EQ(conditionLine(h, HeadingForm::ScreenPie), QStringLiteral(" 曜日:全て  客層:詳細設定  表示項目:来客数(上位10)"));
  EXPECT_EQ(conditionLine(h, HeadingForm::TableCsv),
            QStringLiteral(" 曜日:全て  客層:詳細設定  男性: 0人ピタ  女性: 0人ピタ  男児: 0人ピタ  女児: 0人ピタ  表示項目:来客数"));
  EXPECT_EQ(conditionLine(h, HeadingForm::BarPrint), QStringLiteral(" 曜日:全て  客層:詳細設定  表示項目:来客数"));
  EXPECT_EQ(headingLines(h, HeadingForm::BarPrint).title, QString());
  h.displayOrder = DisplayOrder::ByHour;
  // Clock order has no top ten, so the pie's note goes away although rankCount is still 24.
  EXPECT_EQ(conditionLine(h, HeadingForm::ScreenPie), QStringLiteral(" 曜日:全て  客層:詳細設定  表示項目:来客数"));

  // Sales mode: every form states the weekday alone and the measure.
  h.displayItem = DisplayItem::Sales;
  // Weekday 3 is 火曜日, as 2 is 月曜日 in the session test below. The customer type is still the
  // detailed one here, and the sales line leaves it out.
  h.conditions.weekday = 3;
  for (HeadingForm f : {HeadingForm::ScreenBar, HeadingForm::TablePrint, HeadingForm::TableCsv, HeadingForm::SeriesCsv})
    EXPECT_EQ(conditionLine(h, f), QStringLiteral(" 曜日:火曜日  表示項目:売上金額")) << int(f);
  h.itemText = QStringLiteral("9時");
  EXPECT_EQ(itemLabel(h), QStringLiteral("【9時】"));
  EXPECT_EQ(headingLines(h, HeadingForm::LinePrint).title, QStringLiteral("集客状況レポート【9時】"));
  h.axis = Axis::Week;
  EXPECT_EQ(titleLine(h, true), QStringLiteral("集客状況レポート【9時】(週:月曜～日曜)"));
}

TEST(AnalysisCsv, GoldenBytesOfBothExports) {
  AnalysisHeading h;
  h.conditions.period = {2007, 6, 1, 2007, 6, 30};
  ui::GridModel g;
  Ranking empty;
  // An empty ranking still fills the heading row, so the CSV has its column names even without
  // data.
  fillRankingGrid(empty, g);
  EXPECT_EQ(rankingCsv(h, g), crlf({"売れ筋メニューレポート", "【売れ筋メニュー 2007年 6月 1日～ 2007年 6月 30日 ",
                                    " 曜日:全て  時間帯:全て  客層:全て  分類:全て】", "順位,メニュー名,オーダー数"}));

  const files::MenuItemList menu = menuOf({{10, "ラーメン"}, {11, "餃子"}, {12, "=炒飯"}});
  // The grid was filled once already; this call replaces its content. 40000 lies beyond a signed
  // 16-bit number, and the name with a leading = goes into the CSV unchanged.
  fillRankingGrid(rankMenuItems(menuTotals({{10, 12}, {11, 12}, {12, 40000}}), menu, {}, 0), g);
  const QString table = rankingCsv(h, g);
  EXPECT_EQ(table, crlf({"売れ筋メニューレポート", "【売れ筋メニュー 2007年 6月 1日～ 2007年 6月 30日 ",
                         " 曜日:全て  時間帯:全て  客層:全て  分類:全て】", "順位,メニュー名,オーダー数",
                         "1,=炒飯,40000", "2,餃子,12", "2,ラーメン,12"}));

  // The file: CP932, and one more CR LF at its end; a failure has the
  // analyses' own message.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("table.csv"));
  ui::ScriptedDialogs dialogs;
  dialogs.choose(path);
  ASSERT_TRUE(ui::exportCsv(dialogs, ui::analysisExportStartFolder(dir.path()), table, ui::analysisExportOptions()));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // The table text already ends its last row with CR LF, and the export adds another, so the file
  // closes with an empty line.
  EXPECT_EQ(bytes, cp932::encode(table) + "\r\n");
  EXPECT_TRUE(bytes.contains(QByteArray("\x81\x60")) ) << "～ in CP932";
  EXPECT_TRUE(bytes.endsWith("40000\r\n2,\xe9\x4c\x8e\x71,12\r\n2,\x83\x89\x81\x5b\x83\x81\x83\x93,12\r\n\r\n"));
  EXPECT_EQ(dialogs.messageTexts(), QStringList{ui::kExportDone});

  ui::ScriptedDialogs failing;
  // The folder missing does not exist, so the file can't be opened. The export then returns false
  // and shows the analyses' failure text as its single message.
  failing.choose(dir.filePath(QStringLiteral("missing/x.csv")));
  EXPECT_FALSE(ui::exportCsv(failing, dir.path(), table, ui::analysisExportOptions()));
  EXPECT_EQ(failing.messageTexts(), QStringList{ui::kAnalysisWriteFailure});
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("my document")));
  // Once a folder named my document exists under the given root, it becomes the start folder of
  // the dialog.
  EXPECT_EQ(ui::analysisExportStartFolder(dir.path()), dir.filePath(QStringLiteral("my document")));

  // The series: label,value per point; the traffic values in general form.
  ItemSeries s;
  s.chosen = true;
  s.itemName = QStringLiteral("9時");
  s.labels = {QStringLiteral("6月1日"), QStringLiteral("2日")};
  s.values = {1500.5, 0};
  AnalysisHeading t;
  t.kind = AnalysisKind::Traffic;
  t.conditions.period = h.conditions.period;
  t.displayItem = DisplayItem::Sales;
  t.itemText = s.itemName;
  EXPECT_EQ(seriesCsv(t, s), crlf({"集客状況レポート【9時】", "【集客状況 2007年 6月 1日～ 2007年 6月 30日 ",
                                   " 曜日:全て  表示項目:売上金額", "6月1日,1500.5", "2日,0"}));
  // Without a chosen series the file is its heading lines alone. The title still names 9時, because
  // it comes from the heading's itemText and not from the series.
  EXPECT_EQ(seriesCsv(t, ItemSeries{}), crlf({"集客状況レポート【9時】", "【集客状況 2007年 6月 1日～ 2007年 6月 30日 ",
                                              " 曜日:全て  表示項目:売上金額"}));
}

namespace {

// A data folder on disk together with the shared state that points to it. A session changes this
// same state when a department is chosen, so the Store must outlive the sessions built on it.
struct Store {
  QTemporaryDir dir;
  files::SharedState shared;
  Store() {
    shared.folder = files::DataFolder(dir.path());
    for (const char* name : {"本店", "駅前店"}) {
      files::DeptRecord r;
      r.name = QString::fromUtf8(name);
      shared.depts.records.push_back(r);
      shared.folder.ensureDeptFolder(r.name);
    }
    // Run after both records are in place, as it works from them.
    files::buildSharedLists(shared.depts);
    // 本店 has a menu and June's slips; 駅前店 has neither.
    files::MenuItemList menu;
    menu.items = {{10, QStringLiteral("ラーメン"), 700, {}, 1}, {11, QStringLiteral("餃子"), 300, {}, 2}};
    files::writeMenuItems(shared.folder, QStringLiteral("本店"), menu);
    files::writeMenuClasses(shared.folder, QStringLiteral("本店"),
                            files::MenuClassList{{{1, QStringLiteral("麺")}, {2, QStringLiteral("一品")}}});
    files::DailyReportMonth june;
    for (int d = 1; d <= 30; ++d) {
      files::DailySlip s;
      s.values[files::SlipMen] = 1;
      s.values[files::SlipEntryHour] = 12;
      s.values[files::SlipExitHour] = 13;
      s.values[files::SlipExitMinute] = 30;
      // Over June item 10 adds up to 30 x 2 = 60 and item 11 to 29 x 1 + 5 = 34. The five on the
      // 4th make that day recognisable in the series.
      s.lines = {{10, 2}, {11, std::int16_t(d == 4 ? 5 : 1)}};
      june.day(d)->slips.push_back(s);
    }
    files::writeDailyReportMonth(files::dailyReportPath(shared.folder, QStringLiteral("本店"), 2007, 6), june);
  }
};

CountConditions june() {
  CountConditions c;
  c.period = {2007, 6, 1, 2007, 6, 30};
  return c;
}

}  // namespace

TEST(AnalysisSessionState, DepartmentsRecalculationsAndSnapshots) {
  Store store;
  AnalysisSession s(AnalysisKind::Menu, store.shared);
  // Without a department the call fails and the grid keeps its heading row alone.
  EXPECT_FALSE(s.recompute(june())) << "no department yet";
  EXPECT_EQ(s.grid().rowCount(), 1);
  ASSERT_TRUE(s.chooseDept(0));
  // 全て takes position 0, so the class argument of recompute counts from 1 for the department's own
  // classes.
  EXPECT_EQ(s.menuClassTexts(), (QStringList{QStringLiteral("全て"), QStringLiteral("麺"), QStringLiteral("一品")}));
  ASSERT_TRUE(s.recompute(june()));
  EXPECT_EQ(s.grid().text(1, 1), QStringLiteral("ラーメン"));
  EXPECT_EQ(s.grid().text(1, 2), QStringLiteral("60"));
  EXPECT_EQ(s.grid().text(2, 2), QStringLiteral("34"));

  // A row's series; a recalculation rebuilds it from the new figures.
  ASSERT_TRUE(s.chooseRow(2));
  EXPECT_EQ(s.series().itemName, QStringLiteral("餃子"));
  EXPECT_EQ(s.series().values[3], 5);
  CountConditions mondays = june();
  mondays.weekday = 2;
  ASSERT_TRUE(s.recompute(mondays));
  EXPECT_EQ(s.series().itemName, QStringLiteral("餃子"));
  EXPECT_EQ(s.series().labels, (std::vector<QString>{QStringLiteral("4日"), QStringLiteral("11日"),
                                                      QStringLiteral("18日"), QStringLiteral("25日")}));
  EXPECT_EQ(s.series().values[0], 5);
  // Changing the axis regroups the series without another recompute call: the four Mondays, 5 + 1
  // + 1 + 1, become one month of 8.
  s.setAxis(Axis::Month);
  EXPECT_EQ(s.series().values, (std::vector<double>{8}));
  // A class without the item: the series is dropped, not kept stale.
  ASSERT_TRUE(s.recompute(mondays, 1));
  EXPECT_FALSE(s.series().chosen);
  EXPECT_EQ(s.ranking().count(), 1);
  EXPECT_EQ(s.heading().menuClassText, QStringLiteral("麺"));
  EXPECT_TRUE(s.seriesCsvText().endsWith(QStringLiteral(" 曜日:月曜日  時間帯:全て  客層:全て  分類:麺】\r\n")));

  // The heading says what the figures were computed with.
  EXPECT_EQ(s.heading().conditions, mondays);

  // Another department: its own (empty) menu, never the first one's names.
  ASSERT_TRUE(s.chooseDept(1));
  EXPECT_EQ(store.shared.currentDept, 1);
  EXPECT_TRUE(s.menu().items.empty());
  // A department without menu or slip files is a valid case: the recalculation succeeds with no
  // rows.
  ASSERT_TRUE(s.recompute(june()));
  EXPECT_EQ(s.ranking().count(), 0);
  EXPECT_EQ(s.grid().rowCount(), 1);
  // Two departments have the indexes 0 and 1. An index outside them is refused and the current
  // department stays as it was.
  EXPECT_FALSE(s.chooseDept(2));
  EXPECT_EQ(store.shared.currentDept, 1);
}

TEST(AnalysisSessionState, TrafficMeasureAndOrder) {
  Store store;
  // This option is the first hour of the clock order, so the grid starts at 10時 once the order is
  // ByHour.
  store.shared.options.hourlyStartHour = 10;
  AnalysisSession s(AnalysisKind::Traffic, store.shared);
  ASSERT_TRUE(s.chooseDept(0));
  ASSERT_TRUE(s.recompute(june()));
  // 12:00 to 13:30 counts in both hours; the later hour ranks first.
  EXPECT_EQ(s.grid().text(1, 1), QStringLiteral("13時"));
  EXPECT_EQ(s.grid().text(1, 2), QStringLiteral("30"));
  EXPECT_EQ(s.grid().text(2, 1), QStringLiteral("12時"));
  EXPECT_EQ(s.grid().text(2, 0), QStringLiteral("1"));
  ASSERT_TRUE(s.chooseRow(2));
  s.setDisplayOrder(DisplayOrder::ByHour);
  EXPECT_EQ(s.grid().text(1, 1), QStringLiteral("10時"));
  // The choice follows the hour, not the row: 12時 was row 2 by rank and is row 3 when counting
  // from 10時. The series' item is the hour itself, 12.
  EXPECT_EQ(s.chosenRow(), 3) << "the chosen hour keeps its series in the new order";
  EXPECT_EQ(s.series().item, 12);
  const int runs = s.runs();
  // The visitors and the sales were both counted by the one recompute, so changing the measure
  // only ranks the figures at hand. The clock order stays, which is why the CSV rows begin with an
  // empty rank.
  s.setDisplayItem(DisplayItem::Sales);
  EXPECT_EQ(s.runs(), runs) << "no file is read again";
  EXPECT_EQ(s.grid().text(0, 2), QStringLiteral("売上金額"));
  EXPECT_EQ(s.series().displayItem, DisplayItem::Sales);
  EXPECT_TRUE(s.rankingCsvText().contains(QStringLiteral("\r\n 曜日:全て  表示項目:売上金額\r\n順位,時間帯,売上金額\r\n,10時,0\r\n")));
}

TEST(AnalysisSessionState, DataToolPrintsTheWindowsTable) {
  Store store;
  // The tool is a process of its own and sees the disk only. Store keeps its department list in
  // memory, so it has to be written before the tool can find 本店.
  ASSERT_TRUE(files::writeDeptList(store.shared.folder, store.shared.depts));
  auto tool = [](const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(KOTORI_DATA_TOOL), args);
    p.waitForFinished(30000);
    return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
  };
  const QString root = store.shared.folder.dataRoot();
  AnalysisSession s(AnalysisKind::Menu, store.shared);
  s.chooseDept(0);
  s.recompute(june());
  const auto [code, out] = tool({"analysis", "menu", root, QStringLiteral("本店"), "2007-06-01", "2007-06-30"});
  EXPECT_EQ(code, 0);
  // The tool ends its lines with LF, the window's CSV with CR LF; apart from that the two texts
  // must be equal.
  EXPECT_EQ(out, s.rankingCsvText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  const auto [salesCode, sales] =
      tool({"analysis", "traffic", root, QStringLiteral("本店"), "2007-06-01", "2007-06-30", "sales"});
  EXPECT_EQ(salesCode, 0);
  EXPECT_TRUE(sales.contains(QStringLiteral("順位,時間帯,売上金額\n"))) << sales.toStdString();
  // A department name that isn't in the list ends the tool with exit code 2.
  EXPECT_EQ(tool({"analysis", "menu", root, QStringLiteral("無い店"), "2007-06-01", "2007-06-30"}).first, 2);
}
