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
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <vector>

using namespace kotori;

namespace {

const QDate kMarkedDay(2007, 3, 5);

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

// The text of each page of a PDF, without blanks (pdftotext keeps a blank
// only where a gap is wide).
QStringList pdfPages(const QString& pdf) {
  QProcess run;
  run.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
  if (!run.waitForFinished(60000) || run.exitCode() != 0) return {};
  QStringList pages = QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
  for (QString& p : pages) p.remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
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
  };
  const auto portrait = ui::Orientation::Portrait, landscape = ui::Orientation::Landscape;
  const Print prints[] = {
      {"timecard", portrait, [](ui::PrintSurface& s, bool m) { pay::drawTimecard(s, card(m)); }, "再入なし", {true}},
      {"timecard with its pay slip", landscape,
       [](ui::PrintSurface& s, bool m) { pay::drawCombinedPage(s, card(m), pay::PaySlipPage{}); }, "再入なし", {true}},
      {"second-style timecard", portrait, [](ui::PrintSurface& s, bool m) { pay::drawTimeRecord(s, timeRecord(m)); },
       "再入なし", {true}},
      {"second timecard with its pay slip", landscape,
       [](ui::PrintSurface& s, bool m) { pay::drawTimecard2Both(s, card(m), pay::Timecard2SlipPage{}); }, "再入なし",
       {true}},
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
      const QStringList pages = pdfPages(pdf);
      if (!marked) {
        QVERIFY2(!pages.isEmpty(), qPrintable(what));
        QVERIFY2(!pages.join(QString()).contains(QStringLiteral("打刻漏れ：")), qPrintable(what + ": " + pages.join('|')));
        continue;
      }
      if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        QFile::remove(shots + QStringLiteral("/marks%1.pdf").arg(n));
        QFile::copy(pdf, shots + QStringLiteral("/marks%1.pdf").arg(n));
      }
      QCOMPARE(pages.size(), qsizetype(p.notes.size()));
      QVERIFY2(pages.join(QString()).contains(QString::fromUtf8(p.mark)), qPrintable(what + ": " + pages.join('|')));
      for (qsizetype i = 0; i < pages.size(); ++i)
        QVERIFY2(pages[i].contains(note) == p.notes[std::size_t(i)],
                 qPrintable(what + QStringLiteral(", page %1: ").arg(i + 1) + pages[i]));
    }
}

QTEST_MAIN(TstStampMarkPrints)
#include "tst_stampmarkprints.moc"
