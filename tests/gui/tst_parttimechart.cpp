// 時間出勤表 on 本店's June 2007 schedule: a day whose employees have
// stamps and plans is looked at and passed through without any change; then
// one employee's hours are dragged, the chart is closed, and only that row's
// plan (and, with the check box on, its stamps) differs when the schedule is
// saved. Opened from the schedule window's 時間出勤表 as well.
#include "shift/gui/parttimechartwindow.h"
#include "rulewindows_support.h"

#include "files/attendance.h"
#include "files/employees.h"
#include "files/holidaymonth.h"
#include "files/workkinds.h"
#include "shift/gui/shiftwindow.h"
#include "shift/schedule.h"
#include "ui/qt/gridwidget.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace kotori;
using shift::PartTimeChartWindow;
using Answer = ui::Dialogs::Answer;

namespace {

const QString kDept = QStringLiteral("本店");

// 青木 (1) 9:15-17:45 on 5 June with stamps 9:12 and 17:51, 井上 (2) 9:00-12:00
// and 13:00-17:00 on the 5th, 上田 (3) nothing; a row of a deleted employee
// (9) with a stamp on the 5th.
struct Shop : rulewindows_test::Office {
  explicit Shop(bool reflect) : Office({kDept}) {
    files::EmployeeTable t;
    for (const auto& [id, name] : {std::pair{1, "青木"}, std::pair{2, "井上"}, std::pair{3, "上田"}}) {
      files::EmployeeRecord e;
      e.id = id;
      e.name = QString::fromUtf8(name);
      t.employees.push_back(e);
    }
    files::writeEmployees(shared.folder, kDept, t);
    shared.employees = t;
    files::AttendanceMonth m;
    for (std::int16_t id : {1, 2, 3, 9}) {
      files::AttendanceRow r;
      r.employeeId = id;
      m.rows.push_back(r);
    }
    auto& a = m.rows[0].day(5);
    a.kindId = 0;
    shift::putPlan(a, {9, 15, 0, 0, 0, 0, 17, 45});
    a.clockInHour = 9;
    a.clockInMinute = 12;
    a.clockOutHour = 17;
    a.clockOutMinute = 51;
    shift::putPlan(m.rows[1].day(5), {9, 0, 12, 0, 13, 0, 17, 0});
    m.rows[3].day(5).clockInHour = 8;
    m.rows[3].day(5).clockInMinute = 3;
    files::writeAttendanceMonth(path(kDept, QStringLiteral("sif20076.dat")), m);
    files::HolidayMonth hm;
    hm.reflectFlag = reflect ? 1 : 0;
    files::kHolidayMonthFile.write(path(kDept, QStringLiteral("mt20076.dat")), hm);
  }
  shift::Schedule schedule() const {
    return shift::Schedule::load(shared.folder, kDept, 2007, 6, 31, shared.employees, files::WorkKindList{});
  }
  files::AttendanceMonth month() const {
    files::AttendanceMonth m;
    files::readAttendanceMonth(path(kDept, QStringLiteral("sif20076.dat")), m);
    return m;
  }
};

QPoint cellCenter(ui::qt::GridWidget* g, int row, int col) {
  g->ensureVisible(row, col);
  return g->cellRect(row, col).center();
}

void drag(ui::qt::GridWidget* g, int r1, int c1, int r2, int c2, Qt::MouseButton b = Qt::LeftButton) {
  const QPoint from = cellCenter(g, r1, c1);
  QTest::mousePress(g->viewport(), b, {}, from);
  const QPoint to = cellCenter(g, r2, c2);
  QTest::mouseRelease(g->viewport(), b, {}, to);
}

}  // namespace

class TstPartTimeChart : public QObject {
  Q_OBJECT

 private slots:
  void viewingAndMovingChangeNothing();
  void dragWritesOnlyThatRow();
  void openedFromTheSchedule();
  void partsAfterMidnightAndReleaseBelow();
  void stampedDaysAskAndUndo();
};

void TstPartTimeChart::viewingAndMovingChangeNothing() {
  Shop shop(true);
  shift::Schedule s = shop.schedule();
  const auto before = s.period().rows;
  {
    PartTimeChartWindow w(s, 5, shop.dialogs);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("時間出勤表 2007年 6月 5日"));
    const ui::GridModel& m = w.grid()->model();
    QCOMPARE(m.columnCount(), 73);
    QCOMPARE(m.text(0, 19), QStringLiteral("9"));
    QCOMPARE(m.text(0, 51), QStringLiteral("1"));
    QCOMPARE(m.text(1, 0), QStringLiteral("合計"));
    QCOMPARE(m.text(2, 0), QStringLiteral("青木"));
    QCOMPARE(m.text(5, 0), QStringLiteral("名簿削除"));
    QCOMPARE(m.text(2, 19), QStringLiteral("◎"));  // 9:15 marks the 9:00 cell
    QCOMPARE(m.text(2, 35), QStringLiteral("◎"));  // the 17:00 cell
    QCOMPARE(m.text(2, 36), QString());
    QCOMPARE(m.text(3, 25), QString());  // 井上's break
    QCOMPARE(m.text(1, 19), QStringLiteral("2"));
    QCOMPARE(w.headCounts()->totals()[18], 2);
    rulewindows_test::saveShot(&w, QStringLiteral("frmabt"));
    // A drag from the name column changes nothing.
    drag(w.grid(), 4, 0, 4, 30);
    QCOMPARE(m.text(4, 30), QString());
    w.nextButton()->click();
    QCOMPARE(w.column(), 6);
    w.previousButton()->click();
    w.previousButton()->click();
    QCOMPARE(w.column(), 4);
    w.backButton()->click();
    QVERIFY(!w.changed());
  }
  QVERIFY(s.period().rows == before);
  QVERIFY(shop.dialogs.log.empty());
}

