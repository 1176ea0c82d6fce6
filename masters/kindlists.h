#pragma once
// A department's employment forms (jpt.dat) or work kinds (kinmu.dat) as
// their list windows edit them: one department at a time, chosen in the
// window's own department list without changing the current department of
// the other windows.
//
// Both lists take their IDs from KindIdCounter by the plain rule, over the
// largest form or work-kind ID of every department, so an ID is never given
// twice even after ttid.dat was lost.
#include "files/employmentforms.h"
#include "files/sharedstate.h"
#include "files/workkinds.h"
#include "masters/damagedfile.h"
#include "ui/dialogs.h"
#include "ui/listeditor.h"

namespace kotori::masters {

class DeptKindList : public ui::ListEditorHost {
 public:
  DeptKindList(files::SharedState& shared, ui::Dialogs& dialogs);

  // Opening: the department list is read again; when it cannot be read (or
  // holds no department) the message "先に部署を登録する必要があります。" is
  // shown and the window is not to open.
  bool open();
  // The department whose list opens first: the current department (the
  // first one when the index is outside the list).
  int firstDept() const;

  // Reads department index's file into the list; a file that cannot be read
  // gives an empty list, and a damaged one is named (save() then asks before
  // it replaces it).
  void load(int deptIndex);
  int loadedDept() const { return loaded_; }
  const files::DeptList& depts() const { return shared_.depts; }

  // The largest form or work-kind ID of every department: the lists on disk,
  // and the one being edited as it stands.
  std::int32_t largestKindId() const;

  // Writes the loaded department's file, then the ID counters. False when
  // the list could not be written (the user has been told).
  bool save() override;

  void removeEntry(int index) override;
  void moveEntry(int from, int to) override;
  Renamed renameEntry(int index, const QString& newName) override;

 protected:
  virtual files::ReadResult readList(int dept) = 0;
  virtual files::WriteResult writeList() = 0;
  virtual void clearList() = 0;
  virtual QString fileName() const = 0;
  virtual void removeAt(int index) = 0;
  virtual void moveAt(int from, int to) = 0;
  virtual void setName(int index, const QString& name) = 0;
  // IDs of this list kind of the loaded list, and of both kinds on disk.
  virtual std::vector<std::int32_t> loadedIds() const = 0;
  virtual bool editsForms() const = 0;

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  int loaded_ = -1;
  DamagedFile damaged_;  // the loaded department's file, when it is damaged
};

class EmploymentFormsList : public DeptKindList {
 public:
  using DeptKindList::DeptKindList;
  files::EmploymentFormList& list() { return list_; }
  const files::EmploymentFormList& list() const { return list_; }

  int count() const override { return int(list_.forms.size()); }
  QString nameAt(int index) const override;
  // Refused with "これ以上登録できません。カスタマイズをお問い合わせください"
  // at 50 forms (whatever the name), then with "同じ名前があります". The new
  // form's abbreviation is the first character of its name.
  ui::InsertOutcome insertEntry(const QString& name, int selected) override;
  // Every form's name and abbreviation (略語).
  QStringList typedTexts() const override;

 protected:
  files::ReadResult readList(int dept) override;
  files::WriteResult writeList() override;
  void clearList() override { list_ = {}; }
  QString fileName() const override { return QStringLiteral("jpt.dat"); }
  void removeAt(int index) override;
  void moveAt(int from, int to) override;
  void setName(int index, const QString& name) override;
  std::vector<std::int32_t> loadedIds() const override;
  bool editsForms() const override { return true; }

 private:
  files::EmploymentFormList list_;
};

class WorkKindsList : public DeptKindList {
 public:
  using DeptKindList::DeptKindList;
  files::WorkKindList& list() { return list_; }
  const files::WorkKindList& list() const { return list_; }

  int count() const override { return int(list_.kinds.size()); }
  QString nameAt(int index) const override;
  // Refused with "同じ名前があります". The new kind's abbreviation is the
  // first character of its name, all its times 0.
  ui::InsertOutcome insertEntry(const QString& name, int selected) override;
  // Every kind's name and abbreviation (表示略語).
  QStringList typedTexts() const override;

 protected:
  files::ReadResult readList(int dept) override;
  files::WriteResult writeList() override;
  void clearList() override { list_ = {}; }
  QString fileName() const override { return QStringLiteral("kinmu.dat"); }
  void removeAt(int index) override;
  void moveAt(int from, int to) override;
  void setName(int index, const QString& name) override;
  std::vector<std::int32_t> loadedIds() const override;
  bool editsForms() const override { return false; }

 private:
  files::WorkKindList list_;
};

namespace kindtexts {
inline const QString kNoDepartments = QStringLiteral("先に部署を登録する必要があります。");
inline const QString kFormsCaption = QStringLiteral("従業形態設定");
inline const QString kKindsCaption = QStringLiteral("勤務設定");
inline const QString kRenameCaption = QStringLiteral("勤務名称変更");
inline const QString kFormWord = QStringLiteral("従業形態");
inline const QString kKindWord = QStringLiteral("勤務");
inline const QString kSymbolTip = QStringLiteral("この中から好きな記号を選んでクリックすると表示略語として使用できます");
// "%1" the department.
inline const QString kUnusableDept = QStringLiteral(
    "部署「%1」の名前はフォルダ名に使えないため、この部署のデータは読み書きできません。部署の設定で名前を変更してください。");
inline const QString kFileUnwritable = QStringLiteral("次のファイルを書き込めません。\n%1");
}  // namespace kindtexts

// The symbols offered for abbreviations, in their order (23; "&", "%" and
// "$" half-width).
const QStringList& abbrevSymbols();

}  // namespace kotori::masters
