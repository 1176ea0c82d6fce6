#pragma once
// The small per-department settings windows without their windows: the
// pay-calculation settings (the income-tax switch of jikan.dat), the
// closing days (simebi.dat), the pay day (kyday.dat) and the accounting
// closing date (kesan.dat).
//
// The first three work on a department chosen in their own list, which
// changes no other window's department. Moving the choice to another
// department saves the one shown without a question; OK saves the one shown.
// Both write only when the values of the department shown differ from what
// was read (a value changed and changed back is no change), so a file that exists but cannot be read (named in a message when it is
// shown), or a folder that refuses writes, is left alone when nothing was
// changed. A failed save as the window closes asks whether to close without
// saving, so the window can always be left.
#include "files/closingdays.h"
#include "files/fiscalclosing.h"
#include "files/sharedstate.h"
#include "files/timebands.h"
#include "ui/dateentry.h"
#include "ui/dialogs.h"

#include <QString>

namespace kotori::masters {

// The day box of the closing-day and pay-day windows with its spinner
// (range 0 to 32, the up arrow counting up). Typing strips commas and pulls
// a number below 0 back to "0" and one above 31 to "31"; the spinner takes
// the number, rounded half to even, without writing back into the box. The
// spinner wraps: 0 becomes 31 and 32 becomes 1. The day stored is the
// spinner's value, so a typed 0 (or a text that is no number) stores 31
// while the box still shows what was typed.
class DayBox {
 public:
  void show(int day);               // a stored day, through the box
  void type(const QString& text);   // the box's whole new text
  void step(int delta);             // the spinner's arrows, ±1
  const QString& text() const { return text_; }
  int day() const { return spinner_; }

 private:
  void spin(int value, bool fromBox);
  QString text_;
  int spinner_ = 31;
};

// What the windows that work on one department at a time share.
class DeptSettingSession {
 public:
  // readsDeptList: opening reads misena.dat again (the pay settings);
  // otherwise the department list in memory serves, and is read only when
  // it is empty.
  DeptSettingSession(files::SharedState& shared, ui::Dialogs& dialogs, QString fileName, bool readsDeptList);
  virtual ~DeptSettingSession() = default;

  // The department list; false (after "先に部署を登録する必要があります。")
  // when there is none. Then shows the current department (or the first
  // one when the current index is outside the list), without saving.
  bool open();
  // The department choice: the one shown is saved first when it was
  // changed, then the chosen one is read and shown. False when the save
  // failed; the choice then stays on shownDept().
  bool choose(int dept);
  // OK and every other close: saves the department shown when it was
  // changed. When that write fails the message asks whether to close
  // without saving: false (stay) for いいえ.
  bool finish();
  // Writes the department shown (also when its file was damaged).
  bool save();

  // The user changed a value of the department shown.
  void edited() { edited_ = true; }
  // The department shown is to be stored: its values differ from what was
  // read, or its defaults stand for a missing file that must be stored.
  bool changed() const { return edited_ && (mustStore_ || !sameAsRead()); }
  int shownDept() const { return shown_; }
  bool damaged() const { return damaged_; }
  QString filePath() const;
  const QStringList& deptNames() const { return shared_.depts.names; }
  bool isChildMachine() const { return shared_.isChildMachine; }

 protected:
  enum class ReadOutcome { Read, Missing, Damaged };
  // Fills the window's values from the department's file, with the
  // defaults of a department without one.
  virtual ReadOutcome readFrom(const QString& dept) = 0;
  virtual files::WriteResult writeTo(const QString& dept) = 0;
  // Whether the defaults shown for a department without its file differ
  // from what the rest of the program reads without it, so that they count
  // as a change to be saved.
  virtual bool missingFileIsAChange() const { return false; }
  // Whether the values now equal those read (or last written), and taking
  // the values now as those.
  virtual bool sameAsRead() const = 0;
  virtual void keepAsRead() = 0;

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;

 private:
  void show(int dept);

