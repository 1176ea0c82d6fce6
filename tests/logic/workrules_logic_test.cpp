// Work rules without files: standard hours of work kinds, new forms, kinds,
// menu classes and items with their IDs, and what the time-band values mean.
#include <gtest/gtest.h>

#include "test_support.h"

#include "masters/menus.h"
#include "masters/timebands.h"
#include "masters/workkinds.h"

using namespace kotori::masters;
namespace kf = kotori::files;

// The expected minutes are the span from in to end less the span from out to back, each carried
// past midnight when it ends earlier than it starts. For the split across midnight, 20:00 to 3:00
// is 420 minutes, the outing 23:30 to 0:30 is 60, which leaves 360. Equal in and end count as 0
// minutes, not as 24 hours.
TEST(WorkKinds, StandardHours) {
  struct Case {
    const char* what;
    std::array<std::int16_t, 9> times;  // in, out, back, end as hour and minute pairs, reserved
    int minutes;
    const char* shown;
  } cases[] = {
      {"9:00 to 17:30 without outing", {9, 0, 12, 0, 12, 0, 17, 30, 0}, 510, "8.5"},
      {"22:00 to 6:00 past midnight", {22, 0, 0, 0, 0, 0, 6, 0, 0}, 480, "8"},
      {"clock-in equals clock-out", {9, 0, 0, 0, 0, 0, 9, 0, 0}, 0, ""},
      {"split 9-13 and 17-21", {9, 0, 13, 0, 17, 0, 21, 0, 0}, 480, "8"},
      {"back-in equals clock-out", {9, 0, 12, 0, 21, 0, 21, 0, 0}, 180, "3"},
      {"7 h 20 min", {8, 0, 8, 0, 8, 0, 15, 20, 0}, 440, "7.33"},
      {"30 min", {8, 0, 8, 0, 8, 0, 8, 30, 0}, 30, ".5"},
      {"split across midnight", {20, 0, 23, 30, 0, 30, 3, 0, 0}, 360, "6"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(standardMinutes(c.times), c.minutes) << c.what;
    // The text is decimal hours cut to two places with no trailing zeros and no leading zero: 440
    // minutes give 7.33, 30 give .5, and 0 gives an empty text.
    EXPECT_EQ(standardHoursText(c.minutes), QString::fromLatin1(c.shown)) << c.what;
  }
}

TEST(WorkKinds, NewFormsAndKinds) {
  kf::EmploymentFormList forms;
  // A new ID is one above the larger of the counter and the last argument, and the counter follows
  // it: 40 and 12 give 41, later 41 and 90 give 91.
  std::int32_t counter = 40;
  // Nothing selected: at the end; the abbreviation is the first character.
  auto r = insertEmploymentForm(forms, QStringLiteral("社員"), -1, counter, 12);
  ASSERT_TRUE(r);
  EXPECT_EQ(forms.forms[0], (kf::EmploymentForm{41, QStringLiteral("社員"), QStringLiteral("社")}));
  EXPECT_EQ(counter, 41);
  // Before the selected form; an ID above every kind of every department.
  r = insertEmploymentForm(forms, QStringLiteral("𠮷野パート"), 0, counter, 90);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.position, 0);
  EXPECT_EQ(forms.forms[0].id, 91);
  // This first character lies outside the 16-bit range, so a QString holds it as two units; taking
  // only one would leave half a character as the abbreviation.
  EXPECT_EQ(forms.forms[0].abbrev, QStringLiteral("𠮷"));
  r = insertEmploymentForm(forms, QStringLiteral("社員"), -1, counter, 0);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.message, QStringLiteral("同じ名前があります"));
  // The refused duplicate spends no ID.
  EXPECT_EQ(counter, 91);

  // With 50 forms any name is refused with the capacity message, even one that exists.
  while (forms.forms.size() < 50) ASSERT_TRUE(insertEmploymentForm(forms, QString::number(forms.forms.size()), -1, counter, 0));
  for (const QString& name : {QStringLiteral("新しい形態"), QStringLiteral("社員")}) {
    r = insertEmploymentForm(forms, name, -1, counter, 0);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.message, QStringLiteral("これ以上登録できません。カスタマイズをお問い合わせください"));
  }
  EXPECT_EQ(forms.forms.size(), 50u);

  kf::WorkKindList kinds;
  // Sixty kinds are already more than the 50 at which employment forms are refused, yet the
  // insertion below must succeed. The names equal the indices, so the kind pushed from place 3 to
  // 4 can be recognised.
  kinds.kinds.resize(60);
  for (std::size_t i = 0; i < kinds.kinds.size(); ++i) kinds.kinds[i].name = QString::number(i);
  ASSERT_TRUE(insertWorkKind(kinds, QStringLiteral("早番"), 3, counter, 0));
  EXPECT_EQ(kinds.kinds[3].name, QStringLiteral("早番"));
  EXPECT_EQ(kinds.kinds[3].abbrev, QStringLiteral("早"));
  EXPECT_EQ(kinds.kinds[3].times, (std::array<std::int16_t, 9>{}));
  EXPECT_EQ(kinds.kinds[4].name, QStringLiteral("3"));
}

