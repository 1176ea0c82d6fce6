// The sales analyses' printouts, read back from the recording printer.
#include "analysis/chartprints.h"

#include "print_support.h"
#include "ui/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace kotori;
using namespace kotori::analysis;
using print_support::startingWith;

namespace {

// Numbers the items from 品1 and gives them one shared value, so each bar reaches the full scale
// and a test can vary the count alone. With n = 0 there are no items at all; with value = 0 there
// are items but nothing to scale by. The tests treat these as two different cases.
ChartItems menuItems(int n, double value = 10) {
  ChartItems items;
  for (int i = 0; i < n; ++i) {
    items.labels.push_back(QStringLiteral("品%1").arg(i + 1));
    items.values.push_back(value);
  }
  return items;
}

// The same conditions go into the bar, chart and table fields, so one helper serves all four print
// functions whichever field they read. The period line opens a 【 that the default conditions close
// with 】, so the two printed lines read as one bracketed phrase.
ChartHeading heading(const QString& conditions = QStringLiteral(" 曜日:全て  時間帯:全て  客層:全て  分類:全て】")) {
  ChartHeading h;
  h.title = QStringLiteral("売れ筋メニューレポート");
  h.itemLabel = QStringLiteral("【カレー】");
  h.periodLine = QStringLiteral("【売れ筋メニュー 2007年 6月 1日～ 2007年 6月 30日 ");
  h.barPrintConditions = conditions;
  h.chartPrintConditions = conditions;
  h.tablePrintConditions = conditions;
  return h;
}

// A condition line of 71 characters: two pieces (45 + 26).
const QString kTwoPieces = QStringLiteral(
    " 曜日:全て  時間帯:全て  客層:詳細設定  男性: 2人以上  女性: 0人ピタ  男児: 0人ピタ  女児: 0人ピタ  分類:全て】");

// Labels run from 1日 to 31日 and start again, and values cycle through 0 to 6. Point index 40 is
// therefore 40 % 31 + 1 = 10日 with value 40 % 7 = 5. From seven points on the maximum is 6, which
// the expected heights below rely on.
ChartLine series(int n) {
  ChartLine line;
  for (int i = 0; i < n; ++i) {
    line.labels.push_back(QStringLiteral("%1日").arg(i % 31 + 1));
    line.values.push_back(i % 7);
  }
  return line;
}

// Pairs the recording printer with the dialogs that log messages. Each print in these tests gets
// its own Job, so page counts, job counts and message logs belong to that print alone.
struct Job {
  ui::RecordingPrinter printer;
  ui::ScriptedDialogs dialogs;
};

}  // namespace

