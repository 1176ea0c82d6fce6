// The employee window as a user works it: a new employee entered through the
// department list from name to bank account and saved, an existing employee
// edited and saved with the close question, an employee the schedule asks
// for that the department does not hold, the photo, the search, and the
// address and bank lists that are written only when they changed and were
// read whole. meibo.dat is compared byte for byte with the record expected.
//
// With KOTORI_SHOTS set to a folder, shots() saves a picture of every tab
// and window there.
#include "pers_support.h"

#include "files/addresstree.h"
#include "files/bankbranchlist.h"
#include "files/idcounters.h"
#include "masters/gui/departmentstaffwindow.h"
#include "masters/gui/searchresultswindow.h"
#include "masters/gui/employeewindow.h"
#include "files/zengintext.h"
#include "ui/scripteddialogs.h"
#include "ui/unheldtext.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QApplication>
#include <QTabWidget>

using namespace kotori;
using namespace perstest;
using masters::gui::DepartmentStaffWindow;
using masters::gui::SearchResultsWindow;
using masters::gui::EmployeeWindow;
using masters::gui::PersOpening;
using A = ui::Dialogs::Answer;

namespace {

files::EmployeeRecord storedEmployee(int n) {
  files::EmployeeRecord e;
  e.name = n == 0 ? QStringLiteral("田中 一郎") : QStringLiteral("本田 美咲");
  e.id = 3 + 2 * n;
  e.text(files::EmployeeNumber) = n == 0 ? QStringLiteral("0101") : QStringLiteral("1001");
  e.text(files::Furigana) = QStringLiteral("ﾀﾅｶ");
  e.texts[31] = QStringLiteral("古い値");  // a legacy slot no window shows
  e.homeAddress = {QStringLiteral("東京都"), QStringLiteral("千代田区"), QStringLiteral("千代田")};
  e.memos[files::Remarks] = files::storedRemarks(QStringLiteral("a,b\r\nc"));
  e.choices[files::ZodiacIndex] = 3;  // stored apart from what the birth year gives
  e.choices[files::BirthEra] = 0;
  e.choices[files::EmploymentFormId] = 5;
  e.choices[files::LegacyManagerCode] = 77;
  e.managerName = QStringLiteral("店長");
  e.dateYears[files::HireDate] = 2010;
  e.dateMonths[files::HireDate] = 4;
  e.dateDays[files::HireDate] = 1;
  e.dateYears[files::BirthDate] = 50;
  e.dateMonths[files::BirthDate] = 6;
  e.dateDays[files::BirthDate] = 0;  // shows "1"
  e.dateYears[files::LastWageEntryDate] = 2020;
  e.dateMonths[files::LastWageEntryDate] = 1;
  e.dateDays[files::LastWageEntryDate] = 1;
  e.params[files::PayType] = 0;
  e.params[files::Sex] = 1;
  e.weekdayKinds = {9999, 31, 0, 444, 33, 0, 0, 0};  // 444: a work kind that no longer exists
  e.wages = {{2010, 4, 1, 900}, {2015, 4, 1, 950.5f}};
  e.taxColumnKou = 1;
  e.dependants = 2;
  e.insuranceAmounts[0] = 12000;
  e.insuranceAmounts[5] = 1;  // carried
  e.hostessTaxation = 0;
  e.reservedSingle1 = 1.5f;
  e.allowances = {QStringLiteral("300"), QStringLiteral("0"), {}, {}, QStringLiteral("x"), {}};
  e.bankName = QStringLiteral("三井住友");
  e.branchName = QStringLiteral("東京");
  e.text(files::BankCode) = QStringLiteral("0009");
  e.text(files::BranchCode) = QStringLiteral("100");
  e.accountTypeText = QStringLiteral("普通預金");  // none of the four: no choice shown
  e.paymentMethod = 0;
  e.firstTransferState = 2;
  e.accountChangedState = 2;
  e.breakStarts = {0.5, 0};
  e.breakEnds = {0.5625, 0};
  return e;
}

// Writes a small picture file and a file that only looks like one.
QString writePicture(const QTemporaryDir& dir) {
  QImage image(40, 50, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  const QString path = dir.filePath(QStringLiteral("顔.png"));
  image.save(path);
  return path;
}

}  // namespace

// The office and the lists the window reads beside its roster (empty unless
// a test fills them), answered by scripted dialogs.
struct Opened {
  Shop shop;
  files::WorkKindList kinds;
  files::EmploymentFormList forms;
  files::TimeBandSettings bands;
  ui::ScriptedDialogs dialogs;
  masters::PersContext context() { return {shop.shared, kinds, forms, bands, dialogs, *shop.banks}; }
};

class TstEmployeeWindow : public QObject {
  Q_OBJECT

