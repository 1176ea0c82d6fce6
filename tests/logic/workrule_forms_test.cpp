// The work-rule windows without their windows: the standard-time rows of
// the work kinds (typing, wrapping spinners, carries, the standard hours),
// the premium time-band boxes (corrections, boundaries passed on to the
// neighbouring band, spinners, unit and option rules, what saving takes
// back), and the employment-form and work-kind lists of a department with
// their shared ID counter.
#include <gtest/gtest.h>

#include "test_support.h"

#include "masters/bandform.h"
#include "masters/damagedfile.h"
#include "masters/kindlists.h"
#include "masters/timebands.h"
#include "masters/workkindtimes.h"
#include "ui/scripteddialogs.h"

#include <QDir>
#include <QTemporaryDir>

using namespace kotori;
using masters::TimeBandForm;
using masters::WorkKindTimes;

namespace {

using Times = std::array<std::int16_t, files::kWorkKindTimeCount>;

// Lays the times out as four hour and minute pairs, clock-in, going out, coming back and
// clock-out, with the ninth, reserved entry at 0. Row r of the form therefore sits at entries 2r
// and 2r + 1. The casts are needed because braces reject a narrowing from int.
Times kind(int inH, int inM, int outH, int outM, int backH, int backM, int endH, int endM) {
  return Times{std::int16_t(inH), std::int16_t(inM), std::int16_t(outH), std::int16_t(outM), std::int16_t(backH),
               std::int16_t(backM), std::int16_t(endH), std::int16_t(endM), 0};
}

// Standard hours are the sum of the stretches before and after the outing: 9:00 to 13:00 and 17:00
// to 21:00 give 4 + 4 = 8. Going out and coming back both at 0:00 mean no outing, so the whole day
// is one stretch.
TEST(WorkKindTimes, StandardHoursOfAKind) {
  struct Case {
    Times t;
    const char* label;
  };
  // The label has at most two decimals and no leading zero: 9:00 to 16:20 is 7 h 20 min, shown as
  // 7.33, and half an hour is ".5". A stretch whose two ends are equal counts as nothing, not as
  // 24 hours, and a total of nothing leaves the label empty.
  const std::vector<Case> cases = {
      {kind(9, 0, 0, 0, 0, 0, 17, 30), "8.5"},    // no outing: one stretch
      {kind(22, 0, 0, 0, 0, 0, 6, 0), "8"},      // across midnight
      {kind(9, 0, 0, 0, 0, 0, 9, 0), ""},        // clock-in equal to clock-out
      {kind(9, 0, 13, 0, 17, 0, 21, 0), "8"},    // two stretches
      {kind(9, 0, 12, 0, 21, 0, 21, 0), "3"},    // back-in equal to clock-out
      {kind(9, 0, 0, 0, 0, 0, 16, 20), "7.33"},
      {kind(9, 0, 0, 0, 0, 0, 9, 30), ".5"},
  };
  for (const Case& c : cases) {
    WorkKindTimes w;
    w.show(c.t);
    EXPECT_EQ(w.standardHoursLabel(), QString::fromLatin1(c.label));
  }
}

// Each row has a time that counts and the text in its boxes, and the two may differ while the user
// types. Every case checks both, so a change that rewrites the boxes too early, or too late, fails
// here.
TEST(WorkKindTimes, TypingAndSpinners) {
  struct Case {
    const char* what;
    std::function<void(WorkKindTimes&)> act;
    // The time that counts, already wrapped into 0 to 23 and 0 to 59; the box texts below may
    // still show 24 or 60.
    int hour, minute;    // row 0 afterwards
    const char* hourBox; // row 0's boxes
    const char* minuteBox;
  };
  // A typed hour is first limited to 0 to 24 and the box shows that limit, then 24 is read as hour
  // 0. So 30 leaves "24" in the box and 0 as the hour. Text that is no number stays in the box and
  // counts as 0.
  const std::vector<Case> cases = {
      {"typing 30 gives the hour 0", [](WorkKindTimes& w) { w.typeHour(0, QStringLiteral("30")); }, 0, 0, "24", "0"},
      {"typing 24 gives the hour 0", [](WorkKindTimes& w) { w.typeHour(0, QStringLiteral("24")); }, 0, 0, "24", "0"},
      {"typing -3 gives 0", [](WorkKindTimes& w) { w.typeHour(0, QStringLiteral("-3")); }, 0, 0, "0", "0"},
      {"not a number counts as 0", [](WorkKindTimes& w) { w.typeHour(0, QStringLiteral("x")); }, 0, 0, "x", "0"},
      {"75 minutes at 9 o'clock give 10:00",
       [](WorkKindTimes& w) {
         w.typeHour(0, QStringLiteral("9"));
         // 75 is limited to 60, and 60 wraps to minute 0 with one hour carried, so the result is
         // 10:00 and not 10:15. The boxes still read "9" and "60" because typing in the minute box
         // does not rewrite the hour box.
         w.typeMinute(0, QStringLiteral("75"));
       },
       10, 0, "9", "60"},
      {"leaving the box shows the spinners again",
       [](WorkKindTimes& w) {
         w.typeHour(0, QStringLiteral("9"));
         w.typeMinute(0, QStringLiteral("75"));
         // Without this call the boxes would stay at "9" and "60", as in the case before; it
         // writes the time that counts, 10:00, back into both.
         w.resync();
       },
       10, 0, "10", "0"},
      {"minute up at 59 carries into the hour",
       [](WorkKindTimes& w) {
         w.typeHour(0, QStringLiteral("9"));
         w.typeMinute(0, QStringLiteral("59"));
         w.stepMinute(0, +1);
       },
       10, 0, "10", "0"},
      {"23:59 up gives 0:00",
       [](WorkKindTimes& w) {
         w.typeHour(0, QStringLiteral("23"));
         w.typeMinute(0, QStringLiteral("59"));
         // The carry out of the minutes wraps the hour as well, and no day is kept anywhere.
         w.stepMinute(0, +1);
       },
       0, 0, "0", "0"},
      {"minute down at 0 borrows from the hour",
       [](WorkKindTimes& w) {
         w.typeHour(0, QStringLiteral("0"));
         w.stepMinute(0, -1);
       },
       23, 59, "23", "59"},
      {"a page up of 15 from 50 carries",
       [](WorkKindTimes& w) {
         w.typeHour(0, QStringLiteral("8"));
         w.typeMinute(0, QStringLiteral("50"));
         // The page does not keep its remainder: 50 + 15 passes 59, so the minute lands on 0 and
         // one hour is carried, giving 9:00 rather than 9:05.
         w.stepMinute(0, WorkKindTimes::kMinutePage);
       },
       9, 0, "9", "0"},
      {"hour down from 0 gives 23", [](WorkKindTimes& w) { w.stepHour(0, -1); }, 23, 0, "23", "0"},
  };
  for (const Case& c : cases) {
    WorkKindTimes w;
    // All rows start at 0:00; the cases that touch only one box rely on this for the other one.
    w.show(kind(0, 0, 0, 0, 0, 0, 0, 0));
    c.act(w);
    EXPECT_EQ(w.hour(0), c.hour) << c.what;
    EXPECT_EQ(w.minute(0), c.minute) << c.what;
    EXPECT_EQ(w.hourText(0), QString::fromLatin1(c.hourBox)) << c.what;
    EXPECT_EQ(w.minuteText(0), QString::fromLatin1(c.minuteBox)) << c.what;
  }
}

TEST(WorkKindTimes, StoringKeepsTheReservedTimeAndUnsetHoursComputeNothing) {
  WorkKindTimes w;
  // With no kind chosen, row 0 shows 0 while row 2 holds the unset marker. The standard hours must
  // notice the marker and stay empty instead of calculating with it.
  w.showNoKind();
  EXPECT_EQ(w.hourText(0), QStringLiteral("0"));
  EXPECT_EQ(w.hour(2), WorkKindTimes::kUnsetHour);
  EXPECT_TRUE(w.standardHoursLabel().isEmpty()) << "rows 2 and 3 were never set";

  Times t = kind(9, 0, 0, 0, 0, 0, 18, 0);
  // No box shows the ninth entry, so storing has to leave it as it finds it in the target record.
  t[8] = 7;
  w.show(t);
  // Row 3 is the clock-out, so its hour is stored at entry 6. 9:00 to 17:00 then gives the 8 hours
  // expected at the end.
  w.typeHour(3, QStringLiteral("17"));
  Times out = t;
  w.storeInto(out);
  EXPECT_EQ(out[6], 17);
  EXPECT_EQ(out[8], 7);
  EXPECT_EQ(w.standardHoursLabel(), QStringLiteral("8"));
}

// The time-band form.

files::TimeBandSettings newDept() { return masters::newDepartmentTimeBands(); }

// The five default bands form a closed ring round the day: each band ends where the next starts,
// and band 4 ends at 3, where band 0 begins.
TEST(TimeBandForm, ShowsANewDepartmentsDefaults) {
  TimeBandForm f;
  f.show(newDept());
  const int starts[] = {3, 5, 8, 20, 22};
  const int ends[] = {5, 8, 20, 22, 3};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(f.timeText(TimeBandForm::StartHour, i), QString::number(starts[i]));
    EXPECT_EQ(f.timeText(TimeBandForm::StartMinute, i), QStringLiteral("0"));
    EXPECT_EQ(f.timeText(TimeBandForm::EndHour, i), QString::number(ends[i]));
    EXPECT_TRUE(f.names[std::size_t(i)].isEmpty());
    EXPECT_EQ(f.breakLength[std::size_t(i)], QStringLiteral("0"));
  }
  for (int slot : TimeBandForm::kPremiumSlots) EXPECT_EQ(f.premiumText(slot), QStringLiteral("0"));
  EXPECT_EQ(f.unitLabel(0), QStringLiteral("％"));
  EXPECT_FALSE(f.tabsVisible());
  EXPECT_TRUE(f.checkEnabled(0));
  EXPECT_TRUE(f.checkEnabled(1));
  // This must hold without any edit, or merely opening and saving the window would alter a
  // department's settings.
  EXPECT_EQ(f.stored(), newDept()) << "showing and storing changes nothing";
}

