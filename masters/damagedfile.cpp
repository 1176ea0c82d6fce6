/*
 * Tells the user when a data file did not read whole, and holds back a save over it until the user
 * agrees. noteRead keeps the path of a damaged file in path_, and mayReplace asks only while path_
 * is set. readDepartmentList names a damaged department list in the same words but leaves no mark
 * for mayReplace.
 */
#include "masters/damagedfile.h"

#include <QDir>

namespace kotori::masters {

void DamagedFile::noteRead(ui::Dialogs& dialogs, const QString& path, const files::ReadResult& result) {
  if (!isDamaged(result)) {
    path_.clear();
    return;
  }
  path_ = path;
  dialogs.message(damagedTexts::kDamaged.arg(path), {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
}

files::ReadResult readDepartmentList(const files::DataFolder& folder, files::DeptList& list, ui::Dialogs& dialogs) {
  // A fresh flag for each call, so this overload names a damaged list every time.
  bool named = false;
  return readDepartmentList(folder, list, dialogs, named);
}

files::ReadResult readDepartmentList(const files::DataFolder& folder, files::DeptList& list, ui::Dialogs& dialogs,
                                     bool& named) {
  const files::ReadResult read = files::readDeptList(folder, list);
  if (isDamaged(read) && !named) {
    named = true;
    dialogs.message(damagedTexts::kDamaged.arg(QDir::toNativeSeparators(folder.rootFile(QStringLiteral("misena.dat")))),
                    {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
  }
  return read;
}

bool DamagedFile::mayReplace(ui::Dialogs& dialogs) const {
  if (!damaged()) return true;
  return dialogs.message(damagedTexts::kReplace.arg(path_), damagedTexts::kReplaceTitle, ui::Dialogs::Buttons::YesNo,
                         ui::Dialogs::Icon::Warning, 1) == ui::Dialogs::Answer::Yes;
}

}  // namespace kotori::masters
