// ｵﾌﾟｼｮﾝ as a user works it: the period list of a new installation; periods
// from 2014-04-01 at 8 % and 2019-10-01 at 10 % added by typing the date and
// the rate, after which the rate in force is 8 % on 2019-09-30 and 10 % on
// 2019-10-01; a second period on the same date, and a rate of letters,
// refused with their messages; 削除 without and with a selected line; the
// rounding and sales choices; 適用 writing opt.dat, ｷｬﾝｾﾙ reading it back,
// OK writing and closing.
#include "files/options.h"
#include "masters/gui/optionswindow.h"
#include "masters/taxrates.h"
#include "rulewindows_support.h"
#include "ui/qt/dateentrywidget.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace kotori;
using A = ui::Dialogs::Answer;
using rulewindows_test::Office;

namespace {

QStringList listed(QListWidget* list) {
  QStringList l;
  for (int i = 0; i < list->count(); ++i) l << list->item(i)->text();
  return l;
}

// Typing over a box's whole text (the first key replaces the selection).
void overtype(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  rulewindows_test::typeText(box, text);
}

void clickChoice(QRadioButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

void addPeriod(masters::OptionsWindow& w, const QString& y, const QString& m, const QString& d, const QString& rate) {
  overtype(w.date()->yearBox(), y);
  overtype(w.date()->monthBox(), m);
  overtype(w.date()->dayBox(), d);
  overtype(w.rateBox(), rate);
  QTest::mouseClick(w.addButton(), Qt::LeftButton);
}

files::OptionSet onDisk(const Office& o) {
  files::OptionSet s;
  files::readOptions(o.shared.folder, s);
  return s;
}

}  // namespace

class TstOptionsWindow : public QObject {
  Q_OBJECT

 private slots:
  void periodsAndChoices();
};

void TstOptionsWindow::periodsAndChoices() {
  Office office({QStringLiteral("本店")});
  office.shared.options = files::parentDefaultOptions();
  // An older installation's one period (a new one holds the rates of the law).
  office.shared.options.taxPeriods = {files::TaxPeriod{2000, 1, 1, 5}};
  QVERIFY(files::writeOptions(office.shared.folder, office.shared.options).ok);
  masters::OptionsWindow w(office.shared, office.dialogs);
  w.prepare();
  w.show();
  QCOMPARE(w.windowTitle(), QStringLiteral("ｵﾌﾟｼｮﾝ"));
  QCOMPARE(w.tabs()->currentIndex(), 0);
  QCOMPARE(w.date()->yearBox()->text(), QStringLiteral("2007"));  // today
  QCOMPARE(listed(w.periodList()), QStringList{QStringLiteral(" 2000年 1月 1日: 5％")});
  QVERIFY(w.rounding(0)->isChecked());
  QVERIFY(!w.deleteButton()->isEnabled());

  addPeriod(w, QStringLiteral("2019"), QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("10"));
  addPeriod(w, QStringLiteral("2014"), QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("8"));
  QCOMPARE(listed(w.periodList()),
           (QStringList{QStringLiteral(" 2000年 1月 1日: 5％"), QStringLiteral(" 2014年 4月 1日: 8％"),
                        QStringLiteral(" 2019年 10月 1日: 10％")}));
  const auto& periods = office.shared.options.taxPeriods;
  QCOMPARE(masters::taxRateOn(periods, 2019, 9, 30), std::optional<int>(8));
  QCOMPARE(masters::taxRateOn(periods, 2019, 10, 1), std::optional<int>(10));

  office.dialogs.answer(A::Ok).answer(A::Ok);
  addPeriod(w, QStringLiteral("2014"), QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("10"));
  addPeriod(w, QStringLiteral("2020"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("abc"));
  QCOMPARE(office.dialogs.messageTexts(), (QStringList{masters::taxtexts::kSameDate, masters::taxtexts::kNoRate}));
  QCOMPARE(periods.size(), std::size_t(3));

  // 削除 with no line selected does nothing; with the first line, removes it.
  w.deleteButton()->setEnabled(true);
  QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
  QCOMPARE(periods.size(), std::size_t(3));
  QVERIFY(!w.deleteButton()->isEnabled());
  QListWidget* list = w.periodList();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  QVERIFY(w.deleteButton()->isEnabled());
  QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
  QCOMPARE(periods.front(), (files::TaxPeriod{2014, 4, 1, 8}));
  QCOMPARE(list->count(), 2);

  clickChoice(w.rounding(1));
  QCOMPARE(office.shared.options.taxRounding, 1);
  rulewindows_test::saveShot(&w, QStringLiteral("frmOptions"));
  w.tabs()->setCurrentIndex(1);
  clickChoice(w.sales(1));
  QCOMPARE(office.shared.options.salesRecognition, 1);

  QTest::mouseClick(w.applyButton(), Qt::LeftButton);  // written; the window stays
  QVERIFY(w.isVisible());
  QCOMPARE(onDisk(office).taxPeriods, periods);
  QCOMPARE(onDisk(office).salesRecognition, 1);

  // ｷｬﾝｾﾙ undoes what was changed since.
  clickChoice(w.sales(0));
  QCOMPARE(office.shared.options.salesRecognition, 0);
  QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
  QVERIFY(!w.isVisible());
  QCOMPARE(office.shared.options.salesRecognition, 1);
  QCOMPARE(office.shared.options.taxRounding, 1);

  masters::OptionsWindow again(office.shared, office.dialogs);
  again.prepare();
  again.show();
  QVERIFY(again.sales(1)->isChecked());
  clickChoice(again.rounding(0));
  QTest::mouseClick(again.okButton(), Qt::LeftButton);
  QVERIFY(!again.isVisible());
  QCOMPARE(onDisk(office).taxRounding, 0);
  QVERIFY2(office.dialogs.allScripted(), qPrintable(office.dialogs.problems()));
}

QTEST_MAIN(TstOptionsWindow)
#include "tst_optionswindow.moc"