// Each boundary is held twice, as the end of one band and the start of the next, with band 4 next
// to band 0. A change to either box is passed on once to its twin, and that twin does not pass it
// on again.
TEST(TimeBandForm, BoundariesAndCorrections) {
  using TB = TimeBandForm;
  struct Case {
    const char* what;
    std::function<void(TimeBandForm&)> act;
    // The box to check afterwards, which in several cases is the neighbour's and not the one that
    // was changed.
    TB::TimeBox box;
    int band;
    const char* text;
    // The spinner's value can differ from the text: a box reading "24" has its spinner at 0.
    int spinner;
  };
  const std::vector<Case> cases = {
      {"a start hour of 24 is kept as typed", [](TB& f) { f.setTimeText(TB::StartHour, 1, QStringLiteral("24")); },
       TB::StartHour, 1, "24", 0},
      {"... and the previous band ends at 0",
       [](TB& f) { f.setTimeText(TB::StartHour, 1, QStringLiteral("24")); }, TB::EndHour, 0, "0", 0},
      {"band 0's start sets band 4's end",
       [](TB& f) { f.setTimeText(TB::StartHour, 0, QStringLiteral("4")); }, TB::EndHour, 4, "4", 4},
      {"band 4's end sets band 0's start", [](TB& f) { f.setTimeText(TB::EndHour, 4, QStringLiteral("2")); },
       TB::StartHour, 0, "2", 2},
      {"an end sets the next start only, not back again",
       [](TB& f) { f.setTimeText(TB::EndMinute, 1, QStringLiteral("30")); }, TB::StartMinute, 2, "30", 30},
      {"hours above 24 become 24", [](TB& f) { f.setTimeText(TB::StartHour, 2, QStringLiteral("30")); },
       TB::StartHour, 2, "24", 0},
      {"negative minutes become 0", [](TB& f) { f.setTimeText(TB::StartMinute, 2, QStringLiteral("-5")); },
       TB::StartMinute, 2, "0", 0},
      {"commas are removed", [](TB& f) { f.setTimeText(TB::StartHour, 2, QStringLiteral("1,0")); }, TB::StartHour, 2,
       "10", 10},
      {"band 1's minute up from 59 gives 0 and the next hour",
       [](TB& f) {
         f.setTimeText(TB::StartMinute, 1, QStringLiteral("59"));
         // Band 1 starts at 5:00 by default, so 5:59 plus one minute is 6:00. The carry goes
         // through the hour box, which is why band 0's end has to follow in both hour and minute.
         f.stepTime(TB::StartMinute, 1, +1);
       },
       TB::StartHour, 1, "6", 6},
      {"... and band 0's end follows both",
       [](TB& f) {
         f.setTimeText(TB::StartMinute, 1, QStringLiteral("59"));
         f.stepTime(TB::StartMinute, 1, +1);
       },
       TB::EndHour, 0, "6", 6},
      {"hour spinner down from 0 gives 23",
       [](TB& f) {
         f.setTimeText(TB::StartHour, 0, QStringLiteral("0"));
         f.stepTime(TB::StartHour, 0, -1);
       },
       TB::StartHour, 0, "23", 23},
  };
  for (const Case& c : cases) {
    TimeBandForm f;
    f.show(newDept());
    c.act(f);
    EXPECT_EQ(f.timeText(c.box, c.band), QString::fromLatin1(c.text)) << c.what;
    EXPECT_EQ(f.timeSpinner(c.box, c.band), c.spinner) << c.what;
  }
  // The minute carry leaves band 0's end minute at 0 as well.
  TimeBandForm f;
  f.show(newDept());
  f.setTimeText(TB::StartMinute, 1, QStringLiteral("59"));
  f.stepTime(TB::StartMinute, 1, +1);
  // If only the hour were passed on, the 59 could remain here and band 0 would end at 6:59 while
  // band 1 starts at 6:00.
  EXPECT_EQ(f.timeText(TB::EndMinute, 0), QStringLiteral("0"));
  EXPECT_EQ(f.stored().bandStartHours[1], 6);
  EXPECT_EQ(f.stored().bandStartMinutes[1], 0);
}