// Rows are 100 units apart from y 500, so the 33rd bar stands at 500 + 32 * 100 = 3700. The frame
// ends 50 below the last 60-unit bar, at 3810. Both sides of the limit are checked because a page
// count for 33 items alone would not show where the break falls.
TEST(BarChartPrint, ThirtyThreeItemsFitOnePageTheThirtyFourthStartsTheNext) {
  // Guards the left(45) and mid(45) splits that the expected texts are built from. If the constant
  // is edited to another length, this fails first and explains the position errors in the other
  // tests.
  ASSERT_EQ(kTwoPieces.size(), 71);
  {
    Job job;
    EXPECT_TRUE(printBarChart(job.dialogs, job.printer, menuItems(33), heading()));
    ASSERT_EQ(job.printer.pageCount(), 1);
    EXPECT_EQ(job.printer.orientation, ui::Orientation::Portrait);
    EXPECT_TRUE(job.dialogs.log.empty());  // no orientation reminder
    const QStringList& page = job.printer.pages[0];
    EXPECT_EQ(page[0], "units 2200x3900");
    EXPECT_EQ(page[1], "text 200,100 \"売れ筋メニューレポート\" default 12pt");
    // Each value is 10 and so is the maximum, so a bar fills the whole plot width, from x 600 to
    // 2000.
    EXPECT_EQ(startingWith(page, "fillBox").first(), "fillBox 600,500 1400x60 #ff0000");
    EXPECT_EQ(startingWith(page, "fillBox").last(), "fillBox 600,3700 1400x60 #ff0000");
    EXPECT_TRUE(page.contains("box 600,480 1400x3330 3px #0000ff"));  // to y 3810
    // The half-scale tick sits at 600 + 1400 / 2 = 1300, once above the frame's top edge region
    // and once at its bottom. Its label 5 is half of the maximum 10.
    EXPECT_TRUE(page.contains("line 1300,490-1300,480 3px #0000ff"));
    EXPECT_TRUE(page.contains("line 1300,3810-1300,3800 3px #0000ff"));
    // Both zero labels share x 580, so the prefix picks out exactly the top and bottom ones. The
    // top label stands 80 above the frame's edge at 480.
    EXPECT_EQ(startingWith(page, "text 580,"), (QStringList{"text 580,400 \" 0\" default 10pt",
                                                            "text 580,3810 \" 0\" default 10pt"}));
    EXPECT_TRUE(page.contains("text 1280,3810 \" 5\" default 10pt"));
    EXPECT_TRUE(page.contains("text 2000,515 \" 10\" default 9pt"));
  }
  {
    Job job;
    EXPECT_TRUE(printBarChart(job.dialogs, job.printer, menuItems(34), heading()));
    ASSERT_EQ(job.printer.pageCount(), 2);
    const QStringList& second = job.printer.pages[1];
    EXPECT_EQ(second[0], "text 200,100 \"売れ筋メニューレポート\" default 12pt");  // heading repeated
    EXPECT_EQ(startingWith(second, "fillBox"), QStringList{"fillBox 600,500 1400x60 #ff0000"});
    EXPECT_TRUE(second.contains("text 100,520 \"品34\" default 9pt"));
    // The frame is sized to the rows on its own page: one bar at 500 gives 500 + 60 + 50 = 610, a
    // height of 130. The full first page keeps its 3330.
    EXPECT_TRUE(second.contains("box 600,480 1400x130 3px #0000ff"));  // to y 610
    EXPECT_TRUE(job.printer.pages[0].contains("box 600,480 1400x3330 3px #0000ff"));
  }
}

// The second condition piece shifts the first bar from 500 to 600 while the lower limit stays at
// 3810, so one row is lost and only 32 fit. The 33rd item moves to a second page, which repeats
// the heading and so also starts at 600.
TEST(BarChartPrint, TwoPieceHeadingMovesTheFirstBarDown) {
  Job job;
  EXPECT_TRUE(printBarChart(job.dialogs, job.printer, menuItems(33), heading(kTwoPieces)));
  ASSERT_EQ(job.printer.pageCount(), 2);
  const QStringList& page = job.printer.pages[0];
  EXPECT_TRUE(page.contains("text 400,330 \"" + kTwoPieces.left(45) + "\" default 12pt"));
  EXPECT_TRUE(page.contains("text 400,390 \"" + kTwoPieces.mid(45) + "\" default 12pt"));
  EXPECT_EQ(startingWith(page, "fillBox").size(), 32);
  EXPECT_EQ(startingWith(page, "fillBox").first(), "fillBox 600,600 1400x60 #ff0000");
  EXPECT_TRUE(page.contains("text 580,500 \" 0\" default 10pt"));
  EXPECT_TRUE(page.contains("box 600,580 1400x3230 3px #0000ff"));
  EXPECT_EQ(startingWith(job.printer.pages[1], "fillBox"), QStringList{"fillBox 600,600 1400x60 #ff0000"});
}

TEST(BarChartPrint, LongNamesShrinkAndEmptyScaleKeepsTheFrame) {
  ChartItems items = menuItems(2);
  items.labels[0] = QString(17, QChar(u'あ'));
  Job job;
  printBarChart(job.dialogs, job.printer, items, heading());
  const QStringList& page = job.printer.pages[0];
  EXPECT_TRUE(page.contains("text 100,490 \"" + QString(16, u'あ') + "\" default 7pt"));
  EXPECT_TRUE(page.contains("text 100,522 \"あ\" default 7pt"));
  EXPECT_TRUE(page.contains("text 100,620 \"品2\" default 9pt"));

  Job zero;
  // With a maximum of 0 there is no scale to divide by, yet the print succeeds. No bars are drawn
  // and the frame has the height of a single row, 130, instead of the 330 that three rows would
  // need.
  EXPECT_TRUE(printBarChart(zero.dialogs, zero.printer, menuItems(3, 0), heading()));
  EXPECT_TRUE(startingWith(zero.printer.pages[0], "fillBox").isEmpty());
  EXPECT_TRUE(zero.printer.pages[0].contains("box 600,480 1400x130 3px #0000ff"));
}

