#pragma once
// The first-run set-up (runFirstSetup): on a new installation there is no
// department yet, so a window that finds no department list walks the user
// through the least that every other window needs: at least one department,
// then the work kinds, then the premium time bands, then a hint that the
// staff come next.
//
// The chain only orders the steps and says its messages; the host hands in
// the three windows (each shown modally, and wrapped by the host as it wraps
// every window it opens, e.g. the main window stops its clock meanwhile) and
// how many departments there are after the departments window closed.
#include "files/sharedstate.h"
#include "ui/dialogs.h"

#include <functional>

namespace kotori::masters {

struct FirstRunWindows {
  std::function<void()> departments;  // frmtenpo
  std::function<void()> workKinds;    // frmKinmu
  std::function<void()> timeBands;    // frmJiSet2
  std::function<int()> deptCount;     // DeptCount after the departments window
};

struct FirstRunOptions {
  // The main window's wording of the time-band hint, which adds that the
  // window may be left with 「OK」 when no premium is paid.
  bool longBandHint = false;
  // Called before the first message and before each repeated request (the
  // timecard window sets the normal arrow pointer back there).
  std::function<void()> arrowPointer{};
};

// Runs the chain. The departments window comes again, after
// "部署を登録してください", for as long as no department exists.
void runFirstSetup(ui::Dialogs& dialogs, const FirstRunWindows& windows, const FirstRunOptions& options = {});

// The department list as a window reads it while it opens, into
// shared.depts (masters/damagedfile.h readDepartmentList). When there is no
// list (a new installation), setUp runs (the first-run set-up) and the list
// it left is read again. A list that can be read stands, even one without a
// department; one that is there but damaged is named and kept as far as it
// reads, with no set-up over it. True when the set-up ran. named, when
// given, is the window's memory of having named the file in this open.
bool readDepartmentsOrSetUp(files::SharedState& shared, ui::Dialogs& dialogs, const std::function<void()>& setUp,
                            bool* named = nullptr);

namespace firstruntexts {
inline const QString kRegisterFirst = QStringLiteral("まず部署を登録してください。");
inline const QString kRegisterAgain = QStringLiteral("部署を登録してください");
inline const QString kWorkKindsNext = QStringLiteral("続いて勤務の設定をしてください。");
inline const QString kBandsNext = QStringLiteral("深夜などの時間帯によって給料を割増する場合は次の時間帯設定を行ってください。");
inline const QString kBandsNextLong = QStringLiteral(
    "深夜などの時間帯によって給料を割増する場合は次の時間帯設定を行ってください。"
    "しない場合は割増し設定をせずに「OK」をクリックして下さい。");
inline const QString kStaffNext = QStringLiteral(
    "従業員を登録すればシフト表、タイムカードなどがご利用いただけます。これまでの設定もあとでの変更も可能です。");
}  // namespace firstruntexts

}  // namespace kotori::masters
