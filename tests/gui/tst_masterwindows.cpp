// The department and work-rule windows as a user meets them: the rename
// dialog's answers, the department choice of the work-kind window with its
// save question, the time-band window saving the department it leaves, a
// damaged time-band file left alone, and the department window's answer to
// a click while no department exists.
#include "files/cp932.h"
#include "files/deptlist.h"
#include "files/timebands.h"
#include "files/workkinds.h"
#include "masters/gui/premiumbandswindow.h"
#include "masters/damagedfile.h"
#include "masters/gui/workkindswindow.h"
#include "masters/gui/kindlistwindow.h"
#include "masters/gui/departmentswindow.h"
#include "masters/depteditor.h"
#include "masters/gui/masterwindows.h"
#include "files/zengintext.h"
#include "ui/qt/renamedialog.h"
#include "ui/qt/launcherbinder.h"
#include "ui/qt/listeditorpanel.h"
#include "ui/scripteddialogs.h"
#include "ui/unheldtext.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace kotori;
using A = ui::Dialogs::Answer;

namespace {

void typeInto(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &press);
  }
}

struct Base {
  QTemporaryDir dir;
  files::SharedState shared;
  explicit Base(const QStringList& depts) {
    shared.folder = files::DataFolder(dir.path());
    shared.folder.ensureTree();
    files::DeptList l;
    int id = 2;
    for (const QString& n : depts) {
      files::DeptRecord r;
      r.name = n;
      r.id = id;
      id += 2;
      l.records.push_back(r);
      shared.folder.ensureDeptFolder(n);
    }
    if (!depts.isEmpty()) files::writeDeptList(shared.folder, l);
  }
  QByteArray fileOf(const QString& dept, const QString& name) const {
    QFile f(shared.folder.deptFile(dept, name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

}  // namespace

class TestMasterWindows : public QObject {
  Q_OBJECT

 private slots:
  void renameDialogAnswers_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");
    QTest::newRow("OK with a new name") << "新店" << true << "新店";
    QTest::newRow("OK with an emptied box keeps the name") << "" << true << "駅前店";
    QTest::newRow("キャンセル keeps the name") << "新店" << false << "駅前店";
    QTest::newRow("taken as typed, commas too") << "a,b" << true << "a,b";
  }
  void renameDialogAnswers() {
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    ui::RenameDialog dialog(QStringLiteral("店舗目名変更"), QStringLiteral("駅前店"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("店舗目名変更"));
    QCOMPARE(dialog.text1()->text(), QStringLiteral("駅前店"));
    QTimer::singleShot(0, &dialog, [&] {
      dialog.text1()->setText(typed);
      dialog.findChild<QPushButton*>(ok ? QStringLiteral("Command1") : QStringLiteral("Command2"))->click();
    });
    dialog.exec();
    QCOMPARE(dialog.renameText(), expected);
  }

  // Choosing another department with unsaved changes asks the plain save
  // question; Cancel puts the choice back, No shows the other department.
  void workKindDepartmentChoice() {
    Base b({QStringLiteral("本店"), QStringLiteral("支店")});
    files::WorkKindList kinds;
    kinds.kinds.push_back({5, QStringLiteral("夜勤"), QStringLiteral("夜"), {22, 0, 0, 0, 0, 0, 6, 0, 0}});
    QVERIFY(files::writeWorkKinds(b.shared.folder, QStringLiteral("支店"), kinds).ok);
    b.shared.currentDept = 0;
    ui::ScriptedDialogs dialogs;
    masters::WorkKindsWindow w(b.shared, dialogs);
    QVERIFY(w.prepare());
    QCOMPARE(w.departmentChoice()->currentIndex(), 0);

    typeInto(w.panel().nameBox, QStringLiteral("早番"));
    w.panel().insert->click();
    QCOMPARE(w.panel().list->count(), 1);

    dialogs.answer(A::Cancel);
    w.departmentChoice()->setCurrentIndex(1);
    QCOMPARE(w.departmentChoice()->currentIndex(), 0);
    QCOMPARE(w.panel().list->count(), 1);

    dialogs.answer(A::No);
    w.departmentChoice()->setCurrentIndex(1);
    QCOMPARE(w.departmentChoice()->currentIndex(), 1);
    QCOMPARE(w.panel().list->item(0)->text(), QStringLiteral("夜勤"));
    QCOMPARE(w.standardHours()->text(), QStringLiteral("8"));
    QCOMPARE(w.timesFrame()->title(), QStringLiteral("夜勤の勤務時間設定"));
    QCOMPARE(b.shared.currentDept, 0);
    QCOMPARE(dialogs.messageTexts(), (QStringList{"データを保存しますか", "データを保存しますか"}));
    QVERIFY(b.fileOf(QStringLiteral("本店"), QStringLiteral("kinmu.dat")).isEmpty());

    // A new kind is selected as well as named in the heading: its times
    // take typing at once.
    w.panel().nameBox->clear();
    typeInto(w.panel().nameBox, QStringLiteral("遅番"));
    w.panel().insert->click();
    QCOMPARE(w.timesFrame()->title(), QStringLiteral("遅番の勤務時間設定"));
    QVERIFY(w.panel().list->currentItem());
    QCOMPARE(w.panel().list->currentItem()->text(), QStringLiteral("遅番"));
    QCOMPARE(w.editor().selected(), w.editor().shown());
    const qsizetype messages = dialogs.messageTexts().size();
    typeInto(w.hourBox(0), QStringLiteral("7"));
    QCOMPARE(dialogs.messageTexts().size(), messages);
    QCOMPARE(w.hourBox(0)->text(), QStringLiteral("7"));
  }

  // A new employment form is selected as well as shown: its abbreviation
  // takes typing at once, and it is written with the form.
  void anInsertedFormIsSelected() {
    Base b({QStringLiteral("本店")});
    ui::ScriptedDialogs dialogs;
    masters::EmploymentFormsWindow w(b.shared, dialogs);
    QVERIFY(w.prepare());
    typeInto(w.panel().nameBox, QStringLiteral("パート"));
    w.panel().insert->click();
    QVERIFY(w.panel().list->currentItem());
    QCOMPARE(w.panel().list->currentItem()->text(), QStringLiteral("パート"));
    QCOMPARE(w.editor().selected(), 0);
    auto* abbrev = w.findChild<QLineEdit*>(QStringLiteral("Text4"));
    QTest::mouseClick(abbrev, Qt::LeftButton);
    typeInto(abbrev, QStringLiteral("パ"));
    QVERIFY2(dialogs.log.empty(), qPrintable(dialogs.transcript()));
    QVERIFY(w.host().save());
    QVERIFY(b.fileOf(QStringLiteral("本店"), QStringLiteral("jpt.dat")).contains(cp932::encode(QStringLiteral("\"パ\""))));
  }

  // A company kana name the transfer file would refuse is refused where it
  // is typed, with the transfer file's own message, and the cursor goes back.
  void aCompanyKanaNameTheTransferRefuses() {
    Base b({QStringLiteral("本店")});
    ui::ScriptedDialogs dialogs;
    masters::DepartmentsWindow w(b.shared, dialogs, nullptr);
    w.setPostalCodesPath(QStringLiteral("/nonexistent"));
    QVERIFY(w.prepare());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* kana = w.findChild<QLineEdit*>(QStringLiteral("Text2_5"));
    auto* code = w.findChild<QLineEdit*>(QStringLiteral("Text3"));
    QVERIFY(kana && code);
    const QString name = QStringLiteral("ｶ)ｺﾄﾘｼｮｳｶｲ");
    typeInto(kana, name);
    dialogs.answer(A::Ok);
    code->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(dialogs.messageTexts(), QStringList{files::consignorNameProblem(name)});
    QVERIFY(dialogs.messageTexts().front().contains(QStringLiteral("「会社名(半角カナ)」に全銀データで使えない文字「ｮ」")));
    QTRY_COMPARE(QApplication::focusWidget(), kana);
    QCOMPARE(kana->selectedText(), name);

    // Put right, it is taken without a word.
    dialogs.log.clear();
    typeInto(kana, QStringLiteral("ｶ)ｺﾄﾘｼﾖｳｶｲ"));
    code->setFocus(Qt::TabFocusReason);
    QTest::qWait(20);
    QVERIFY2(dialogs.log.empty(), qPrintable(dialogs.transcript()));
    QCOMPARE(QApplication::focusWidget(), code);
  }

  // A damaged kinmu.dat or jpt.dat is named when the window opens; a save
  // over it asks first, and Esc (the default) keeps the file and the window.
  void damagedKindFilesAreNamedAndKept_data() {
    QTest::addColumn<bool>("forms");
    QTest::newRow("kinmu.dat") << false;
    QTest::newRow("jpt.dat") << true;
  }
  void damagedKindFilesAreNamedAndKept() {
    QFETCH(bool, forms);
    Base b({QStringLiteral("本店")});
    const QString file = forms ? QStringLiteral("jpt.dat") : QStringLiteral("kinmu.dat");
    const QString path = b.shared.folder.deptFile(QStringLiteral("本店"), file);
    const QByteArray damaged("x\r\n7\r\n");  // the count line is no number
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(damaged);
    }
    ui::ScriptedDialogs dialogs;
    std::unique_ptr<masters::KindListWindow> w;
    if (forms)
      w = std::make_unique<masters::EmploymentFormsWindow>(b.shared, dialogs);
    else
      w = std::make_unique<masters::WorkKindsWindow>(b.shared, dialogs);
    QVERIFY(w->prepare());
    w->show();
    QCOMPARE(dialogs.messageTexts(), QStringList{masters::damagedTexts::kDamaged.arg(path)});

    typeInto(w->panel().nameBox, QStringLiteral("早番"));
    w->panel().insert->click();
    dialogs.log.clear();
    dialogs.answer(A::Yes).escape();  // save? はい; replace the damaged file? Esc
    w->close();
    QVERIFY(w->isVisible());
    QCOMPARE(b.fileOf(QStringLiteral("本店"), file), damaged);
    QCOMPARE(dialogs.messages().size(), std::size_t(2));
    QCOMPARE(dialogs.messages()[1].text, masters::damagedTexts::kReplace.arg(path));
    QCOMPARE(dialogs.messages()[1].defaultButton, 1);  // いいえ

    dialogs.answer(A::Yes).answer(A::Yes);  // told so, the user replaces it
    w->close();
    QVERIFY(!w->isVisible());
    QVERIFY(b.fileOf(QStringLiteral("本店"), file) != damaged);
    QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.transcript()));
  }