// The traffic layout has its own page units and origin, with rows 150 apart: hour 18 is at 30 + 18
// * 150 = 2730 and the frame closes at 24 * 150 = 3600. The plot is 2000 wide, so the peak of 40
// fills it and a value of 10 takes 500.
TEST(BarChartPrint, TrafficPrintsTwentyFourRowsOnOnePage) {
  ChartItems items;
  items.traffic = true;
  items.hourOrder = true;
  for (int h = 0; h < 24; ++h) {
    items.labels.push_back(QStringLiteral("%1時").arg(h));
    items.values.push_back(h == 18 ? 40 : 10);
  }
  ChartHeading h = heading(QStringLiteral(" 曜日:全て"));
  h.periodLine = QStringLiteral("【集客状況 2007年 6月 1日～ 2007年 6月 30日 ");
  Job job;
  EXPECT_TRUE(printBarChart(job.dialogs, job.printer, items, h));
  ASSERT_EQ(job.printer.pageCount(), 1);
  const QStringList& page = job.printer.pages[0];
  // Checks the start of the page as a sequence, because the units and origin must be set before
  // any text is placed. The period line is the first text here, without the report title before
  // it.
  EXPECT_EQ(page.mid(0, 4), (QStringList{"units 2550x4200", "origin -350,-300",
                                         "text -300,-250 \"" + h.periodLine + "\" default 9pt",
                                         "text -100,-180 \" 曜日:全て\" default 9pt"}));
  const QStringList bars = startingWith(page, "fillBox");
  ASSERT_EQ(bars.size(), 24);
  EXPECT_EQ(bars[0], "fillBox 0,30 500x90 #ff0000");
  EXPECT_EQ(bars[18], "fillBox 0,2730 2000x90 #ff0000");
  EXPECT_EQ(bars[23], "fillBox 0,3480 500x90 #ff0000");
  EXPECT_TRUE(page.contains("text -330,3490 \"23時\" default 9pt"));
  EXPECT_TRUE(page.contains("line 0,3600-2000,3600 3px #0000ff"));
  EXPECT_TRUE(page.contains("text 950,-70 \" 20\" default 10pt"));
  EXPECT_TRUE(page.contains("text 1950,3650 \" 40\" default 10pt"));
}

// A false result has several causes, and only a printer failure may show a message. The job count
// tells whether the printer was requested, and the ended flag tells whether the document was
// completed.
TEST(BarChartPrint, NothingCancelAndFailure) {
  {
    Job job;  // the menu analysis with no item asks for no printer
    EXPECT_FALSE(printBarChart(job.dialogs, job.printer, menuItems(0), heading()));
    EXPECT_EQ(job.printer.jobs, 0);
  }
  {
    Job job;  // the traffic analysis asks, then prints nothing, silently
    ChartItems none;
    none.traffic = true;
    EXPECT_FALSE(printBarChart(job.dialogs, job.printer, none, heading()));
    EXPECT_EQ(job.printer.jobs, 1);
    EXPECT_FALSE(job.printer.ended);
    EXPECT_TRUE(job.dialogs.log.empty());
  }
  {
    Job job;
    job.printer.simulate(ui::RecordingPrinter::Outcome::Cancel);
    EXPECT_FALSE(printBarChart(job.dialogs, job.printer, menuItems(3), heading()));
    EXPECT_TRUE(job.dialogs.log.empty());
  }
  {
    Job job;
    job.printer.simulate(ui::RecordingPrinter::Outcome::FailWhileDrawing);
    EXPECT_FALSE(printBarChart(job.dialogs, job.printer, menuItems(3), heading()));
    // The whole message is compared, including its closing 。, which the bar and line prints have
    // here and the pie and rank table messages below do not. Sharing one text between them would
    // break these checks.
    EXPECT_EQ(job.dialogs.messageTexts(), QStringList{"プリンターが接続されていません。"});
    EXPECT_FALSE(job.printer.ended);
  }
}

