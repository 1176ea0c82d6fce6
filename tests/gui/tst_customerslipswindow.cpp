// 詳細 (the customer slips) as a new user works it: three tables entered by
// clicking the blank row and typing, Enter and the arrow keys moving on, the
// payment kind from its list, the menu lines of a table in the panel; the
// day's guests, 客単価 and stays follow in the totals row, and the day's
// record holds every slip. Then the delete button on the chosen row only.
#include "daily/gui/customerslipswindow.h"

#include "ui/qt/gridwidget.h"
#include "ui/recordingprinter.h"
#include "ui/scripteddialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kotori;
using daily::CustomerSlipsWindow;
using Answer = ui::Dialogs::Answer;

namespace {

QString shotsFolder() { return qEnvironmentVariable("KOTORI_SHOTS"); }

void clickCell(ui::qt::GridWidget* g, int row, int col) {
  g->ensureVisible(row, col);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(row, col).center());
}

struct Menus {
  files::MenuClassList classes;
  files::MenuItemList items;
  Menus() {
    classes.classes = {{1, QStringLiteral("料理")}, {2, QStringLiteral("飲物")}};
    items.items = {{10, QStringLiteral("刺身"), 1200, {}, 1},
                   {11, QStringLiteral("ビール"), 500, {}, 2},
                   {12, QStringLiteral("焼鳥"), 300, {}, 1}};
  }
};

}  // namespace

class TstCustomerSlipsWindow : public QObject {
  Q_OBJECT

 private slots:
  void threeTables() {
    files::DailyReportDay day;
    Menus menus;
    ui::ScriptedDialogs dialogs;
    CustomerSlipsWindow w(day, menus.classes, menus.items, dialogs, 2007, 6, 7);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("2007年6月7日の詳細"));
    QVERIFY(w.applyBox()->isChecked());
    QCOMPARE(w.printButton()->text(), QStringLiteral("詳細日報の印刷"));
    QVERIFY(w.printButton()->isVisible());
    QCOMPARE(w.deleteButton()->text(), QStringLiteral("選択データの削除"));
    QVERIFY(!w.menuPanel()->isVisible());
    ui::qt::GridWidget* g = w.slipGrid();
    const ui::GridModel& m = g->model();
    QCOMPARE(m.text(1, daily::kColPerPerson), QStringLiteral("客単価"));
    QCOMPARE(m.rowCount(), 4);