 private slots:
  void newEmployeeThroughTheList();
  void editingAnExistingEmployee();
  void anIdTheDepartmentDoesNotHold();
  void thePhoto();
  void search();
  void damagedListsAreLeftAlone();
  void fixedWageFlagsAndTypedBankNames();
  void aNewEmployeeStartsWithEmptyBoxes();
  void newStartsAtTheFirstBox();
  void anAccountHolderTheTransferRefuses();
  void aNameTheFilesCannotHoldIsAskedAbout();
  void shots();
};

void TstEmployeeWindow::newEmployeeThroughTheList() {
  Shop shop;
  ui::ScriptedDialogs dialogs;
  DepartmentStaffWindow list(shop.shared, dialogs, *shop.banks);
  QVERIFY(list.prepare());
  list.show();

  bool ran = false;
  list.setModalRunner([&](QDialog& d) {
    auto& w = static_cast<EmployeeWindow&>(d);
    w.show();
    ran = true;
    // A new employee: counted at once, defaults shown.
    QCOMPARE(child<QLabel>(&w, "Label9_0")->text(), QStringLiteral("1/1"));
    QVERIFY(child<QCheckBox>(&w, "Check4")->isChecked());
    QVERIFY(child<QAbstractButton>(&w, "Option3_0")->isChecked());
    QVERIFY(!child<QAbstractButton>(&w, "Option2_0")->isChecked());
    QVERIFY(child<QCheckBox>(&w, "Check3")->isChecked());
    QCOMPARE(child<QComboBox>(&w, "Combo1_3")->currentText(), QStringLiteral("平成"));
    QCOMPARE(child<QComboBox>(&w, "Combo1_0")->currentText(), QStringLiteral("へび"));

    type(&w, "Text1_55", QStringLiteral("山田 花子"));
    type(&w, "Text1_0", QStringLiteral("ﾔﾏﾀﾞ ﾊﾅｺ"));
    type(&w, "Text1_1", QStringLiteral("0,305"));
    QCOMPARE(child<QLineEdit>(&w, "Text1_1")->text(), QStringLiteral("0305"));
    pick(&w, "Combo1_4", 1);  // パート

    // Address by postal code; Enter looks it up.
    type(&w, "Text1_15", QStringLiteral("060-0000"));
    enter(&w, "Text1_15");
    QCOMPARE(child<QComboBox>(&w, "Combo2_0")->currentText(), QStringLiteral("北海道"));
    QCOMPARE(child<QComboBox>(&w, "Combo2_1")->currentText(), QStringLiteral("札幌市中央区"));
    type(&w, "Text1_6", QStringLiteral("北1条西2丁目"));
    leave(child<QComboBox>(&w, "Combo2_2")->lineEdit());  // the names join the address lists

    // Birth date in 昭和 45: the zodiac follows.
    pick(&w, "Combo1_3", 0);
    type(&w, "txy_1", QStringLiteral("45"));
    type(&w, "txm_1", QStringLiteral("3"));
    type(&w, "txd_1", QStringLiteral("9"));
    QCOMPARE(child<QComboBox>(&w, "Combo1_0")->currentText(), QStringLiteral("いぬ"));
    click(&w, "Option1_1");  // 女

    // Hourly pay, a wage from April, a rise from October, and an older entry.
    click(&w, "Option2_0");
    QVERIFY(!child<QGroupBox>(&w, "Frame2_1")->isHidden());
    type(&w, "txy_4", QStringLiteral("2024"));
    type(&w, "txm_4", QStringLiteral("4"));
    type(&w, "txd_4", QStringLiteral("1"));
    type(&w, "Text5", QStringLiteral("1,050"));
    enter(&w, "Text5");  // Enter adds
    type(&w, "txm_4", QStringLiteral("10"));
    type(&w, "Text5", QStringLiteral("1100"));
    click(&w, "Command11");
    type(&w, "txy_4", QStringLiteral("2023"));
    type(&w, "txm_4", QStringLiteral("4"));
    type(&w, "Text5", QStringLiteral("1000"));
    click(&w, "Command11");
    auto* wages = child<QListWidget>(&w, "List1");
    QCOMPARE(wages->count(), 3);
    QCOMPARE(wages->item(0)->text(), QStringLiteral("2024年10月1日～1100円"));
    QCOMPARE(wages->item(1)->text(), QStringLiteral("2024年4月1日～1050円"));
    QCOMPARE(wages->item(2)->text(), QStringLiteral("2023年4月1日～1000円"));

    // Weekday kinds: Monday 早番, Wednesday 出勤不可, Saturday chosen and taken back.
    pick(&w, "Combo3_1", 1);
    pick(&w, "Combo3_3", 0);
    pick(&w, "Combo3_6", 2);
    click(&w, "Command8_6");
    QCOMPARE(child<QComboBox>(&w, "Combo3_6")->currentIndex(), -1);

    // A fixed break 12:00 to 13:30.
    type(&w, "Text4_0", QStringLiteral("12"));
    type(&w, "Text11_0", QStringLiteral("13"));
    type(&w, "Text12_0", QStringLiteral("30"));

    // The bank account from the bank database.
    auto* bank = child<QComboBox>(&w, "DataCombo1");
    QCOMPARE(bank->count(), 2);
    pick(&w, "DataCombo1", bank->findText(QStringLiteral("三菱ＵＦＪ")));
    QCOMPARE(child<QLineEdit>(&w, "Text1_20")->text(), QStringLiteral("0005"));
    auto* branch = child<QComboBox>(&w, "DataCombo5");
    QCOMPARE(branch->count(), 2);  // that bank's branches only
    pick(&w, "DataCombo5", branch->findText(QStringLiteral("丸の内")));
    QCOMPARE(child<QLineEdit>(&w, "Text1_19")->text(), QStringLiteral("002"));
    pick(&w, "cmbGK_2", 0);
    leave(child<QComboBox>(&w, "cmbGK_2"));  // 普通 joins the legacy list
    type(&w, "Text1_22", QStringLiteral("12345678"));  // seven at most
    type(&w, "Text1_21", QStringLiteral("ﾔﾏﾀﾞ ﾊﾅｺ"));
    child<QPlainTextEdit>(&w, "Text2_0")->insertPlainText(QStringLiteral("週3日"));

    w.close();
  });
  click(&list, "cmdname_3");
  QVERIFY(ran);
  QVERIFY(list.dataChanged());
  QCOMPARE(child<QListWidget>(&list, "List1")->count(), 1);
  QCOMPARE(child<QListWidget>(&list, "List2")->item(0)->text(), QStringLiteral("山田 花子"));

  click(&list, "Command5");  // 名簿の保存
  QVERIFY(!list.dataChanged());

  files::EmployeeRecord e;
  e.id = 12;  // counter 10, no employees: 10 + 1, + 1
  e.name = QStringLiteral("山田 花子");
  e.text(files::Furigana) = QStringLiteral("ﾔﾏﾀﾞ ﾊﾅｺ");
  e.text(files::EmployeeNumber) = QStringLiteral("0305");
  e.text(files::PostalCode) = QStringLiteral("060-0000");
  e.homeAddress = {QStringLiteral("北海道"), QStringLiteral("札幌市中央区"), QStringLiteral("以下に掲載がない場合")};
  e.text(files::AddressRest) = QStringLiteral("北1条西2丁目");
  e.choices[files::EmploymentFormId] = 7;
  e.choices[files::BirthEra] = 0;
  e.choices[files::ZodiacIndex] = 10;
  e.params[files::Sex] = 1;
  e.params[files::PayType] = 0;
  auto date = [&](int slot, int y, int m, int d) {
    e.dateYears[slot] = y;
    e.dateMonths[slot] = m;
    e.dateDays[slot] = d;
  };
  date(files::HireDate, 2024, 5, 17);
  date(files::BirthDate, 45, 3, 9);
  date(files::LastWageEntryDate, 2023, 4, 1);
  e.wages = {{2023, 4, 1, 1000}, {2024, 4, 1, 1050}, {2024, 10, 1, 1100}};
  e.weekdayKinds[1] = 31;
  e.weekdayKinds[3] = 9999;
  e.breakStarts[0] = 0.5;
  e.breakEnds[0] = 0.5625;
  e.bankName = QStringLiteral("三菱ＵＦＪ");
  e.branchName = QStringLiteral("丸の内");
  e.text(files::BankCode) = QStringLiteral("0005");
  e.text(files::BranchCode) = QStringLiteral("002");
  e.accountTypeText = QStringLiteral("普通");
  e.text(files::AccountNumber) = QStringLiteral("1234567");
  e.text(files::AccountHolder) = QStringLiteral("ﾔﾏﾀﾞ ﾊﾅｺ");
  e.memos[files::Remarks] = QStringLiteral("週3日");
  e.hostessTaxation = 1;
  files::EmployeeTable expected;
  expected.employees = {e};
  QCOMPARE(readAll(shop.meiboPath()), employeeFileBytes(expected, shop.scratch()));

  files::IdCounters counters;
  QVERIFY(files::readIdCounters(shop.shared.folder, counters));
  QCOMPARE(counters.employee, 12);
  // What the window learned, written as it closed.
  QCOMPARE(readAll(shop.rootFile("GKitem.dat")), QByteArray("0\r\n1\r\n\"\x95\x81\x92\xca\"\r\n"));
  files::AddressTree tree;
  QVERIFY(files::readAddressTree(shop.shared.folder, tree));
  QCOMPARE(tree.prefectures.size(), std::size_t(1));
  QCOMPARE(tree.prefectures[0].cities[0].towns[0].name, QStringLiteral("以下に掲載がない場合"));
  QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.transcript()));

  // Read back, the employee shows every value as entered.
  files::EmployeeTable back;
  QVERIFY(files::readEmployees(shop.shared.folder, QStringLiteral("本店"), back));
  shop.shared.employees = back;
  files::WorkKindList kinds;
  files::readWorkKinds(shop.shared.folder, QStringLiteral("本店"), kinds);
  files::EmploymentFormList forms;
  files::readEmploymentForms(shop.shared.folder, QStringLiteral("本店"), forms);
  files::TimeBandSettings bands;
  EmployeeWindow again({shop.shared, kinds, forms, bands, dialogs, *shop.banks}, PersOpening::existing(0));
  QVERIFY(again.prepare());
  QCOMPARE(child<QComboBox>(&again, "Combo1_4")->currentText(), QStringLiteral("パート (パ)"));
  QCOMPARE(child<QComboBox>(&again, "Combo3_1")->currentText(), QStringLiteral("早番"));
  QCOMPARE(child<QComboBox>(&again, "Combo3_3")->currentText(), QStringLiteral("出勤不可"));
  QCOMPARE(child<QComboBox>(&again, "DataCombo5")->currentText(), QStringLiteral("丸の内"));
  QCOMPARE(child<QComboBox>(&again, "cmbGK_2")->currentText(), QStringLiteral("普通"));
  QCOMPARE(child<QLineEdit>(&again, "Text4_0")->text(), QStringLiteral("12"));
  QCOMPARE(child<QLineEdit>(&again, "Text12_0")->text(), QStringLiteral("30"));
  QCOMPARE(child<QLineEdit>(&again, "txy_1")->text(), QStringLiteral("45"));
  QVERIFY(!again.dataChanged());
}

