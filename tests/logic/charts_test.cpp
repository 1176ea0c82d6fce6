// The screen charts of the sales analyses, read back from the recording surface.
#include "analysis/charts.h"

#include "print_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace kotori;
using namespace kotori::analysis;
using print_support::recorded;
using print_support::startingWith;

namespace {

// Labels count from 1 (品1, 品2, ...). The values are not sorted here, so the order a test writes is
// the order the chart receives. traffic and hourOrder stay at their defaults; hours() is the
// counterpart that sets them.
ChartItems menuItems(const std::vector<double>& values) {
  ChartItems items;
  for (size_t i = 0; i < values.size(); ++i) {
    items.labels.push_back(QStringLiteral("品%1").arg(i + 1));
    items.values.push_back(values[i]);
  }
  return items;
}

// Labels count from 0, so the index of a value is its hour. hourOrder false stands for the same
// kind of data listed by rank, which changes how the scale and the number of pie items are chosen.
ChartItems hours(const std::vector<double>& values, bool hourOrder) {
  ChartItems items;
  items.traffic = true;
  items.hourOrder = hourOrder;
  for (size_t i = 0; i < values.size(); ++i) {
    items.labels.push_back(QStringLiteral("%1時").arg(i));
    items.values.push_back(values[i]);
  }
  return items;
}

// periodLine opens the bracket 【 and either conditions line closes it, so a chart has to draw both
// parts. The two conditions texts differ only in (上位10品), which lets a test see that the bar chart
// took one and the pie chart the other.
ChartHeading heading() {
  ChartHeading h;
  h.title = QStringLiteral("売れ筋メニューレポート");
  h.itemLabel = QStringLiteral("【カレー】");
  h.periodLine = QStringLiteral("【売れ筋メニュー 2007年 6月 1日～ 2007年 6月 30日 ");
  h.screenConditions = QStringLiteral(" 曜日:全て  時間帯:全て  客層:全て  分類:全て】");
  h.screenPieConditions = QStringLiteral(" 曜日:全て  時間帯:全て  客層:全て  分類:全て(上位10品)】");
  return h;
}

// Returns the drawing as text lines in the order it was made, with units and origin first. A test
// can therefore compare the whole sequence, or pick lines by their prefix where only some matter.
QStringList bar(const ChartItems& items, bool withTexts = true) {
  return recorded([&](ui::PrintSurface& s) { drawBarChart(s, items, heading(), withTexts); });
}
QStringList pie(const ChartItems& items, bool withTexts = true) {
  return recorded([&](ui::PrintSurface& s) { drawPieChart(s, items, heading(), withTexts); });
}
QStringList lineChart(const ChartLine& line, bool withTexts = true) {
  return recorded([&](ui::PrintSurface& s) { drawLineChart(s, line, heading(), withTexts); });
}

// Every point gets the same value, which is enough for tests of sizes, of a single point and of
// all-zero or all-negative data.
ChartLine series(int n, double value = 0) {
  ChartLine line;
  for (int i = 0; i < n; ++i) {
    line.labels.push_back(QStringLiteral("%1日").arg(i + 1));
    line.values.push_back(value);
  }
  return line;
}

const QString kFont9 = QStringLiteral("ＭＳ Ｐゴシック 9pt bold");

}  // namespace