// Eleven menu items with values 20 down to 10 show the limit of ten slices: 品11 gets neither slice
// nor legend entry. Slices and legend both run from the tenth place up to the first, so their
// colours match by position: blue for 品10, #008080 for 品1.
TEST(PieChartPrint, PieHeadingAndThreeColumnLegend) {
  ChartItems items;
  for (int i = 0; i < 11; ++i) {
    items.labels.push_back(QStringLiteral("品%1").arg(i + 1));
    items.values.push_back(20 - i);
  }
  Job job;
  EXPECT_TRUE(printPieChart(job.dialogs, job.printer, items, heading()));
  ASSERT_EQ(job.printer.pageCount(), 1);
  const QStringList& page = job.printer.pages[0];
  EXPECT_EQ(page[0], "units 2200x3900");
  const QStringList slices = startingWith(page, "fillPie");
  ASSERT_EQ(slices.size(), 10);
  EXPECT_TRUE(slices[0].startsWith("fillPie 1100,1000 r600 1e-10+"));
  EXPECT_TRUE(slices[0].endsWith("#0000ff 1px"));
  EXPECT_TRUE(slices[9].endsWith("#008080 1px"));
  EXPECT_TRUE(page.contains("text 200,1980 \"売れ筋メニューレポート\" default 12pt"));
  EXPECT_TRUE(page.contains("text 400,2230 \" 曜日:全て  時間帯:全て  客層:全て  分類:全て】\" default 12pt"));
  // Rows 3, 3, 3, 1 from row 27; the tenth place first.
  const QStringList swatches = startingWith(page, "fillBox");
  ASSERT_EQ(swatches.size(), 10);
  // A legend row lies at y = 330 + 80 * row, so row 27 gives 2490 and row 30 gives 2730. The three
  // columns start 700 apart, at x 20, 720 and 1420.
  EXPECT_EQ(swatches[0], "fillBox 20,2490 60x30 #0000ff");
  EXPECT_EQ(swatches[1], "fillBox 720,2490 60x30 #00ff00");
  EXPECT_EQ(swatches[2], "fillBox 1420,2490 60x30 #00ffff");
  EXPECT_EQ(swatches[3], "fillBox 20,2570 60x30 #ff0000");
  EXPECT_EQ(swatches[9], "fillBox 20,2730 60x30 #008080");
  EXPECT_TRUE(page.contains("text 100,2495 \"品10; 11\" default 9pt"));
  EXPECT_TRUE(page.contains("text 100,2735 \"品1; 20\" default 9pt"));
}

