// The department employee list: reordering, deleting after its two
// questions, saving (names left blank are dropped, meibo.dat compared byte
// for byte), the save question before closing and before another
// department, and the cases without departments or employees.
#include "pers_support.h"

#include "masters/gui/departmentstaffwindow.h"
#include "masters/gui/employeewindow.h"
#include "ui/scripteddialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace kotori;
using namespace perstest;
using masters::gui::DepartmentStaffWindow;
using masters::gui::EmployeeWindow;
using A = ui::Dialogs::Answer;

namespace {

files::EmployeeTable staff(const QStringList& names) {
  files::EmployeeTable t;
  int id = 1;
  for (const QString& n : names) {
    files::EmployeeRecord e;
    e.name = n;
    e.id = id;
    id += 2;
    e.text(files::EmployeeNumber) = QString::number(id);
    t.employees.push_back(e);
  }
  return t;
}

QStringList lines(QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

}  // namespace

class TstDepartmentStaffWindow : public QObject {
  Q_OBJECT

 private slots:
  void movesDeleteAndSave();
  void theSaveQuestion();
  void anotherDepartment();
  void noDepartmentsOrNoEmployees();
  void aDamagedEmployeeFileIsNamedAndKept();
};

void TstDepartmentStaffWindow::movesDeleteAndSave() {
  Shop shop;
  files::EmployeeTable stored = staff({"A", "B", "C", "D"});
  stored.employees[2].retired = 1;
  QVERIFY(files::writeEmployees(shop.shared.folder, QStringLiteral("本店"), stored));
  ui::ScriptedDialogs dialogs;
  DepartmentStaffWindow w(shop.shared, dialogs, *shop.banks);
  QVERIFY(w.prepare());
  w.show();
  auto* all = child<QListWidget>(&w, "List1");
  auto* current = child<QListWidget>(&w, "List2");
  QCOMPARE(w.windowTitle(), QStringLiteral("本店のデータを表示しています"));
  QCOMPARE(lines(all), (QStringList{"A", "B", "C", "D"}));
  QCOMPARE(lines(current), (QStringList{"A", "B", "D"}));
  QVERIFY(!child<QPushButton>(&w, "cmdname_1")->isEnabled());

  // ≫ takes D to the top and keeps it selected; ∨ on the last does nothing
  // but still counts as a change.
  all->setCurrentRow(3);
  QVERIFY(child<QPushButton>(&w, "Command4_2")->isEnabled());
  click(&w, "Command4_2");
  QCOMPARE(lines(all), (QStringList{"D", "A", "B", "C"}));
  QCOMPARE(all->currentRow(), 0);
  click(&w, "Command4_1");
  click(&w, "Command4_3");
  QCOMPARE(lines(all), (QStringList{"A", "B", "C", "D"}));
  all->setCurrentRow(3);
  click(&w, "Command4_1");
  QCOMPARE(lines(all), (QStringList{"A", "B", "C", "D"}));
  QVERIFY(w.dataChanged());
  click(&w, "Command4_0");
  QCOMPARE(lines(all), (QStringList{"A", "B", "D", "C"}));
  QCOMPARE(lines(current), (QStringList{"A", "B", "D"}));

  // Delete: Cancel at either question keeps the employee.
  all->setCurrentRow(0);
  dialogs.answer(A::Cancel);
  click(&w, "cmdname_1");
  dialogs.answer(A::Ok).answer(A::Cancel);
  click(&w, "cmdname_1");
  QCOMPARE(all->count(), 4);
  dialogs.answer(A::Ok).answer(A::Ok);
  click(&w, "cmdname_1");
  QCOMPARE(lines(all), (QStringList{"B", "D", "C"}));
  QVERIFY(!child<QPushButton>(&w, "cmdname_1")->isEnabled());
  const auto asked = dialogs.messages();
  QCOMPARE(asked.size(), std::size_t(5));
  QCOMPARE(asked[0].title, QStringLiteral("削除"));
  QVERIFY(asked[0].icon == ui::Dialogs::Icon::Critical);
  QCOMPARE(asked[2].text, QStringLiteral("本当に削除しますか？"));
  QCOMPARE(asked[2].title, QStringLiteral("再確認"));
  QVERIFY(asked[2].icon == ui::Dialogs::Icon::Warning);

  // Two new employees left without a name, one with six blanks. A new
  // employee's window starts in its first box, フリガナ.
  int opened = 0;
  w.setModalRunner([&](QDialog& d) {
    auto& pers = static_cast<EmployeeWindow&>(d);
    if (opened == 0) {
      pers.show();
      QVERIFY(QTest::qWaitForWindowActive(&pers));
      QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(&pers, "Text1_0"));
      pers.hide();  // then closed unseen as the others
    }
    if (opened++ == 2) type(&pers, "Text1_55", QStringLiteral("      "));
    pers.close();
  });
  click(&w, "cmdname_3");
  click(&w, "cmdname_3");
  click(&w, "cmdname_3");
  QCOMPARE(all->count(), 6);
  QCOMPARE(shop.shared.idCounters.employee, 16);  // counter 10 ahead of every ID: 12, 14, 16
  click(&w, "Command5");
  QVERIFY(!w.dataChanged());
  QCOMPARE(lines(all), (QStringList{"B", "D", "C", "      "}));

