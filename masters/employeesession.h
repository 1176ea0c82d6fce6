#pragma once
// The employee window without its window: which employee it opens on, the
// lists it reads when it opens (the address lists, the legacy bank list, the
// postal codes, the banks), every edit of the shown record with the change
// mark the opener reads, new employees and the taking back of those that
// were never used, and the lists it writes when it closes.
//
// Every edit lands in the shared employee table at once; the session never
// writes meibo.dat. Its opener saves the table afterwards or reads it again.
//
//   EmployeeSession s({shared, workKinds, forms, timeBands, dialogs, banks}, PersOpening::newEmployee());
//   s.readLists();
//   if (!s.open()) return;          // a full department, or no such employee
//   s.setName(u"山田 花子"_s);
//   s.finish(s.writeLists());       // when the window closes
//   if (s.dataChanged()) ...the opener asks and saves
#include "files/addresstree.h"
#include "files/employees.h"
#include "files/employmentforms.h"
#include "files/learnedfile.h"
#include "files/postalcodes.h"
#include "files/sharedstate.h"
#include "files/timebands.h"
#include "files/workkinds.h"
#include "masters/addresses.h"
#include "masters/bankdb.h"
#include "masters/employeeedit.h"
#include "ui/dialogs.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kotori::masters {

// Which employee the window opens on.
struct PersOpening {
  enum class Mode { NewEmployee, Existing, ById };
  Mode mode = Mode::NewEmployee;
  int index = 0;         // Existing: the table slot
  std::int32_t id = 0;   // ById: the employee's Id

  static constexpr std::int32_t kNewFromSchedule = 999999;  // the schedule's "new employee"
  static PersOpening newEmployee() { return {}; }
  static PersOpening existing(int index) { return {Mode::Existing, index, 0}; }
  // The shift schedule passes an employee's Id, or 999999 for a new one.
  static PersOpening fromSchedule(std::int32_t id) {
    return id == kNewFromSchedule ? PersOpening{} : PersOpening{Mode::ById, 0, id};
  }
};

// What the opener hands over: the shared state (the department's employee
// table, the ID counters, the data folder, the department list and the legacy
// bank list), the department's work kinds, employment forms and time-band
// settings as the opener loaded them, the dialogs and the bank database.
struct PersContext {
  files::SharedState& shared;
  const files::WorkKindList& workKinds;
  const files::EmploymentFormList& forms;
  const files::TimeBandSettings& timeBands;
  ui::Dialogs& dialogs;
  BankDatabase& banks;
};

// The two address groups of the record: 現住所 and 緊急連絡先住所.
enum class AddressGroup { Home = 0, Emergency = 1 };

class EmployeeSession {
 public:
  EmployeeSession(PersContext context, PersOpening opening);

  const PersContext& context() const { return ctx_; }

  // ---- Opening ----------------------------------------------------------

  // The address lists (Sitem.dat), the legacy bank list (GKitem.dat) when the
  // program has not read it, the postal codes and the banks of the bank
  // database. A list that cannot be read stays empty.
  void readLists();
  // Goes to the employee the opening names: a new one (also for an empty
  // department opened on an existing one), the slot, or the record with the
  // Id, asking whether to register a new employee when none carries it.
  // False when the window is not to be shown: the department is full, or the
  // user wanted no new employee.
  bool open();

  // ---- The record shown ---------------------------------------------------

  int index() const { return index_; }
  const files::EmployeeRecord& record() const;
  int count() const { return ctx_.shared.employees.count(); }
  // The record shown was just started by newEmployee() (its boxes start
  // empty); false once another record is shown.
  bool showingNew() const { return showingNew_; }
  // Shows the record at index; false (nothing changes) outside the table.
  bool show(int index);
  // 新規追加: appends a new employee with its ID and the defaults and shows
  // it; false after "これ以上登録できません…" when the department is full.
  bool newEmployee();

  // While the window fills its boxes from the record, what the boxes write
  // back is no edit of the user.
  void setLoading(bool loading);
  bool loading() const { return loading_; }
  // Anything was changed (a new employee always counts).
  bool dataChanged() const { return dataChanged_; }

  // ---- Edits of the shown record (each one is a change unless loading) --------

