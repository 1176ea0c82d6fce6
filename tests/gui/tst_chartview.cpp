// The chart views of the sales analyses: pictures, scrolling, the clipboard,
// and the pie sector and upward axis of the painter surface they draw on.
// With KOTORI_LOOK_DIR set, the charts are also saved there as PNG files of
// a 1280 × 800 window, to be looked at.
#include "analysis/chartprints.h"
#include "analysis/gui/chartview.h"
#include "ui/scripteddialogs.h"
#include "ui/grid.h"
#include "ui/qt/qtprinter.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <numbers>

using namespace kotori;
using namespace kotori::analysis;

namespace {

// Short and very long names are mixed so that labels of very different widths get drawn. menus()
// cycles through them with a literal 8, which must follow the length of this array.
const char16_t* const kMenus[] = {u"カレーライス", u"ハンバーグ定食", u"季節の野菜たっぷり和風おろしハンバーグ御膳",
                                  u"ざるそば", u"コーヒー", u"オレンジジュース", u"日替わりランチ",
                                  u"特製デミグラスソースのオムライスとミニサラダのセット"};

// Builds n items already in falling order. Values start at 3n and drop by 2, so the last is n + 2
// and stays positive: 24 items run from 72 down to 26. From the ninth item on the index is
// appended, which keeps repeated names distinct, as in カレーライス8.
ChartItems menus(int n) {
  ChartItems items;
  for (int i = 0; i < n; ++i) {
    items.labels.push_back(QString::fromUtf16(kMenus[i % 8]) + (i >= 8 ? QString::number(i) : QString()));
    items.values.push_back(n * 3 - i * 2);
  }
  return items;
}

// The bracket opened in periodLine is closed at the end of the conditions, so the two only read
// properly when joined. The title and the print conditions stay unset here; the PDF test fills
// them in.
ChartHeading heading() {
  ChartHeading h;
  h.periodLine = QStringLiteral("【売れ筋メニュー 2007年 6月 1日～ 2007年 6月 30日 ");
  h.screenConditions = QStringLiteral(" 曜日:全て  時間帯:全て  客層:全て  分類:全て】");
  h.screenPieConditions = QStringLiteral(" 曜日:全て  時間帯:全て  客層:全て  分類:全て(上位10品)】");
  h.itemLabel = QStringLiteral("【カレーライス】");
  return h;
}

// A fixed, repeatable curve over the 365 days of 2007, with values from 20 to 57. Saturdays and
// Sundays get 15 more: 6 January is i = 5, a Saturday, so 20 + 185 % 23 + 15 = 36. The first of a
// month carries the month in its label.
ChartLine yearOfDays() {
  ChartLine line;
  QDate d(2007, 1, 1);
  for (int i = 0; i < 365; ++i, d = d.addDays(1)) {
    line.labels.push_back(d.day() == 1 ? QStringLiteral("%1月%2日").arg(d.month()).arg(d.day())
                                       : QStringLiteral("%1日").arg(d.day()));
    line.values.push_back(20 + (i * 37) % 23 + (d.dayOfWeek() >= 6 ? 15 : 0));
  }
  return line;
}

// A new QImage holds undefined pixels, so it is filled before anything is drawn or compared.
QImage blank(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// Exact match: a pixel even slightly tinted by a smoothed edge does not count as white.
bool white(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(255, 255, 255); }

// The window's two chart frames at their places in a 1280 × 800 window.
struct Window {
  // Parent of both views, so Qt deletes them with it; the two pointers below own nothing.
  QWidget window;
  ChartView* ranking;
  ChartView* line;
  Window() {
    window.resize(1280, 800);
    ranking = new ChartView(ChartView::Frame::Ranking, &window);
    ranking->move(ui::twipsToPixels(4170), ui::twipsToPixels(2910));
    line = new ChartView(ChartView::Frame::Line, &window);
    line->move(ui::twipsToPixels(300), ui::twipsToPixels(8130));
  }
  // Does nothing unless the folder is set. Otherwise it saves five files per name: the window as
  // scrolled now, and both kinds of whole picture for each view. Reusing a name overwrites the
  // earlier files.
  void look(const QString& name) {
    const QString dir = qEnvironmentVariable("KOTORI_LOOK_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    window.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    ranking->picture(true).save(dir + QLatin1Char('/') + name + QStringLiteral("-ranking.png"));
    line->picture(true).save(dir + QLatin1Char('/') + name + QStringLiteral("-line.png"));
    ranking->picture(false).save(dir + QLatin1Char('/') + name + QStringLiteral("-ranking-figure.png"));
    line->picture(false).save(dir + QLatin1Char('/') + name + QStringLiteral("-line-figure.png"));
  }
};

}  // namespace

// The first two slots draw straight on the painter surface, the next three go through the views,
// and the last runs the print functions. Sizes and scroll ranges are compared as exact numbers, so
// a change to the chart layout needs these numbers changed with it.
class TestChartView : public QObject {
  Q_OBJECT

 private slots:
  void pieSectorsTurnCounterClockwiseFromThreeOClock() {
    for (double unitsHigh : {100.0, -100.0}) {  // downward and upward y
      QImage image = blank(200, 200);
      QPainter painter(&image);
      ui::PainterSurface surface(painter, QRectF(0, 0, 200, 200));
      surface.setPageUnits(100, unitsHigh);
      // With upward y the origin moves to 100, so both rounds cover 0 to 100. A unit is 2 pixels,
      // which puts the centre at pixel (100, 100) with a radius of 80 either way, and the same
      // pixels can be checked in both rounds.
      surface.setPageOrigin(0, unitsHigh > 0 ? 0 : 100);
      surface.fillPie(50, 50, 40, 0, std::numbers::pi / 2, ui::Rgb{255, 0, 0});
      painter.end();
      // The quarter from 3 o'clock to 12 o'clock: upper right.
      QCOMPARE(image.pixel(130, 70), qRgb(255, 0, 0));
      // Lower right and upper left lie within the radius but outside the quarter. A sector turned
      // the wrong way or mirrored would colour one of them.
      QVERIFY(white(image, 130, 130));
      QVERIFY(white(image, 70, 70));
    }
  }

  void upwardAxisPlacesTextBelowItsPoint() {
    QImage image = blank(400, 200);
    QPainter painter(&image);
    ui::PainterSurface surface(painter, QRectF(0, 0, 400, 200));
    surface.setPageUnits(400, -200);
    // Page y 0 is now the bottom edge, so a box from 0 to 50 covers pixel rows 150 to 199. Row 190
    // is inside it and row 140 above it.
    surface.setPageOrigin(0, 200);
    surface.fillBox(0, 0, 100, 50, ui::Rgb{0, 0, 255});  // the bottom 50 pixels
    // A height is a size and stays positive even though the vertical units are negative.
    QVERIFY(surface.textHeight(ui::Font{}) > 0);
    painter.end();
    QCOMPARE(image.pixel(50, 190), qRgb(0, 0, 255));
    QVERIFY(white(image, 50, 140));
  }

  void barChartScrollsAndCopiesTheWholePicture() {
    Window w;
    w.ranking->showBarChart(menus(24), heading());
    QCOMPARE(w.ranking->scrollBar()->maximum(), 108);
    QCOMPARE(w.ranking->picture(true).size(), QSize(503, 1060));
    // The picture asked for with false is 10 pixels narrower and just as high.
    QCOMPARE(w.ranking->picture(false).size(), QSize(493, 1060));
    // The first bar spans the frame, in both pictures.
    QCOMPARE(w.ranking->picture(false).pixel(129, 55), qRgb(255, 0, 0));
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.look(QStringLiteral("bar"));

    // The grab shows only the scrolled part on screen, so it must change with the scroll bar,
    // while picture() returns the full height.
    const QImage before = w.ranking->grab().toImage();
    w.ranking->scrollBar()->setValue(30);
    QVERIFY(w.ranking->grab().toImage() != before);
    w.look(QStringLiteral("bar-scrolled"));

    // The view is still scrolled to 30 here, yet the full 1060 pixels of height are copied.
    w.ranking->copyToClipboard(true);
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(503, 1060));
    w.ranking->copyToClipboard(false);
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(493, 1060));

    // No ranked item: white pictures of the same size, the range kept.
    w.ranking->showBarChart(ChartItems{}, heading());
    QCOMPARE(w.ranking->picture(true).size(), QSize(503, 1060));
    QCOMPARE(w.ranking->scrollBar()->maximum(), 108);
    QVERIFY(white(w.ranking->picture(true), 250, 100));
  }