void TstEmployeeWindow::editingAnExistingEmployee() {
  Shop shop;
  files::EmployeeTable stored;
  stored.employees = {storedEmployee(0), storedEmployee(1)};
  QVERIFY(files::writeEmployees(shop.shared.folder, QStringLiteral("本店"), stored));
  ui::ScriptedDialogs dialogs;
  DepartmentStaffWindow list(shop.shared, dialogs, *shop.banks);
  QVERIFY(list.prepare());
  list.show();

  list.setModalRunner([&](QDialog& d) {
    auto& w = static_cast<EmployeeWindow&>(d);
    w.show();
    QCOMPARE(child<QLabel>(&w, "Label9_0")->text(), QStringLiteral("2/2"));
    // What is stored, as stored: the grey 指定口座変更, 新規振込み者 unchecked
    // for a written transfer, no account type for an unknown text, no
    // weekday choice for a work kind that is gone, the stored zodiac.
    auto* changed = child<QCheckBox>(&w, "Check6");
    QCOMPARE(changed->checkState(), Qt::PartiallyChecked);
    QVERIFY(!child<QCheckBox>(&w, "Check4")->isChecked());
    QCOMPARE(child<QComboBox>(&w, "cmbGK_2")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>(&w, "Combo3_3")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>(&w, "Combo3_0")->currentText(), QStringLiteral("出勤不可"));
    QCOMPARE(child<QComboBox>(&w, "Combo1_0")->currentText(), QStringLiteral("うさぎ"));
    QCOMPARE(child<QLineEdit>(&w, "txd_1")->text(), QStringLiteral("1"));
    QCOMPARE(child<QLineEdit>(&w, "Text8_0")->text(), QStringLiteral("0"));
    QCOMPARE(child<QPlainTextEdit>(&w, "Text2_0")->toPlainText(), QStringLiteral("a、b\nc"));
    QCOMPARE(child<QListWidget>(&w, "List1")->item(0)->text(), QStringLiteral("2015年4月1日～950.5円"));
    QVERIFY(child<QLabel>(&w, "Image1")->pixmap().isNull());  // no photo: an empty box
    QCOMPARE(child<QComboBox>(&w, "DataCombo5")->count(), 1);  // the branches of 0009

    // A click on the grey box gives a tick, the next one none; never grey again.
    click(&w, "Check6");
    QCOMPARE(changed->checkState(), Qt::Checked);
    click(&w, "Check6");
    QCOMPARE(changed->checkState(), Qt::Unchecked);
    click(&w, "Check6");
    QCOMPARE(changed->checkState(), Qt::Checked);
    click(&w, "Check1");  // 退社済み
    type(&w, "Text9_1", QStringLiteral("1,200"));
    QCOMPARE(child<QLineEdit>(&w, "Text9_1")->text(), QStringLiteral("1200"));
    type(&w, "Text6", QStringLiteral("9"));
    QCOMPARE(child<QLineEdit>(&w, "Text6")->text(), QStringLiteral("7"));
    // Removing the top line of the wage history removes the newest entry.
    auto* wages = child<QListWidget>(&w, "List1");
    wages->setCurrentRow(0);
    emit wages->itemClicked(wages->item(0));
    click(&w, "Command10");
    QCOMPARE(wages->count(), 1);
    QVERIFY(!child<QPushButton>(&w, "Command10")->isEnabled());
    // Monthly pay hides the history and keeps it.
    click(&w, "Option2_1");
    QVERIFY(child<QGroupBox>(&w, "Frame2_1")->isHidden());
    QVERIFY(!child<QWidget>(&w, "Text1_14")->isHidden());
    type(&w, "Text1_14", QStringLiteral("250,000"));
    // 手渡し hides the bank block; its data stay.
    click(&w, "Option3_1");
    QVERIFY(child<QGroupBox>(&w, "Frame9")->isHidden());
    // ▲ goes to the first employee, whose edits stay apart.
    click(&w, "Command2");
    QCOMPARE(child<QLabel>(&w, "Label9_0")->text(), QStringLiteral("1/2"));
    click(&w, "Command2");  // nothing above the first
    QCOMPARE(child<QLabel>(&w, "Label9_0")->text(), QStringLiteral("1/2"));
    w.close();
  });
  child<QListWidget>(&list, "List1")->setCurrentRow(1);
  click(&list, "cmdname_2");
  QCOMPARE(child<QListWidget>(&list, "List2")->count(), 1);  // retired now

  dialogs.answer(A::Yes);
  list.close();
  QVERIFY(!list.isVisible());
  QCOMPARE(dialogs.messageTexts(), QStringList{QStringLiteral("データを保存しますか")});

  files::EmployeeTable expected = stored;
  for (auto& e : expected.employees) {
    // Showing a record sets the wage-history date to today and the day "0" to 1.
    e.dateYears[files::LastWageEntryDate] = 2024;
    e.dateMonths[files::LastWageEntryDate] = 5;
    e.dateDays[files::LastWageEntryDate] = 17;
    e.dateDays[files::BirthDate] = 1;
  }
  files::EmployeeRecord& e = expected.employees[1];
  e.accountChangedState = 1;
  e.retired = 1;
  e.allowances[1] = QStringLiteral("1200");
  e.dependants = 7;
  e.wages.pop_back();
  e.params[files::PayType] = 1;
  e.text(files::MonthlyWage) = QStringLiteral("250000");
  e.paymentMethod = 1;
  QCOMPARE(readAll(shop.meiboPath()), employeeFileBytes(expected, shop.scratch()));
  // Nothing was learned: neither list file is written.
  QVERIFY(!QFileInfo::exists(shop.rootFile("Sitem.dat")));
  QVERIFY(!QFileInfo::exists(shop.rootFile("GKitem.dat")));
}

