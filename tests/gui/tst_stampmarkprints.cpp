// A day whose stamps do not pair, on paper: each print that marks it reads
// without colour (the missing stamp's name, "※" with the mark) and says at
// the foot of each page that carries "※" what it means; a print without such
// a day says nothing of it. Read back from the PDF's text, as a reader sees it.
//
// With KOTORI_SHOTS set to a folder, the marked prints are saved there.
#include "pay/dailypayprints.h"
#include "pay/payrollprints.h"
#include "pay/stampexceptions.h"
#include "pay/timecard2prints.h"
#include "pay/timecardprints.h"
#include "ui/qt/qtprinter.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <vector>

using namespace kotori;

namespace {

const QDate kMarkedDay(2007, 3, 5);
const QDate kOverlongDay(2007, 3, 7);
const QDate kOutOfRangeDay(2007, 3, 8);

pay::MissingStamps backInMissing() {
  pay::MissingStamps m;
  m.missing[pay::BackIn] = true;
  return m;
}

// March 2007, every day 9:00 to 18:00 with lunch 12:00 to 13:00; marked, the
// 5th has no back-in.
pay::TimecardPage card(bool marked) {
  pay::TimecardPage page;
  page.employeeNumber = QStringLiteral("101");
  page.name = QStringLiteral("山田 花子");
  page.period = pay::printPeriodText(QDate(2007, 3, 1), QDate(2007, 3, 31));
  for (QDate d(2007, 3, 1); d.month() == 3; d = d.addDays(1)) {
    pay::TimecardPage::Day day;
    day.date = d;
    day.stamps = {9, 0, 12, 0, 13, 0, 18, 0};
    if (marked && d == kMarkedDay) {
      day.stamps[4] = day.stamps[5] = 0;
      day.missing = backInMissing();
    }
    if (marked && d == kOverlongDay) {
      // 9:00 to 2:00 of the next morning without an outing; on the next day a
      // clock-out an old file holds as 30:00.
      day.stamps = {9, 0, 0, 0, 0, 0, 2, 0};
      day.missing = pay::missingStamps({pay::Stamp{9, 0, {}}, {}, {}, pay::Stamp{2, 0, {}}}, d, QDateTime(d.addDays(9), QTime(0, 0)));
    }
    if (marked && d == kOutOfRangeDay) {
      day.stamps = {22, 0, 0, 0, 0, 0, 30, 0};
      day.missing = pay::missingStamps({pay::Stamp{22, 0, {}}, {}, {}, pay::Stamp{30, 0, {}}}, d, QDateTime(d.addDays(9), QTime(0, 0)));
    }
    page.days.push_back(day);
  }
  return page;
}

pay::TimeRecordPage timeRecord(bool marked) {
  pay::TimeRecordPage page;
  page.title = QStringLiteral("本店  ：  2007 年  3 月度　タイムレコード一覧");
  page.deptLine = QStringLiteral("店舗(部署)名: 本店");
  page.nameLine = QStringLiteral("氏名: 101 山田 花子");
  page.days = pay::timeRecordDays(card(marked), {});
  return page;
}

// A list of `rows` employees; marked, the last one has the day.
pay::PayrollTable payroll(bool marked, int rows) {
  pay::PayrollTable t;
  t.deptName = QStringLiteral("本店");
  t.workYear = 2007;
  t.workMonth = 3;
  t.closingDay = 31;
  for (int i = 1; i <= rows; ++i) {
    pay::PayrollRow& row = t.rows.emplace_back();
    row.name = QStringLiteral("山田%1").arg(i, 2, 10, QLatin1Char('0'));
    row.form = QStringLiteral("正社員");
    if (marked && i == rows) row.exceptions = {{kMarkedDay, backInMissing()}};
  }
  t.listedCount = rows;
  return t;
}

pay::DailyPayList daily(bool marked) {
  pay::DailyPayList list;
  list.deptName = QStringLiteral("本店");
  list.day = kMarkedDay;
  for (int i = 1; i <= 3; ++i) {
    pay::DailyRow row;
    row.code = QString::number(100 + i);
    row.name = QStringLiteral("山田%1").arg(i);
    row.form = QStringLiteral("正社員");
    if (marked && i == 2) row.missing = backInMissing();
    list.rows.push_back(row);
  }
  list.shownCount = 3;
  return list;
}

// One page of a PDF as a reader sees it: its words (pdftotext keeps a blank
// only where a gap is wide, so they are joined without one), and the words
// of its lowest line.
struct PdfPage {
  QString text;
  QString lowest;
};

std::vector<PdfPage> pdfPages(const QString& pdf) {
  QProcess run;
  run.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
            {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
  if (!run.waitForFinished(60000) || run.exitCode() != 0) return {};
  static const QRegularExpression word(
      QStringLiteral("<word xMin=\"[^\"]*\" yMin=\"([^\"]*)\" xMax=\"[^\"]*\" yMax=\"[^\"]*\">([^<]*)</word>"));
  std::vector<PdfPage> pages;
  const QString out = QString::fromUtf8(run.readAllStandardOutput());
  for (const QString& page : out.split(QStringLiteral("<page ")).mid(1)) {
    PdfPage p;
    double lowest = -1;
    for (auto it = word.globalMatch(page); it.hasNext();) {
      const auto m = it.next();
      const double y = m.captured(1).toDouble();
      p.text += m.captured(2);
      if (y > lowest + 1) {
        lowest = y;
        p.lowest = m.captured(2);
      } else if (y > lowest - 1) {
        p.lowest += m.captured(2);
      }
    }
    pages.push_back(p);
  }
  return pages;
}

}  // namespace

class TstStampMarkPrints : public QObject {
  Q_OBJECT