  // Moving the choice from A to B writes A without a question; キャンセル
  // then leaves B unsaved.
  void timeBandsSaveTheDepartmentLeft() {
    Base b({QStringLiteral("本店"), QStringLiteral("支店")});
    ui::ScriptedDialogs dialogs;
    masters::PremiumBandsWindow w(b.shared, dialogs);
    QVERIFY(w.prepare());
    QCOMPARE(w.timeBox(masters::TimeBandForm::StartHour, 3)->text(), QStringLiteral("20"));
    typeInto(w.timeBox(masters::TimeBandForm::StartHour, 3), QStringLiteral("18"));
    QCOMPARE(w.timeBox(masters::TimeBandForm::EndHour, 2)->text(), QStringLiteral("18"));
    w.departmentChoice()->setCurrentIndex(1);
    QVERIFY(dialogs.log.empty());
    files::TimeBandSettings a;
    QVERIFY(files::readTimeBands(b.shared.folder, QStringLiteral("本店"), a).read.ok());
    QCOMPARE(a.bandStartHours[3], std::int16_t(18));

    typeInto(w.premiumBox(3), QStringLiteral("25"));
    w.cancel()->click();
    QVERIFY(b.fileOf(QStringLiteral("支店"), QStringLiteral("jikan.dat")).isEmpty());
  }