// signedChartNumber keeps a blank where the minus sign would stand, which is why the scale and
// value texts in the drawings below read " 5" and " 0" and not "5" and "0".
TEST(ChartNumbers, GeneralFormMiddleValueAndCells) {
  EXPECT_EQ(signedChartNumber(12), QStringLiteral(" 12"));
  EXPECT_EQ(signedChartNumber(0), QStringLiteral(" 0"));
  EXPECT_EQ(signedChartNumber(-3), QStringLiteral("-3"));
  EXPECT_EQ(chartNumber(2.5), QStringLiteral("2.5"));
  EXPECT_EQ(chartNumber(1234567890123.0), QStringLiteral("1234567890123"));  // never an exponent
  EXPECT_EQ(chartNumber(0.001), QStringLiteral("0.001"));

  // The middle of the scale is half the maximum with one decimal, cut and not rounded: half of
  // 123.45 is 61.725 and gives 61.7, while half of 0.15 is 0.075 and gives 0, where rounding would
  // give 0.1.
  struct Case { double max; double mid; };
  for (Case c : {Case{125, 62.5}, Case{7, 3.5}, Case{123.45, 61.7}, Case{1, 0.5}, Case{0, 0}, Case{3, 1.5},
                 Case{0.15, 0}})
    EXPECT_DOUBLE_EQ(middleScaleValue(c.max, 0), c.mid) << c.max;

  // A cell is what the line chart stacks vertically under a point. Digits share a cell in pairs
  // and a full-width character takes one alone, so 2007年 needs three cells: 20, 07 and 年.
  EXPECT_EQ(labelCells(QStringLiteral("12月")), (QStringList{"12", "月"}));
  EXPECT_EQ(labelCells(QStringLiteral("6月1日")), (QStringList{"6", "月", "1", "日"}));
  EXPECT_EQ(labelCells(QStringLiteral("2007年")), (QStringList{"20", "07", "年"}));
  EXPECT_TRUE(labelCells(QString()).isEmpty());
}

TEST(BarChart, PictureSizesAndScrollMaxima) {
  struct Case { int n; double height; int scroll; };
  // Height is 1500 plus 600 per item: 7 items give 5700 and 24 give 15900. Up to six items need no
  // scrolling; each further one adds 6 to the maximum, so 24 items give 18 * 6 = 108.
  for (Case c : {Case{1, 2100, 0}, Case{6, 5100, 0}, Case{7, 5700, 6}, Case{24, 15900, 108}}) {
    const ChartItems items = menuItems(std::vector<double>(c.n, 3));
    const ChartPicture shown = barChartPicture(items, true);
    EXPECT_TRUE(shown.drawn);
    EXPECT_EQ(shown.widthTwips, 7545);
    EXPECT_EQ(shown.heightTwips, c.height) << c.n;
    EXPECT_EQ(shown.scrollMax, c.scroll) << c.n;
    EXPECT_EQ(barChartPicture(items, false).widthTwips, 7395);
    EXPECT_EQ(barChartScale(items).pointCount, c.n);
  }
  EXPECT_FALSE(barChartPicture(ChartItems{}, true).drawn);
}

TEST(BarChart, OneItemFillsTheFrameWithHeadingAndScale) {
  const QStringList lines = bar(menuItems({5}));
  // The whole list is compared, so the drawing order counts too. An item's slot is 100 high with a
  // bar of 60 starting 20 below its top, and the largest value is 2000 long. The scale numbers
  // stand at 0, 1000 and 2000, shifted 50 to the left to sit around their marks.
  const QStringList expected{
      "units 3000x600",
      "origin -850,-300",
      "text -800,-250 \"【売れ筋メニュー 2007年 6月 1日～ 2007年 6月 30日 \" " + kFont9,
      "text -400,-180 \" 曜日:全て  時間帯:全て  客層:全て  分類:全て】\" " + kFont9,
      "line 0,0-2000,0 3px #0000ff",
      "line 0,100-2000,100 3px #0000ff",
      "line 2000,0-2000,100 3px #0000ff",
      "line 0,0-0,100 3px #0000ff",
      "line 1000,10-1000,0 3px #0000ff",
      "line 1000,100-1000,90 3px #0000ff",
      "text -830,40 \"品1\" " + kFont9,
      "fillBox 0,20 2000x60 #ff0000",
      "text 2000,35 \" 5\" " + kFont9,
      "text -50,-70 \" 0\" ＭＳ Ｐゴシック 10pt bold",
      "text 950,-70 \" 2.5\" ＭＳ Ｐゴシック 10pt bold",
      "text 1950,-70 \" 5\" ＭＳ Ｐゴシック 10pt bold",
  };
  EXPECT_EQ(lines, expected);

  // The figure alone: its own scale, the frame and the bars, no text.
  const QStringList figure = bar(menuItems({5}), false);
  // Without texts the margins for labels and heading fall away, so units and origin change, but
  // the bar keeps the same coordinates as in the full drawing.
  EXPECT_EQ(figure.mid(0, 2), (QStringList{"units 2100x600", "origin -50,-100"}));
  EXPECT_TRUE(startingWith(figure, "text").isEmpty());
  EXPECT_EQ(startingWith(figure, "fillBox"), QStringList{"fillBox 0,20 2000x60 #ff0000"});
}