 private slots:
  void eachMarkedPrintSaysWhatTheMarkMeans();
};

void TstStampMarkPrints::eachMarkedPrintSaysWhatTheMarkMeans() {
  QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
           "pdftotext (poppler-utils) is missing: run scripts/setup.sh");
  using Draw = std::function<void(ui::PrintSurface&, bool marked)>;
  struct Print {
    const char* name;
    ui::Orientation orientation;
    Draw draw;
    const char* mark;           // what the marked day reads as on paper
    std::vector<bool> notes;    // marked: the pages with the line at their foot
    bool cardDays = false;      // the card's days: the words of the 7th and the 8th in their rows
  };
  const auto portrait = ui::Orientation::Portrait, landscape = ui::Orientation::Landscape;
  const Print prints[] = {
      {"timecard", portrait, [](ui::PrintSurface& s, bool m) { pay::drawTimecard(s, card(m)); }, "再入なし", {true}, true},
      {"timecard with its pay slip", landscape,
       [](ui::PrintSurface& s, bool m) { pay::drawCombinedPage(s, card(m), pay::PaySlipPage{}); }, "再入なし", {true}, true},
      {"second-style timecard", portrait, [](ui::PrintSurface& s, bool m) { pay::drawTimeRecord(s, timeRecord(m)); },
       "再入なし", {true}, true},
      {"second timecard with its pay slip", landscape,
       [](ui::PrintSurface& s, bool m) { pay::drawTimecard2Both(s, card(m), pay::Timecard2SlipPage{}); }, "再入なし",
       {true}, true},
      {"payroll list", landscape, [](ui::PrintSurface& s, bool m) { pay::drawSalaryList(s, payroll(m, 3)); },
       "山田03※", {true}},
      {"payroll list, the mark on its second page", landscape,
       [](ui::PrintSurface& s, bool m) { pay::drawSalaryList(s, payroll(m, pay::kSalaryListRowsPerPage + 2)); },
       "※", {false, true}},
      {"day's list", landscape, [](ui::PrintSurface& s, bool m) { pay::drawDailyList(s, daily(m)); },
       "※打刻漏れ(再入)", {true}},
  };
  const QString note = QString(pay::exceptionTexts::kFootNote).remove(QLatin1Char(' '));
  QTemporaryDir dir;
  const QString shots = qEnvironmentVariable("KOTORI_SHOTS");
  int n = 0;
  for (const Print& p : prints)
    for (bool marked : {true, false}) {
      const QString what = QString::fromUtf8(p.name) + (marked ? QStringLiteral(", marked") : QStringLiteral(", plain"));
      const QString pdf = dir.filePath(QStringLiteral("print%1.pdf").arg(++n));
      {
        auto printer = ui::QtPrinter::toPdf(pdf);
        auto surface = printer->begin(p.orientation, QStringLiteral("marks"));
        QVERIFY2(surface, qPrintable(what));
        p.draw(*surface, marked);
        surface.reset();
        QVERIFY2(printer->end(), qPrintable(what));
      }
      const std::vector<PdfPage> pages = pdfPages(pdf);
      QString all;
      for (const PdfPage& page : pages) all += page.text + QLatin1Char('|');
      if (!marked) {
        QVERIFY2(!pages.empty(), qPrintable(what));
        QVERIFY2(!all.contains(QStringLiteral("打刻漏れ：")), qPrintable(what + ": " + all));
        continue;
      }
      if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        QFile::remove(shots + QStringLiteral("/marks%1.pdf").arg(n));
        QFile::copy(pdf, shots + QStringLiteral("/marks%1.pdf").arg(n));
      }
      QCOMPARE(pages.size(), p.notes.size());
      QVERIFY2(all.contains(QString::fromUtf8(p.mark)), qPrintable(what + ": " + all));
      if (p.cardDays)
        for (const QString& word : {pay::exceptionTexts::kOverlong, pay::exceptionTexts::kOutOfRange})
          QVERIFY2(all.contains(word), qPrintable(what + ": " + word + " in " + all));
      // The note is the page's lowest line (its last sentence on a second
      // line where one is too narrow for it), below the frame and every
      // figure, and never cut.
      const QString lastSentence = note.mid(note.indexOf(QStringLiteral("。")) + 1);
      for (std::size_t i = 0; i < pages.size(); ++i)
        QVERIFY2((pages[i].lowest == note || pages[i].lowest == lastSentence) == p.notes[i] &&
                     pages[i].text.contains(note) == p.notes[i],
                 qPrintable(what + QStringLiteral(", page %1, lowest line %2: ").arg(i + 1).arg(pages[i].lowest) +
                            pages[i].text));
    }
}

QTEST_MAIN(TstStampMarkPrints)
#include "tst_stampmarkprints.moc"