void TstEmployeeWindow::anIdTheDepartmentDoesNotHold() {
  Opened o;
  o.shop.shared.employees.employees = {storedEmployee(0), storedEmployee(1)};

  // No: the window does not open and nothing changes.
  o.dialogs.answer(A::No);
  {
    EmployeeWindow w(o.context(), PersOpening::fromSchedule(555));
    QVERIFY(!w.prepare());
    QVERIFY(!w.dataChanged());
  }
  QCOMPARE(o.shop.shared.employees.count(), 2);
  QCOMPARE(o.shop.shared.idCounters.employee, 10);
  QCOMPARE(o.dialogs.messages().back().title, QStringLiteral("確認"));

  // Yes: a new employee, counted.
  o.dialogs.answer(A::Yes);
  {
    EmployeeWindow w(o.context(), PersOpening::fromSchedule(555));
    QVERIFY(w.prepare());
    QCOMPARE(child<QLabel>(&w, "Label9_0")->text(), QStringLiteral("3/3"));
    QVERIFY(w.dataChanged());
  }
  QCOMPARE(o.shop.shared.employees.count(), 3);
  QCOMPARE(o.shop.shared.employees.employees[2].id, 12);

  // An Id the department holds, and 999999 for a new one.
  {
    EmployeeWindow w(o.context(), PersOpening::fromSchedule(5));
    QVERIFY(w.prepare());
    QCOMPARE(w.shownIndex(), 1);
    QVERIFY(!w.dataChanged());
  }
  {
    EmployeeWindow w(o.context(), PersOpening::fromSchedule(999999));
    QVERIFY(w.prepare());
    QCOMPARE(w.shownIndex(), 3);
    QCOMPARE(o.shop.shared.employees.employees[3].id, 14);  // two apart
  }
  QVERIFY2(o.dialogs.problems().isEmpty(), qPrintable(o.dialogs.transcript()));
  QVERIFY(!QFileInfo::exists(o.shop.rootFile("Sitem.dat")));
  QVERIFY(!QFileInfo::exists(o.shop.rootFile("GKitem.dat")));
}