TEST(Menus, IdsStayWithinSixteenBits) {
  struct Case {
    std::int32_t counter, largest;
    int id;  // -1: refused
  } cases[] = {
      {8, 5, 10}, {3, 12, 14}, {0, 0, 2}, {32765, 0, 32767}, {32766, 0, -1}, {0, 32767, -1}, {2147483646, 0, -1},
  };
  // An accepted ID is two above the larger of counter and largest, so 3 and 12 give 14. The top is
  // 32767: 32765 still fits, 32766 does not. With 2147483646, adding two would overflow 32 bits,
  // so the limit has to hold there too.
  for (const Case& c : cases) {
    // The allotment changes its counter argument, so each case works on a copy and can be compared
    // with the starting value.
    std::int32_t counter = c.counter;
    const auto id = allotMenuId(counter, c.largest);
    if (c.id < 0) {
      EXPECT_FALSE(id.has_value()) << c.counter << "/" << c.largest;
      EXPECT_EQ(counter, c.counter) << "a refused allotment leaves the counter";
    } else {
      ASSERT_TRUE(id.has_value()) << c.counter << "/" << c.largest;
      EXPECT_EQ(*id, c.id);
      EXPECT_EQ(counter, c.id);
    }
  }

  kf::MenuClassList classes;
  // From 32763 there is room for exactly two IDs, 32765 and 32767; the third class must be refused
  // without changing list or counter.
  std::int32_t counter = 32763;
  ASSERT_TRUE(insertMenuClass(classes, QStringLiteral("ドリンク"), -1, counter));
  EXPECT_EQ(classes.classes[0].id, 32765);
  auto r = insertMenuClass(classes, QStringLiteral("フード"), -1, counter);
  ASSERT_TRUE(r);
  EXPECT_EQ(classes.classes[1].id, 32767);
  r = insertMenuClass(classes, QStringLiteral("デザート"), -1, counter);
  EXPECT_FALSE(r);
  EXPECT_FALSE(r.message.isEmpty());
  EXPECT_EQ(classes.classes.size(), 2u);
  EXPECT_EQ(counter, 32767);

  kf::MenuItemList items;
  counter = 8;
  items.items.push_back({5, QStringLiteral("カレー"), 750.0f, QStringLiteral("A1"), 3});
  r = insertMenuItem(items, QStringLiteral("パフェ"), 0, counter);
  ASSERT_TRUE(r);
  // The counter 8 outweighs the existing ID 5, hence 10. The new item goes before the selected
  // one, with its other fields zero or empty.
  EXPECT_EQ(items.items[0], (kf::MenuItem{10, QStringLiteral("パフェ"), 0.0f, QString(), 0}));
  r = insertMenuItem(items, QStringLiteral("カレー"), -1, counter);
  EXPECT_EQ(r.message, QStringLiteral("同じ名前があります"));
  EXPECT_EQ(counter, 10);

  // A full list is refused before an ID is spent.
  classes.classes.resize(kf::kMenuClassCapacity);
  counter = 100;
  r = insertMenuClass(classes, QStringLiteral("新しい分類"), -1, counter);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.message, QStringLiteral("これ以上登録できません。カスタマイズをお問い合わせください"));
  EXPECT_EQ(counter, 100);
}