// Wrapped entries take as many rows as their text needs plus one, so four lines advance the legend
// by five rows. The swatch positions show this, since 330 + 80 * 32 = 2890 for the second row of
// entries.
TEST(PieChartPrint, LongEntriesPushRowsAndTheLegendBreaksAfterRow48) {
  ChartItems items;
  for (int i = 0; i < 10; ++i) {
    items.labels.push_back(QString(100, QChar(u'あ')) + QString::number(i));
    items.values.push_back(10 - i);
  }
  // Each entry of 104 or 105 characters: size 2 in pieces of 31, four
  // lines, so the rows run 27, 32, 37, 42. The eleventh item is left out.
  items.labels.push_back(QStringLiteral("x"));
  items.values.push_back(1);
  Job job;
  printPieChart(job.dialogs, job.printer, items, heading());
  const QStringList swatchesPage1 = startingWith(job.printer.pages[0], "fillBox");
  ASSERT_EQ(job.printer.pageCount(), 1);
  EXPECT_EQ(swatchesPage1.size(), 10);
  EXPECT_EQ(swatchesPage1[3], "fillBox 20,2890 60x30 #ff0000");  // row 32
  EXPECT_EQ(swatchesPage1[9], "fillBox 20,3690 60x30 #008080");  // row 42

  // Two condition pieces and wrapped entries: row 28, then 33, 38, 43, 48,
  // and the sixth row (53) goes onto a new page as row 1.
  ChartItems many;
  // As traffic data by hour the items are not cut at ten: all 18 appear, 15 on the first page and
  // 3 on the next. Their entries are 105 to 107 characters long, again four pieces of 31.
  many.traffic = true;
  many.hourOrder = true;
  for (int h = 0; h < 18; ++h) {
    many.labels.push_back(QStringLiteral("%1時").arg(h) + QString(100, QChar(u'x')));
    many.values.push_back(h + 1);
  }
  Job second;
  printPieChart(second.dialogs, second.printer, many, heading(kTwoPieces));
  ASSERT_EQ(second.printer.pageCount(), 2);
  const QStringList first = startingWith(second.printer.pages[0], "fillBox");
  ASSERT_EQ(first.size(), 15);
  EXPECT_EQ(first[0], "fillBox 20,2570 60x30 #0000ff");   // row 28
  EXPECT_EQ(first[12], "fillBox 20,4170 60x30 #808000");  // row 48
  // The new page restarts at row 1, which is 330 + 80 = 410. The three entries left are the last
  // of the reversed order, hours 2, 1 and 0.
  EXPECT_EQ(startingWith(second.printer.pages[1], "fillBox"),
            (QStringList{"fillBox 20,410 60x30 #00ffff", "fillBox 720,410 60x30 #ff0000",
                         "fillBox 1420,410 60x30 #ff00ff"}));
}

TEST(PieChartPrint, TwentyCharacterEntryAndEmptyCases) {
  ChartItems items = menuItems(2, 5);
  // The length that counts is the whole entry, value included: 17 characters plus "; 5" make 20,
  // enough to switch to 7pt and pieces of 16. Being the last item, it takes the first legend
  // column.
  items.labels[1] = QString(17, QChar(u'あ'));  // "あ…; 5": 20 characters
  Job job;
  printPieChart(job.dialogs, job.printer, items, heading());
  const QStringList& page = job.printer.pages[0];
  EXPECT_TRUE(page.contains("text 100,2500 \"" + QString(16, u'あ') + "\" default 7pt"));
  EXPECT_EQ(startingWith(page, "fillBox"),
            (QStringList{"fillBox 20,2490 60x30 #0000ff", "fillBox 720,2490 60x30 #00ff00"}));

  Job none;
  EXPECT_FALSE(printPieChart(none.dialogs, none.printer, menuItems(0), heading()));
  EXPECT_EQ(none.printer.jobs, 0);

  // Items whose values are all 0 still produce a page and a true result, unlike an empty list.
  // Only the three heading texts remain: title, period and conditions.
  Job zero;
  EXPECT_TRUE(printPieChart(zero.dialogs, zero.printer, menuItems(3, 0), heading()));
  EXPECT_TRUE(startingWith(zero.printer.pages[0], "fillPie").isEmpty());
  EXPECT_TRUE(startingWith(zero.printer.pages[0], "fillBox").isEmpty());
  EXPECT_EQ(startingWith(zero.printer.pages[0], "text").size(), 3);

  Job failing;
  failing.printer.simulate(ui::RecordingPrinter::Outcome::FailWhileDrawing);
  printPieChart(failing.dialogs, failing.printer, menuItems(2), heading());
  EXPECT_EQ(failing.dialogs.messageTexts(), QStringList{"プリンターが接続されていません"});
}

