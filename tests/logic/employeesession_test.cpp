// The employee window's session without the window: new employees that were
// never used go back with their IDs, edits count only outside the filling of
// the boxes, the opening on an Id the department does not hold, and the
// address lists written at closing only when a name was learned.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/addresstree.h"
#include "files/childdept.h"
#include "files/employees.h"
#include "masters/employeesession.h"
#include "ui/scripteddialogs.h"

#include <QFile>
#include <QTemporaryDir>

using namespace kotori;
using namespace kotori::masters;
using A = ui::Dialogs::Answer;

namespace {

struct Office {
  QTemporaryDir dir;
  QTemporaryDir dbDir;
  files::SharedState shared;
  files::WorkKindList kinds;
  files::EmploymentFormList forms;
  files::TimeBandSettings bands;
  ui::ScriptedDialogs dialogs;
  std::unique_ptr<BankDatabase> banks;

  Office() {
    shared.folder = files::DataFolder(dir.path());
    shared.folder.ensureTree();
    shared.today = QDate(2024, 5, 17);
    shared.idCounters.employee = 10;
    for (const char* name : {"佐藤", "鈴木"}) {
      files::EmployeeRecord e;
      e.name = QString::fromUtf8(name);
      e.id = shared.employees.count() + 3;
      shared.employees.employees.push_back(e);
    }
    static int n = 0;
    banks = std::make_unique<BankDatabase>(dbDir.filePath(QStringLiteral("db.sqlite")),
                                           dbDir.filePath(QStringLiteral("none.sqlite")),
                                           QStringLiteral("employeesession%1").arg(++n));
  }
  PersContext context() { return {shared, kinds, forms, bands, dialogs, *banks}; }
  void close(EmployeeSession& s) { s.finish(s.writeLists()); }
};

}  // namespace

// A new employee nobody typed into goes back with the counter as it was; one
// typed into but left without a name goes back with its ID after the blank
// name message; a named one stays. After an edit of another record the window
// still holds a change.
TEST(EmployeeSession, NewEmployeesNeverUsedGoBackWithTheirIds) {
  {
    Office o;
    EmployeeSession s(o.context(), PersOpening::newEmployee());
    ASSERT_TRUE(s.open());
    EXPECT_EQ(s.index(), 2);
    EXPECT_TRUE(s.showingNew());
    EXPECT_TRUE(s.dataChanged());
    EXPECT_GT(o.shared.idCounters.employee, 10);
    o.close(s);
    EXPECT_EQ(o.shared.employees.count(), 2);
    EXPECT_EQ(o.shared.idCounters.employee, 10);
    EXPECT_FALSE(s.dataChanged());
    EXPECT_EQ(o.dialogs.messageTexts(), QStringList());
  }
  {
    Office o;
    EmployeeSession s(o.context(), PersOpening::newEmployee());
    ASSERT_TRUE(s.open());
    s.setText(files::Furigana, QStringLiteral("ﾔﾏﾀﾞ"));
    s.setName(QStringLiteral("　　"));  // blank
    o.close(s);
    EXPECT_EQ(o.shared.employees.count(), 2);
    EXPECT_EQ(o.shared.idCounters.employee, 10);
    EXPECT_FALSE(s.dataChanged());
    EXPECT_EQ(o.dialogs.messageTexts(), QStringList{persTexts::kBlankName});
    EXPECT_EQ(s.index(), 1);
  }
  {
    Office o;
    EmployeeSession s(o.context(), PersOpening::existing(0));
    ASSERT_TRUE(s.open());
    EXPECT_FALSE(s.showingNew());
    s.setText(files::Phone, QStringLiteral("011-000-0000"));
    ASSERT_TRUE(s.newEmployee());
    s.setName(QStringLiteral("山田"));
    const std::int32_t afterNamed = o.shared.idCounters.employee;
    const std::int32_t namedId = s.record().id;
    ASSERT_TRUE(s.newEmployee());  // the last ID handed out, left without a name
    EXPECT_GT(o.shared.idCounters.employee, afterNamed);
    o.close(s);
    ASSERT_EQ(o.shared.employees.count(), 3);
    EXPECT_EQ(o.shared.employees.employees[2].id, namedId);
    EXPECT_EQ(o.shared.employees.employees[0].text(files::Phone), QStringLiteral("011-000-0000"));
    EXPECT_EQ(o.shared.idCounters.employee, afterNamed);
    EXPECT_TRUE(s.dataChanged());
    EXPECT_EQ(o.dialogs.messageTexts(), QStringList{persTexts::kBlankName});
  }
}

