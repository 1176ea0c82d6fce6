#pragma once
// The department list as the department window edits it: the shared
// department records with their folders, the address tree of their address
// lists and the postal-code table of the lookup.
//
// A department's name is the name of its folder under the data root, so a
// typed name must be one valid folder name; a new department creates its
// folder at once (an old folder of that name, left by a deleted department,
// is taken over only after the user has been told), a new name moves the
// folder, and deleting leaves the folder and its files on disk.
//
// The current department of the other windows is kept by its ID while the
// window is open: deleting or moving departments never makes another
// department current, and when the current department itself was deleted
// the department now at its place (or the last one) becomes current.
#include "files/addresstree.h"
#include "files/postalcodes.h"
#include "files/sharedstate.h"
#include "ui/dialogs.h"
#include "ui/listeditor.h"

#include <optional>

namespace kotori::masters {

class DeptEditor : public ui::ListEditorHost {
 public:
  DeptEditor(files::SharedState& shared, ui::Dialogs& dialogs);

  // Opening: reads the postal-code table, then the department file and the
  // address tree again, so the window starts from the saved state. A file
  // that exists but cannot be read is named in a message and left alone
  // (the list then starts empty; the user's own save may replace it).
  void open(const QString& postalCodesPath = files::postalCodesPath());
  // Closing: the postal rows are released, the shared lists rebuilt from the
  // records, and the current department found again by its ID.
  void close();

  files::DeptList& depts() { return shared_.depts; }
  const files::DeptList& depts() const { return shared_.depts; }
  files::DeptRecord& record(int index) { return shared_.depts.records[std::size_t(index)]; }
  files::AddressTreeFile& tree() { return tree_; }
  const files::PostalCodeTable& postalCodes() const { return postal_; }
  const files::DataFolder& folder() const { return shared_.folder; }

  // The ID of the department that was current when the window opened.
  std::optional<std::int32_t> currentId() const { return currentId_; }

  // ListEditorHost.
  int count() const override { return shared_.depts.count(); }
  QString nameAt(int index) const override;
  // Refused, in this order: a name that exists already (also in another
  // case: the folder lookup takes it for the same folder), a name that cannot
  // be a folder name, a full list of 301; and when a folder of that name is
  // already on disk, the user's Cancel to taking it over. The new department
  // has the name and an ID two above the larger of DeptMenuIdCounter and the
  // highest department ID, and its folder is made.
  ui::InsertOutcome insertEntry(const QString& name, int selected) override;
  void removeEntry(int index) override;
  void moveEntry(int from, int to) override;
  // Another department's name (in any case) and a name that cannot be a
  // folder name are refused; a new name moves the
  // folder (refused when a folder of the new name exists already or the
  // move fails; then nothing changes).
  Renamed renameEntry(int index, const QString& newName) override;
  // The department file, the ID counters and the address tree.
  bool save() override;
  // The department texts misena.dat stores.
  QStringList typedTexts() const override;
  // Drops every change since the last save (modosi): the department file and
  // the address tree read again. The ID counter keeps what it gave out.
  void reload() override;

 private:
  // Another department than entry except has this name, or one that finds
  // the same folder.
  bool nameTaken(const QString& name, int except = -1) const;
  void readDepartments();
  void readTree();
  bool reportWrite(const files::WriteResult& w, const QString& path);

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  files::AddressTreeFile tree_;
  files::PostalCodeTable postal_;
  std::optional<std::int32_t> currentId_;
  int currentIndexAtOpen_ = 0;
};

namespace depttexts {
inline const QString kCaption = QStringLiteral("会社情報登録");
inline const QString kWord = QStringLiteral("部署");
inline const QString kListName = QStringLiteral("部署（支払い元）データ");
inline const QString kDeleteWarning = QStringLiteral("削除すると給料計算等のデータも変わってしまいます。本当に削除しますか？");
inline const QString kRenameWarning = QStringLiteral("異なる項目にする場合は「削除」「挿入」を行ってください。");
inline const QString kRenameCaption = QStringLiteral("店舗目名変更");
// A name that cannot be a folder name.
inline const QString kBadName = QStringLiteral(
    "この名前は部署のフォルダ名に使えません。\n"
    "\\ / : * ? \" < > | の記号や制御文字を含まず、空白や「.」で終わらない名前にしてください。");
// A name longer than a file system can hold as a folder name.
inline const QString kNameTooLong = QStringLiteral(
    "この名前は長すぎるため、部署のフォルダ名に使えません。\n"
    "もっと短い名前にしてください（漢字やかなで85文字まで）。");
// A name with characters the department list cannot hold: its folder and
// the name in misena.dat would no longer match. %1: the characters.
inline const QString kUnheldName = QStringLiteral(
    "この名前の%1はファイルに保存できない文字のため、部署名に使えません。\n別の文字にしてください。");
// A name of a folder the program keeps in the data folder for itself.
inline const QString kReservedName = QStringLiteral(
    "「data」「sift」「siire」はデータフォルダの中でこのソフトが使うフォルダの名前のため、部署名に使えません。\n"
    "別の名前にしてください。");
// "%1" the name: the name of a file in the data folder itself (misena.dat,
// opt.dat, any file there), beside which no folder of that name can be.
inline const QString kRootFileName = QStringLiteral(
    "「%1」はデータフォルダの中のファイルの名前のため、部署名に使えません。\n"
    "別の名前にしてください。");
// "%1" the name: a folder of the new department's name is on disk already.
inline const QString kOldFolder = QStringLiteral(
    "「%1」という名前のフォルダがすでにあります（以前に同じ名前の部署があった可能性があります）。\n"
    "この部署はそのフォルダの中のデータ（従業員、勤務、給料などのファイル）をそのまま引き継ぎます。よろしいですか？");
inline const QString kOldFolderTitle = QStringLiteral("フォルダ確認");
// "%1" the new name.
inline const QString kRenameTargetExists = QStringLiteral(
    "「%1」という名前のフォルダがすでにあるため、名前を変更できません。");
// "%1" the folder.
inline const QString kRenameFailed = QStringLiteral("部署のフォルダの名前を変更できませんでした。\n%1");
inline const QString kFileUnreadable = QStringLiteral("次のファイルを読み込めません。ファイルはそのまま残してあります。\n%1");
inline const QString kFileUnwritable = QStringLiteral("次のファイルを書き込めません。\n%1");
}  // namespace depttexts

}  // namespace kotori::masters