void TstPartTimeChart::dragWritesOnlyThatRow() {
  Shop shop(true);
  shift::Schedule s = shop.schedule();
  const files::AttendanceMonth fileBefore = shop.month();
  {
    PartTimeChartWindow w(s, 5, shop.dialogs);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // 上田: 10:00 to 14:30 (cells 21..29), dragged from the lower right.
    drag(w.grid(), 4, 29, 4, 21);
    const ui::GridModel& m = w.grid()->model();
    QCOMPARE(m.text(4, 21), QStringLiteral("◎"));
    QCOMPARE(m.text(1, 21), QStringLiteral("3"));
    // A right drag on 井上's afternoon clears it (13:00-17:00, cells 27..34).
    drag(w.grid(), 3, 27, 3, 34, Qt::RightButton);
    QCOMPARE(m.text(3, 27), QString());
    w.close();
    QVERIFY(w.changed());
  }
  const shift::DayPlan ueda = shift::planOf(s.period().rows[2].day(5));
  QCOMPARE(ueda, (shift::DayPlan{10, 0, 0, 0, 0, 0, 14, 30}));
  QCOMPARE(int(s.period().rows[2].day(5).clockInHour), 10);  // reflected
  QCOMPARE(shift::planOf(s.period().rows[1].day(5)), (shift::DayPlan{9, 0, 0, 0, 0, 0, 12, 0}));
  s.setChanged(true);
  QVERIFY(s.save().ok());
  const files::AttendanceMonth after = shop.month();
  // 青木 and the deleted employee's row are exactly as before.
  QVERIFY(after.rows[0] == fileBefore.rows[0]);
  QVERIFY(after.rows[3] == fileBefore.rows[3]);
  QCOMPARE(shift::planOf(after.rows[2].day(5)), ueda);
  QCOMPARE(int(after.rows[2].day(5).clockOutMinute), 30);
}

void TstPartTimeChart::openedFromTheSchedule() {
  Shop shop(false);
  shift::ShiftWindow w(shop.shared, shop.dialogs);
  w.open();
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  auto* button = w.findChild<QPushButton*>(QStringLiteral("Command19"));
  QVERIFY(button);
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* chart = qobject_cast<PartTimeChartWindow*>(QApplication::activeModalWidget());
    QVERIFY(chart);
    seen = true;
    QCOMPARE(chart->column(), 1);  // nothing clicked yet: the first day
    drag(chart->grid(), 2, 19, 2, 20);  // 青木 on 1 June, 9:00-10:00
    chart->close();
  });
  button->click();
  QVERIFY(seen);
  QVERIFY(w.schedule().changed());
  QCOMPARE(shift::planOf(w.schedule().cell(0, 1)), (shift::DayPlan{9, 0, 0, 0, 0, 0, 10, 0}));
  QCOMPARE(int(w.schedule().cell(0, 5).clockInMinute), 12);  // untouched
  QVERIFY(w.undoButton()->isEnabled());  // the visit is one edit

  // The chart opens on the day column last clicked, also after a click on a
  // name, and on the day its own buttons moved to.
  w.clickCell(0, w.dayGridColumn(5));
  w.clickCell(w.personGridRow(0), 0);
  int shown = 0;
  const auto visit = [&](bool next) {
    QTimer::singleShot(0, [&, next] {
      auto* chart = qobject_cast<PartTimeChartWindow*>(QApplication::activeModalWidget());
      QVERIFY(chart);
      shown = chart->column();
      if (next) chart->nextButton()->click();
      chart->close();
    });
    button->click();
  };
  visit(true);
  QCOMPARE(shown, 5);
  visit(false);
  QCOMPARE(shown, 6);
}

