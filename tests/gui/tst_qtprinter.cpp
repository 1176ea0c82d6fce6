// Printing on Qt: a real document into a PDF file, and the mapping of the
// page units checked pixel by pixel on an image.
#include "ui/qt/qtprinter.h"

#include "books/periodsummary.h"
#include "daily/reportprints.h"
#include "pay/dailypayprints.h"
#include "pay/payrollprints.h"
#include "pay/worksummary.h"
#include "shift/weekprints.h"
#include "transfer/transferprints.h"
#include "ui/recordingprinter.h"

#include "ui/printfile.h"
#include "ui/printfit.h"
#include "ui/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using namespace kotori::ui;

namespace {

// The bounding box of the pixels that are not white.
QRect inked(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
  return box;
}

QImage blank(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// The text layer of a PDF as pdftotext reads it, without its blanks and
// line breaks (pdftotext keeps a blank only where a gap is wide).
QString pdfText(const QString& pdf) {
  QProcess run;
  run.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
  if (!run.waitForFinished(60000) || run.exitCode() != 0) return QStringLiteral("(pdftotext failed)");
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  return QString::fromUtf8(run.readAllStandardOutput()).remove(blanks);
}

// The paper of every page of a PDF in points ("595.276 x 841.89"), as
// pdfinfo reads it.
QString pdfPaper(const QString& pdf) {
  QProcess run;
  run.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {pdf});
  if (!run.waitForFinished(60000) || run.exitCode() != 0) return QStringLiteral("(pdfinfo failed)");
  static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+ x [0-9.]+) pts"));
  return size.match(QString::fromUtf8(run.readAllStandardOutput())).captured(1);
}

}  // namespace

class TestQtPrinter : public QObject {
  Q_OBJECT

 private slots:
  void printsPagesIntoPdf() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString pdf = tmp.filePath(QStringLiteral("日報.pdf"));
    auto printer = QtPrinter::toPdf(pdf);