// A name typed with a character CP932 lacks is named as the window closes:
// いいえ (the default) keeps the window open to change it, はい closes it,
// and meibo.dat then holds "?" in its place.
void TstEmployeeWindow::aNameTheFilesCannotHoldIsAskedAbout() {
  Opened o;
  o.shop.shared.employees.employees = {storedEmployee(0)};
  EmployeeWindow w(o.context(), PersOpening::existing(0));
  QVERIFY(w.prepare());
  w.show();
  auto* name = child<QLineEdit>(&w, "Text1_55");
  name->selectAll();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("𠮷田"));
  QApplication::sendEvent(name, &press);
  QCOMPARE(o.shop.shared.employees.employees[0].name, QStringLiteral("𠮷田"));

  o.dialogs.answer(A::No);
  w.reject();
  QVERIFY(w.isVisible());
  const auto asked = o.dialogs.messages().back();
  QCOMPARE(asked.text, ui::kUnheldCharacters.arg(QStringLiteral("「𠮷」")));
  QVERIFY(asked.buttons == ui::Dialogs::Buttons::YesNo);
  QCOMPARE(asked.defaultButton, 1);

  o.dialogs.answer(A::Yes);
  w.reject();
  QVERIFY(!w.isVisible());
  QVERIFY(files::writeEmployees(o.shop.shared.folder, QStringLiteral("本店"), o.shop.shared.employees));
  files::EmployeeTable back;
  files::readEmployees(o.shop.shared.folder, QStringLiteral("本店"), back);
  QCOMPARE(back.employees.at(0).name, QStringLiteral("?田"));
  QVERIFY2(o.dialogs.problems().isEmpty(), qPrintable(o.dialogs.transcript()));
}