TEST(BarChart, LongLabelsAreWrappedAndShrunk) {
  // The lengths sit at the limits: 16 characters still fit on one line at 9pt, 17 change to 7pt
  // with 11 to a line (11 + 6), and 33 change to 6pt with 14 to a line (14 + 14 + 5). Lines of one
  // label are 25 apart and start 20 below the top of their slot.
  ChartItems items = menuItems({9, 8, 7});
  items.labels[0] = QString(17, QChar(u'あ'));
  items.labels[1] = QString(33, QChar(u'い'));
  items.labels[2] = QString(16, QChar(u'う'));
  const QStringList texts = startingWith(bar(items), "text -830");
  const QString f7 = QStringLiteral(" ＭＳ Ｐゴシック 7pt bold"), f6 = QStringLiteral(" ＭＳ Ｐゴシック 6pt bold");
  const QStringList expected{
      "text -830,20 \"" + QString(11, u'あ') + "\"" + f7,
      "text -830,45 \"" + QString(6, u'あ') + "\"" + f7,
      "text -830,120 \"" + QString(14, u'い') + "\"" + f6,
      "text -830,145 \"" + QString(14, u'い') + "\"" + f6,
      "text -830,170 \"" + QString(5, u'い') + "\"" + f6,
      "text -830,240 \"" + QString(16, u'う') + "\" " + kFont9,
  };
  EXPECT_EQ(texts, expected);
}

TEST(BarChart, TrafficByHourScalesToTheLargestHour) {
  std::vector<double> v(24, 0);
  v[0] = 5;
  v[12] = 20;
  const QStringList lines = bar(hours(v, true));
  // The height in units grows by 100 per item: 500 + 24 * 100 = 2900. Hour labels are short, so
  // the left margin is 350 here and not the 850 used for menu names.
  EXPECT_EQ(lines.mid(0, 2), (QStringList{"units 3000x2900", "origin -350,-300"}));
  EXPECT_TRUE(lines.contains("text -330,40 \"0時\" " + kFont9));
  // Bars are scaled to 20, the value of hour 12, so hour 0 with 5 gets 5 / 20 * 2000 = 500. Hour
  // 12 starts at 12 * 100 + 20 = 1220.
  EXPECT_TRUE(lines.contains("fillBox 0,20 500x60 #ff0000"));
  EXPECT_TRUE(lines.contains("fillBox 0,1220 2000x60 #ff0000"));
  EXPECT_TRUE(lines.contains("fillBox 0,120 0x60 #ff0000"));  // a zero keeps its slot

  // A negative hour: its stub runs left of the frame, its value stands inside
  // the frame on white, clear of the stub and the frame line.
  v[3] = -300;
  const QStringList negative = bar(hours(v, true));
  // value(0) yields an empty string when no such line was drawn, so the next check fails normally
  // instead of indexing an empty list.
  const QString stub = startingWith(negative, "fillBox 0,320 ").value(0);
  EXPECT_TRUE(stub.startsWith("fillBox 0,320 -")) << stub.toStdString();
  EXPECT_TRUE(negative.contains("text 10,335 \"-300\" " + kFont9));
  EXPECT_EQ(barChartScale(hours(v, true)).max, 20);
  // By rank the first value is taken as the maximum without looking at the others. This relies on
  // the list being sorted best first; with these unsorted values it gives 5 although 20 is
  // present.
  EXPECT_EQ(barChartScale(hours(v, false)).max, 5);  // by rank: the first listed
}