// Premiums run from 0 to 2000. The spinner wraps round at both ends, while typed values stop at
// the nearer limit: 2500 becomes 2000 and -1 becomes 0.
TEST(TimeBandForm, PremiumBoxes) {
  TimeBandForm f;
  f.show(newDept());
  f.stepPremium(4, -1);
  EXPECT_EQ(f.premiumText(4), QStringLiteral("2000")) << "0 down wraps to 2000";
  // Continues from the 2000 left by the step before, so this is the wrap in the other direction.
  f.stepPremium(4, +1);
  EXPECT_EQ(f.premiumText(4), QStringLiteral("0"));
  f.setPremiumText(5, QStringLiteral("500"));
  EXPECT_EQ(f.premiumSpinner(5), 500);
  f.setPremiumText(0, QStringLiteral("2500"));
  EXPECT_EQ(f.premiumText(0), QStringLiteral("2000"));
  f.setPremiumText(11, QStringLiteral("-1"));
  EXPECT_EQ(f.premiumText(11), QStringLiteral("0"));
  f.setPremiumText(12, QString());
  const files::TimeBandSettings s = f.stored();
  EXPECT_EQ(s.bandPremiums[5], 500);
  EXPECT_EQ(s.bandPremiums[0], 2000);
  EXPECT_EQ(s.bandPremiums[12], 0) << "an emptied tab box saves as 0";
}

