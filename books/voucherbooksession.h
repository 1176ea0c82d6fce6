#pragma once
// The voucher book (伝票処理) without its window: one store's month of
// vouchers and the month before it in memory, the shown day, its edits, the
// totals over the closing-day period, the import of the day's daily report,
// the save question and the save. The window lays its editors over the grid
// that fillVoucherGrid() fills and passes each choice and keystroke here.
//
// Rows are counted as the grid shows them without its header: row r (0 ..)
// is voucher r of the shown day, and row count() is the blank entry row. A
// value given to the blank row makes it a voucher (the window then shows a
// new blank row below it); a day holds at most 401 vouchers.
//
//   books::VoucherBook book(shared);
//   book.chooseStore(shared.currentDept);       // today, its closing days, its months
//   book.setIoKind(0, files::Payment);
//   book.typeAmount(0, QStringLiteral("1,080"));
//   if (!book.settle(dialogs)) return;          // データを保存しますか; false: stay
#include "books/voucherbook.h"
#include "files/closingdays.h"
#include "files/fiscalclosing.h"
#include "files/monthfile.h"
#include "files/sharedstate.h"
#include "ui/dialogs.h"
#include "ui/grid.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kotori::books {

namespace vouchertexts {
inline const QString kNoStore = QStringLiteral("先に店舗を登録する必要があります。");
inline const QString kSaveQuestion = QStringLiteral("データを保存しますか");
inline const QString kSaveTitle = QStringLiteral("確認");
inline const QString kDeleteTitle = QStringLiteral("削除確認");
inline const QString kChooseRow = QStringLiteral("削除する伝票の行をクリックして選んでください。");
// "%1の行を削除します。よろしいですか？" with the row number.
QString deleteQuestion(int rowNumber);
QString dayFull();  // 一日の伝票は401件までです。
}  // namespace vouchertexts

// The in/out kinds as the list and the grid show them; position = IoKind.
const QStringList& ioKindTexts();
QString ioKindText(int ioKind);

// The columns of the voucher grid (Grid1).
enum VoucherColumn {
  ColNumber = 0,
  ColExempt = 1,
  ColIoKind = 2,
  ColFrom = 3,
  ColAmount = 4,
  ColTax = 5,
  ColNet = 6,
  ColTo = 7,
  ColTitle = 8,
  ColSubAccount = 9,
  ColMemo = 10,
  kVoucherColumns = 11,
};

class VoucherBook {
 public:
  explicit VoucherBook(files::SharedState& shared);

  // ---- store and date
  // Makes the department the current one for the whole program, reads its
  // closing days and accounting closing date, and loads the shown month
  // and the month before it again. False for an index outside the list.
  bool chooseStore(int index);
  bool hasStore() const { return store_ >= 0; }
  int store() const { return store_; }
  QString storeName() const;
  std::int16_t purchaseClosingDay() const { return closingDays_.purchaseClosingDay; }
  const files::FiscalClosing& fiscalClosing() const { return fiscal_; }

  int year() const { return year_; }
  int month() const { return month_; }
  int day() const { return day_; }
  // The date shown before any store is chosen (today).
  void setDate(int year, int month, int day);
  bool isShownMonth(int year, int month) const { return year == year_ && month == month_; }
  // Another day: the edits of the day left stay in memory; a day of another
  // month loads that month (ask settle() first).
  void showDate(int year, int month, int day);
  // Reads the shown month and the month before it again.
  void reload();

  // A voucher file of the shown month that exists but cannot be read: the
  // message naming it (empty when none). It is left alone until the user
  // saves.
  QString damageMessage() const { return load_.damageMessage(); }
  // The store's closing days (simebi.dat) or fiscal closing (kesan.dat)
  // that exist but could not be read when the store was chosen: the message
  // naming them (empty when none). The defaults are used meanwhile.
  QString storeDamageMessage() const;

  // ---- the month in memory
  const files::VoucherMonth& vouchers() const { return month_v_; }
  const files::VoucherMonth& previousMonth() const { return previous_; }
  const files::VoucherDay& shownDay() const;
  int count() const { return shownDay().count(); }
  bool changed() const { return changed_; }