  // A band name goes into jikan.dat as CP932: one holding a character it
  // lacks is named before the department is left or the window saves.
  // いいえ stays on the department with the name as typed, nothing written;
  // はい writes it with "?".
  void aBandNameTheFilesCannotHoldIsAskedAbout() {
    Base b({QStringLiteral("本店"), QStringLiteral("支店")});
    ui::ScriptedDialogs dialogs;
    masters::PremiumBandsWindow w(b.shared, dialogs);
    QVERIFY(w.prepare());
    auto* name = w.findChild<QLineEdit*>(QStringLiteral("Text6_1"));
    QVERIFY(name);
    name->setFocus();
    name->selectAll();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("𠮷番"));
    QApplication::sendEvent(name, &press);
    dialogs.answer(A::No);
    w.departmentChoice()->setCurrentIndex(1);
    QCOMPARE(w.departmentChoice()->currentIndex(), 0);
    QCOMPARE(name->text(), QStringLiteral("𠮷番"));
    QCOMPARE(dialogs.messageTexts(), QStringList{ui::kUnheldCharacters.arg(QStringLiteral("「𠮷」"))});
    QVERIFY(b.fileOf(QStringLiteral("本店"), QStringLiteral("jikan.dat")).isEmpty());
    dialogs.answer(A::No).answer(A::Yes);
    w.saveAndClose()->click();
    QCOMPARE(dialogs.messageTexts().size(), 2);
    QVERIFY(b.fileOf(QStringLiteral("本店"), QStringLiteral("jikan.dat")).isEmpty());
    w.saveAndClose()->click();
    files::TimeBandSettings a;
    QVERIFY(files::readTimeBands(b.shared.folder, QStringLiteral("本店"), a).read.ok());
    QCOMPARE(a.bandNames[1], QStringLiteral("?番"));
    QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.transcript()));
  }

  // A damaged jikan.dat is named, and switching away without an edit leaves
  // it as it was.
  void damagedTimeBandsAreLeftAlone() {
    Base b({QStringLiteral("本店"), QStringLiteral("支店")});
    QFile f(b.shared.folder.deptFolder(QStringLiteral("本店")) + QStringLiteral("/jikan.dat"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("3\r\n0\r\nx\r\n");
    f.close();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(A::Ok);
    masters::PremiumBandsWindow w(b.shared, dialogs);
    QVERIFY(w.prepare());
    QCOMPARE(dialogs.messageTexts().size(), 1);
    QVERIFY(dialogs.messageTexts().first().contains(QStringLiteral("jikan.dat")));
    QCOMPARE(w.timeBox(masters::TimeBandForm::StartHour, 1)->text(), QStringLiteral("5"));  // the defaults
    w.departmentChoice()->setCurrentIndex(1);
    QCOMPARE(b.fileOf(QStringLiteral("本店"), QStringLiteral("jikan.dat")), QByteArray("3\r\n0\r\nx\r\n"));
  }

  // With no department a click into a data field only says that none is
  // selected; a new department is shown at once.
  void departmentWindowWithoutDepartments() {
    Base b({});
    ui::ScriptedDialogs dialogs;
    masters::DepartmentsWindow w(b.shared, dialogs, nullptr);
    w.setPostalCodesPath(QStringLiteral("/nonexistent"));
    QVERIFY(w.prepare());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* tel = w.findChild<QLineEdit*>(QStringLiteral("Text2_1"));
    dialogs.answer(A::Ok);
    QTest::mouseClick(tel, Qt::LeftButton);
    QCOMPARE(dialogs.messageTexts(),
             QStringList{QStringLiteral("部署が選択されていません。左のリストの中から部署を選択してから記述を行ってください。")});
    QVERIFY(!w.panel().insert->isEnabled());

    typeInto(w.panel().nameBox, QStringLiteral("駅前店"));
    QVERIFY(w.panel().insert->isEnabled());
    QTest::keyClick(w.panel().nameBox, Qt::Key_Return);  // Enter inserts
    QCOMPARE(w.panel().list->count(), 1);
    QCOMPARE(w.panel().list->currentRow(), 0);
    QVERIFY(w.panel().remove->isEnabled());
    QVERIFY(QFileInfo(b.shared.folder.deptFolder(QStringLiteral("駅前店"))).isDir());
    typeInto(tel, QStringLiteral("03,1"));
    QCOMPARE(tel->text(), QStringLiteral("031"));
    QCOMPARE(dialogs.messageTexts().size(), 1);

    dialogs.answer(A::No).answer(A::Yes);  // close: discard
    w.reject();
    QVERIFY(!w.isVisible());
    QCOMPARE(b.shared.depts.count(), 0);
  }

  // The launcher buttons follow the states and open their windows inside
  // the host's cover; buttons of windows not built yet stay disabled.
  void launcherButtonsFollowTheStates() {
    QWidget host;
    QMap<QString, QPushButton*> buttons;
    for (const ui::LauncherButton& b : ui::launcherButtons()) buttons.insert(b.control, new QPushButton(b.caption, &host));
    auto buttonOf = [&buttons](const QString& c) { return buttons.value(c); };
    ui::LauncherBinder binder(buttonOf);
    binder.setAvailable(masters::masterWindowNames());
    binder.applyLogin(false, false);
    const QStringList on = [&] {
      QStringList out;
      for (const ui::LauncherButton& b : ui::launcherButtons())
        if (buttons.value(b.control)->isEnabled()) out << b.caption;
      return out;
    }();
    QCOMPARE(on, (QStringList{"部署の設定", "仕入先", "勘定科目", "補助科目", "振り込み手数料", "銀行マスター", "支店マスター", "勤務設定", "従業形態設定", "給料日", "締め日", "従業員管理", "メニュー分類項目", "メニュー", "時間帯設定", "休日設定", "給料計算設定", "休憩時間設定", "ログイン変更", "終了"}));
    binder.applyLogin(false, true);
    QVERIFY(!buttons.value(QStringLiteral("Command14"))->isEnabled());
    QVERIFY(buttons.value(QStringLiteral("Command11"))->isEnabled());
    binder.applyLogin(true, false);
    QVERIFY(!buttons.value(QStringLiteral("Command13"))->isEnabled());
    QCOMPARE(buttons.value(QStringLiteral("Command6"))->toolTip(), QStringLiteral("勤務のデータを一括でバックアップします"));

    Base b({QStringLiteral("本店")});
    ui::ScriptedDialogs dialogs;
    masters::MasterWindowContext ctx{b.shared, dialogs};
    QStringList covered;
    masters::connectLaunchers(buttonOf, [&covered](const std::function<void()>&) { covered << "opened"; }, ctx);
    binder.applyLogin(false, false);
    buttons.value(QStringLiteral("Command11"))->click();
    buttons.value(QStringLiteral("Command1"))->click();  // no window yet: disabled, nothing happens
    QCOMPARE(covered, QStringList{"opened"});
  }
};

QTEST_MAIN(TestMasterWindows)
#include "tst_masterwindows.moc"