  void pieShowsTheTopTenAndDoesNotScroll() {
    Window w;
    // The bar chart goes first so that the pie has to replace an earlier chart, its picture height
    // and its scroll range.
    w.ranking->showBarChart(menus(12), heading());
    w.ranking->showPieChart(menus(12), heading());
    QCOMPARE(w.ranking->scrollBar()->maximum(), 0);
    QCOMPARE(w.ranking->picture(true).size(), QSize(503, 481));
    // The pie's centre (4400, 2800) in a picture whose left is −425, top −115.
    const QImage& shown = w.ranking->picture(true);
    // At 15 twips to a pixel the centre falls at (321, 194) after integer division. The pixel
    // checked is (361, 189), a little right of it and just above.
    QVERIFY(!white(shown, (4400 + 425) / 15 + 40, (2800 + 115) / 15 - 5));
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.look(QStringLiteral("pie"));
  }

  void lineChartScrollsSidewaysOverAYear() {
    Window w;
    // No check here reads the ranking view; its bars fill the other frame in the saved pictures.
    w.ranking->showBarChart(menus(8), heading());
    w.line->showLineChart(yearOfDays(), heading());
    // That is 2114 steps for the year, so the 1000 set below is well inside the range.
    QCOMPARE(w.line->scrollBar()->maximum(), 6 * 365 - 76);
    // Each day takes 600 twips, or 40 pixels, and 4200 twips are added once: 14880 pixels in all.
    QCOMPARE(w.line->picture(true).size(), QSize((600 * 365 + 4200) / 15, 133));
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.look(QStringLiteral("line"));
    w.line->scrollBar()->setValue(1000);
    w.look(QStringLiteral("line-scrolled"));

    w.line->copyToClipboard(false);
    QCOMPARE(QGuiApplication::clipboard()->image().width(), (600 * 365 + 4200) / 15);

    // Drawing the bar chart clears the line chart and its scroll bar.
    w.line->clearChart();
    QCOMPARE(w.line->scrollBar()->maximum(), 0);
    // The bar stood at 1000, so this shows that clearing also brings the position back.
    QCOMPARE(w.line->scrollBar()->value(), 0);
    QVERIFY(white(w.line->picture(true), 100, 60));
  }