TEST(TimeBands, WhatTheValuesMean) {
  kf::TimeBandSettings s = newDepartmentTimeBands();
  EXPECT_EQ(s.bandStartHours[0], 3);
  EXPECT_EQ(s.bandStartHours[4], 22);
  EXPECT_EQ(s.bandPremiumUnit, kf::kPremiumPercent);

  // Bands around the clock: 22:00 to 3:00 is band 4, across midnight.
  struct BandCase {
    int minute, band;
  } bands[] = {{0, 4}, {179, 4}, {180, 0}, {299, 0}, {300, 1}, {480, 2}, {1199, 2}, {1200, 3}, {1320, 4}, {1439, 4}, {1440, 4}, {-1, 4}};
  // A band includes its starting minute, so 179 is still band 4 and 180 is band 0. Minutes outside
  // the day wrap: 1440 counts as 0 and -1 as 1439.
  for (const BandCase& c : bands) EXPECT_EQ(bandOfMinute(s, c.minute), c.band) << c.minute;
  // A start of 24:00 is midnight; a minute of 60 the next hour.
  s.bandStartHours[4] = 24;
  s.bandStartHours[1] = 4;
  s.bandStartMinutes[1] = 60;
  EXPECT_EQ(bandStart(s, 4), 0);
  EXPECT_EQ(bandStart(s, 1), 300);
  // Band 4 now starts at 0:00, so band 3 runs from 20:00 up to midnight.
  EXPECT_EQ(bandOfMinute(s, 1439), 3);

  struct SlotCase {
    int band, mark;
    bool perDayKind;
    int slot;
  } slotCases[] = {{0, 0, false, 0}, {1, 1, false, 1}, {3, 2, false, 2}, {4, 0, true, 3}, {0, 1, true, 10},
               {4, 1, true, 13}, {1, 2, true, 21}, {3, 2, true, 22}, {2, 1, true, -1}};
  // Bands 0, 1, 3 and 4 take places 0 to 3; band 2 has none and gives -1. Per day kind, ten times
  // the mark is added, so band 3 with mark 2 is slot 22; otherwise the mark is ignored.
  for (const SlotCase& c : slotCases) EXPECT_EQ(premiumSlot(c.band, c.mark, c.perDayKind), c.slot) << c.band << "/" << c.mark;

  // Each slot holds 100 plus its own index, so a returned premium shows which slot was read: 112
  // below is slot 12.
  for (int i = 0; i < kf::kBandSlotCount; ++i) s.bandPremiums[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(100 + i);
  EXPECT_EQ(bandPremium(s, 3, kf::kHolidayMark), 102);  // per-day-kind bands off: the ordinary slot
  s.bandOptions[1] = 1;
  EXPECT_EQ(bandPremium(s, 3, kf::kHolidayMark), 112);
  // Band 2 has no slot, so its premium is 0 rather than a read at index -1.
  EXPECT_EQ(bandPremium(s, 2, kf::kHolidayMark), 0);
  EXPECT_EQ(dayPremium(s, kf::kHolidayMark), 104);
  EXPECT_EQ(dayPremium(s, kf::kSaturdayMark), 105);
  EXPECT_EQ(dayPremium(s, kf::kOrdinaryDay), 0);

  // Breaks: the highest-numbered rule whose threshold the work time passes.
  s.breakThresholds = {6 * 60 / 1440.0, 8 * 60 / 1440.0, 0, 10 * 60 / 1440.0, 0};
  s.breakMinutes = {45, 60, 90, 75, 0};
  struct BreakCase {
    int work, breakMinutes;
  } breaks[] = {{360, 0}, {361, 45}, {480, 45}, {481, 60}, {601, 75}};
  for (const BreakCase& c : breaks) EXPECT_EQ(automaticBreakMinutes(s, c.work), c.breakMinutes) << c.work;

  s.overtimeThreshold = (8 * 60) / 1440.0;
  EXPECT_EQ(overtimeMinutes(s, 8 * 60 + 21), 21);
  EXPECT_EQ(overtimeMinutes(s, 7 * 60), 0);
  // Unlike in the break rules, a threshold of 0 here does not switch anything off: all 300 minutes
  // become overtime.
  s.overtimeThreshold = 0;
  EXPECT_EQ(overtimeMinutes(s, 300), 300);
}