// While the window fills its boxes, what they write back is no change (and
// the remarks are left as stored); afterwards every edit is one. Tied time
// bands set both fixed-wage flags.
TEST(EmployeeSession, EditsCountOnlyOutsideFilling) {
  Office o;
  o.shared.employees.employees[1].memos[files::Remarks] = QStringLiteral("明日∨∧休み");
  o.bands.bandOptions[1] = 1;
  EmployeeSession s(o.context(), PersOpening::existing(1));
  ASSERT_TRUE(s.open());
  s.setLoading(true);
  s.setDate(files::HireDate, 2020, 4, 1);
  s.setRemarks(QStringLiteral("ほかの文"));
  s.setZodiac(3);
  s.setLoading(false);
  EXPECT_FALSE(s.dataChanged());
  const auto& e = o.shared.employees.employees[1];
  EXPECT_EQ(e.dateYears[files::HireDate], 2020);
  EXPECT_EQ(e.memos[files::Remarks], QStringLiteral("明日∨∧休み"));
  EXPECT_EQ(e.choices[files::ZodiacIndex], 0);

  s.setRemarks(QStringLiteral("a\nb"));
  EXPECT_TRUE(s.dataChanged());
  EXPECT_EQ(e.memos[files::Remarks], QStringLiteral("a∨∧b"));
  const EmployeeSession::FixedWage shown = s.setFixedWage(false, true);
  EXPECT_TRUE(shown.bands && shown.weekdays);
  EXPECT_EQ(e.fixedWageAllBands, 1);
  EXPECT_EQ(e.fixedWageAllWeekdays, 1);
  s.setAllowance(0, QStringLiteral("1200円"));
  EXPECT_EQ(e.allowances[0], QStringLiteral("1200"));
  EXPECT_EQ(s.setDependants(QStringLiteral("9")).value, 7);
  EXPECT_EQ(e.dependants, 7);
}

// The schedule asks for an Id the department does not hold: いいえ opens
// nothing and changes nothing, はい registers a new employee.
TEST(EmployeeSession, AnUnknownIdAsksForANewEmployee) {
  Office o;
  {
    EmployeeSession s(o.context(), PersOpening::fromSchedule(77));
    o.dialogs.answer(A::No);
    EXPECT_FALSE(s.open());
    EXPECT_EQ(o.shared.employees.count(), 2);
    EXPECT_EQ(o.shared.idCounters.employee, 10);
  }
  EmployeeSession s(o.context(), PersOpening::fromSchedule(77));
  o.dialogs.answer(A::Yes);
  ASSERT_TRUE(s.open());
  EXPECT_EQ(s.index(), 2);
  EXPECT_TRUE(s.showingNew());
  EXPECT_EQ(o.dialogs.messageTexts(), (QStringList{persTexts::kUnknownEmployee, persTexts::kUnknownEmployee}));
  EmployeeSession byId(o.context(), PersOpening::fromSchedule(4));
  ASSERT_TRUE(byId.open());
  EXPECT_EQ(byId.index(), 1);
}

// Sitem.dat is written at closing only when a name was learned; a folder
// that refuses it is named.
TEST(EmployeeSession, TheAddressListsAreWrittenOnlyWhenANameWasLearned) {
  Office o;
  const QString sitem = o.shared.folder.rootFile(QStringLiteral("Sitem.dat"));
  {
    EmployeeSession s(o.context(), PersOpening::existing(0));
    s.readLists();
    ASSERT_TRUE(s.open());
    o.close(s);
    EXPECT_FALSE(QFile::exists(sitem));
  }
  {
    EmployeeSession s(o.context(), PersOpening::existing(0));
    s.readLists();
    ASSERT_TRUE(s.open());
    s.addresses(AddressGroup::Home).setText(0, QStringLiteral("北海道"));
    s.addresses(AddressGroup::Home).leave(0);
    s.storeAddresses();
    EXPECT_EQ(o.shared.employees.employees[0].homeAddress[0], QStringLiteral("北海道"));
    o.close(s);
    files::AddressTree tree;
    ASSERT_TRUE(files::readAddressTree(o.shared.folder, tree).ok());
    ASSERT_FALSE(tree.prefectures.empty());
    EXPECT_EQ(tree.prefectures[0].name, QStringLiteral("北海道"));
  }
  {
    const QByteArray before = [&] {
      QFile f(sitem);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EmployeeSession s(o.context(), PersOpening::existing(0));
    s.readLists();
    ASSERT_TRUE(s.open());
    s.addresses(AddressGroup::Home).setText(0, QStringLiteral("青森県"));
    s.addresses(AddressGroup::Home).leave(0);
    files::setFencedFolders({o.shared.folder.dataRoot()});
    o.close(s);
    files::setFencedFolders({});
    EXPECT_EQ(o.dialogs.messageTexts(), QStringList{persTexts::kUnwritable.arg(sitem)});
    QFile f(sitem);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
  }
}
