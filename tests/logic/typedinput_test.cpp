// Typed input as a Japanese keyboard gives it. With the input method on,
// figures come full width: every box and cell that takes a number or a time
// reads "５００" as 500, "－５" (and "ー５", "−５") as -5, "１２：３０" as
// "12:30", exactly as it reads the half-width text. And every text a list
// editor saves reaches the question about characters the files cannot hold.
#include <gtest/gtest.h>

#include "test_support.h"

#include "analysis/conditions.h"
#include "books/cashbook.h"
#include "books/monthlyexpense.h"
#include "daily/daysheet.h"
#include "daily/salestotals.h"
#include "files/deptlist.h"
#include "files/employmentforms.h"
#include "files/menus.h"
#include "files/sharedstate.h"
#include "files/textutil.h"
#include "files/workkinds.h"
#include "masters/accountmasters.h"
#include "masters/bandform.h"
#include "masters/deptsettings.h"
#include "masters/employeeedit.h"
#include "masters/kindlists.h"
#include "masters/menulists.h"
#include "masters/taxrates.h"
#include "masters/timerows.h"
#include "masters/workkindtimes.h"
#include "pay/confirmedpay.h"
#include "pay/timecardsession.h"
#include "roster/datasheet.h"
#include "ui/dateentry.h"
#include "ui/listeditor.h"
#include "ui/scripteddialogs.h"
#include "ui/unheldtext.h"

#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

using namespace kotori;