TEST(BarChart, EmptyCases) {
  EXPECT_TRUE(bar(ChartItems{}).isEmpty());
  // Every value 0: heading, frame and three zeros, no bars, labels or values.
  const QStringList lines = bar(menuItems({0, 0}));
  EXPECT_TRUE(startingWith(lines, "fillBox").isEmpty());
  // Four sides of the frame plus the two marks at the middle of its top and bottom edges.
  EXPECT_EQ(startingWith(lines, "line").size(), 6);
  // Two heading lines and three scale numbers.
  EXPECT_EQ(startingWith(lines, "text").size(), 5);
  EXPECT_TRUE(lines.contains("text 950,-70 \" 0\" ＭＳ Ｐゴシック 10pt bold"));
}

TEST(PieChart, TopTenSlicesLowestFirstCounterClockwise) {
  std::vector<double> v;
  for (int i = 12; i >= 1; --i) v.push_back(i);  // 12 .. 1
  const ChartItems items = menuItems(v);
  EXPECT_EQ(pieItemCount(items), 10);
  EXPECT_EQ(pieItemCount(menuItems({1, 2, 3, 4, 5, 6, 7, 8, 9})), 9);
  const std::vector<PieSlice> slices = pieSlices(items);
  ASSERT_EQ(slices.size(), 10u);
  // The shares are taken from the ten places shown, not from all twelve items. The total is 75, so
  // the tenth place with value 3 gets 3 / 75 of the turn, and the values 2 and 1 count nowhere.
  const double total = 12 + 11 + 10 + 9 + 8 + 7 + 6 + 5 + 4 + 3;
  // The first slice starts at 1e-10 and not at exactly 0. Each later start is the sum of the spans
  // before it, so the expected angle is accumulated the same way.
  double angle = 1e-10;
  for (size_t k = 0; k < slices.size(); ++k) {
    EXPECT_EQ(slices[k].item, 9 - int(k));  // the tenth place first, the best last
    EXPECT_DOUBLE_EQ(slices[k].start, angle);
    EXPECT_DOUBLE_EQ(slices[k].span, v[9 - k] / total * 2 * std::numbers::pi);
    EXPECT_EQ(slices[k].color, pieColor(int(k)));
    angle += slices[k].span;
  }
  EXPECT_NEAR(angle, 2 * std::numbers::pi, 1e-9);  // a full turn
  EXPECT_EQ(slices[0].color, (ui::Rgb{0, 0, 255}));
  EXPECT_EQ(slices[9].color, (ui::Rgb{0, 128, 128}));
}

TEST(PieChart, ColourCycleSkipsItemsWithoutValue) {
  // By hour all 24 hours are taken; 15 have a value.
  std::vector<double> v(24, 0);
  for (int h = 0; h < 15; ++h) v[h] = h + 1;
  const ChartItems items = hours(v, true);
  EXPECT_EQ(pieItemCount(items), 24);
  // The limit of ten is lifted only for hour order; the same hours listed by rank are cut to ten.
  EXPECT_EQ(pieItemCount(hours(v, false)), 10);
  const std::vector<PieSlice> slices = pieSlices(items);
  ASSERT_EQ(slices.size(), 15u);
  // Slices run from the last item to the first. Hours 15 to 23 are zero and make none, so hour 14
  // comes first.
  EXPECT_EQ(slices[0].item, 14);
  EXPECT_EQ(slices[13].color, (ui::Rgb{0, 0, 255}));  // the cycle of 13 starts again
  EXPECT_EQ(slices[14].color, (ui::Rgb{0, 255, 0}));
  // Colours go by the number of the slice drawn and not by the item, so the 14th slice (index 13)
  // is blue again.
  const ui::Rgb cycle[] = {{0, 0, 255}, {0, 255, 0}, {0, 255, 255}, {255, 0, 0}, {255, 0, 255},
                           {255, 255, 0}, {0, 0, 0}, {0, 0, 128}, {0, 128, 0}, {0, 128, 128},
                           {128, 0, 0}, {128, 0, 128}, {128, 128, 0}};
  for (int k = 0; k < 13; ++k) EXPECT_EQ(pieColor(k), cycle[k]) << k;

  // A zero among the ten: the next drawn slice takes its colour.
  const std::vector<PieSlice> gap = pieSlices(menuItems({5, 0, 3}));
  ASSERT_EQ(gap.size(), 2u);
  EXPECT_EQ(gap[0].item, 2);
  EXPECT_EQ(gap[1].item, 0);
  EXPECT_EQ(gap[1].color, (ui::Rgb{0, 255, 0}));
}