// The steps share one form and build on each other, so their order matters. Option 0 is the raise
// with the day premium, option 1 the bands per kind of day; a unit of 1 switches an option off and
// disables it.
TEST(TimeBandForm, UnitAndOptionRules) {
  TimeBandForm f;
  f.show(newDept());
  f.setRaiseWithDayPremium(true);
  EXPECT_FALSE(f.checkEnabled(1));
  EXPECT_FALSE(f.checked(1));

  // Choosing unit 1 for the bands clears option 0, which was on until now, and changes the labels
  // that belong to the bands. Label 4 follows the holiday unit and keeps its percent sign until
  // that one changes too.
  f.chooseBandUnit(1);  // 時給アップ
  EXPECT_FALSE(f.checked(0));
  EXPECT_FALSE(f.checkEnabled(0));
  for (int label : {0, 1, 2, 3, 6, 9, 10, 13}) EXPECT_EQ(f.unitLabel(label), QStringLiteral("円")) << label;
  EXPECT_EQ(f.unitLabel(4), QStringLiteral("％"));
  EXPECT_EQ(f.settings().bandPremiumUnit, 1);

  f.setPerDayKindBands(true);
  EXPECT_TRUE(f.tabsVisible());
  f.chooseHolidayUnit(1);
  EXPECT_FALSE(f.checked(1)) << "時給アップ for the holiday premium turns the per-day bands off";
  EXPECT_FALSE(f.tabsVisible());
  EXPECT_FALSE(f.checkEnabled(1));
  EXPECT_EQ(f.unitLabel(4), QStringLiteral("円"));

  // Never both options on: while the first is on, the second stays disabled.
  f.chooseBandUnit(0);
  f.setRaiseWithDayPremium(true);
  // Going back to unit 0 would normally make option 1 available again; option 0, switched on just
  // before, has to prevent that.
  f.chooseHolidayUnit(0);
  EXPECT_FALSE(f.checkEnabled(1));
}

