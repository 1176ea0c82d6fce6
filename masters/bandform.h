#pragma once
// The boxes, spinners and choices of the premium time-band window, without
// the window: what each box shows, the corrections made while typing, the
// boundaries passed on to the neighbouring band, and what saving takes back
// into the settings.
//
// Band i runs from its start to its end, which is where band i+1 starts
// (band 4 ends where band 0 starts), so a new start of band i becomes the end
// of band i-1 and a new end of band i the start of band i+1. Starts and ends
// are kept as typed (a start hour of 24 is stored as 24) and passed on as
// the time of day they mean.
//
// Units, options and check boxes go into the settings at once; the boxes are
// taken back only by stored().
#include "files/timebands.h"

#include <QString>

#include <array>

namespace kotori::masters {

class TimeBandForm {
 public:
  enum TimeBox { StartHour = 0, StartMinute = 1, EndHour = 2, EndMinute = 3 };
  static constexpr int kBands = 5;
  static constexpr int kPremiumLimit = 2000;
  // The premium slots that have a box: bands 0, 1, 3, 4 (0..3), the holiday
  // and Saturday premiums (4, 5), and the bands on holidays (10..13) and on
  // Saturdays (20..23).
  static constexpr std::array<int, 14> kPremiumSlots = {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 20, 21, 22, 23};
  // The unit labels: 0..3 the band rows, 4 holiday, 5 Saturday, 6..9 the
  // 日祝 tab, 10..13 the 土曜日 tab.
  static constexpr int kUnitLabels = 14;

  TimeBandForm();

  // Hyouji: the settings into every box, with the choices' rules applied and
  // nothing passed on between bands.
  void show(const files::TimeBandSettings& s);
  // The settings as chosen so far (units, options, tab units, the values
  // not shown); the boxes go in only through stored().
  const files::TimeBandSettings& settings() const { return s_; }

  // The four time boxes of band i: typing and the spinners.
  void setTimeText(TimeBox box, int band, const QString& text);
  void stepTime(TimeBox box, int band, int delta);  // ±1; minutes also ±15
  const QString& timeText(TimeBox box, int band) const { return time_[box][std::size_t(band)]; }
  int timeSpinner(TimeBox box, int band) const { return timeSpin_[box][std::size_t(band)]; }

  // The premium boxes, by slot.
  void setPremiumText(int slot, const QString& text);
  void stepPremium(int slot, int delta);
  QString premiumText(int slot) const;
  int premiumSpinner(int slot) const;

  // The boxes without rules: band names, the five break rules and overtime.
  std::array<QString, kBands> names;
  std::array<QString, kBands> breakHours, breakMinutes, breakLength;
  QString overtimeHours, overtimeMinutes, overtimePremium;

  // Choices.
  void chooseBandUnit(int unit);      // Option1: 0 パーセント, 1 時給アップ
  void chooseHolidayUnit(int unit);   // Option2
  void chooseSaturdayUnit(int unit);  // Option3
  void chooseOvertimeUnit(int unit);  // Option6: 0 ％, 1 円
  void setRaiseWithDayPremium(bool on);  // Check1(0) 休日の割り増しを含めてアップする
  void setPerDayKindBands(bool on);      // Check1(1) 休日・土曜もそれぞれ時間帯による設定を行う
  bool checked(int check) const { return s_.bandOptions[std::size_t(check)] != 0; }
  bool checkEnabled(int check) const { return checkEnabled_[std::size_t(check)]; }
  bool tabsVisible() const { return s_.bandOptions[1] != 0; }
  QString unitLabel(int label) const;

  // Hozon: the settings with the boxes taken back.
  files::TimeBandSettings stored() const;

 private:
  void applyTimeRules(TimeBox box, int band, const QString& text);
  void setTimeSpinner(TimeBox box, int band, int value, bool writeBox);
  void propagate(TimeBox box, int band);
  int premiumIndex(int slot) const;
  void setPremiumSpinner(int index, int value, bool writeBox);

  files::TimeBandSettings s_;
  std::array<std::array<QString, kBands>, 4> time_;
  std::array<std::array<int, kBands>, 4> timeSpin_{};
  std::array<QString, kPremiumSlots.size()> premium_;
  std::array<int, kPremiumSlots.size()> premiumSpin_{};
  std::array<bool, 2> checkEnabled_{true, true};
  bool loading_ = false;
  bool spinnerFlag_ = false;
  std::array<bool, 4> guards_{};
};

namespace bandtexts {
inline const QString kCaption = QStringLiteral("割増設定");
inline const QString kOrderRule = QStringLiteral(
    "５つの時間帯の開始時間は順に並べ(日付はどこで変更しても構いません)、全て異なるように設定してください。"
    "5つの時間帯が必要でない場合も、時間をずらして割り増し額を同じにするようにして5つの時間帯全てを使ってください。");
inline const QString kDayPremiumRule = QStringLiteral("休日や土曜の割増は各時間帯の割増しと併合して基本時給に割増します。");
inline const QString kBreakOrder = QStringLiteral("必ず上から順に短い時間数から設定してください。");
inline const QString kBreakUnused = QStringLiteral("必要の無いものは0または無記入のままにしておいてください。");
inline const QString kBreakAfterOutings = QStringLiteral(
    "外出・再入がある場合はその休憩をひいてから、さらにこの時間に該当する場合はこの時間を差し引きます。");
inline const QString kBreakFromNormal = QStringLiteral(
    "この休憩時間は通常勤務(左上の時間帯割り当てで上から3番目)の時間(夜間などの割り増し時間帯ではなく)から差し引きます。"
    "その時間に労働がない場合は順次左上の時間帯割り当ての上のものから差し引きます。");
}  // namespace bandtexts

}  // namespace kotori::masters