TEST(PieChart, NegativeValuesDoNotEnlargeTheTurn) {
  // Negative hourly sales make no slice and no share: the positive ones fill
  // exactly one turn and never overlap.
  const std::vector<PieSlice> slices = pieSlices(hours({10, -30, 10}, true));
  ASSERT_EQ(slices.size(), 2u);
  EXPECT_DOUBLE_EQ(slices[0].span, std::numbers::pi);
  EXPECT_DOUBLE_EQ(slices[1].span, std::numbers::pi);
  EXPECT_TRUE(pieSlices(hours({0, -4}, true)).empty());
}

TEST(PieChart, SingleItemSliceLegendAndHeading) {
  const QStringList lines = pie(menuItems({7}));
  EXPECT_EQ(lines.mid(0, 2), (QStringList{"units 7545x7215", "origin -425,-115"}));
  EXPECT_EQ(lines[2], "text 120,10 \"【売れ筋メニュー 2007年 6月 1日～ 2007年 6月 30日 \" " + kFont9);
  EXPECT_EQ(lines[3], "text 200,220 \" 曜日:全て  時間帯:全て  客層:全て  分類:全て(上位10品)】\" " + kFont9);
  // One item takes the whole turn, 2 pi printed as 6.28318530718. Its legend entry is a filled
  // box, an outline of the same size and a text that joins label and value with "; ".
  EXPECT_EQ(lines.mid(4), (QStringList{
                              "fillPie 4400,2800 r2100 1e-10+6.28318530718 #0000ff 1px",
                              "fillBox -140,540 160x100 #0000ff",
                              "box -140,540 160x100 1px #0000ff",
                              "text 100,515 \"品1; 7\" " + kFont9,
                          }));
  const QStringList figure = pie(menuItems({7}), false);
  // Without texts the legend disappears together with the heading; the slice stays in place and
  // only the width drops from 7545 to 7395.
  EXPECT_EQ(figure, (QStringList{"units 7395x7215", "origin -425,-115",
                                 "fillPie 4400,2800 r2100 1e-10+6.28318530718 #0000ff 1px"}));
}

TEST(PieChart, LongLegendTextsWrapAndPushTheNextEntryDown) {
  ChartItems items = menuItems({5, 9});
  // The legend wraps label and value as one text: 16 characters on the first line leave "あ; 9" for
  // the second. This entry comes first because the legend follows the slices, which start with the
  // last item.
  items.labels[1] = QString(17, QChar(u'あ'));  // "あ…; 9" is 20 characters
  const QStringList texts = startingWith(pie(items), "text 100,");
  ASSERT_EQ(texts.size(), 3);
  EXPECT_TRUE(texts[0].startsWith("text 100,520 \"" + QString(16, u'あ') + "\" ＭＳ Ｐゴシック 7pt bold"));
  EXPECT_TRUE(texts[1].contains("\"あ; 9\" ＭＳ Ｐゴシック 7pt bold"));
  // Two lines plus one: the next entry stands three rows further down (row 5).
  EXPECT_EQ(texts[2], "text 100,1115 \"品1; 5\" " + kFont9);
}

TEST(PieChart, EmptyCases) {
  EXPECT_TRUE(pie(ChartItems{}).isEmpty());
  EXPECT_FALSE(pieChartPicture(ChartItems{}, true).drawn);
  // A total of 0: the heading alone.
  const QStringList lines = pie(menuItems({0, 0}));
  // The four lines are units, origin and the two heading texts, so no legend entry is drawn
  // either.
  EXPECT_EQ(lines.size(), 4);
  EXPECT_TRUE(startingWith(lines, "fillPie").isEmpty());
}