  void setName(const QString& name);
  void setText(files::EmployeeText field, const QString& text);
  void setRetired(bool on);
  void setRemarks(const QString& typed);  // as typed in the box, line feeds included
  void chooseEmploymentForm(int row);    // a line of employmentFormEntries()
  void setPayType(int type);
  void setDate(files::EmployeeDate date, int year, int month, int day);
  WageAddResult addWage(int year, int month, int day, const QString& rateText);
  bool removeWageLine(int line);  // a change even when the line shows no entry
  // 時間帯にかかわらず固定 (bands) or 曜日にかかわらず固定: a department whose
  // time bands tie the two sets both. Returns the states the two boxes show.
  struct FixedWage {
    bool bands = false;
    bool weekdays = false;
  };
  FixedWage setFixedWage(bool bands, bool on);
  void setAllowance(int i, const QString& typed);  // 交通費, 手当て1..3
  void setDeduction(int i, const QString& typed);  // 控除1..4
  void setInsurance(int i, const QString& typed);  // 健康保険, 年金, 年金基金, 労働保険
  DependantsEntry setDependants(const QString& typed);
  void setTaxColumnKou(bool on);
  void setHostessTaxation(bool on);
  void setPaymentMethod(int method);
  void setAccountType(const QString& text);
  void setFirstTransfer(bool checked);
  void setAccountChanged(bool checked);
  void chooseWeekday(int day, int row);  // a line of weekdayEntries()
  void clearWeekday(int day);            // 取り消し
  // A break from its hour and minute boxes: the start (start) or the end of
  // setting w (0 or 1).
  void setBreak(int w, bool start, const QString& hourText, const QString& minuteText);
  void setPhotoPath(const QString& path);
  void setEra(int row);
  void setZodiac(int row);
  void setCommuteMode(int row);
  void setSex(int sex);

  // ---- Banks ---------------------------------------------------------------------

  const std::vector<Bank>& banks() const { return banks_; }
  const std::vector<Branch>& branches() const { return branches_; }
  // The branches of the bank whose code the record holds.
  void loadBranches();
  // A bank or branch of the lists chosen: its name and code into the record.
  // Nothing for a row outside the list.
  const Bank* chooseBank(int row);
  const Branch* chooseBranch(int row);
  // The account type the list shows as the box is left joins the legacy list.
  void learnAccountType(const QString& text);

  // ---- Addresses --------------------------------------------------------------------

  AddressComboGroup& addresses(AddressGroup group) { return *groups_[static_cast<std::size_t>(group)]; }
  // The three texts of both groups into the record (after an edit of a group).
  void storeAddresses();
  // 〒: the home address from the postal code typed; the message when no row
  // has it. True when the address was filled.
  bool postalLookup(const QString& typed);

  // ---- Closing ----------------------------------------------------------------------

  // The address lists and the legacy bank list are written when something was
  // learned into a list that was read whole.
  struct ListWrites {
    files::LearnedWrite addresses;
    files::LearnedWrite banks;
  };
  ListWrites writeLists();
  // Names a list that could not be written (or was kept damaged), then takes
  // back the new employees that were never used: those added while nothing
  // else was changed and nothing typed (with the ID counter as it was), and
  // those still without a name (with their ID when no later one was handed
  // out, after "氏名欄が空白のままではデータは保存されません").
  void finish(const ListWrites& writes);

 private:
  files::EmployeeRecord& rec();
  void touched();
  bool isNewcomer(std::int32_t id) const;
  void takeBackNamelessNewcomers();

  PersContext ctx_;
  PersOpening opening_;
  int index_ = 0;
  bool showingNew_ = false;
  bool loading_ = false;
  bool dataChanged_ = false;
  // New employees added while nothing else was changed, as long as nothing
  // is typed: the table's size and the employee counter before them.
  struct Untouched {
    int count = 0;
    std::int32_t counter = 0;
  };
  std::optional<Untouched> untouched_;
  // Every employee added here (its ID and the employee counter before it),
  // and whether a record other than those was edited.
  struct Newcomer {
    std::int32_t id = 0;
    std::int32_t counterBefore = 0;
  };
  std::vector<Newcomer> newcomers_;
  bool otherEdits_ = false;

  files::AddressTreeFile tree_;
  std::array<std::unique_ptr<AddressComboGroup>, 2> groups_;
  const files::PostalCodeTable* postal_ = nullptr;
  std::vector<Bank> banks_;
  std::vector<Branch> branches_;
};

}  // namespace kotori::masters