  void printsEachChartIntoPdf() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString look = qEnvironmentVariable("KOTORI_LOOK_DIR");
    // The temporary folder goes away with tmp at the end of the test; with the look folder set,
    // the PDF files stay.
    const QString dir = look.isEmpty() ? tmp.path() : look;
    QDir().mkpath(dir);
    ChartHeading h = heading();
    h.title = QStringLiteral("売れ筋メニューレポート");
    // All three print conditions share one long text, so each printed heading has to cope with a
    // wide line.
    h.barPrintConditions = h.chartPrintConditions = h.tablePrintConditions =
        QStringLiteral(" 曜日:全て  時間帯:全て  客層:詳細設定  男性: 2人以上  女性: 0人ピタ  男児: 0人ピタ  女児: 0人ピタ  分類:全て】");
    PrintedTable table;
    const ChartItems items = menus(40);
    for (int i = 0; i < items.count(); ++i)
      table.rows.push_back({QString::number(i + 1), items.labels[i], QString::number(items.values[i])});

    // The lambdas hold items, table and h by reference, so those must outlive this list. One
    // common signature lets the loop run all four prints alike; the name serves as file name and
    // as failure text.
    const std::vector<std::pair<QString, std::function<bool(ui::Dialogs&, ui::Printer&)>>> prints{
        {"bar", [&](ui::Dialogs& d, ui::Printer& p) { return printBarChart(d, p, items, h); }},
        {"pie", [&](ui::Dialogs& d, ui::Printer& p) { return printPieChart(d, p, items, h); }},
        {"line", [&](ui::Dialogs& d, ui::Printer& p) { return printLineChart(d, p, yearOfDays(), h); }},
        {"table", [&](ui::Dialogs& d, ui::Printer& p) { return printRankTable(d, p, table, h); }},
    };
    for (const auto& [name, print] : prints) {
      const QString pdf = dir + QStringLiteral("/print-") + name + QStringLiteral(".pdf");
      auto printer = ui::QtPrinter::toPdf(pdf);
      ui::ScriptedDialogs dialogs;
      QVERIFY2(print(dialogs, *printer), qPrintable(name));
      QVERIFY(dialogs.log.empty());
      // The printer object still exists at this point, so the print call itself must have put the
      // file on disk. The size limit catches an empty or barely started PDF.
      QVERIFY(QFileInfo(pdf).size() > 1000);
    }
  }
};

QTEST_MAIN(TestChartView)
#include "tst_chartview.moc"