void TstEmployeeWindow::thePhoto() {
  Opened o;
  o.shop.shared.employees.employees = {storedEmployee(0)};
  o.shop.shared.employees.employees[0].photoPath = QStringLiteral("/nowhere/写真.jpg");
  EmployeeWindow w(o.context(), PersOpening::existing(0));
  QVERIFY(w.prepare());
  auto* image = child<QLabel>(&w, "Image1");
  const QString stored = o.shop.shared.employees.employees[0].photoPath;

  // The stored photo is gone: said on showing, its path kept.
  QCOMPARE(o.dialogs.messageTexts(), QStringList{masters::persTexts::kPhotoNotFound});
  o.dialogs.log.clear();

  // Files that are no picture and a folder are said to be none; they and a
  // cancelled choice change nothing.
  const QString text = o.shop.dir.filePath(QStringLiteral("memo.jpg"));
  QVERIFY(writeAll(text, "not a picture"));
  for (const QString& path : {text, o.shop.dir.path(), QString()}) {
    o.dialogs.choose(path);
    click(&w, "Command1");
    QCOMPARE(o.shop.shared.employees.employees[0].photoPath, stored);
    QVERIFY(image->pixmap().isNull());
  }
  QVERIFY(!w.dataChanged());
  QCOMPARE(o.dialogs.messageTexts(), (QStringList{masters::persTexts::kNoPicture, masters::persTexts::kNoPicture}));
  o.dialogs.log.clear();

  const QString picture = writePicture(o.shop.dir);
  o.dialogs.choose(picture);
  click(&w, "Command1");
  QCOMPARE(o.shop.shared.employees.employees[0].photoPath, picture);
  QVERIFY(!image->pixmap().isNull());
  QVERIFY(w.dataChanged());
  QCOMPARE(o.dialogs.log.front().filter, QString());  // no filter, no start folder
  QCOMPARE(o.dialogs.log.front().startFolder, QString());
}

void TstEmployeeWindow::search() {
  Opened o;
  o.shop.shared.employees.employees = {storedEmployee(0), storedEmployee(1)};
  EmployeeWindow w(o.context(), PersOpening::existing(0));
  QVERIFY(w.prepare());
  QStringList shownLines;
  w.setModalRunner([&](QDialog& d) {
    auto& result = static_cast<SearchResultsWindow&>(d);
    for (int i = 0; i < result.list()->count(); ++i) shownLines << result.list()->item(i)->text();
    emit result.list()->itemClicked(result.list()->item(1));
  });
  o.dialogs.type(QStringLiteral("田"));
  w.search(masters::SearchField::Name);
  QCOMPARE(shownLines, (QStringList{QStringLiteral("0101 ; 田中 一郎"), QStringLiteral("1001 ; 本田 美咲")}));
  QCOMPARE(w.shownIndex(), 1);
  QCOMPARE(o.dialogs.log.front().text, QStringLiteral("名前を入力してください。"));
  QCOMPARE(o.dialogs.log.front().title, QStringLiteral("名簿検索"));

  // No hit: the message, and the employee shown stays.
  o.dialogs.type(QStringLiteral("99"));
  w.search(masters::SearchField::EmployeeNumber);
  QCOMPARE(o.dialogs.messageTexts(), QStringList{QStringLiteral("データが見つかりません")});
  QCOMPARE(w.shownIndex(), 1);
  // Cancel asks nothing more.
  o.dialogs.type(std::nullopt);
  w.search(masters::SearchField::Name);
  QCOMPARE(o.dialogs.messageTexts().size(), 1);
}

void TstEmployeeWindow::damagedListsAreLeftAlone() {
  Opened o;
  o.shop.shared.employees.employees = {storedEmployee(0)};
  // Both lists end early: they are read as far as they go.
  const QByteArray sitem = "2\r\n\"東京都\"\r\n";
  const QByteArray gkitem = "1\r\n1\r\n";
  QVERIFY(writeAll(o.shop.rootFile("Sitem.dat"), sitem));
  QVERIFY(writeAll(o.shop.rootFile("GKitem.dat"), gkitem));
  files::loadBankBranchList(o.shop.shared.folder, o.shop.shared.bankBranches);
  {
    EmployeeWindow w(o.context(), PersOpening::existing(0));
    QVERIFY(w.prepare());
    w.show();
    type(&w, "Combo2_0", QStringLiteral("大阪府"));  // the box's line edit
    leave(child<QComboBox>(&w, "Combo2_0")->lineEdit());
    pick(&w, "cmbGK_2", 1);
    leave(child<QComboBox>(&w, "cmbGK_2"));
    o.dialogs.answer(A::Ok).answer(A::Ok);
    w.close();
  }
  QCOMPARE(readAll(o.shop.rootFile("Sitem.dat")), sitem);
  QCOMPARE(readAll(o.shop.rootFile("GKitem.dat")), gkitem);
  const QStringList texts = o.dialogs.messageTexts();
  QCOMPARE(texts.size(), 2);
  QVERIFY(texts[0].contains(QStringLiteral("Sitem.dat")));
  QVERIFY(texts[1].contains(QStringLiteral("GKitem.dat")));
  QVERIFY2(o.dialogs.problems().isEmpty(), qPrintable(o.dialogs.transcript()));
}