// Points are 100 units apart on a 4000-unit axis, which gives 40 gaps and 41 points. Pages do not
// share a point, so 42 points leave a single one for page 2 and 300 points need 8 pages (7 * 41 =
// 287).
TEST(LineChartPrint, FortyOnePointsAPage) {
  struct Case { int points; int pages; };
  for (Case c : {Case{41, 1}, Case{42, 2}, Case{300, 8}}) {
    Job job;
    EXPECT_TRUE(printLineChart(job.dialogs, job.printer, series(c.points), heading()));
    EXPECT_EQ(job.printer.pageCount(), c.pages) << c.points;
    EXPECT_EQ(job.printer.orientation, ui::Orientation::Landscape);
    EXPECT_TRUE(job.dialogs.log.empty());
  }
  Job full;
  printLineChart(full.dialogs, full.printer, series(41), heading());
  const QStringList& page = full.printer.pages[0];
  // The negative height in the units makes y grow upwards, so the heading has large y values and
  // the day labels negative ones. The item label is appended to the title in this print.
  EXPECT_EQ(page.mid(0, 5), (QStringList{"units 4200x-3100", "origin -200,2400",
                                         "text -100,2300 \"売れ筋メニューレポート【カレー】\" default 12pt",
                                         "text -50,2200 \"【売れ筋メニュー 2007年 6月 1日～ 2007年 6月 30日 \" default 12pt",
                                         "text -50,2100 \" 曜日:全て  時間帯:全て  客層:全て  分類:全て】\" default 12pt"}));
  EXPECT_TRUE(page.contains("line 0,0-4000,0 3px #0000ff"));
  // The 41st point, 10日, stands on the page's right edge: its label ends
  // there, set smaller so as not to reach the 40th's.
  const auto edgeLabel = [](double y, const QString& t) {
    const double x = 4000 - print_support::recordedWidth(t, ui::Font{QString(), 9}, 4200);
    return QStringLiteral("text %1,%2 \"%3\" default 9pt").arg(ui::formatNumber(x), ui::formatNumber(y), t);
  };
  EXPECT_TRUE(page.contains(edgeLabel(-50, QStringLiteral("10"))));
  EXPECT_TRUE(page.contains(edgeLabel(-130, QStringLiteral("日"))));
  EXPECT_TRUE(page.contains("text 3890,-50 \"9\" default 12pt"));  // the 40th keeps its place
  // Point 0 has value 0 and point 1 has value 1. With a maximum of 6 on a 2000-unit axis, that is
  // 2000 / 6 = 333.33.
  EXPECT_TRUE(page.contains("line 0,0-100,333.333333333 1px #ff0000"));

  Job two;
  printLineChart(two.dialogs, two.printer, series(42), heading());
  const QStringList& second = two.printer.pages[1];
  EXPECT_EQ(second[0], "text -100,2300 \"売れ筋メニューレポート【カレー】\" default 12pt");
  // Index 41 is 41 % 31 + 1 = 11日. It stands at the left edge, 10 units before its point, with the
  // usual 12pt size.
  EXPECT_TRUE(second.contains("text -10,-50 \"11\" default 12pt"));
  EXPECT_TRUE(second.contains("line 0,0-0,0 3px #0000ff"));  // one point: an axis of length 0
  EXPECT_TRUE(startingWith(second, "line").filter("#ff0000").isEmpty()) << "nothing to join on its axis";

  // Each page's line starts at its axis and stays inside the plot, also
  // where a value is below 0.
  ChartLine dipping = series(45);
  dipping.values[40] = -3;
  dipping.values[43] = -6;
  Job dips;
  printLineChart(dips.dialogs, dips.printer, dipping, heading());
  ASSERT_EQ(dips.printer.pageCount(), 2);
  // Matches only the thin red curve segments, leaving out the 3px blue axes and ticks. Captures 1
  // and 3 are the x coordinates, 2 and 4 the y coordinates.
  const QRegularExpression segment(QStringLiteral("^line (\\S+),(\\S+)-(\\S+),(\\S+) 1px #ff0000$"));
  for (const QStringList& p : dips.printer.pages) {
    int drawn = 0;
    for (const QString& l : p) {
      const QRegularExpressionMatch m = segment.match(l);
      if (!m.hasMatch()) continue;
      ++drawn;
      for (int k : {1, 3}) EXPECT_TRUE(m.captured(k).toDouble() >= 0 && m.captured(k).toDouble() <= 4000) << l.toStdString();
      for (int k : {2, 4}) EXPECT_TRUE(m.captured(k).toDouble() >= 0 && m.captured(k).toDouble() <= 2000) << l.toStdString();
    }
    // Without this count the range checks would pass on a page where no segment was drawn or the
    // pattern matched nothing.
    EXPECT_GT(drawn, 0);
  }
  // From 4 (point 39) down to -3 (point 40): the line ends where it meets the time axis.
  EXPECT_TRUE(dips.printer.pages[0].contains("line 3900,1333.33333333-3957.14285714,0 1px #ff0000"))
      << dips.printer.pages[0].filter("line 3900,").join(" | ").toStdString();
}

