#pragma once
// The department employee list without its window: the two lists it shows,
// reordering and deleting employees, dropping the records left without a
// name, and saving the department's employee file with the ID counters.
#include "files/datafolder.h"
#include "files/employees.h"
#include "files/idcounters.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kotori::masters {

namespace busyoTexts {
inline const QString kTitle = QStringLiteral("従業員登録");
inline const QString kNoDepartments = QStringLiteral("先に部署を登録する必要があります。");
inline const QString kDeleteQuestion = QStringLiteral(
    "削除するとその人の出勤データもすべて削除されます。退社した場合は個人データで退社処理ができます。本当に削除しますか？");
inline const QString kDeleteTitle = QStringLiteral("削除");
inline const QString kDeleteAgain = QStringLiteral("本当に削除しますか？");
inline const QString kDeleteAgainTitle = QStringLiteral("再確認");
inline const QString kSaveQuestion = QStringLiteral("データを保存しますか");
inline const QString kSaveTitle = QStringLiteral("確認");
inline const QString kNoMemory = QStringLiteral("メモリが不足しています。");
inline const QString kUnwritable = QStringLiteral("次のファイルを書き込めません。\n%1");
// %1 is the department's name.
inline const QString kUnusableDept = QStringLiteral(
    "部署名「%1」はフォルダ名として使えない文字を含むため、この部署のデータを読み書きできません。部署の設定で名前を変更してください。");
inline const QString kHint = QStringLiteral("個人情報を表示するには左側の一覧から選んでください");
}  // namespace busyoTexts

// The left list (every employee, in table order) and the list of current
// staff (Retired 0), with the table slot of each of its lines.
struct EmployeeListLines {
  QStringList all;
  QStringList inService;
  std::vector<int> inServiceSlots;
};
EmployeeListLines employeeListLines(const files::EmployeeTable& table);

// The four moves of the list.
enum class ListMove { Up, Down, Top, Bottom };
// Moves the employee at index; the records in between move by one place.
// Returns the record's new index (index itself when nothing moved, or -1 for
// an index outside the table).
int moveEmployee(files::EmployeeTable& table, int index, ListMove move);

// Removes the employee at index; the records after it move up one place.
bool removeEmployee(files::EmployeeTable& table, int index);

// Removes every record whose name is blank (isBlankName); returns how many.
int dropBlankNames(files::EmployeeTable& table);

// 名簿の保存: drops the blank names, then writes meibo.dat of the department
// and ttid.dat. ttid.dat is written even when meibo.dat could not be, so an
// ID once handed out is never handed out again.
//
// The shift schedule saves through here too: after its second timecard form
// it writes meibo.dat only when the form changed the table, keeps every
// record as it is, and leaves a ttid.dat that cannot be read for the user
// to replace.
struct EmployeeListSaveRules {
  bool writeEmployees = true;
  bool dropBlankNames = true;
  bool keepUnreadableCounters = false;
};
struct EmployeeListSave {
  int dropped = 0;
  QStringList failedPaths;  // the files that could not be written
  bool ok() const { return failedPaths.isEmpty(); }
};
EmployeeListSave saveEmployeeList(const files::DataFolder& folder, const QString& deptName,
                                  files::EmployeeTable& table, const files::IdCounters& counters,
                                  const EmployeeListSaveRules& rules = {});

}  // namespace kotori::masters