void TstEmployeeWindow::fixedWageFlagsAndTypedBankNames() {
  Opened o;
  o.shop.shared.employees.employees = {storedEmployee(0)};
  for (int perDayKind = 0; perDayKind < 2; ++perDayKind) {
    o.bands = {};
    o.bands.bandOptions[1] = static_cast<std::int16_t>(perDayKind);
    EmployeeWindow w(o.context(), PersOpening::existing(0));
    QVERIFY(w.prepare());
    click(&w, "Check5");
    const auto& e = o.shop.shared.employees.employees[0];
    QCOMPARE(e.fixedWageAllBands, std::int16_t(1));
    // With bands for every day kind the two flags move together.
    QCOMPARE(e.fixedWageAllWeekdays, std::int16_t(perDayKind));
    QCOMPARE(child<QCheckBox>(&w, "Check7")->isChecked(), perDayKind == 1);
    click(&w, "Check5");
    o.shop.shared.employees.employees[0].fixedWageAllWeekdays = 0;
  }

  o.bands = {};
  EmployeeWindow w(o.context(), PersOpening::existing(0));
  QVERIFY(w.prepare());
  auto& e = o.shop.shared.employees.employees[0];
  // A bank name typed in full and left counts as the choice; a part of one
  // gives the picker back the stored name.
  type(&w, "DataCombo1", QStringLiteral("三菱"));
  leave(child<QComboBox>(&w, "DataCombo1")->lineEdit());
  QCOMPARE(child<QComboBox>(&w, "DataCombo1")->currentText(), QStringLiteral("三井住友"));
  QCOMPARE(e.bankName, QStringLiteral("三井住友"));
  type(&w, "DataCombo1", QStringLiteral("三菱ＵＦＪ"));
  leave(child<QComboBox>(&w, "DataCombo1")->lineEdit());
  QCOMPARE(e.bankName, QStringLiteral("三菱ＵＦＪ"));
  QCOMPARE(e.text(files::BankCode), QStringLiteral("0005"));
  QCOMPARE(child<QComboBox>(&w, "DataCombo5")->count(), 2);
  // A typed bank code loads that bank's branches and leaves the bank name.
  type(&w, "Text1_20", QStringLiteral("9"));
  QCOMPARE(child<QComboBox>(&w, "DataCombo5")->count(), 1);
  QCOMPARE(e.bankName, QStringLiteral("三菱ＵＦＪ"));
  QCOMPARE(e.text(files::BankCode), QStringLiteral("9"));
}

// After an employee with every kind of value, 新規追加 shows empty boxes
// (the dates aside): the rate typed for the last employee does not stay for
// the new one to be appended to, and a rate with more after it is refused.
// A comma in a break box is not dropped.
void TstEmployeeWindow::aNewEmployeeStartsWithEmptyBoxes() {
  Opened o;
  o.shop.shared.employees.employees = {storedEmployee(0)};
  EmployeeWindow w(o.context(), PersOpening::existing(0));
  QVERIFY(w.prepare());
  type(&w, "Text5", QStringLiteral("1200"));
  type(&w, "Text7_1", QStringLiteral("3000"));
  click(&w, "Command6");  // 新規追加
  QCOMPARE(w.shownIndex(), 1);
  QStringList filled;
  for (QLineEdit* box : w.findChildren<QLineEdit*>()) {
    if (box->objectName().startsWith(QStringLiteral("tx"))) continue;  // the date groups
    if (!box->text().isEmpty()) filled << box->objectName() + QLatin1Char('=') + box->text();
  }
  QVERIFY2(filled.isEmpty(), qPrintable(filled.join(QLatin1Char(' '))));

  type(&w, "Text5", QStringLiteral("1100円"));
  click(&w, "Command11");  // 追加
  auto& added = o.shop.shared.employees.employees[1];
  QCOMPARE(int(added.wages.size()), 1);
  QCOMPARE(added.wages[0].hourlyWage, 1100.0f);
  // Appended to the box's text, the rate is refused with a message.
  keys(child<QLineEdit>(&w, "Text5"), QStringLiteral("1100"));
  QCOMPARE(child<QLineEdit>(&w, "Text5")->text(), QStringLiteral("1100円1100"));
  click(&w, "Command11");
  QCOMPARE(int(added.wages.size()), 1);
  QCOMPARE(o.dialogs.messageTexts(), QStringList{masters::persTexts::kWageNotPlain});

  // "1,5" in a break's hour box stays as typed and reads as 1 hour, not 15.
  type(&w, "Text4_0", QStringLiteral("1,5"));
  QCOMPARE(child<QLineEdit>(&w, "Text4_0")->text(), QStringLiteral("1,5"));
  QCOMPARE(added.breakStarts[0], 1.0 / 24.0);
  // The amount boxes still drop commas.
  type(&w, "Text9_1", QStringLiteral("1,200"));
  QCOMPARE(added.allowances[1], QStringLiteral("1200"));
}