TEST(LineChartPrint, NothingZeroAndFailure) {
  Job none;
  EXPECT_FALSE(printLineChart(none.dialogs, none.printer, ChartLine{}, heading()));
  EXPECT_EQ(none.printer.jobs, 0);

  // Five points with value 0 print the heading and bare axes. The time axis has length 0 instead
  // of 400, and no curve or axis label is drawn, so the four texts are all heading.
  ChartLine flat = series(5);
  for (double& v : flat.values) v = 0;
  Job zero;
  EXPECT_TRUE(printLineChart(zero.dialogs, zero.printer, flat, heading(kTwoPieces)));
  const QStringList& page = zero.printer.pages[0];
  EXPECT_EQ(startingWith(page, "text").size(), 4);  // title, period, two pieces
  // Two condition lines share the room above the value axis (which ends at 2000).
  EXPECT_TRUE(page.contains("text -50,2070 \"" + kTwoPieces.mid(45) + "\" default 12pt"));
  EXPECT_EQ(startingWith(page, "line"), (QStringList{"line 0,0-0,2000 3px #0000ff", "line 0,0-0,0 3px #0000ff",
                                                     "line 0,1000-10,1000 3px #0000ff"}));

  Job failing;
  // The failure comes only when the job is finished, after the drawing succeeded. The result must
  // still be false and the message must still appear.
  failing.printer.simulate(ui::RecordingPrinter::Outcome::FailAtEnd);
  EXPECT_FALSE(printLineChart(failing.dialogs, failing.printer, series(3), heading()));
  EXPECT_EQ(failing.dialogs.messageTexts(), QStringList{"プリンターが接続されていません。"});
}

// A name holds 47 characters a line, so the 48-character one takes a second line and its row is
// 200 high. The rank comes from the row as given, which lets equal values share 1位, and an empty
// name prints no text.
TEST(RankTablePrint, RowsRanksValuesAndRules) {
  PrintedTable table;
  table.rows = {{"1", QString(47, QChar(u'あ')), "9"},
                {"1", QString(48, QChar(u'い')), "9"},
                {"3", "", "1234"}};
  Job job;
  EXPECT_TRUE(printRankTable(job.dialogs, job.printer, table, heading()));
  ASSERT_EQ(job.printer.pageCount(), 1);
  const QStringList& page = job.printer.pages[0];
  // The full list fixes the drawing order too: rank, value, name and rule for each row, then the
  // column rules and frame, whose height is known only after the last row. Numbers are
  // right-aligned at 28 units a digit: "9" starts at 3072, "1234" at 3072 - 3 * 28 = 2988.
  const QStringList expected{
      "units 3450x4400",
      "text 300,40 \"【売れ筋メニュー 2007年 6月 1日～ 2007年 6月 30日 \" default 9pt",
      "text 400,140 \" 曜日:全て  時間帯:全て  客層:全て  分類:全て】\" default 9pt",
      "text 372,300 \"1位\" default 9pt",
      "text 3072,300 \"9\" default 9pt",
      "text 500,300 \"" + QString(47, u'あ') + "\" default 9pt",
      "line 250,380-3200,380 1px",
      "text 372,400 \"1位\" default 9pt",
      "text 3072,400 \"9\" default 9pt",
      "text 500,400 \"" + QString(47, u'い') + "\" default 9pt",
      "text 500,500 \"い\" default 9pt",
      "line 250,580-3200,580 1px",
      "text 372,600 \"3位\" default 9pt",
      "text 2988,600 \"1234\" default 9pt",
      "line 250,680-3200,680 1px",
      "line 480,280-480,680 1px",
      "line 2880,280-2880,680 1px",
      "box 250,280 2950x400 4px",
  };
  EXPECT_EQ(page, expected);
}