    auto surface = printer->begin(Orientation::Landscape, QStringLiteral("日報"));
    QVERIFY(surface);
    surface->setPageUnits(2970, 2100);
    const Font title{QStringLiteral("MS 明朝"), 14, true};
    const double w = surface->textWidth(QStringLiteral("日　報"), title);
    QVERIFY(w > 0);
    surface->text((2970 - w) / 2, 100, QStringLiteral("日　報"), title);
    surface->line(100, 300, 2870, 300, 2);
    surface->box(100, 400, 1000, 500, 1);
    surface->fillBox(1200, 400, 200, 200, Rgb{200, 200, 200});
    surface->circle(1600, 500, 100);
    surface->newPage();
    surface->text(100, 100, QStringLiteral("合計 ¥12,345"), Font{{}, 10});
    QVERIFY(!printer->failed());
    surface.reset();
    QVERIFY(printer->end());
    QVERIFY(!printer->failed());

    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.size() > 1000);
    QVERIFY(bytes.startsWith("%PDF"));
    QVERIFY2(bytes.contains("/Count 2"), "two pages");
  }

  void pdfTextReadsBackAsDrawn() {
    // Kanji whose glyph the Japanese faces share with a Kangxi radical (口
    // and U+2F1D, 金 and U+2FA6, …) and marks that share one with another
    // character (・ and U+2027, ～ and U+301C), in every face the prints
    // use, come back from the PDF's text layer as the characters drawn.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is missing: run scripts/setup.sh");
    const QStringList lines{
        QStringLiteral("口 手 支 月 目 行 金 言 車 門 長 雨 食 馬 高 黒 鼻 入 力 人"),
        QStringLiteral("振込銀行 口座番号 金額 ¥1,234,567"),
        QStringLiteral("12月分 給料明細 支給合計 差引支給額 手当"),
        QStringLiteral("山田 太郎・佐藤 2007年6月～7月 （日）"),
    };
    const Font faces[] = {{{}, 10},
                          {{}, 12, true},
                          {QStringLiteral("ＭＳ ゴシック"), 9},
                          {QStringLiteral("ＭＳ Ｐゴシック"), 9, true},
                          {QStringLiteral("ＭＳ Ｐゴシック"), 11}};
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString pdf = tmp.filePath(QStringLiteral("text.pdf"));
    auto printer = QtPrinter::toPdf(pdf);
    auto surface = printer->begin(Orientation::Portrait, QStringLiteral("text"));
    QVERIFY(surface);
    QStringList expected;
    bool firstPage = true;
    for (const Font& font : faces) {
      if (!firstPage) surface->newPage();
      firstPage = false;
      surface->setPageUnits(2100, 2970);
      for (int i = 0; i < lines.size(); ++i) surface->text(100, 200 + 200 * i, lines[i], font);
      // pdftotext keeps a blank between words only where the gap is wide:
      // the characters are compared, not the blanks.
      for (const QString& l : lines) expected << QString(l).remove(QLatin1Char(' '));
    }
    surface.reset();
    QVERIFY(printer->end());

    QProcess run;
    run.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);
    QStringList read;
    for (const QString& line : QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\n'))) {
      const QString t = QString(line).remove(QLatin1Char('\f')).remove(QLatin1Char(' ')).trimmed();
      if (!t.isEmpty()) read << t;
    }
    QCOMPARE(read, expected);
  }

  void pdfTextLayerReadsAsAReaderSeesIt() {
    // A PDF parser reads the text layer character by character, as a viewer
    // copies it: each blank is U+0020 (not a tab, which a spreadsheet would
    // split a pasted line at), and every character is the one drawn, in the
    // faces the prints use.
    const QString python = QStringLiteral(KOTORI_PYTHON3);
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import pdfminer")});
    QVERIFY(probe.waitForFinished(60000));
    QVERIFY2(probe.exitCode() == 0, "pdfminer (python3-pdfminer) is missing: run scripts/setup.sh");
    const QStringList lines{
        QStringLiteral("長谷川 美奈子 月給 ¥220,000"),
        QStringLiteral("金額 合計 手当 (日) 11000  振り込み額合計"),
        QStringLiteral("2007年 12月～ 2008年 1月分　山田・佐藤"),
    };
    const Font faces[] = {{{}, 10}, {{}, 12, true}, {QStringLiteral("ＭＳ ゴシック"), 9},
                          {QStringLiteral("ＭＳ Ｐゴシック"), 11}};
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString pdf = tmp.filePath(QStringLiteral("layer.pdf"));
    auto printer = QtPrinter::toPdf(pdf);
    auto surface = printer->begin(Orientation::Portrait, QStringLiteral("layer"));
    QVERIFY(surface);
    surface->setPageUnits(2100, 2970);
    QStringList expected;
    double y = 100;
    for (const Font& font : faces)
      for (const QString& line : lines) {
        surface->text(100, y, line, font);
        y += 150;
        expected << line;
      }
    surface.reset();
    QVERIFY(printer->end());

    // The characters of the text layer as the parser reads them (not the
    // blanks its layout analysis adds between words), a line for each
    // baseline, top to bottom, left to right.
    const QString script = QStringLiteral(R"(
import sys
from pdfminer.high_level import extract_pages
from pdfminer.layout import LTChar
chars = []
def walk(o):
    if isinstance(o, LTChar):
        chars.append(o)
    elif hasattr(o, "__iter__"):
        for c in o:
            walk(c)
for page in extract_pages(sys.argv[1]):
    walk(page)
lines = {}
for c in chars:
    key = next((k for k in lines if abs(k - c.y0) < 10), c.y0)
    lines.setdefault(key, []).append(c)
out = ["".join(c.get_text() for c in sorted(lines[k], key=lambda c: c.x0)) for k in sorted(lines, reverse=True)]
sys.stdout.buffer.write("\n".join(out).encode("utf-8"))
)");
    QProcess run;
    run.start(python, {QStringLiteral("-c"), script, pdf});
    QVERIFY(run.waitForFinished(120000));
    QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());
    const QString read = QString::fromUtf8(run.readAllStandardOutput());
    QVERIFY2(!read.contains(QLatin1Char('\t')), "a blank reads back as a tab");
    QCOMPARE(read.split(QLatin1Char('\n')), expected);
  }

  void unitsMapPerAxisOntoTheArea() {
    QImage image = blank(400, 200);
    QPainter painter(&image);
    PainterSurface surface(painter, QRectF(0, 0, 400, 200));
    surface.setPageUnits(100, 100);  // 4 px a unit across, 2 px down
    surface.fillBox(25, 25, 50, 50, Rgb{255, 0, 0});
    painter.end();
    QCOMPARE(inked(image), QRect(100, 50, 200, 100));
    QCOMPARE(image.pixel(150, 100), qRgb(255, 0, 0));
  }

  void circlesStayRoundWithTheirRadiusAcross() {
    QImage image = blank(400, 200);
    QPainter painter(&image);
    PainterSurface surface(painter, QRectF(0, 0, 400, 200));
    surface.setPageUnits(100, 100);
    surface.fillCircle(50, 50, 10, Rgb{0, 0, 0});  // radius 40 px both ways
    painter.end();
    const QRect box = inked(image);
    QVERIFY2(qAbs(box.width() - 80) <= 2, qPrintable(QString::number(box.width())));
    QVERIFY2(qAbs(box.height() - 80) <= 2, qPrintable(QString::number(box.height())));
    QVERIFY(qAbs(box.center().x() - 200) <= 1 && qAbs(box.center().y() - 100) <= 1);
  }

  void linesAreCosmetic() {
    QImage image = blank(400, 400);
    QPainter painter(&image);
    PainterSurface surface(painter, QRectF(0, 0, 400, 400));
    surface.setPageUnits(10, 10);  // 40 px a unit: a scaled pen would be far wider
    surface.line(1, 5, 9, 5, 3);
    painter.end();
    const QRect box = inked(image);
    QVERIFY2(box.height() >= 3 && box.height() <= 4, qPrintable(QString::number(box.height())));
    QCOMPARE(box.left(), 40 - 1);
  }

  // On a printer of 1200 dots an inch the dashes stay dashes: runs of ink and
  // gaps of paper a few points long, not a line that looks solid.
  void dashesKeepTheirLengthOnAFineDevice() {
    QImage image = blank(1200, 40);
    image.setDotsPerMeterX(47244);
    image.setDotsPerMeterY(47244);
    QPainter painter(&image);
    PainterSurface surface(painter, QRectF(0, 0, 1200, 40));
    surface.setPageUnits(1200, 40);
    surface.dashedLine(0, 20, 1200, 20, 1);
    painter.end();
    int longestInk = 0, longestGap = 0, run = 0;
    bool inRun = false, lastInk = false;
    for (int x = 0; x < 1200; ++x) {
      const bool ink = image.pixel(x, 20) != qRgb(255, 255, 255);
      run = (inRun && ink == lastInk) ? run + 1 : 1;
      inRun = true;
      lastInk = ink;
      (ink ? longestInk : longestGap) = std::max(ink ? longestInk : longestGap, run);
    }
    // 3 points of ink and 2 of paper are 50 and 33 dots here.
    QVERIFY2(longestInk >= 40 && longestInk <= 60, qPrintable(QString::number(longestInk)));
    QVERIFY2(longestGap >= 25 && longestGap <= 40, qPrintable(QString::number(longestGap)));
  }

  void textKeepsItsPointSizeWhateverTheUnits() {
    // The same text on pages whose vertical units differ by a factor of 4
    // covers the same pixels, placed by its top-left corner.
    const Font font{{}, 24};
    QRect boxes[2];
    double heights[2];
    const double unitsDown[2] = {100, 400};
    for (int i = 0; i < 2; ++i) {
      QImage image = blank(400, 400);
      QPainter painter(&image);
      PainterSurface surface(painter, QRectF(0, 0, 400, 400));
      surface.setPageUnits(100, unitsDown[i]);
      surface.text(10, unitsDown[i] / 4, QStringLiteral("合計"), font);  // 40 px, 100 px
      heights[i] = surface.textHeight(font);
      painter.end();
      boxes[i] = inked(image);
    }
    QVERIFY(!boxes[0].isEmpty());
    QCOMPARE(boxes[0], boxes[1]);
    QCOMPARE(heights[1], heights[0] * 4);
    // Below and right of the top-left corner, within one line of text.
    const QRect& b = boxes[0];
    QVERIFY2(b.top() >= 100 && b.bottom() <= 100 + heights[0] * 4, qPrintable(QString::number(b.top())));
    QVERIFY2(b.left() >= 38 && b.left() < 60, qPrintable(QString::number(b.left())));
    // 24 pt at the image's resolution: two full-width characters are about
    // two ems wide.
    const double em = 24 * image96Dpi() / 72.0;
    QVERIFY2(b.width() > 1.5 * em && b.width() <= 2.1 * em, qPrintable(QString::number(b.width())));
  }

  void pictureThatCannotBeReadIsRefused() {
    QImage image = blank(100, 100);
    QPainter painter(&image);
    PainterSurface surface(painter, QRectF(0, 0, 100, 100));
    QVERIFY(!surface.picture(0, 0, 10, 10, QStringLiteral("/nonexistent/photo.jpg")));
    QVERIFY(!surface.pictureData(0, 0, 10, 10, QByteArray("not an image")));
    QImage red = blank(4, 4);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(red.save(&buffer, "PNG"));
    surface.setPageUnits(10, 10);
    QVERIFY(surface.pictureData(5, 5, 5, 5, png));
    painter.end();
    QCOMPARE(inked(image), QRect(50, 50, 50, 50));
  }

  // Printing into a file: each print proposes its own name in the folder of
  // the file written before, and an existing file is replaced only when the
  // user says so (いいえ opens the dialog again).
  void printingIntoAFileProposesItsNameAndAsksBeforeReplacing() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString statement = tmp.filePath(QStringLiteral("振込明細.pdf"));
    ScriptedDialogs dialogs;
    QtPrinter printer(nullptr, &dialogs);
    QStringList proposed;
    QStringList chosen{statement};
    printer.setChooser([&](QPrinter& p) {
      proposed << p.outputFileName();
      if (chosen.isEmpty()) return false;
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(chosen.takeFirst());
      return true;
    });
    auto printOnce = [&](const QString& name) {
      auto surface = printer.begin(Orientation::Portrait, name);
      if (!surface) return false;
      surface->text(10, 10, name, Font{{}, 10});
      surface.reset();
      return printer.end();
    };

    QVERIFY(printOnce(QStringLiteral("振込み明細票")));
    QVERIFY(QFileInfo(statement).size() > 0);
    QVERIFY(dialogs.messageTexts().isEmpty());  // a new file: no question

    // The pay slips are offered under their own name, not the statement's.
    const QString slips = tmp.filePath(QStringLiteral("給料明細.pdf"));
    const qint64 statementSize = QFileInfo(statement).size();
    chosen = {statement};  // the user still picks the statement's file ...
    dialogs.answer(Dialogs::Answer::No);  // ... and keeps it; then cancels
    QVERIFY(!printOnce(QStringLiteral("給料明細")));
    QCOMPARE(proposed.mid(1, 2), QStringList({slips, statement}));
    QCOMPARE(dialogs.messageTexts(), QStringList({replaceFileQuestion(statement)}));
    QCOMPARE(dialogs.log.back().defaultButton, 1);  // いいえ unless the user says はい
    QCOMPARE(QFileInfo(statement).size(), statementSize);

    chosen = {statement};
    dialogs.answer(Dialogs::Answer::Yes);
    QVERIFY(printOnce(QStringLiteral("給料明細")));
    QVERIFY(QFileInfo(statement).size() > 0);
    QVERIFY(dialogs.allScripted());
  }

  // A print proposes its name with what it covers: a print of one month
  // the work month (the month the period ends in, January for a
  // closing-day period from 12/21), a print of one day that day, a print of
  // a period or a week its first and last days.
  void printsNameTheirWorkMonth() {
    const auto table = [](int year, int month, int closingDay) {
      kotori::pay::PayrollTable t;
      t.deptName = QStringLiteral("本店");
      t.workYear = year;
      t.workMonth = month;
      t.closingDay = closingDay;
      return t;
    };
    QTemporaryDir base;
    const kotori::files::DataFolder folder(base.path());
    QDir().mkpath(folder.deptFolder(QStringLiteral("本店")));
    const kotori::shift::WeekSchedule week =
        kotori::shift::WeekSchedule::load(folder, QStringLiteral("本店"), QDate(2007, 12, 30), {});
    using Print = std::function<bool(Dialogs&, Printer&)>;
    const struct {
      Print print;
      const char* title;
    } cases[] = {
        {[&](Dialogs& d, Printer& p) { return kotori::pay::printSalaryList(d, p, table(2008, 1, 20)); },
         "給料一覧表 2008年1月"},
        {[&](Dialogs& d, Printer& p) { return kotori::pay::printSalaryList(d, p, table(2007, 12, 31)); },
         "給料一覧表 2007年12月"},
        {[&](Dialogs& d, Printer& p) { return kotori::pay::printWorkSummary(d, p, table(2007, 3, 30)); },
         "勤務集計表 2007年3月"},
        {[&](Dialogs& d, Printer& p) {
           auto t = table(2008, 1, 20);  // one slip: a batch of no one asks for no printer
           t.listEmployeeCount = 1;
           t.rows.emplace_back();
           return kotori::pay::printPayslips(d, p, t);
         },
         "給料明細 2008年1月"},
        {[](Dialogs& d, Printer& p) { return kotori::transfer::printTransferStatement(d, p, {}, 2008, 1); },
         "振込み明細票 2008年1月"},
        {[](Dialogs& d, Printer& p) { return kotori::transfer::printCoverSheet(d, p, {}, {}, 2007, 12); },
         "フロッピーディスク添付書 2007年12月"},
        {[](Dialogs& d, Printer& p) {
           kotori::pay::DailyPayList list;
           list.day = QDate(2007, 12, 31);
           return kotori::pay::printDailyList(d, p, list);
         },
         "給料一覧(当日) 2007年12月31日"},
        {[](Dialogs& d, Printer& p) { return kotori::daily::printSlipDetails(p, d, QStringLiteral("本店"), 2008, 1, 5, {}); },
         "詳細日報 2008年1月5日"},
        {[](Dialogs& d, Printer& p) {
           kotori::books::SummaryResult r;
           r.period = {{2007, 12, 21}, {2008, 1, 20}};
           return kotori::books::printSummary(d, p, r);
         },
         "期間集計表 2007年12月21日-2008年1月20日"},
        {[&](Dialogs& d, Printer& p) { return kotori::shift::printWeekByDate(d, p, week, QStringLiteral("本店")); },
         "週間予定表 2007年12月30日-2008年1月5日"},
        {[&](Dialogs& d, Printer& p) { return kotori::shift::printWeekList(d, p, week); },
         "週間予定表 2007年12月30日-2008年1月5日"},
    };
    for (const auto& c : cases) {
      ScriptedDialogs dialogs;
      RecordingPrinter printer;
      c.print(dialogs, printer);
      QCOMPARE(printer.fileTitle, QString::fromUtf8(c.title));
    }

    // The dialog proposes the title as the file's name, for the next print only.
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QtPrinter printer;
    QStringList proposed;
    printer.setChooser([&](QPrinter& p) {
      proposed << QFileInfo(p.outputFileName()).fileName();
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(tmp.filePath(QStringLiteral("x.pdf")));
      return false;
    });
    QVERIFY(!printer.begin(Orientation::Portrait, QStringLiteral("日報")));  // the dialog turns to a file
    printer.setFileTitle(monthFileTitle(QStringLiteral("給料明細"), 2008, 1));
    QVERIFY(!printer.begin(Orientation::Portrait, QStringLiteral("給料明細")));
    QVERIFY(!printer.begin(Orientation::Portrait, QStringLiteral("日報")));
    QCOMPARE(proposed.mid(1), QStringList({QStringLiteral("給料明細 2008年1月.pdf"), QStringLiteral("日報.pdf")}));
  }

  // Names and amounts on paper read back whole, never cut: staff names of
  // 12 to 16 katakana (one with the mark of a missing stamp) and nine-digit
  // pay on the payroll list, bank and branch names of 7 and more characters
  // and a nine-digit total on the transfer statement, Latin letters before
  // a cut plain text's "…".
  void namesAndAmountsReadBackWhole() {
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext (poppler-utils) is missing: run scripts/setup.sh");
    const QStringList names{QStringLiteral("グエン・ティ・トゥ・ハン"), QStringLiteral("グエン・ティ・トゥ・リン"),
                            QStringLiteral("アレクサンドラ・ペトロヴァ"), QStringLiteral("マクシミリアンシュナイダーヴァルト")};
    constexpr std::int64_t kPay = 257995123;
    kotori::pay::PayrollTable list;
    list.deptName = QStringLiteral("本店");
    list.workYear = 2026;
    list.workMonth = 1;
    list.closingDay = 31;
    for (int i = 0; i < names.size(); ++i) {
      kotori::pay::PayrollRow& row = list.rows.emplace_back();
      row.name = names[i];
      row.number = QString::number(101 + i);
      row.wageSetting = QStringLiteral(" 月給 ¥257,995,123");
      row.figures.wageTotal = row.figures.grossPay = row.figures.taxableAmount = kPay;
      row.figures.incomeTax = 0;
      row.figures.netPay = kPay;
      if (i == 1) row.exceptions.push_back({QDate(2026, 1, 5), {}});
    }
    list.listedCount = int(names.size());

    kotori::transfer::TransferRunSummary run;
    const QStringList banks{QStringLiteral("三菱ＵＦＪ信託銀行"), QStringLiteral("ゆうちょ銀行")};
    const QStringList branches{QStringLiteral("新宿西口駅前支店"), QStringLiteral("〇一八店")};
    for (int i = 0; i < 2; ++i) {
      kotori::transfer::StatementRow r;
      r.bankName = banks[i];
      r.bankCode = QStringLiteral("0005");
      r.branchName = branches[i];
      r.branchCode = QStringLiteral("018");
      r.accountType = QStringLiteral("普通");
      r.accountNumber = QStringLiteral("1234567");
      r.holder = QStringLiteral("ｸﾞｴﾝ ﾃｨ ﾄｩ ﾊﾝ");
      r.netPay = QString::number(kPay);
      r.amount = QString::number(kPay);
      run.rows.push_back(r);
    }
    run.transferCount = 2;
    run.netPayTotal = run.transferTotal = 2 * kPay;

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString listPdf = tmp.filePath(QStringLiteral("list.pdf"));
    const QString statementPdf = tmp.filePath(QStringLiteral("statement.pdf"));
    const QString cutPdf = tmp.filePath(QStringLiteral("cut.pdf"));
    {
      auto printer = QtPrinter::toPdf(listPdf);
      auto surface = printer->begin(Orientation::Landscape, QStringLiteral("給料一覧表"));
      QVERIFY(surface);
      kotori::pay::drawSalaryList(*surface, list);
      surface.reset();
      QVERIFY(printer->end());
    }
    {
      auto printer = QtPrinter::toPdf(statementPdf);
      auto surface = printer->begin(Orientation::Portrait, QStringLiteral("振込み明細票"));
      QVERIFY(surface);
      kotori::transfer::printTransferStatement(*surface, run, 2026, 1);
      surface.reset();
      QVERIFY(printer->end());
    }
    {
      // A plain text cut after Latin letters.
      auto printer = QtPrinter::toPdf(cutPdf);
      auto surface = printer->begin(Orientation::Portrait, QStringLiteral("cut"));
      QVERIFY(surface);
      surface->setPageUnits(2100, 2970);
      for (const QString& text : {QStringLiteral("三菱ＵＦＪ銀行"), QStringLiteral("A-2026-00012345")}) {
        const FittedText fit = fitText(*surface, text, Font{{}, 10}, surface->textWidth(text.left(6), Font{{}, 6}));
        QVERIFY2(fit.text.endsWith(QStringLiteral("…")), qPrintable(fit.text));
        surface->text(100, 100, fit.text, fit.font);
        surface->newPage();
      }
      surface.reset();
      QVERIFY(printer->end());
    }

    // The mark of a missing stamp stands on the name's first line and is
    // read between its lines.
    const QString listText = pdfText(listPdf).remove(QStringLiteral("※"));
    const QString statementText = pdfText(statementPdf);
    for (const QString& text : {listText, statementText})
      QVERIFY2(!text.contains(QStringLiteral("…")), qPrintable(text));
    for (const QString& name : names) QVERIFY2(listText.contains(name), qPrintable(name + QStringLiteral(" in ") + listText));
    QVERIFY2(listText.contains(QStringLiteral("¥257,995,123")), qPrintable(listText));
    QVERIFY2(listText.contains(QStringLiteral("月給¥257,995,123")), qPrintable(listText));
    for (const QString& name : banks + branches)
      QVERIFY2(statementText.contains(name), qPrintable(name + QStringLiteral(" in ") + statementText));
    QVERIFY2(statementText.contains(QStringLiteral("257995123")), qPrintable(statementText));
    QVERIFY2(statementText.contains(QStringLiteral("¥515,990,246")), qPrintable(statementText));
    const QString cutText = pdfText(cutPdf);
    static const QRegularExpression cuts(QStringLiteral("^三菱ＵＦ?Ｊ?…A-[0-9-]*…$"));
    QVERIFY2(cuts.match(cutText).hasMatch(), qPrintable(cutText));
  }

  // A print keeps its paper (A4) and orientation on a queue whose default
  // paper is Letter, which the printer dialog shows in place of A4; a paper
  // or an orientation the user picks there stays, for that print only.
  void aPrintKeepsItsPaperOnAQueueOfAnotherDefault() {
    const QPageSize a4(QPageSize::A4), letter(QPageSize::Letter), b5(QPageSize::B5);
    const struct {
      const char* what;
      Orientation orientation;
      QPageSize dialogPaper;                 // what the dialog leaves on the printer
      QPageLayout::Orientation picked;       // the orientation the user leaves or picks
      QPageSize expected;
      bool landscape;
    } cases[] = {
        {"the queue's default shown", Orientation::Portrait, letter, QPageLayout::Portrait, a4, false},
        {"landscape, the queue's default shown", Orientation::Landscape, letter, QPageLayout::Landscape, a4, true},
        {"the user picks B5", Orientation::Portrait, b5, QPageLayout::Portrait, b5, false},
        {"the next print after B5", Orientation::Portrait, letter, QPageLayout::Portrait, a4, false},
        {"the user turns it to landscape", Orientation::Portrait, letter, QPageLayout::Landscape, a4, true},
        {"A4 left as it was", Orientation::Landscape, a4, QPageLayout::Landscape, a4, true},
    };
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    ScriptedDialogs dialogs;
    QtPrinter printer(nullptr, &dialogs);
    printer.setQueuePaper([&](const QString&) { return letter; });
    int n = 0;
    for (const auto& c : cases) {
      const QString pdf = tmp.filePath(QStringLiteral("%1.pdf").arg(++n));
      printer.setChooser([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setPageSize(c.dialogPaper);
        p.setPageOrientation(c.picked);
        return true;
      });
      auto surface = printer.begin(c.orientation, QStringLiteral("日報"));
      QVERIFY(surface);
      surface->text(10, 10, QString::fromUtf8(c.what), Font{{}, 10});
      surface.reset();
      QVERIFY(printer.end());
      const QSizeF pt = c.expected.sizePoints();
      const QSizeF page = c.landscape ? pt.transposed() : pt;
      const QStringList read = pdfPaper(pdf).split(QStringLiteral(" x "));
      QVERIFY2(read.size() == 2 && std::abs(read[0].toDouble() - page.width()) < 1 &&
                   std::abs(read[1].toDouble() - page.height()) < 1,
               qPrintable(QString::fromUtf8(c.what) + QStringLiteral(": ") + read.join(QStringLiteral(" x "))));
    }
  }

  void pdfFileNamesHoldNoForbiddenCharacters() {
    QCOMPARE(pdfFileName(QStringLiteral(" 本店/東口: 3月? ")), QStringLiteral("本店_東口_ 3月_.pdf"));
    QCOMPARE(pdfFileName(QString()), QStringLiteral("印刷.pdf"));
    QCOMPARE(proposedPdfPath(QString(), QStringLiteral("日報"), QStringLiteral("/home/a")), QStringLiteral("/home/a/日報.pdf"));
    QCOMPARE(proposedPdfPath(QStringLiteral("/tmp/x/old.pdf"), QStringLiteral("日報"), QStringLiteral("/home/a")),
             QStringLiteral("/tmp/x/日報.pdf"));
  }

 private:
  static double image96Dpi() { return blank(1, 1).logicalDpiX(); }
};

QTEST_MAIN(TestQtPrinter)
#include "tst_qtprinter.moc"
