/*
 * Offers the annual windows' shared steps as free functions: a menu, a department read and a year
 * calculation. The results are returned to the caller instead of being kept, and the functions
 * communicate otherwise only through the shared state and the message dialogs. The department from
 * readAnnualDepartment() is meant to go into loadAnnualYear(), which looks at its error text to
 * decide whether to calculate at all.
 */
#include "pay/gui/annualwindowparts.h"

#include "ui/qt/windowparts.h"

#include <QDialog>
#include <QLayout>
#include <QMenuBar>
#include <QProgressDialog>

namespace kotori::pay {

namespace {

// %1 takes the file names, one to a line.
const QString kDamagedFiles = QStringLiteral("次のファイルが壊れているため読めません。読めた分で一覧を作ります。\n%1");

void warn(ui::Dialogs& dialogs, const QString& text) {
  dialogs.message(text, {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
}

}  // namespace

QMenuBar* addAnnualMenu(QDialog* window, const AnnualMenuActions& actions) {
  auto* menu = new QMenuBar(window);
  menu->setObjectName(QStringLiteral("menu"));
  // The window must already have its layout, as layout() is null before that.
  window->layout()->setMenuBar(menu);
  const struct {
    const char* name;
    QString caption;
    const std::function<void()>& run;
  } items[] = {{"mnupri", QStringLiteral("印刷"), actions.print},
               {"mnucsv", QStringLiteral("CSVファイル"), actions.exportCsv},
               {"mae", QStringLiteral("前の年"), actions.previousYear},
               {"tugi", QStringLiteral("次の年"), actions.nextYear}};
  for (const auto& item : items) {
    QAction* a = menu->addAction(item.caption);
    a->setObjectName(QLatin1String(item.name));
    // The action is copied into the handler. The items hold only references to the caller's
    // functions, which may be gone by the time the menu is used.
    QObject::connect(a, &QAction::triggered, window, [run = item.run] { run(); });
  }
  return menu;
}

PayrollDepartment readAnnualDepartment(const files::SharedState& shared, ui::Dialogs& dialogs, int deptIndex) {
  PayrollDepartment dept = readPayrollDepartment(shared.folder, shared.depts, deptIndex);
  // An unreadable department gives its error alone; the damaged files are named only when the rest
  // could be read, since the text promises a list made from what was readable.
  if (!dept.error.isEmpty()) dialogs.message(dept.error);
  else if (!dept.damaged.isEmpty()) warn(dialogs, kDamagedFiles.arg(dept.damaged.join(QLatin1Char('\n'))));
  return dept;
}

AnnualYear loadAnnualYear(QWidget* parent, files::SharedState& shared, const PayrollDepartment& dept,
                          const WithholdingTables& tables, ui::Dialogs& dialogs) {
  ui::WaitCursor wait;
  AnnualYear year;
  // Both conditions matter: the department was read without error, and the shared index still
  // names an entry of the list.
  if (dept.error.isEmpty() && shared.depts.contains(shared.currentDept)) {
    QProgressDialog progress(QStringLiteral("年間給料を計算しています"), QString(), 0, 12, parent);
    progress.setWindowTitle(QStringLiteral("ことり帳"));
    progress.setMinimumDuration(500);
    progress.setAutoClose(true);
    progress.setValue(0);
    year = buildAnnualYear(shared.folder, dept, shared.workYear, shared.today, tables,
                           [&progress](int done, int) { progress.setValue(done); });
    // Relies on the calculated year having at least one month.
    shared.workMonth = year.months.back().month;
  } else {
    year.deptName = dept.name;
    year.year = shared.workYear;
  }
  // Shown once the progress dialog is destroyed, damaged files first, then one message for each
  // tax problem and each item left out.
  if (!year.damaged.isEmpty()) warn(dialogs, kDamagedFiles.arg(year.damaged.join(QLatin1Char('\n'))));
  for (const QString& p : year.taxProblems) warn(dialogs, p);
  for (const QString& p : year.leftOut) warn(dialogs, p);
  return year;
}

}  // namespace kotori::pay
