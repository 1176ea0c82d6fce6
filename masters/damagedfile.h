#pragma once
// A data file that was found damaged when a window read it. The window
// names it as it opens (the list then shows what could be read, or nothing)
// and never replaces it by itself: a save that would write over it first
// says so and asks, and only はい replaces it (いいえ, Esc and the close
// button keep the file).
//
//   DamagedFile meibo;
//   meibo.noteRead(dialogs, path, files::readEmployees(...));
//   ...
//   if (!meibo.mayReplace(dialogs)) return false;   // before the write
//   ... write ...; meibo.replaced();
#include "files/deptlist.h"
#include "files/layout.h"
#include "ui/dialogs.h"

#include <QString>

namespace kotori::masters {

namespace damagedTexts {
// "%1" is the path of the file.
inline const QString kDamaged = QStringLiteral(
    "次のファイルが壊れているため、正しく読み込めませんでした。ファイルはそのまま残してあります。\n%1");
inline const QString kReplace = QStringLiteral(
    "次のファイルは壊れています。保存するとこのファイルは今表示している内容で置き換えられ、読み込めなかったデータは失われます。\n%1\n"
    "置き換えてよろしいですか？");
inline const QString kReplaceTitle = QStringLiteral("壊れたファイルの置き換え");
}  // namespace damagedTexts

// A read that found the file there but could not read it all: not a
// missing file, not one read whole or ending early as an older version.
inline bool isDamaged(const files::ReadResult& r) {
  return !r.ok() && r.status != files::ReadResult::Status::Missing;
}

// misena.dat read again into list as every window reads it. A list that is
// there but does not read whole, or ends where no version ends it (inside
// its first block or after it), is named in a message; what could be read
// of it stays in list, and no window writes it by itself.
files::ReadResult readDepartmentList(const files::DataFolder& folder, files::DeptList& list, ui::Dialogs& dialogs);
// The same for a window (or a start) that reads the list more than once in
// one open (again after a master window closes): named tells whether this
// open has named the file already; a damaged file is named only when it has
// not, and named is then set.
files::ReadResult readDepartmentList(const files::DataFolder& folder, files::DeptList& list, ui::Dialogs& dialogs,
                                     bool& named);

class DamagedFile {
 public:
  // After a read of path: remembers whether the file is damaged and, when
  // it is, names it in a message. A sound or missing file clears the mark.
  void noteRead(ui::Dialogs& dialogs, const QString& path, const files::ReadResult& result);
  void clear() { path_.clear(); }

  bool damaged() const { return !path_.isEmpty(); }
  const QString& path() const { return path_; }

  // Before a write over the file: true when it may go ahead (the file is
  // sound, or the user chose to replace it). The default answer keeps it.
  bool mayReplace(ui::Dialogs& dialogs) const;
  // After the file was written whole: it is no longer damaged.
  void replaced() { path_.clear(); }

 private:
  QString path_;
};

}  // namespace kotori::masters