// 新規追加, the list's and the window's own, puts the cursor in フリガナ,
// the first box of the row, where typing lands; Tab goes on to 氏名 and
// 社員番号 as the boxes stand, Enter from 氏名 to フリガナ to 社員番号.
void TstEmployeeWindow::newStartsAtTheFirstBox() {
  Opened o;
  {
    DepartmentStaffWindow list(o.shop.shared, o.dialogs, *o.shop.banks);
    QVERIFY(list.prepare());
    list.show();
    bool ran = false;
    list.setModalRunner([&](QDialog& d) {
      d.show();
      QVERIFY(QTest::qWaitForWindowActive(&d));
      auto* kana = child<QLineEdit>(&d, "Text1_0");
      QTRY_COMPARE(QApplication::focusWidget(), kana);
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("yamada"));
      QCOMPARE(kana->text(), QStringLiteral("yamada"));
      ran = true;
      d.close();
    });
    click(&list, "cmdname_3");  // 新規追加
    QVERIFY(ran);
  }
  o.dialogs.log.clear();
  o.shop.shared.employees.employees = {storedEmployee(0)};
  EmployeeWindow w(o.context(), PersOpening::existing(0));
  QVERIFY(w.prepare());
  w.show();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  auto* kana = child<QLineEdit>(&w, "Text1_0");
  auto* name = child<QLineEdit>(&w, "Text1_55");
  auto* number = child<QLineEdit>(&w, "Text1_1");
  QVERIFY(kana->x() < name->x() && name->x() < number->x());
  click(&w, "Command6");  // 新規追加
  QTRY_COMPARE(QApplication::focusWidget(), kana);
  QTest::keyClick(kana, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), name);
  name->setText(QStringLiteral("山田 花子"));
  QTest::keyClick(name, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), number);
  // Enter goes from 氏名 to its フリガナ, and from there to 社員番号.
  name->setFocus();
  QTest::keyClick(name, Qt::Key_Return);
  QCOMPARE(QApplication::focusWidget(), kana);
  QTest::keyClick(kana, Qt::Key_Return);
  QCOMPARE(QApplication::focusWidget(), number);
  QTest::qWait(10);
  QVERIFY2(o.dialogs.log.empty(), qPrintable(o.dialogs.transcript()));
}

// An account holder the transfer file would refuse (small kana) is refused
// where it is typed, with the transfer file's own message.
void TstEmployeeWindow::anAccountHolderTheTransferRefuses() {
  Opened o;
  o.shop.shared.employees.employees = {storedEmployee(0)};
  EmployeeWindow w(o.context(), PersOpening::existing(0));
  QVERIFY(w.prepare());
  w.show();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  auto* holder = child<QLineEdit>(&w, "Text1_21");
  auto* tabs = child<QTabWidget>(&w, "SSTab1");
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->widget(i)->isAncestorOf(holder)) tabs->setCurrentIndex(i);
  QVERIFY(holder->isVisible());
  holder->setFocus();
  const QString name = QStringLiteral("ﾀﾅｶ ｲﾁﾛｯ");
  keys(holder, name);
  o.dialogs.answer(A::Ok);
  child<QLineEdit>(&w, "Text1_22")->setFocus(Qt::TabFocusReason);
  QTRY_COMPARE(o.dialogs.messageTexts(), QStringList{files::accountHolderProblem(name)});
  QVERIFY(o.dialogs.messageTexts().front().startsWith(QStringLiteral("「口座名義」に全銀データで使えない文字「ｯ」")));
  QTRY_COMPARE(QApplication::focusWidget(), holder);
}

void TstEmployeeWindow::shots() {
  const QString folder = qEnvironmentVariable("KOTORI_SHOTS");
  if (folder.isEmpty()) QSKIP("KOTORI_SHOTS names no folder");
  QDir().mkpath(folder);
  Shop shop;
  if (!qEnvironmentVariableIsEmpty("KOTORI_SHOTS_SHARE")) qputenv("KOTORI_SHARE", qgetenv("KOTORI_SHOTS_SHARE"));
  const QString seed = qEnvironmentVariable("KOTORI_SHOTS_SEED");
  masters::BankDatabase realBanks(shop.dir.filePath(QStringLiteral("real.sqlite")), seed, QStringLiteral("Shots"));
  masters::BankDatabase& banks = seed.isEmpty() ? *shop.banks : realBanks;
  files::EmployeeTable stored;
  stored.employees = {storedEmployee(0), storedEmployee(1)};
  stored.employees[0].photoPath = writePicture(shop.dir);
  stored.employees[0].name = QStringLiteral("田中 一郎");
  files::writeEmployees(shop.shared.folder, QStringLiteral("本店"), stored);

  ui::ScriptedDialogs dialogs;
  DepartmentStaffWindow list(shop.shared, dialogs, banks);
  QVERIFY(list.prepare());
  list.show();
  QTest::qWait(50);
  list.grab().save(folder + QStringLiteral("/frmbusyo.png"));
  list.setModalRunner([&](QDialog& d) {
    auto& w = static_cast<EmployeeWindow&>(d);
    w.show();
    auto* tabs = child<QTabWidget>(&w, "SSTab1");
    const char* names[3] = {"pay", "work", "personal"};
    for (int t = 0; t < 3; ++t) {
      tabs->setCurrentIndex(t);
      QTest::qWait(50);
      w.grab().save(folder + QStringLiteral("/frmpers-%1.png").arg(QLatin1String(names[t])));
    }
    click(&w, "Command6");  // a new employee: no pay type chosen yet
    tabs->setCurrentIndex(0);
    QTest::qWait(50);
    w.grab().save(folder + QStringLiteral("/frmpers-new.png"));
    click(&w, "Option3_1");
    QTest::qWait(50);
    w.grab().save(folder + QStringLiteral("/frmpers-byhand.png"));
    SearchResultsWindow result({QStringLiteral("0101 ; 田中 一郎"), QStringLiteral("1001 ; 本田 美咲")}, &w);
    result.show();
    QTest::qWait(50);
    result.grab().save(folder + QStringLiteral("/frmkekka.png"));
    result.close();
    w.close();
  });
  child<QListWidget>(&list, "List1")->setCurrentRow(0);
  click(&list, "cmdname_2");
}

QTEST_MAIN(TstEmployeeWindow)
#include "tst_employeewindow.moc"