TEST(TimeBandForm, SavingTakesTheBoxesBack) {
  files::TimeBandSettings in = newDept();
  in.noIncomeTax = 1;
  in.bandStartHours[7] = 9;  // reserved slots ride along
  in.spareFlag2 = 3;
  in.bandNames[5] = QStringLiteral("予備");
  in.overtimePremium = 1.5f;
  // Thresholds are stored as fractions of a day, so 8 hours is 8/24. Multiplying by 1440 turns
  // them back into minutes, and the checks round because most such fractions are not exact in
  // binary.
  in.overtimeThreshold = 8.0 / 24;
  TimeBandForm f;
  f.show(in);
  EXPECT_EQ(f.overtimePremium, QStringLiteral("1.5"));
  EXPECT_EQ(f.overtimeHours, QStringLiteral("8"));
  f.names[0] = QStringLiteral("早朝,1");  // the band names take their text as typed
  f.breakHours[1] = QStringLiteral("6");
  // Minutes above 59 are not cut here but added to the hours: 6 hours and 90 minutes are 450
  // minutes, or 7:30.
  f.breakMinutes[1] = QStringLiteral("90");
  f.breakLength[1] = QStringLiteral("45.9");
  // Only the minutes are typed; the 8 hours come from the box that show() filled, which makes 510
  // minutes in all.
  f.overtimeMinutes = QStringLiteral("30");
  const files::TimeBandSettings s = f.stored();
  EXPECT_EQ(s.bandNames[0], QStringLiteral("早朝,1"));
  EXPECT_EQ(std::lround(s.breakThresholds[1] * 1440), 7 * 60 + 30) << "90 minutes are 1 hour 30";
  EXPECT_EQ(s.breakMinutes[1], 45) << "the break is rounded down";
  EXPECT_EQ(std::lround(s.overtimeThreshold * 1440), 8 * 60 + 30);
  EXPECT_EQ(s.noIncomeTax, 1);
  EXPECT_EQ(s.bandStartHours[7], 9);
  EXPECT_EQ(s.spareFlag2, 3);
  EXPECT_EQ(s.bandNames[5], QStringLiteral("予備"));
}