  QString fileName_;
  bool readsDeptList_ = false;
  int shown_ = -1;
  bool damaged_ = false;
  bool edited_ = false;
  bool mustStore_ = false;
};

// 給料計算設定: NoIncomeTax of the department's jikan.dat; the whole file is
// written back with it.
class PaySettingsSession : public DeptSettingSession {
 public:
  PaySettingsSession(files::SharedState& shared, ui::Dialogs& dialogs);
  const files::TimeBandSettings& settings() const { return settings_; }
  int noIncomeTax() const { return settings_.noIncomeTax; }
  // Option1: 0 する (the tax is computed), 1 しない.
  void chooseNoIncomeTax(int option);

 protected:
  ReadOutcome readFrom(const QString& dept) override;
  files::WriteResult writeTo(const QString& dept) override;
  // Without jikan.dat the pay reads no bands at all, not the defaults
  // shown here: ok stores them.
  bool missingFileIsAChange() const override { return true; }
  bool sameAsRead() const override { return settings_ == asRead_; }
  void keepAsRead() override { asRead_ = settings_; }

 private:
  files::TimeBandSettings settings_;
  files::TimeBandSettings asRead_;
};

// A setting whose value the user edits is one day of the month, typed into
// a box or stepped (締め日, 給料日).
class DaySettingSession : public DeptSettingSession {
 public:
  using DeptSettingSession::DeptSettingSession;
  DayBox& box() { return box_; }
  void type(const QString& text);
  void step(int delta);

 protected:
  // Shows the stored day in the box and keeps the day the box makes of it.
  void showDay(std::int16_t& day);

 private:
  // Stores the box's day in the setting.
  virtual void keepDay(std::int16_t day) = 0;

  DayBox box_;
};

// 締め日: the work closing day is edited, the other three are carried.
class ClosingDaysSession : public DaySettingSession {
 public:
  ClosingDaysSession(files::SharedState& shared, ui::Dialogs& dialogs);
  const files::ClosingDays& days() const { return days_; }

 protected:
  ReadOutcome readFrom(const QString& dept) override;
  files::WriteResult writeTo(const QString& dept) override;

 private:
  void keepDay(std::int16_t day) override { days_.workClosingDay = day; }
  bool sameAsRead() const override { return days_ == asRead_; }
  void keepAsRead() override { asRead_ = days_; }

  files::ClosingDays days_;
  files::ClosingDays asRead_;
};

// 給料日: the pay day and 当月 / 来月.
class PayDaySession : public DaySettingSession {
 public:
  PayDaySession(files::SharedState& shared, ui::Dialogs& dialogs);
  const files::PayDaySetting& setting() const { return setting_; }
  // Option1: 0 当月, 1 来月. An offset of the file other than 0 or 1 selects
  // no option and is written back as it was, unless an option is chosen.
  void chooseOffset(int option);

 protected:
  ReadOutcome readFrom(const QString& dept) override;
  files::WriteResult writeTo(const QString& dept) override;

 private:
  void keepDay(std::int16_t day) override { setting_.payDayOfMonth = day; }
  bool sameAsRead() const override { return setting_ == asRead_; }
  void keepAsRead() override { asRead_ = setting_; }

  files::PayDaySetting setting_;
  files::PayDaySetting asRead_;
};

// 決算日の設定: the month and day of the current department's kesan.dat,
// worked out in the year 1999 (29 February never is a closing date). It is
// saved as the window closes, with no question, when the user changed it.
class FiscalClosingSession {
 public:
  FiscalClosingSession(files::SharedState& shared, ui::Dialogs& dialogs);

  // Starts from the current department's kesan.dat (31 March when it has
  // none), or from the values the caller already holds.
  void open();
  void open(const files::FiscalClosing& start);

  ui::DateEntryGroup& group() { return group_; }
  // FiscalClosingMonth and FiscalClosingDay, from the spinners.
  files::FiscalClosing closing() const { return ui::fiscalClosingOf(group_); }
  // After any change of a box or a spinner.
  void edited() { edited_ = true; }
  // Every close: writes kesan.dat of the current department when the user
  // changed the date; otherwise nothing is written (a damaged file stays as
  // it is). When the write fails the message asks whether to close without
  // saving: false (stay) for いいえ.
  bool close();
  QString filePath() const;

 private:
  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  ui::DateEntryGroup group_{ui::DateEntryGroup::Boxes::MonthDay, ui::kFiscalClosingYear};
  bool damaged_ = false;
  bool edited_ = false;
};

}  // namespace kotori::masters