  files::EmployeeTable expected = shop.shared.employees;
  QCOMPARE(expected.count(), 4);
  QCOMPARE(expected.employees[0].id, 3);
  QCOMPARE(readAll(shop.meiboPath()), employeeFileBytes(expected, shop.scratch()));

  // Saved: the next close asks nothing.
  w.close();
  QVERIFY(!w.isVisible());
  QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.transcript()));
}

void TstDepartmentStaffWindow::theSaveQuestion() {
  Shop shop;
  const files::EmployeeTable stored = staff({"A", "B"});
  QVERIFY(files::writeEmployees(shop.shared.folder, QStringLiteral("本店"), stored));
  const QByteArray before = readAll(shop.meiboPath());
  ui::ScriptedDialogs dialogs;
  DepartmentStaffWindow w(shop.shared, dialogs, *shop.banks);
  QVERIFY(w.prepare());
  w.show();
  child<QListWidget>(&w, "List1")->setCurrentRow(1);
  click(&w, "Command4_0");

  dialogs.answer(A::Cancel);
  w.close();
  QVERIFY(w.isVisible());  // Cancel keeps the window
  dialogs.answer(A::No);
  w.close();
  QVERIFY(!w.isVisible());
  QCOMPARE(readAll(shop.meiboPath()), before);  // No writes nothing
  for (const auto& m : dialogs.messages()) {
    QCOMPARE(m.text, QStringLiteral("データを保存しますか"));
    QCOMPARE(m.title, QStringLiteral("確認"));
    QVERIFY(m.buttons == ui::Dialogs::Buttons::YesNoCancel);
  }
}

void TstDepartmentStaffWindow::anotherDepartment() {
  Shop shop;
  QVERIFY(files::writeEmployees(shop.shared.folder, QStringLiteral("本店"), staff({"A", "B"})));
  QVERIFY(files::writeEmployees(shop.shared.folder, QStringLiteral("駅前店"), staff({"X"})));
  ui::ScriptedDialogs dialogs;
  DepartmentStaffWindow w(shop.shared, dialogs, *shop.banks);
  QVERIFY(w.prepare());
  w.show();
  auto* all = child<QListWidget>(&w, "List1");
  auto* depts = child<QComboBox>(&w, "Combo1");
  all->setCurrentRow(0);
  click(&w, "Command4_1");

  // Cancel: the choice goes back to the department shown.
  dialogs.answer(A::Cancel);
  pick(&w, "Combo1", 1);
  QCOMPARE(depts->currentIndex(), 0);
  QCOMPARE(lines(all), (QStringList{"B", "A"}));
  QCOMPARE(shop.shared.currentDept, 0);

  // Yes saves 本店, then 駅前店 is shown and current.
  dialogs.answer(A::Yes);
  pick(&w, "Combo1", 1);
  QCOMPARE(lines(all), QStringList{"X"});
  QCOMPARE(shop.shared.currentDept, 1);
  QCOMPARE(w.windowTitle(), QStringLiteral("駅前店のデータを表示しています"));
  files::EmployeeTable saved;
  QVERIFY(files::readEmployees(shop.shared.folder, QStringLiteral("本店"), saved));
  QCOMPARE(saved.employees[0].name, QStringLiteral("B"));
  QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.transcript()));

  // A child machine serves one department.
  shop.shared.isChildMachine = true;
  DepartmentStaffWindow child(shop.shared, dialogs, *shop.banks);
  QVERIFY(child.prepare());
  QVERIFY(!perstest::child<QComboBox>(&child, "Combo1")->isEnabled());
}