// Every page's grid ends at y 4380. Starting at 280 leaves 4100 units, or 41 lines of 100; the
// second condition piece moves the start to 380 and leaves 40.
TEST(RankTablePrint, PageCapacityFollowsTheHeading) {
  PrintedTable table;
  for (int i = 0; i < 42; ++i) table.rows.push_back({QString::number(i + 1), QStringLiteral("品"), "5"});
  {
    Job job;
    printRankTable(job.dialogs, job.printer, table, heading());
    ASSERT_EQ(job.printer.pageCount(), 2);
    // Only row rules begin at x 250, since the column rules start further right and the frame is
    // recorded as a box. Counting them therefore counts rows.
    EXPECT_EQ(startingWith(job.printer.pages[0], "line 250,").size(), 41);
    EXPECT_TRUE(job.printer.pages[0].contains("box 250,280 2950x4100 4px"));
    EXPECT_TRUE(job.printer.pages[1].contains("text 400,140 \" 曜日:全て  時間帯:全て  客層:全て  分類:全て】\" default 9pt"));
    EXPECT_TRUE(job.printer.pages[1].contains("text 344,300 \"42位\" default 9pt"));
  }
  {
    Job job;
    printRankTable(job.dialogs, job.printer, table, heading(kTwoPieces));
    ASSERT_EQ(job.printer.pageCount(), 2);
    EXPECT_EQ(startingWith(job.printer.pages[0], "line 250,").size(), 40);
    EXPECT_TRUE(job.printer.pages[0].contains("box 250,380 2950x4000 4px"));
    EXPECT_EQ(startingWith(job.printer.pages[1], "line 250,").size(), 2);
    EXPECT_TRUE(job.printer.pages[1].contains("text 344,400 \"41位\" default 9pt"));
  }
}

// Rows in hour order carry an empty rank, so no 位 is printed, though the rule beside the rank
// column stays. For traffic the value column starts at 1980 instead of 2880, and its numbers move
// left by the same 900.
TEST(RankTablePrint, TrafficByHourEmptyGridAndFailure) {
  PrintedTable table;
  table.traffic = true;
  table.hourOrder = true;
  table.rows = {{"", "10時", "25"}};
  Job job;
  printRankTable(job.dialogs, job.printer, table, heading(QStringLiteral(" 曜日:全て  客層:全て")));
  const QStringList& page = job.printer.pages[0];
  EXPECT_TRUE(startingWith(page, "text").filter("位").isEmpty());
  EXPECT_TRUE(page.contains("text 2144,300 \"25\" default 9pt"));
  EXPECT_TRUE(page.contains("line 480,280-480,380 1px"));
  EXPECT_TRUE(page.contains("line 1980,280-1980,380 1px"));

  Job empty;
  // A table without rows still prints a page with its heading and a frame of height 0 and returns
  // true, whereas the other three prints return false when they have nothing to show.
  EXPECT_TRUE(printRankTable(empty.dialogs, empty.printer, PrintedTable{}, heading()));
  EXPECT_TRUE(empty.printer.pages[0].contains("box 250,280 2950x0 4px"));

  Job cancel;
  cancel.printer.simulate(ui::RecordingPrinter::Outcome::Cancel);
  EXPECT_FALSE(printRankTable(cancel.dialogs, cancel.printer, table, heading()));
  EXPECT_TRUE(cancel.dialogs.log.empty());

  Job failing;
  // Here the job cannot even start, and the user must be told. The cancelled job above returns the
  // same false but stays silent, because the user chose it.
  failing.printer.simulate(ui::RecordingPrinter::Outcome::FailToStart);
  EXPECT_FALSE(printRankTable(failing.dialogs, failing.printer, table, heading()));
  EXPECT_EQ(failing.dialogs.messageTexts(), QStringList{"プリンターが接続されていません"});
}