  // ---- editing (row: see the header comment). Each returns false when
  // nothing changed; dayFull() tells whether the blank row was refused
  // because the day holds 401 vouchers.
  bool setIoKind(int row, int ioKind);
  bool setFromParty(int row, const PartyChoice& party);
  bool setToParty(int row, const PartyChoice& party);
  bool setAccountTitle(int row, std::int32_t titleId);  // another title empties the sub-account
  bool setSubAccount(int row, std::int32_t subAccountId);
  bool setTaxExempt(int row, bool exempt);
  bool typeAmount(int row, const QString& text);  // recomputes that row's tax alone
  bool typeTax(int row, const QString& text);     // the typed tax is kept
  bool typeMemo(int row, const QString& text);
  bool removeVoucher(int row);
  bool dayFull() const { return count() >= files::kMaxVouchersPerDay; }

  // The lists the editors open over a row, by its in/out kind and title.
  PartySources partySources() const;
  std::vector<PartyChoice> fromChoices(int row) const;
  std::vector<PartyChoice> toChoices(int row) const;
  std::vector<files::SubAccount> subAccountChoices(int row) const;

  // ---- 日報会計の吸収
  struct ImportOutcome {
    int added = 0;
    int notAdded = 0;  // entries beyond the day's 401 vouchers
    QString message;   // for the user: a damaged daily report, a full day
  };
  ImportOutcome importDailyReport();

  // ---- saving
  struct SaveOutcome {
    bool ok = false;
    QString message;  // for the user when not ok
  };
  // Writes the shown month under its first name; on failure the book
  // stays changed and nothing in memory is lost.
  SaveOutcome save();
  // The save question: nothing to ask when unchanged (true). Yes saves
  // (a failed save is reported and answers false: stay), No drops the
  // edits at the next load (true), Cancel answers false. A month whose file
  // could not be read replaces that file only after a second question.
  // closing: the window closes when this answers true; a failed save then
  // asks whether to close without saving (はい: true, the month unwritten).
  bool settle(ui::Dialogs& dialogs, bool closing = false);

  // ---- what the window shows
  int rate() const;  // the rate in force on the shown day
  TotalsPeriod period() const;
  VoucherTotals totals() const;
  // "仕入仕訳票(本店)   2007年 6月 7日"
  QString caption() const;
  // "消費税( 5%)"
  QString taxHeader() const;
  QString partyText(std::int16_t kind, std::int32_t id, bool toParty) const;
  // Grid1: the header row, a row per voucher and the blank entry row.
  void fillVoucherGrid(ui::GridModel& grid) const;
  // Grid2 to Grid5 and the day total (Label4).
  void fillTotalsGrids(ui::GridModel& suppliers, ui::GridModel& store, ui::GridModel& titles,
                       ui::GridModel& customers) const;
  QString dayTotalText() const;

 private:
  files::VoucherDay& editableDay();
  // The voucher of the row; the blank row becomes a voucher (null when the
  // day is full or the row is beyond it).
  files::Voucher* voucherFor(int row);
  const files::Voucher* voucherAt(int row) const;
  void edited() { changed_ = true; }
  // The shown day's computed taxes become the vouchers' stored taxes, as
  // the grid shows them (before leaving the day and before saving).
  void settleShownDay();
  int rateOn(int year, int month, int day) const;

  files::SharedState& shared_;
  int store_ = -1;
  int year_ = 0, month_ = 0, day_ = 0;
  files::ClosingDays closingDays_;
  files::FiscalClosing fiscal_;
  QStringList storeDamaged_;  // the files of storeDamageMessage()
  files::VoucherMonth month_v_;
  files::VoucherMonth previous_;
  files::MonthFileLoad load_;
  bool changed_ = false;
};

// The party lists' sources of a store (department index; a store outside
// the list gives the suppliers alone).
PartySources storePartySources(const files::SharedState& shared, int store);

// How each voucher grid column is laid out: header, width in twips.
struct VoucherGridColumn {
  const char16_t* header;
  int twips;
};
const std::vector<VoucherGridColumn>& voucherGridColumns();

}  // namespace kotori::books