TEST(LineChart, PictureSizesAndScrollMaxima) {
  struct Case { int n; double width; int scroll; };
  // Width is 4200 plus 600 per point, so 13 points give 12000. Twelve points need no scrolling;
  // beyond that the listed maxima follow 6 * (n - 12) - 4, which gives 2 for 13 points and 1724
  // for 300.
  for (Case c : {Case{1, 4800, 0}, Case{12, 11400, 0}, Case{13, 12000, 2}, Case{300, 184200, 1724}}) {
    const ChartPicture p = lineChartPicture(series(c.n));
    EXPECT_EQ(p.widthTwips, c.width) << c.n;
    EXPECT_EQ(p.heightTwips, 1995);
    EXPECT_EQ(p.scrollMax, c.scroll) << c.n;
  }
}

TEST(LineChart, AxesLabelsLineAndNumbers) {
  ChartLine line;
  line.labels = {"6月1日", "12月", "15日"};
  line.values = {0, 10, 5};
  const QStringList lines = lineChart(line);
  const QString f8 = QStringLiteral(" ＭＳ Ｐゴシック 8pt bold #008000");
  // The negative height in units makes y grow upwards, so labels below the axis have negative y.
  // Points are 100 apart and the largest value stands at 2000, so 5 of 10 stands at 1000. Label
  // cells go down in steps of 230, and each segment is drawn after the label of the point where it
  // ends.
  const QStringList expected{
      "units 700x-3100",
      "origin -200,2400",
      "text -50,2380 \"【カレー】\" ＭＳ Ｐゴシック 8pt bold",
      "line 0,0-0,2000 3px #0000ff",
      "line 0,0-300,0 3px #0000ff",
      "line 0,1000-10,1000 3px #0000ff",
      "text -10,-50 \"6\"" + f8,
      "text -10,-280 \"月\"" + f8,
      "text -10,-510 \"1\"" + f8,
      "text -10,-740 \"日\"" + f8,
      "text 90,-50 \"12\"" + f8,
      "text 90,-280 \"月\"" + f8,
      "line 0,0-100,2000 2px #ff0000",
      "text 190,-50 \"15\"" + f8,
      "text 190,-280 \"日\"" + f8,
      "line 100,2000-200,1000 2px #ff0000",
      "text -45,2100 \" 10\"" + f8,
      "text -35,1100 \" 5\"" + f8,
      "text -35,100 \" 0\"" + f8,
  };
  EXPECT_EQ(lines, expected);
  const QStringList figure = lineChart(line, false);
  EXPECT_TRUE(startingWith(figure, "text").isEmpty());
  // Two axes, the middle mark and two segments; n points are joined by n - 1 segments.
  EXPECT_EQ(startingWith(figure, "line").size(), 5);
}

TEST(LineChart, OnePointAndAllZero) {
  const QStringList one = lineChart(series(1, 4));
  EXPECT_TRUE(one.contains("line 0,0-100,0 3px #0000ff"));
  // Segments are the only red lines, so filtering by colour separates them from the blue axes.
  EXPECT_TRUE(startingWith(one, "line").filter("#ff0000").isEmpty());  // no segment
  EXPECT_TRUE(one.contains("text -10,-50 \"1\" ＭＳ Ｐゴシック 8pt bold #008000"));
  EXPECT_EQ(lineChartScale(series(1, 4)).max, 4);

  // All zero: title, axes and three zeros; no labels, no line.
  const QStringList zero = lineChart(series(3, 0));
  EXPECT_EQ(startingWith(zero, "text").size(), 4);
  EXPECT_EQ(startingWith(zero, "text").filter("\" 0\"").size(), 3);
  EXPECT_EQ(startingWith(zero, "line").size(), 3);
  // The maximum does not go below 0, even when every value is negative.
  EXPECT_EQ(lineChartScale(series(2, -5)).max, 0);
}