// The two plain lists of a department and their shared counter.

struct TwoDepts {
  // Declared first and so destroyed last: the folder on disk outlives the state and the dialogs
  // that refer to it.
  QTemporaryDir dir;
  files::SharedState shared;
  ui::ScriptedDialogs dialogs;
  TwoDepts() {
    shared.folder = files::DataFolder(dir.path());
    shared.folder.ensureTree();
    for (const QString& n : {QStringLiteral("本店"), QStringLiteral("支店")}) {
      files::DeptRecord r;
      r.name = n;
      // The ID is taken before the record is added, so the two departments get 2 and 4.
      r.id = int(shared.depts.records.size()) * 2 + 2;
      shared.depts.records.push_back(r);
      shared.folder.ensureDeptFolder(n);
    }
    // The lists need a department file to open. EXPECT is used because gtest's ASSERT macros
    // return from the function, which a constructor does not allow.
    EXPECT_TRUE(files::writeDeptList(shared.folder, shared.depts).ok);
  }
};

// The folder tree exists but no department list was written, so open() has to refuse and show
// exactly one message.
TEST(KindLists, OpeningNeedsADepartmentFile) {
  QTemporaryDir dir;
  files::SharedState shared;
  shared.folder = files::DataFolder(dir.path());
  shared.folder.ensureTree();
  ui::ScriptedDialogs dialogs;
  masters::WorkKindsList kinds(shared, dialogs);
  EXPECT_FALSE(kinds.open());
  EXPECT_EQ(dialogs.messageTexts(), QStringList{masters::kindtexts::kNoDepartments});
}

TEST(KindLists, IdsComeFromTheSharedCounterAboveEveryDepartmentsIds) {
  TwoDepts t;
  // 支店 already holds a work kind with ID 40, though the counter was lost.
  files::WorkKindList other;
  other.kinds.push_back({40, QStringLiteral("早番"), QStringLiteral("早"), {}});
  ASSERT_TRUE(files::writeWorkKinds(t.shared.folder, QStringLiteral("支店"), other).ok);
  // The counter is deliberately behind the ID 40 in use. The next ID must come from the higher of
  // the two, so the form gets 41 and the work kind after it 42.
  t.shared.idCounters.kind = 3;

  masters::EmploymentFormsList forms(t.shared, t.dialogs);
  ASSERT_TRUE(forms.open());
  forms.load(forms.firstDept());
  ui::ListEditor formEditor({}, forms, t.dialogs);
  formEditor.loaded(true);
  ASSERT_TRUE(formEditor.insert(QStringLiteral("社員")));
  EXPECT_EQ(forms.list().forms[0].id, 41);
  // A new entry's abbreviation is the first character of its name.
  EXPECT_EQ(forms.list().forms[0].abbrev, QStringLiteral("社"));
  ASSERT_TRUE(forms.save());

  masters::WorkKindsList kinds(t.shared, t.dialogs);
  ASSERT_TRUE(kinds.open());
  kinds.load(0);
  ui::ListEditor kindEditor({}, kinds, t.dialogs);
  kindEditor.loaded(true);
  ASSERT_TRUE(kindEditor.insert(QStringLiteral("遅番")));
  EXPECT_EQ(kinds.list().kinds[0].id, 42) << "the forms and the kinds share the counter";
  EXPECT_EQ(kinds.list().kinds[0].times, Times{});
  ASSERT_TRUE(kinds.save());

  files::IdCounters counters;
  files::readIdCounters(t.shared.folder, counters);
  // Read from disk, not from the shared state: saving the lists must also save the counter, or the
  // next start could hand out 41 again.
  EXPECT_EQ(counters.kind, 42);
  files::WorkKindList back;
  ASSERT_TRUE(files::readWorkKinds(t.shared.folder, QStringLiteral("本店"), back).ok());
  EXPECT_EQ(back.kinds.size(), 1u);
  EXPECT_EQ(t.shared.currentDept, 0) << "the lists switch only their own view";
}