namespace {

// The text as the input method types it: every figure full width, the minus
// sign as minus (the sign an IME's full-width mode gives, "－"), as the
// mathematical minus "−", or as the long vowel mark "ー" of hiragana mode.
QString fullWidth(const QString& half, QChar minus) {
  QString out;
  for (const QChar c : half) {
    const char16_t u = c.unicode();
    // A figure's distance from '0' is added to U+FF10, so '5' becomes U+FF15. The sum is an int,
    // hence the cast back to char16_t. A character with no branch here, such as 円, is copied as it
    // is, so "20円" becomes "２０円".
    if (u >= u'0' && u <= u'9') out += QChar(char16_t(0xFF10 + (u - u'0')));
    else if (u == u'-') out += minus;
    else if (u == u'+') out += QChar(0xFF0B);
    else if (u == u',') out += QChar(0xFF0C);
    else if (u == u'.') out += QChar(0xFF0E);
    else if (u == u':') out += QChar(0xFF1A);
    else out += c;
  }
  return out;
}

// Up to fifteen significant digits without trailing zeros: 500.0 gives "500" and 7.5 gives "7.5",
// so amounts and fractions can be joined into one string and compared as text.
QString n(double v) { return QString::number(v, 'g', 15); }

// A field: what a typed text leaves stored (the value, and the text the box
// keeps where the form keeps one).
struct Field {
  // Goes into the failure message, since one test runs the whole table.
  const char* name;
  // Runs the form's own code on the text and returns what it left behind as one string. The forms
  // and records it needs are made anew inside the call, so the full-width run and the half-width
  // run cannot affect one another.
  std::function<QString(const QString&)> store;
};

// A further box that takes figures comes under the rule by getting an entry here. Its string
// should hold the value and any text the box keeps, or a difference in either would pass unseen.
std::vector<Field> numericFields() {
  using pay::PayField;
  auto payField = [](PayField group) {
    // Captured by copy: group is a parameter of the outer lambda and is gone by the time the table
    // entry is called.
    return [group](const QString& t) {
      files::EmployeeRecord e;
      pay::ShownPay shown;
      const pay::StoredPayField f = pay::storePayField(e, group, 0, t, &shown);
      // Values from all three groups are joined, not just those of the group typed into, so the
      // two spellings must also agree on what they leave in the other groups.
      return f.text + u'|' + n(f.number) + u'|' + e.allowances[0] + u'|' + e.deductions[0] + u'|' +
             n(e.insuranceAmounts[0]) + u'|' + n(double(shown.allowanceAmounts[0])) + u'|' +
             n(double(shown.deductionAmounts[0])) + u'|' + n(double(shown.insuranceAmounts[0]));
    };
  };
  auto stamp = [](const QString& t) {
    const pay::CardTyping c = pay::cardTyping(t, pay::kFirstStampColumn);
    // Both cells are optional. An absent one is written as "-", which keeps it apart from a cell
    // set to empty text.
    return c.editorText + u'|' + c.cell.value_or(QStringLiteral("-")) + u'|' +
           c.minuteCell.value_or(QStringLiteral("-"));
  };
  auto date = [](int box) {
    return [box](const QString& t) {
      ui::DateEntryGroup g;
      // Starts from a complete date and types into one box, so the other two begin with sound
      // values. "none" records that no date could be made, and the box texts show what the typing
      // left on screen.
      g.show(2024, 6, 15);
      if (box == 0) g.typeYear(t);
      if (box == 1) g.typeMonth(t);
      if (box == 2) g.typeDay(t);
      const auto d = g.date();
      return (d ? d->toString(Qt::ISODate) : QStringLiteral("none")) + u'|' + g.yearText() + g.monthText() + g.dayText();
    };
  };
  return {
      {"タイムカード 保険等", payField(PayField::Insurance)},
      {"タイムカード 交通費・手当て", payField(PayField::Allowance)},
      {"タイムカード 控除", payField(PayField::Deduction)},
      {"タイムカード 打刻", stamp},
      {"日付 年", date(0)},
      {"日付 月", date(1)},
      {"日付 日", date(2)},
      {"従業員 金額", [](const QString& t) { return masters::amountText(t); }},
      {"従業員 保険", [](const QString& t) { return n(masters::insuranceAmount(t)); }},
      {"従業員 扶養", [](const QString& t) { return n(masters::dependantsEntry(t).value); }},
      {"従業員 時給",
       [](const QString& t) {
         float rate = 0;
         return n(int(masters::checkWageRate(t, &rate))) + u'|' + n(rate);
       }},
      {"従業員 休憩時間", [](const QString& t) { return n(masters::breakTime(t, t)); }},
      {"従業員 生年", [](const QString& t) { return n(masters::zodiacFor(0, t)); }},
      {"日報 数字の欄",
       [](const QString& t) {
         daily::DaySheet s;
         QString out;
         // Three boxes of the same sheet take the text in turn and their results pile up in out.
         // The payout total label is added last, so a text worked out by the sheet is compared as
         // well as the boxes typed into.
         for (const int box : {int(files::DailyFigure::CashSales), int(files::DailyFigure::CustomerCount),
                               int(files::DailyFigure::OtherPayout1)}) {
           s.setBoxText(box, t);
           out += s.boxText(box) + u'|' + n(s.figure(box)) + u'|';
         }
         return out + s.labelText(files::DailyFigure::PayoutTotal);
       }},
      {"割増設定 休憩・残業",
       [](const QString& t) {
         masters::TimeBandForm form;
         // The strings are only placed here; stored() turns them into the numbers that are
         // compared.
         form.breakHours[0] = form.breakMinutes[0] = form.breakLength[0] = t;
         form.overtimeHours = form.overtimeMinutes = form.overtimePremium = t;
         const files::TimeBandSettings s = form.stored();
         return n(s.breakThresholds[0]) + u'|' + n(s.breakMinutes[0]) + u'|' + n(s.overtimeThreshold) + u'|' +
                n(double(s.overtimePremium));
       }},
      {"日報 月給日割り日数",
       [](const QString& t) {
         const auto d = daily::typedDivisorDays(t);
         // "none" keeps a refused text apart from a divisor of 0.
         return d ? n(*d) : QStringLiteral("none");
       }},
      {"売上集計 月",
       [](const QString& t) {
         daily::SalesMonthBoxes b;
         b.open(2024, 6);
         b.monthTyped(t);
         return n(b.month()) + u'|' + b.monthText();
       }},
      {"部署 締め日",
       [](const QString& t) {
         masters::DayBox b;
         b.type(t);
         return n(b.day()) + u'|' + b.text();
       }},
      {"勤務設定 時間",
       [](const QString& t) {
         masters::WorkKindTimes w;
         // The hour goes into row 0 and the minute into row 1, and each is read back from its own
         // row.
         w.typeHour(0, t);
         w.typeMinute(1, t);
         return n(w.hour(0)) + u'|' + w.hourText(0) + u'|' + n(w.minute(1));
       }},
      {"休憩・時間帯 時刻と数",
       [](const QString& t) {
         masters::TimeRowsForm f(masters::TimeRowsForm::Kind::BreakTable);
         f.setTimeText(masters::TimeRowsForm::StartHour, 0, t);
         f.setNumberText(0, t);
         return f.timeText(masters::TimeRowsForm::StartHour, 0) + u'|' + f.numberText(0);
       }},
      {"月次経費 締め日",
       [](const QString& t) {
         books::ClosingDayBox b;
         b.typed(t);
         return n(b.closingDay()) + u'|' + b.text();
       }},
      {"分析 人数",
       [](const QString& t) {
         // A copy, because t is const and the box text is compared after the call together with
         // the count.
         QString box = t;
         return n(analysis::typedHeadCount(box)) + u'|' + box;
       }},
      {"出納帳 先月残高",
       [](const QString& t) {
         const books::TypedBalance b = books::readTypedBalance(t);
         return n(int(b.kind)) + u'|' + n(double(b.value));
       }},
      {"仕入先 日締め",
       [](const QString& t) {
         const masters::DayBoxValue v = masters::dayBoxValue(t);
         return n(v.value) + u'|' + v.boxText;
       }},
      {"データシート 金額", [](const QString& t) { return roster::typedMoneyText(t); }},
      {"メニュー 価格",
       [](const QString& t) {
         files::MenuItem item;
         masters::MenuItemDetails d;
         d.price = t;
         masters::storeMenuItemDetails(item, d, {});
         return n(item.price);
       }},
      {"消費税率",
       [](const QString& t) {
         // The list starts empty, so a period that is added stands at periods[0] and a refused
         // rate leaves "none". The message is compared too: both spellings must be accepted or
         // refused in the same words.
         std::vector<files::TaxPeriod> periods;
         const masters::TaxPeriodAdded a = masters::addTaxPeriod(periods, 2024, 4, 1, t);
         return a.message + u'|' + (periods.empty() ? QStringLiteral("none") : n(periods[0].rate));
       }},
  };
}

}  // namespace

