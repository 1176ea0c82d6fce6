// The fee table editor: the boxes open with the program's table, OK reads
// each box by its leading number, writes fkts.dat whole (the cells it does
// not show as they were) and makes it the program's table; a damaged
// fkts.dat is named and replaced only after the question.
#include "files/sharedstate.h"
#include "files/transferfees.h"
#include "masters/damagedfile.h"
#include "masters/transferfeeeditor.h"
#include "ui/scripteddialogs.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kotori;
using masters::FeeBox;
using masters::TransferFeeEditor;

namespace {

struct Office {
  QTemporaryDir base;
  files::SharedState shared;
  ui::ScriptedDialogs dialogs;
  Office() {
    shared.folder = files::DataFolder(base.path());
    QDir().mkpath(shared.folder.dataRoot());
  }
  QString fkts() const { return shared.folder.rootFile(QStringLiteral("fkts.dat")); }
  QByteArray bytes() const {
    QFile f(fkts());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void put(const QByteArray& b) const {
    QFile f(fkts());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
  }
};

}  // namespace

TEST(TransferFeeEditor, BoxesOpenAsPlainNumbersAndOkReadsTheirLeadingNumbers) {
  Office o;
  o.shared.transferFees.setCell(1, 0, 30000);
  o.shared.transferFees.setCell(4, 4, 420);
  o.shared.transferFees.setCell(3, 34, 262.5f);
  o.shared.transferFees.setCell(0, 3, 7);    // not shown: carried
  o.shared.transferFees.setCell(5, 40, -9);  // not shown: carried
  TransferFeeEditor e(o.shared, o.dialogs);
  e.open();
  EXPECT_TRUE(o.dialogs.log.empty());  // no file yet is no damage
  EXPECT_EQ(e.text(0, 0, FeeBox::Bound), QStringLiteral("30000"));
  EXPECT_EQ(e.text(0, 4, FeeBox::OtherBank), QStringLiteral("420"));
  EXPECT_EQ(e.text(6, 4, FeeBox::OtherBranch), QStringLiteral("262.5"));
  EXPECT_EQ(e.text(3, 2, FeeBox::SameBranch), QStringLiteral("0"));
  EXPECT_EQ(e.text(7, 0, FeeBox::Bound), QString());

  const struct {
    int pattern, bracket;
    FeeBox box;
    const char16_t* typed;
    float stored;
  } boxes[] = {
      {0, 4, FeeBox::OtherBank, u"525", 525},   {0, 0, FeeBox::SameBranch, u"abc", 0},
      {1, 0, FeeBox::Bound, u"1,000", 1},       {1, 1, FeeBox::Bound, u" 30000円", 30000},
      {1, 4, FeeBox::SameBranch, u"", 0},       {2, 2, FeeBox::OtherBranch, u"-105", -105},
      {6, 4, FeeBox::OtherBank, u"1e40", 0},    {3, 3, FeeBox::Bound, u"99999.5", 99999.5f},
  };
  for (const auto& b : boxes) e.setText(b.pattern, b.bracket, b.box, QString::fromUtf16(b.typed));
  ASSERT_TRUE(e.save());
  files::TransferFeeTable back;
  ASSERT_EQ(files::readTransferFees(o.shared.folder, back).status, files::ReadResult::Status::Ok);
  for (const auto& b : boxes)
    EXPECT_EQ(back.cell(int(b.box), b.pattern * 5 + b.bracket), b.stored) << QString::fromUtf16(b.typed).toStdString();
  EXPECT_EQ(back.cell(1, 0), 30000.0f);  // untouched boxes keep their values
  EXPECT_EQ(back.cell(0, 3), 7.0f);
  EXPECT_EQ(back.cell(5, 40), -9.0f);
  EXPECT_EQ(o.shared.transferFees, back);  // the table the transfer run uses now
  // The file is the table's own layout: 246 values, CR LF.
  EXPECT_EQ(o.bytes().count("\r\n"), 246);
  EXPECT_TRUE(o.dialogs.log.empty());
}

TEST(TransferFeeEditor, WithoutOkNothingChanges) {
  Office o;
  TransferFeeEditor e(o.shared, o.dialogs);
  e.open();
  e.setText(0, 4, FeeBox::OtherBank, QStringLiteral("420"));
  EXPECT_EQ(e.table().cell(4, 4), 420.0f);
  EXPECT_EQ(o.shared.transferFees, files::TransferFeeTable{});
  EXPECT_FALSE(QFile::exists(o.fkts()));
}

TEST(TransferFeeEditor, ADamagedFileIsNamedAndReplacedOnlyAfterTheQuestion) {
  Office o;
  const QByteArray damaged("100\r\nx\r\n300\r\n");
  o.put(damaged);
  files::readTransferFees(o.shared.folder, o.shared.transferFees);  // as the program starts
  TransferFeeEditor e(o.shared, o.dialogs);
  o.dialogs.answer(ui::Dialogs::Answer::Ok);
  e.open();
  ASSERT_EQ(o.dialogs.messages().size(), 1u);
  EXPECT_TRUE(o.dialogs.messages().front().text.contains(o.fkts()));
  EXPECT_EQ(e.text(0, 0, FeeBox::Bound), QStringLiteral("0"));  // column 1 was never reached

  o.dialogs.answer(ui::Dialogs::Answer::No);
  EXPECT_FALSE(e.save());
  EXPECT_EQ(o.bytes(), damaged);
  o.dialogs.answer(ui::Dialogs::Answer::Yes);
  EXPECT_TRUE(e.save());
  files::TransferFeeTable back;
  EXPECT_EQ(files::readTransferFees(o.shared.folder, back).status, files::ReadResult::Status::Ok);
  EXPECT_EQ(back, o.shared.transferFees);
  EXPECT_EQ(o.dialogs.messages().back().title, masters::damagedTexts::kReplaceTitle);
  EXPECT_TRUE(o.dialogs.allScripted()) << o.dialogs.problems().toStdString();
}

TEST(TransferFeeEditor, AFailedWriteIsReportedAndKeepsTheTable) {
  Office o;
  QDir().mkpath(o.fkts());  // a folder where the file belongs cannot be replaced
  TransferFeeEditor e(o.shared, o.dialogs);
  e.open();
  o.dialogs = ui::ScriptedDialogs();
  o.dialogs.answer(ui::Dialogs::Answer::Yes);  // what stands there may be replaced
  e.setText(0, 4, FeeBox::OtherBank, QStringLiteral("420"));
  EXPECT_FALSE(e.save());
  EXPECT_EQ(e.failure(), QStringLiteral("ディスクが一杯か何かの理由でファイルを書き込めません\n") + o.fkts());
  EXPECT_EQ(o.shared.transferFees, files::TransferFeeTable{});
}