    // Table 1: 2 men and a boy, 18:00 to 19:30, typed across the row with Enter.
    clickCell(g, 3, daily::kColMen);
    QLineEdit* editor = w.cellEditor();
    QVERIFY(editor->isVisible());
    QVERIFY(editor->hasFocus());
    QTest::keyClicks(editor, QStringLiteral("2"));
    QCOMPARE(m.rowCount(), 5);  // the blank row follows
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("1"));
    QCOMPARE(w.session().currentColumn(), daily::kColBoys);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_Return);  // 女児 → 入店 時
    QCOMPARE(w.session().currentColumn(), daily::kColEntryHour);
    QTest::keyClicks(editor, QStringLiteral("18"));
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClicks(editor, QStringLiteral("19"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("30"));
    QCOMPARE(m.text(3, daily::kColStay), QStringLiteral("1:30"));
    QCOMPARE(m.text(3, daily::kColPersons), QStringLiteral("3"));

    // Its order: 刺身 × 2 and ビール × 3 in the panel, settled at once.
    clickCell(g, 3, daily::kColOrder);
    QVERIFY(w.menuPanel()->isVisible());
    QCOMPARE(w.panelTitle()->text(), QStringLiteral("1番の伝票"));
    QCOMPARE(w.filterList()->currentText(), QStringLiteral("全てのメニュー"));
    clickCell(w.menuGrid(), 1, 2);
    QLineEdit* quantity = w.quantityEditor();
    QVERIFY(quantity->isVisible());
    QTest::keyClicks(quantity, QStringLiteral("2"));
    QTest::keyClick(quantity, Qt::Key_Return);
    QTest::keyClicks(quantity, QStringLiteral("3"));
    QCOMPARE(w.menuGrid()->model().text(4, 1), QStringLiteral("¥3,900"));
    QCOMPARE(m.text(3, daily::kColSettled), QStringLiteral("3900"));
    QCOMPARE(m.text(3, daily::kColPerPerson), QStringLiteral("@1,300"));

    // Paid in cash.
    clickCell(g, 3, daily::kColKind);
    QVERIFY(!w.menuPanel()->isVisible());
    QComboBox* kinds = w.paymentList();
    QVERIFY(kinds->isVisible());
    QCOMPARE(kinds->currentText(), QStringLiteral("未選択"));
    kinds->setCurrentIndex(1);
    emit kinds->activated(1);
    QCOMPARE(m.text(3, daily::kColKind), QStringLiteral("現金"));

    // Table 2: a couple from 23:00 till 1:00, 6,000 yen by card.
    clickCell(g, 4, daily::kColMen);
    QTest::keyClicks(editor, QStringLiteral("1"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("1"));
    clickCell(g, 4, daily::kColEntryHour);
    QTest::keyClicks(editor, QStringLiteral("23"));
    clickCell(g, 4, daily::kColExitHour);
    QTest::keyClicks(editor, QStringLiteral("1"));
    clickCell(g, 4, daily::kColSettled);
    QTest::keyClicks(editor, QStringLiteral("6,000"));
    QCOMPARE(editor->text(), QStringLiteral("6000"));
    QCOMPARE(m.text(4, daily::kColStay), QStringLiteral("2:00"));
    clickCell(g, 4, daily::kColKind);
    w.paymentList()->setCurrentIndex(2);
    emit w.paymentList()->activated(2);

    // Table 3: four women, 2,100 yen; Enter on 14 of the last row goes to the blank row.
    clickCell(g, 5, daily::kColWomen);
    QTest::keyClicks(editor, QStringLiteral("4"));
    clickCell(g, 5, daily::kColSettled);
    QTest::keyClicks(editor, QStringLiteral("2100"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(w.session().currentRow(), 6);
    QCOMPARE(w.session().currentColumn(), daily::kColMen);

    // The day: 3 tables, 9 guests, 12,000 yen, 客単価 1,333.33.
    QCOMPARE(w.session().slipCount(), 3);
    QCOMPARE(m.text(2, daily::kColPersons), QStringLiteral("9"));
    QCOMPARE(m.text(2, daily::kColAdults), QStringLiteral("8"));
    QCOMPARE(m.text(2, daily::kColSettled), QStringLiteral("12000"));
    QCOMPARE(m.text(2, daily::kColPerPerson), QStringLiteral("@1,333.33"));
    QCOMPARE(m.text(2, daily::kColStay), QStringLiteral("3:30"));
    QCOMPARE(m.text(6, 0), QStringLiteral("4"));
    QVERIFY(w.session().slipsChanged());
    QCOMPARE(int(day.slips.size()), 3);
    QCOMPARE(day.slips[0].lines.size(), std::size_t(2));
    QCOMPARE(day.slips[0].values[files::SlipPaymentKind], 1.0f);
    QCOMPARE(day.slips[1].values[files::SlipPaymentKind], 2.0f);
    QCOMPARE(day.slips[2].values[files::SlipSettled], 2100.0f);
    QVERIFY(dialogs.log.empty());

    if (!shotsFolder().isEmpty()) {
      QDir().mkpath(shotsFolder());
      w.grab().save(shotsFolder() + QStringLiteral("/frmnippou3.png"));
      clickCell(g, 3, daily::kColOrder);
      w.grab().save(shotsFolder() + QStringLiteral("/frmnippou3-panel.png"));
    }

    // 詳細日報の印刷 prints the three tables on one page headed with the store.
    ui::RecordingPrinter printer;
    w.setPrinting(&printer, QStringLiteral("駅前店"));
    QTest::mouseClick(w.printButton(), Qt::LeftButton);
    QCOMPARE(printer.documentName, QStringLiteral("詳細日報"));
    QCOMPARE(printer.pageCount(), 1);
    QVERIFY(!printer.pages[0].filter(QStringLiteral("駅前店")).isEmpty());
    QVERIFY(!printer.pages[0].filter(QStringLiteral("¥2,100")).isEmpty());
    QVERIFY(dialogs.log.empty());

    // Delete the second table: the third moves up.
    clickCell(g, 4, daily::kColPersons);
    dialogs.answer(Answer::Yes);
    QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
    QCOMPARE(dialogs.messageTexts(), QStringList{QStringLiteral("2の行を削除します。よろしいですか？")});
    QCOMPARE(int(day.slips.size()), 2);
    QCOMPARE(m.text(4, daily::kColSettled), QStringLiteral("2100"));
    QCOMPARE(m.text(2, daily::kColPersons), QStringLiteral("7"));
  }

  void aNewOpeningDeletesNothingBeforeARowIsChosen() {
    files::DailyReportDay day;
    day.slips.resize(2);
    Menus menus;
    ui::ScriptedDialogs dialogs;
    CustomerSlipsWindow w(day, menus.classes, menus.items, dialogs, 2007, 6, 7);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
    QVERIFY(dialogs.log.empty());
    QCOMPARE(int(day.slips.size()), 2);
    QVERIFY(!w.session().slipsChanged());
  }
};

QTEST_MAIN(TstCustomerSlipsWindow)
#include "tst_customerslipswindow.moc"