TEST(KindLists, FiftyFormsAreTheLimitWhateverTheName) {
  TwoDepts t;
  masters::EmploymentFormsList forms(t.shared, t.dialogs);
  ASSERT_TRUE(forms.open());
  forms.load(0);
  // Fills the list directly, without the editor, up to the exact limit.
  for (int i = 0; i < files::kEmploymentFormWindowLimit; ++i)
    forms.list().forms.push_back({i + 1, QStringLiteral("f%1").arg(i), QStringLiteral("f")});
  ui::ListEditor editor({}, forms, t.dialogs);
  editor.loaded(true);
  // The name is also a duplicate of the first entry, yet the only message is that the list is
  // full.
  EXPECT_FALSE(editor.insert(QStringLiteral("f0")));
  EXPECT_EQ(t.dialogs.messageTexts(), QStringList{ui::listFullMessage()});
}

// An unreadable file loads empty and is named; a save asks before it
// replaces the file, and only はい does.
TEST(KindLists, AnUnreadableFileLoadsEmptyIsNamedAndKept) {
  TwoDepts t;
  const QString path = t.shared.folder.deptFile(QStringLiteral("本店"), QStringLiteral("kinmu.dat"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("2102\r\n");  // more kinds than the table holds
  // Closing writes the buffered bytes out, so that load() finds them.
  f.close();
  masters::WorkKindsList kinds(t.shared, t.dialogs);
  ASSERT_TRUE(kinds.open());
  kinds.load(0);
  EXPECT_EQ(kinds.count(), 0);
  EXPECT_EQ(t.dialogs.messageTexts(), QStringList{masters::damagedTexts::kDamaged.arg(path)});

  // Clears the message from loading, so the count below covers only what the save asks.
  t.dialogs.log.clear();
  // Leaving the question with Escape counts as a no: save() reports failure and the file keeps its
  // bytes.
  t.dialogs.escape();
  EXPECT_FALSE(kinds.save());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("2102\r\n"));
  f.close();
  ASSERT_EQ(t.dialogs.messages().size(), 1u);
  EXPECT_EQ(t.dialogs.messages()[0].text, masters::damagedTexts::kReplace.arg(path));
  EXPECT_TRUE(t.dialogs.messages()[0].byEscape);

  // With a Yes the empty list in memory replaces the file, which afterwards reads without error.
  t.dialogs.answer(ui::Dialogs::Answer::Yes);
  EXPECT_TRUE(kinds.save());
  files::WorkKindList back;
  EXPECT_EQ(files::readWorkKinds(t.shared.folder, QStringLiteral("本店"), back).status, files::ReadResult::Status::Ok);
  // Sound now: loading the department again names nothing.
  t.dialogs.log.clear();
  kinds.load(0);
  EXPECT_TRUE(t.dialogs.log.empty());
}

TEST(KindLists, AbbrevSymbols) {
  const QStringList& s = masters::abbrevSymbols();
  // Stops the test here on a wrong size, since the lookup at index 19 needs that many entries.
  ASSERT_EQ(s.size(), 23);
  EXPECT_EQ(s.front(), QStringLiteral("○"));
  // The list holds a single "&"; Qt button and menu texts would need it doubled to show it.
  EXPECT_EQ(s[19], QStringLiteral("&"));
  EXPECT_EQ(s.back(), QStringLiteral("〆"));
}

}  // namespace