void TstDepartmentStaffWindow::noDepartmentsOrNoEmployees() {
  {
    QTemporaryDir dir;
    files::SharedState shared;
    shared.folder = files::DataFolder(dir.path());
    shared.folder.ensureTree();
    masters::BankDatabase banks(dir.filePath("db.sqlite"), dir.filePath("none"), QStringLiteral("NoDepts"));
    ui::ScriptedDialogs dialogs;
    DepartmentStaffWindow w(shared, dialogs, banks);
    QCOMPARE(w.exec(), int(QDialog::Rejected));  // not shown
    QCOMPARE(dialogs.messageTexts(), QStringList{QStringLiteral("先に部署を登録する必要があります。")});
  }
  // 変更・表示 on a department without employees starts a new employee.
  Shop shop;
  ui::ScriptedDialogs dialogs;
  DepartmentStaffWindow w(shop.shared, dialogs, *shop.banks);
  QVERIFY(w.prepare());
  w.show();
  QString counter;
  w.setModalRunner([&](QDialog& d) {
    counter = child<QLabel>(&d, "Label9_0")->text();
    d.close();
  });
  click(&w, "cmdname_2");
  QCOMPARE(counter, QStringLiteral("1/1"));
  QCOMPARE(shop.shared.employees.count(), 1);
  QVERIFY(w.dataChanged());
  // 変更・表示 with nothing selected opens the first employee.
  shop.shared.employees = staff({"A", "B"});
  click(&w, "cmdname_2");
  QCOMPARE(counter, QStringLiteral("1/2"));
}


// A meibo.dat with a bad count line is named when the list opens, and 名簿の
// 保存 does not replace it (and so lose every employee in it) unless the
// user, told so, says はい.
void TstDepartmentStaffWindow::aDamagedEmployeeFileIsNamedAndKept() {
  Shop shop;
  QVERIFY(files::writeEmployees(shop.shared.folder, QStringLiteral("本店"), staff({"A", "B", "C"})));
  QByteArray bytes = readAll(shop.meiboPath());
  bytes.replace(0, bytes.indexOf('\r'), "3x");
  QVERIFY(writeAll(shop.meiboPath(), bytes));

  ui::ScriptedDialogs dialogs;
  DepartmentStaffWindow w(shop.shared, dialogs, *shop.banks);
  QVERIFY(w.prepare());
  QCOMPARE(dialogs.messageTexts(), QStringList{masters::damagedTexts::kDamaged.arg(shop.meiboPath())});

  shop.shared.employees = staff({"新人"});
  dialogs.log.clear();
  dialogs.escape();
  QVERIFY(!w.save());
  QCOMPARE(readAll(shop.meiboPath()), bytes);
  QCOMPARE(dialogs.messageTexts(), QStringList{masters::damagedTexts::kReplace.arg(shop.meiboPath())});

  dialogs.answer(A::No);
  QVERIFY(!w.save());
  QCOMPARE(readAll(shop.meiboPath()), bytes);

  dialogs.answer(A::Yes);
  QVERIFY(w.save());
  files::EmployeeTable saved;
  QVERIFY(files::readEmployees(shop.shared.folder, QStringLiteral("本店"), saved));
  QCOMPARE(saved.count(), 1);
  // Written whole, the file is sound: the next save asks nothing.
  dialogs.log.clear();
  QVERIFY(w.save());
  QVERIFY(dialogs.log.empty());
  QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.transcript()));
}

QTEST_MAIN(TstDepartmentStaffWindow)
#include "tst_departmentstaffwindow.moc"