// The rule over every field and every kind of figure: the full-width text
// leaves exactly what its half-width text leaves.
TEST(TypedFigures, EveryNumericFieldReadsFullWidthFiguresAsHalfWidth) {
  // Signs, a thousands comma, a time with and without its colon, fractions and a trailing unit. A
  // text without "-" gives the same full-width text for all three minus signs, so the sign matters
  // only for "-5" and "-0.5".
  const char* typed[] = {"500", "-5", "+3", "1,200", "12:30", "930", "1845", "7.5", "-0.5", "20円"};
  const QChar minuses[] = {QChar(0xFF0D), QChar(0x2212), QChar(0x30FC)};
  for (const Field& f : numericFields())
    for (const char* t : typed)
      for (const QChar minus : minuses) {
        const QString half = QString::fromUtf8(t);
        const QString full = fullWidth(half, minus);
        // The two results are compared with each other, not with a fixed answer, so a text that a
        // field refuses must be refused the same way in both widths. The next test pins actual
        // values.
        EXPECT_EQ(f.store(full), f.store(half)) << f.name << " typed " << full.toStdString();
      }
}

// 交通費 "５００" is 500 yen: the silent 0 is gone.
TEST(TypedFigures, AFullWidthFareCountsItsYen) {
  files::EmployeeRecord e;
  pay::ShownPay shown;
  const pay::StoredPayField f =
      pay::storePayField(e, pay::PayField::Allowance, 0, QStringLiteral("５００"), &shown);
  // The text handed back and the text kept in the record are both half width, so the typed form
  // does not reach the record.
  EXPECT_EQ(f.text, QStringLiteral("500"));
  EXPECT_EQ(f.number, 500);
  EXPECT_EQ(e.allowances[0], QStringLiteral("500"));
  EXPECT_EQ(shown.allowanceAmounts[0], 500);
  // A stamp typed as "１２３０" is 12 in the hour cell and 30 in the minute cell.
  const pay::CardTyping c = pay::cardTyping(QStringLiteral("１２３０"), pay::kFirstStampColumn);
  // Comparing the optional itself with the text also fails, without a crash, when the cell is
  // absent.
  EXPECT_EQ(c.cell, QStringLiteral("12"));
  EXPECT_EQ(c.minuteCell, QStringLiteral("30"));
}