// 上田 on the 5th: 19:30-20:30 and 25:30-26:30; the second part is the early
// morning of the 6th, plan and stamps alike. A drag from 上田's 20:30 cell
// released below the grid marks down to the last row.
void TstPartTimeChart::partsAfterMidnightAndReleaseBelow() {
  Shop shop(true);
  shift::Schedule s = shop.schedule();
  {
    PartTimeChartWindow w(s, 5, shop.dialogs);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    drag(w.grid(), 4, 40, 4, 41);
    drag(w.grid(), 4, 52, 4, 53);
    ui::qt::GridWidget* g = w.grid();
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, cellCenter(g, 4, 42));
    const QRect last = g->cellRect(5, 42);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 20));
    const ui::GridModel& m = g->model();
    QCOMPARE(m.text(4, 42), QStringLiteral("◎"));
    QCOMPARE(m.text(5, 42), QStringLiteral("◎"));
    QCOMPARE(m.text(3, 42), QString());
    QCOMPARE(m.text(5, 43), QString());
    // The deleted employee's clock-in 8:03 on the 5th is a recorded stamp:
    // the question comes, and Cancel keeps it while the plan is written.
    shop.dialogs.answer(Answer::Cancel);
    w.nextButton()->click();
    QCOMPARE(m.text(4, 4), QStringLiteral("◎"));  // 1:30 of the 6th
    QCOMPARE(m.text(4, 6), QString());
    w.close();
  }
  QCOMPARE(shop.dialogs.messageTexts(), QStringList{shift::scheduletexts::kStampQuestion});
  QCOMPARE(int(s.period().rows[3].day(5).clockInMinute), 3);
  const files::AttendanceDay& fifth = s.period().rows[2].day(5);
  QCOMPARE(shift::planOf(fifth), (shift::DayPlan{19, 30, 0, 0, 0, 0, 21, 0}));
  QCOMPARE(int(fifth.clockOutHour), 21);
  const files::AttendanceDay& sixth = s.period().rows[2].day(6);
  QCOMPARE(shift::planOf(sixth), (shift::DayPlan{1, 30, 0, 0, 0, 0, 2, 30}));
  QCOMPARE(int(sixth.clockInHour), 1);
  QCOMPARE(int(sixth.clockInMinute), 30);
  QCOMPARE(shift::planOf(s.period().rows[3].day(5)), (shift::DayPlan{20, 30, 0, 0, 0, 0, 21, 0}));
}

// With the box on, the chart asks the schedule's question before it writes
// a plan over recorded stamps, on the shown day (青木's 9:12-17:51 on the 5th)
// and on the next day (上田's 8:49 / 12:05 / 13:02 / 18:18 on the 6th, reached
// by a part from 25:30 on the 5th); Cancel keeps the stamps and writes the
// plans. The schedule's undo takes the whole visit back, plans and stamps.
void TstPartTimeChart::stampedDaysAskAndUndo() {
  for (const Answer answer : {Answer::Cancel, Answer::Ok}) {
    Shop shop(true);
    files::AttendanceMonth month = shop.month();
    files::AttendanceDay& stamped = month.rows[2].day(6);
    stamped.clockInHour = 8, stamped.clockInMinute = 49, stamped.goOutHour = 12, stamped.goOutMinute = 5;
    stamped.backInHour = 13, stamped.backInMinute = 2, stamped.clockOutHour = 18, stamped.clockOutMinute = 18;
    QVERIFY(files::writeAttendanceMonth(shop.path(kDept, QStringLiteral("sif20076.dat")), month).ok);
    shift::Schedule s = shop.schedule();
    const auto before = s.period().rows;
    {
      PartTimeChartWindow w(s, 5, shop.dialogs);
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      drag(w.grid(), 2, 19, 2, 26, Qt::RightButton);  // 青木 from 13:00 only
      drag(w.grid(), 4, 52, 4, 53);                    // 上田 25:30-26:30
      shop.dialogs.answer(answer);
      w.nextButton()->click();
      QCOMPARE(shop.dialogs.messageTexts(), QStringList{shift::scheduletexts::kStampQuestion});
      w.close();  // nothing edited on the 6th: no question
    }
    QVERIFY2(shop.dialogs.allScripted(), qPrintable(shop.dialogs.transcript()));
    QCOMPARE(shop.dialogs.messageTexts().size(), 1);
    const bool ok = answer == Answer::Ok;
    const files::AttendanceDay& fifth = s.period().rows[0].day(5);
    QCOMPARE(shift::planOf(fifth), (shift::DayPlan{13, 0, 0, 0, 0, 0, 17, 30}));
    QCOMPARE(int(fifth.clockInHour), ok ? 13 : 9);
    QCOMPARE(int(fifth.clockInMinute), ok ? 0 : 12);
    QCOMPARE(int(fifth.clockOutMinute), ok ? 30 : 51);
    const files::AttendanceDay& sixth = s.period().rows[2].day(6);
    QCOMPARE(shift::planOf(sixth), (shift::DayPlan{1, 30, 0, 0, 0, 0, 2, 30}));
    QCOMPARE(int(sixth.clockInHour), ok ? 1 : 8);
    QCOMPARE(int(sixth.goOutMinute), ok ? 0 : 5);
    QCOMPARE(int(sixth.clockOutHour), ok ? 2 : 18);
    QVERIFY(s.canUndo());
    QVERIFY(s.undo());
    QVERIFY(s.period().rows == before);
  }
}

QTEST_MAIN(TstPartTimeChart)
#include "tst_parttimechart.moc"
