// 休日カレンダー as a user works it: it opens on today's month of the current
// department whatever month other windows were on, building the month from
// the Sundays; a click under a day toggles 休日, the weekday action marks all
// Saturdays, 次の月 asks to save (Yes writes the month file), 保存 writes
// without a word, the department choice makes the department current and is
// set back when the question is cancelled, メイン画面に戻る asks when there are
// changes; with no department file the first-run set-up comes first.
#include "files/holidaymonth.h"
#include "masters/gui/holidaycalendarwindow.h"
#include "rulewindows_support.h"
#include "ui/qt/gridwidget.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

using namespace kotori;
using A = ui::Dialogs::Answer;
using rulewindows_test::Office;

namespace {

void clickCell(ui::qt::GridWidget* grid, int row, int column) {
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(row, column).center());
}

std::vector<int> holidays(const files::HolidayMonth& hm) {
  std::vector<int> days;
  for (int d = 1; d <= 31; ++d)
    if (hm.mark(d) == files::kHolidayMark) days.push_back(d);
  return days;
}

files::HolidayMonth stored(const Office& office, const QString& dept, int y, int m) {
  files::HolidayMonth hm;
  files::readHolidayMonth(office.shared.folder, dept, y, m, hm);
  return hm;
}

}  // namespace

class TstHolidayCalendarWindow : public QObject {
  Q_OBJECT

 private slots:
  void togglingMarkingAndTheNextMonth();
  void departmentChoiceAndClosing();
  void firstRunComesFirst();
};

void TstHolidayCalendarWindow::togglingMarkingAndTheNextMonth() {
  Office office({QStringLiteral("本店")});
  office.shared.workYear = 2003;
  office.shared.workMonth = 1;
  masters::HolidayCalendarWindow w(office.shared, office.dialogs);
  w.prepare();
  w.show();
  QCOMPARE(w.windowTitle(), QStringLiteral("休日カレンダー：  2007年 6月"));
  QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
  ui::qt::GridWidget* g = w.grid();
  QCOMPARE(g->model().rowCount(), 13);
  QCOMPARE(g->model().columnCount(), 7);
  QCOMPARE(g->model().text(0, 0), QStringLiteral("日曜日"));
  QCOMPARE(g->model().text(1, 5), QStringLiteral(" 1日"));
  QCOMPARE(g->model().text(3, 0), QStringLiteral(" 3日"));
  QCOMPARE(g->model().text(9, 6), QStringLiteral(" 30日"));
  QCOMPARE(g->model().text(4, 0), QStringLiteral("休日"));
  QCOMPARE(g->cellRect(2, 0).height(), 53);
  QVERIFY(office.exists(QStringLiteral("本店"), files::holidayMonthFileName(2007, 6)));

  clickCell(g, 4, 2);  // under 5 June
  QCOMPARE(g->model().text(4, 2), QStringLiteral("休日"));
  clickCell(g, 3, 1);  // a day number: nothing
  clickCell(g, 2, 0);  // under an empty cell: nothing
  QCOMPARE(g->model().text(2, 0), QString());
  w.weekdayChoice()->setCurrentIndex(6);  // 土
  QTest::mouseClick(w.markButton(), Qt::LeftButton);
  for (int r : {2, 4, 6, 8, 10}) QCOMPARE(g->model().text(r, 6), QStringLiteral("休日"));
  rulewindows_test::saveShot(&w, QStringLiteral("frmcalender"));

  office.dialogs.answer(A::Yes);
  QTest::mouseClick(w.nextButton(), Qt::LeftButton);
  QCOMPARE(w.windowTitle(), QStringLiteral("休日カレンダー：  2007年 7月"));
  QCOMPARE(holidays(stored(office, QStringLiteral("本店"), 2007, 6)),
           (std::vector<int>{2, 3, 5, 9, 10, 16, 17, 23, 24, 30}));
  QCOMPARE(office.dialogs.messageTexts(), QStringList{QStringLiteral("日程に変更があります。保存しますか？")});
  QCOMPARE(g->model().text(1, 0), QStringLiteral(" 1日"));  // 1 July 2007, a Sunday

  // 保存 writes at once and asks nothing; then the window closes without a question.
  clickCell(g, 2, 0);  // 1 July: 休日 → ordinary
  QTest::mouseClick(w.saveButton(), Qt::LeftButton);
  QCOMPARE(holidays(stored(office, QStringLiteral("本店"), 2007, 7)), (std::vector<int>{8, 15, 16, 22, 29}));
  QTest::mouseClick(w.backButton(), Qt::LeftButton);
  QVERIFY(!w.isVisible());
  QCOMPARE(office.dialogs.log.size(), std::size_t(1));
  QCOMPARE(office.shared.workMonth, 7);  // the working month stays where the window left it
}

void TstHolidayCalendarWindow::departmentChoiceAndClosing() {
  Office office({QStringLiteral("本店"), QStringLiteral("駅前店")});
  masters::HolidayCalendarWindow w(office.shared, office.dialogs);
  w.prepare();
  w.show();
  clickCell(w.grid(), 4, 2);

  // Cancelled: the choice goes back, the mark stays.
  office.dialogs.answer(A::Cancel);
  w.departmentChoice()->setCurrentIndex(1);
  QCOMPARE(w.departmentChoice()->currentIndex(), 0);
  QCOMPARE(office.shared.currentDept, 0);
  QCOMPARE(w.grid()->model().text(4, 2), QStringLiteral("休日"));

  // No, then Yes: dropped, and 駅前店 becomes current.
  office.dialogs.answer(A::No).answer(A::Yes);
  w.departmentChoice()->setCurrentIndex(1);
  QCOMPARE(office.shared.currentDept, 1);
  QCOMPARE(w.grid()->model().text(4, 2), QString());
  QCOMPARE(holidays(stored(office, QStringLiteral("本店"), 2007, 6)), (std::vector<int>{3, 10, 17, 24}));

  // Closing with changes: No then No keeps the window open; Esc asks too.
  clickCell(w.grid(), 4, 3);
  office.dialogs.answer(A::No).answer(A::No);
  QTest::mouseClick(w.backButton(), Qt::LeftButton);
  QVERIFY(w.isVisible());
  office.dialogs.answer(A::Yes);
  QTest::keyClick(&w, Qt::Key_Escape);
  QVERIFY(!w.isVisible());
  QCOMPARE(holidays(stored(office, QStringLiteral("駅前店"), 2007, 6)), (std::vector<int>{3, 6, 10, 17, 24}));
  QVERIFY(office.dialogs.allScripted());
}

void TstHolidayCalendarWindow::firstRunComesFirst() {
  Office office({});
  office.shared.isChildMachine = true;
  masters::HolidayCalendarWindow w(office.shared, office.dialogs);
  int chains = 0;
  w.setFirstRun([&] {
    ++chains;
    files::DeptList list;
    files::DeptRecord r;
    r.name = QStringLiteral("新店");
    list.records.push_back(r);
    files::buildSharedLists(list);
    office.shared.depts = list;
    office.shared.folder.ensureDeptFolder(r.name);
  });
  w.prepare();
  w.show();
  QCOMPARE(chains, 1);
  QCOMPARE(w.departmentChoice()->currentText(), QStringLiteral("新店"));
  QVERIFY(!w.departmentChoice()->isEnabled());  // a child machine
  QCOMPARE(w.grid()->model().text(4, 0), QStringLiteral("休日"));
}

QTEST_MAIN(TstHolidayCalendarWindow)
#include "tst_holidaycalendarwindow.moc"