// ---- every saved text of the list editors reaches the question

namespace {

// A data folder in a temporary directory with the one department 本店, as the list editors need it.
// The directory is deleted with the Office, so what a file holds has to be read back while the
// Office lives.
struct Office {
  QTemporaryDir base;
  files::SharedState shared;
  ui::ScriptedDialogs dialogs;
  Office() {
    // The order counts: the folder is set before the tree is made in it, and the record is in the
    // list before the shared lists are built from it and the list is written.
    shared.folder = files::DataFolder(base.path());
    shared.folder.ensureTree();
    files::DeptRecord r;
    r.name = QStringLiteral("本店");
    shared.depts.records.push_back(r);
    shared.folder.ensureDeptFolder(r.name);
    files::buildSharedLists(shared.depts);
    // EXPECT and not ASSERT, because a constructor cannot use the return that ASSERT makes on
    // failure.
    EXPECT_TRUE(files::writeDeptList(shared.folder, shared.depts).ok);
  }
};

// A host with one entry whose text field `field` holds text, and what its
// file holds afterwards.
struct TextField {
  const char* name;
  std::function<void(Office&, const QString& field, const QString& text)> run;
};

// 𠮷 lies outside the basic plane, so a QString holds it as two units, and a check going unit by
// unit would split it. The "1" behind it can be held, so the question has to name 𠮷 alone.
const QString kUnheldText = QStringLiteral("𠮷1");
// The counterpart: a text the files can hold must be saved without any question.
const QString kHeld = QStringLiteral("早");

// Saves the editor with いいえ to the question when one comes; the texts the
// file holds afterwards (empty when nothing was written).
template <class Host, class Set, class Read>
void saveWith(Office& o, Host& host, ui::ListEditor& ed, const QString& text, Set set, Read read) {
  set(host, text);
  // Queued in both cases. For a text that can be held it must stay unused, which the empty log
  // below shows.
  o.dialogs.answer(ui::Dialogs::Answer::No);
  const bool saved = ed.save();
  // The expected outcome comes from the same check that finds the unheld characters, so one
  // function serves both kinds of text.
  const bool held = ui::unheldCharacters({text}).isEmpty();
  EXPECT_EQ(saved, held) << text.toStdString();
  if (held) {
    EXPECT_TRUE(o.dialogs.log.empty()) << o.dialogs.transcript().toStdString();
    EXPECT_TRUE(read().contains(text)) << text.toStdString();
  } else {
    // ASSERT, since the next line reads log[0]. It returns from this function only; the remaining
    // cases still run.
    ASSERT_EQ(o.dialogs.log.size(), 1u);
    EXPECT_EQ(o.dialogs.log[0].text, ui::kUnheldCharacters.arg(QStringLiteral("「𠮷」")));
    // An empty list passes as well, because joining no texts gives an empty string.
    EXPECT_FALSE(read().join(QString()).contains(QLatin1Char('?'))) << "nothing written after いいえ";
  }
}

}  // namespace

