#pragma once
// 振り込み手数料設定: the editor of the transfer-fee table (fkts.dat) behind
// the main window's button 振り込み手数料.
//
// Seven patterns of five brackets; each bracket has four boxes: the amount
// bound (円未満 for brackets 0 to 3, 円以上 for the last), and the fees to the
// same branch (同行同一店), another branch of the same bank (同行他支店) and
// another bank (他行). The boxes open with the table the program holds, as
// plain number text. OK reads every box by its leading number (text without
// one is 0; a comma ends the number), writes the whole table to fkts.dat
// (the columns and rows the editor does not show as they were) and makes it
// the table the transfer run uses. Closing any other way keeps nothing.
//
// A fkts.dat that is there but cannot be read is named when the editor
// opens, and OK asks before it replaces it.
//
//   TransferFeeEditor e(shared, dialogs);
//   e.open();
//   e.setText(0, 4, FeeBox::OtherBank, u"420"_s);
//   if (e.save()) ...close
#include "files/sharedstate.h"
#include "files/transferfees.h"
#include "masters/damagedfile.h"
#include "ui/dialogs.h"

#include <QString>

#include <array>

namespace kotori::masters {

namespace feeTexts {
inline const QString kCaption = QStringLiteral("振り込み手数料設定");
inline const QString kNote = QStringLiteral(
    "各パターンの振り込み金額は上から順に少ない金額から登録していき、設定が4つに満たない場合も最終の行（円以上となっている行）は必ず設定してください。");
inline const QString kAmountHeader = QStringLiteral("振り込み金額");
inline const QString kSameBranchHeader = QStringLiteral("同行同一店");
inline const QString kOtherBranchHeader = QStringLiteral("同行他支店");
inline const QString kOtherBankHeader = QStringLiteral("他行");
inline const QString kBelow = QStringLiteral("円未満");
inline const QString kFrom = QStringLiteral("円以上");
inline const QString kYen = QStringLiteral("円");
// "パターン1" to "パターン7" for pattern 0 to 6.
QString patternCaption(int pattern);
}  // namespace feeTexts

// The four boxes of a bracket, numbered as the table's columns.
enum class FeeBox { Bound = 1, SameBranch = 2, OtherBranch = 3, OtherBank = 4 };

class TransferFeeEditor {
 public:
  static constexpr int kBoxes = files::kFeePatterns * files::kFeeBrackets;  // 35 brackets

  TransferFeeEditor(files::SharedState& shared, ui::Dialogs& dialogs);

  // Hyouji: every box from the program's table; names a damaged fkts.dat.
  void open();

  // The text of the box of pattern (0 to 6), bracket (0 to 4); empty outside.
  QString text(int pattern, int bracket, FeeBox box) const;
  void setText(int pattern, int bracket, FeeBox box, const QString& text);

  // The table the boxes stand for: the program's table with every box read
  // by its leading number.
  files::TransferFeeTable table() const;

  // Hozon: writes fkts.dat, when the boxes differ from the program's table
  // or the file is damaged, and makes the table the program's; false when
  // it was not written: the user kept a damaged file, or the write failed
  // (failure() then names the file; the window tells it).
  bool save();
  const QString& failure() const { return failure_; }

 private:
  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  DamagedFile file_;
  std::array<std::array<QString, 4>, kBoxes> texts_{};
  QString failure_;
};

}  // namespace kotori::masters
