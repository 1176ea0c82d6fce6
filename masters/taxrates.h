#pragma once
// The consumption-tax periods: the rate in force on a date, and the period
// list as the options window (ｵﾌﾟｼｮﾝ) adds to it and deletes from it.
//
// The list stands in ascending order of start date and holds no two periods
// that start on the same day; a period is added in its place by date.
#include "files/options.h"

#include <QString>

#include <optional>
#include <vector>

namespace kotori::masters {

namespace taxtexts {
inline const QString kCaption = QStringLiteral("ｵﾌﾟｼｮﾝ");
inline const QString kNoRate = QStringLiteral("税率が入力されていません");
inline const QString kRateRange = QStringLiteral("税率は0から100までの数で入力してください");
inline const QString kSameDate = QStringLiteral("同じ日付の税率がすでにあります。先にその行を削除してください");
inline const QString kFull = QStringLiteral("これ以上登録できません。カスタマイズをお問い合わせください");
}  // namespace taxtexts

// The rate of the period in force on the date: the one with the latest
// start on or before it (of two on the same day, the later in the list).
// None before the first period or with no period; callers take that as 0 %.
std::optional<int> taxRateOn(const std::vector<files::TaxPeriod>& periods, int year, int month, int day);

// The line of a period in the list: " 2000年 1月 1日: 5％".
QString taxPeriodLine(const files::TaxPeriod& period);

struct TaxPeriodAdded {
  bool ok = false;
  int position = -1;  // where it went
  QString message;    // why it was refused
};
// 追加: the rate box's text (its leading number, rounded half to even) from
// the date given. Refused with a message: no rate (0 or no number), a rate
// outside 0..100, a period that starts on the same day as one in the list,
// a full list (1001 periods).
TaxPeriodAdded addTaxPeriod(std::vector<files::TaxPeriod>& periods, int year, int month, int day,
                            const QString& rateText);
// 削除 of the period at index; false when there is none there.
bool removeTaxPeriod(std::vector<files::TaxPeriod>& periods, int index);

}  // namespace kotori::masters