TEST(TypedTexts, EveryTextAListEditorSavesIsAskedAbout) {
  using Set = std::function<void(Office&, const QString&, const QString&)>;
  struct Case {
    const char* list;
    const char* field;
    Set run;
  };
  // Makes the run for one field of the employment forms. The captured pointer is to a string
  // literal, so it stays valid after the outer lambda returns. It picks the field; the field name
  // passed at run time is left unnamed and unused.
  auto forms = [](const char* field) -> Set {
    return [field](Office& o, const QString&, const QString& text) {
      masters::EmploymentFormsList host(o.shared, o.dialogs);
      ASSERT_TRUE(host.open());
      host.load(0);
      ui::ListEditor ed({}, host, o.dialogs);
      ed.loaded(true);
      // The setter below writes into forms[0], so the insert has to succeed first.
      ASSERT_TRUE(ed.insert(QStringLiteral("社員")));
      saveWith(
          o, host, ed, text,
          [field](masters::EmploymentFormsList& h, const QString& t) {
            (std::string(field) == "name" ? h.list().forms[0].name : h.list().forms[0].abbrev) = t;
          },
          [&o] {
            // Read from disk into a fresh list, not taken from the host, so the check sees what
            // was written and not what is merely in memory.
            files::EmploymentFormList l;
            files::readEmploymentForms(o.shared.folder, QStringLiteral("本店"), l);
            QStringList texts;
            for (const auto& f : l.forms) texts << f.name << f.abbrev;
            return texts;
          });
    };
  };
  // The same course for the work kinds: open, load, insert, set one field of the first entry,
  // save, read the file back.
  auto kinds = [](const char* field) -> Set {
    return [field](Office& o, const QString&, const QString& text) {
      masters::WorkKindsList host(o.shared, o.dialogs);
      ASSERT_TRUE(host.open());
      host.load(0);
      ui::ListEditor ed({}, host, o.dialogs);
      ed.loaded(true);
      ASSERT_TRUE(ed.insert(QStringLiteral("遅番")));
      saveWith(
          o, host, ed, text,
          [field](masters::WorkKindsList& h, const QString& t) {
            (std::string(field) == "name" ? h.list().kinds[0].name : h.list().kinds[0].abbrev) = t;
          },
          [&o] {
            files::WorkKindList l;
            files::readWorkKinds(o.shared.folder, QStringLiteral("本店"), l);
            QStringList texts;
            for (const auto& k : l.kinds) texts << k.name << k.abbrev;
            return texts;
          });
    };
  };
  auto items = [](const char* field) -> Set {
    return [field](Office& o, const QString&, const QString& text) {
      masters::MenuItemsHost host(o.shared, o.dialogs);
      ui::ListEditor ed(masters::menuItemsEditorOptions(), host, o.dialogs);
      // This host is opened with the editor, so the editor is made first, and there is no separate
      // load(0) and loaded(true) as in the two lists above.
      host.open(ed);
      ASSERT_TRUE(ed.insert(QStringLiteral("カレー")));
      saveWith(
          o, host, ed, text,
          [field](masters::MenuItemsHost& h, const QString& t) {
            (std::string(field) == "name" ? h.item(0).name : h.item(0).code) = t;
          },
          [&o] {
            files::MenuItemList l;
            files::readMenuItems(o.shared.folder, QStringLiteral("本店"), l);
            QStringList texts;
            for (const auto& i : l.items) texts << i.name << i.code;
            return texts;
          });
    };
  };
  // Three editors with two text fields each. The second column is only the label for the trace;
  // the argument of the factory decides which field is set.
  const Case cases[] = {
      {"従業形態設定", "name", forms("name")}, {"従業形態設定", "略語", forms("abbrev")},
      {"勤務設定", "name", kinds("name")},     {"勤務設定", "表示略語", kinds("abbrev")},
      {"メニュー情報登録", "name", items("name")}, {"メニュー情報登録", "コード番号", items("code")},
  };
  for (const Case& c : cases)
    for (const QString& text : {kUnheldText, kHeld}) {
      SCOPED_TRACE(std::string(c.list) + " " + c.field + " " + text.toStdString());
      // A new Office for each run: saveWith counts the dialogs in the log, and an earlier run's
      // question or file would upset the result.
      Office o;
      c.run(o, QString::fromUtf8(c.field), text);
    }
}
