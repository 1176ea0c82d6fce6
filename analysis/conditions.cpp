/*
 * Turns what the user picked or typed for a sales analysis into checked plain values. A preset
 * option becomes a period relative to today, and a period becomes the list of months with the day
 * range to count in each. The list texts are built once and shared by reference, so a list row
 * doubles as the condition's value, with 0 meaning no restriction.
 */
#include "analysis/conditions.h"

#include "files/textutil.h"
#include "files/vbformat.h"

#include <algorithm>

namespace kotori::analysis {

namespace {

bool validDate(int y, int m, int d) { return y >= kFirstYear && y <= kLastYear && QDate(y, m, d).isValid(); }

}  // namespace

Period periodOf(const QDate& start, const QDate& end) {
  return {start.year(), start.month(), start.day(), end.year(), end.month(), end.day()};
}

bool periodValid(const Period& p) {
  return validDate(p.startYear, p.startMonth, p.startDay) && validDate(p.endYear, p.endMonth, p.endDay);
}

std::optional<Period> presetPeriod(PeriodOption option, const QDate& today) {
  switch (option) {
    case PeriodOption::LastMonth: {
      // Going to the 1st before stepping back lets the year roll over without a clipped day: 31
      // January 2024 gives 1 December 2023, and the end then becomes 31 December.
      const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
      return periodOf(first, QDate(first.year(), first.month(), daysInMonth(first.year(), first.month())));
    }
    case PeriodOption::ThisMonth: return periodOf(QDate(today.year(), today.month(), 1), today);
    case PeriodOption::ThisYear: return periodOf(QDate(today.year(), 1, 1), today);
    case PeriodOption::Free: break;
  }
  return std::nullopt;
}

std::vector<ScanMonth> monthsOfPeriod(const Period& p) {
  std::vector<ScanMonth> months;
  if (!periodValid(p)) return months;
  for (int y = p.startYear; y <= p.endYear; ++y) {
    // Only the end years are cut short. 15 November 2023 to 10 February 2024 walks months 11 to
    // 12, then 1 to 2, giving the days 15-30, 1-31, 1-31 and 1-10.
    const int firstMonth = y == p.startYear ? p.startMonth : 1;
    const int lastMonth = y == p.endYear ? p.endMonth : 12;
    for (int m = firstMonth; m <= lastMonth; ++m) {
      const int days = daysInMonth(y, m);
      ScanMonth s{y, m, 1, days};
      if (y == p.startYear && m == p.startMonth) s.firstDay = p.startDay;
      if (y == p.endYear && m == p.endMonth) s.lastDay = std::min(p.endDay, days);
      months.push_back(s);
    }
  }
  return months;
}

const QStringList& weekdayTexts() {
  static const QStringList texts{QStringLiteral("全て"),   QStringLiteral("日曜日"), QStringLiteral("月曜日"),
                                 QStringLiteral("火曜日"), QStringLiteral("水曜日"), QStringLiteral("木曜日"),
                                 QStringLiteral("金曜日"), QStringLiteral("土曜日")};
  return texts;
}

const QStringList& timeBandTexts() {
  static const QStringList texts = [] {
    QStringList t{QStringLiteral("全て")};
    // Thirteen bands follow the first entry, so band n stands at index n + 1 here.
    for (int n = 0; n <= 12; ++n)
      t << QStringLiteral(" %1時～ %2時").arg(n * 2).arg(n * 2 + 2);
    return t;
  }();
  return texts;
}

const QStringList& customerTypeTexts() {
  static const QStringList texts{
      QStringLiteral("全て"),       QStringLiteral("男性を含む"),       QStringLiteral("女性を含む"),
      QStringLiteral("男児を含む"), QStringLiteral("女児を含む"),       QStringLiteral("カップル"),
      QStringLiteral("男女混合グループ"), QStringLiteral("男性グループ"), QStringLiteral("女性グループ"),
      QStringLiteral("詳細設定")};
  return texts;
}

QString listText(const QStringList& list, int i) {
  return i >= 0 && i < list.size() ? list[i] : QStringLiteral("全て");
}

// The text is rewritten only when the number is out of range; "2.5" counts as 2 but stays "2.5" in
// the box.
int typedHeadCount(QString& text) {
  text = typedNumberText(text);
  double v = leadingNumber(text);
  if (v < 0) {
    text = QStringLiteral("0");
    v = 0;
  } else if (v > kHeadCountMax) {
    text = QString::number(kHeadCountMax);
    v = kHeadCountMax;
  }
  return std::clamp(static_cast<int>(roundHalfEven(v)), 0, kHeadCountMax);
}

}  // namespace kotori::analysis
