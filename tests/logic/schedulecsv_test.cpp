// The schedule's CSV exports: the grid as its cells stand, every line led
// by a comma, the hourly table's title and "日" after its first row, the
// bytes of the written file.
#include <gtest/gtest.h>

#include "shift/schedulecsv.h"
#include "ui/scripteddialogs.h"

#include <QFile>
#include <QTemporaryDir>

using namespace kotori;

namespace {

void fill(ui::GridModel& g, const std::vector<QStringList>& rows) {
  g.setColumnCount(rows.empty() ? 0 : int(rows.front().size()));
  g.setRowCount(int(rows.size()));
  for (int r = 0; r < int(rows.size()); ++r)
    for (int c = 0; c < rows[std::size_t(r)].size(); ++c) g.setText(r, c, rows[std::size_t(r)][c]);
}

}  // namespace

TEST(ScheduleCsv, CellsAsTheyStandWithEmptyFieldsKept) {
  ui::GridModel perEmployee;
  fill(perEmployee, {{"", "早", "遅"}, {"青木(パ)", "3", ""}, {"名簿削除", "0", "12"}});
  EXPECT_EQ(shift::gridCsvText(perEmployee),
            QStringLiteral(",,早,遅\r\n,青木(パ),3,\r\n,名簿削除,0,12\r\n"));
  ui::GridModel headingOnly;
  fill(headingOnly, {{"", "早"}});
  EXPECT_EQ(shift::gridCsvText(headingOnly), QStringLiteral(",,早\r\n"));
}

TEST(ScheduleCsv, HourlyTableHasTitleAndDaysInItsFirstRow) {
  ui::GridModel hourly;
  fill(hourly, {{"", " 21", " 22", "", "合計"}, {" 0時～ 1時", "0", "1", "", "1"}});
  EXPECT_EQ(shift::hourlyCsvText(hourly, 2008, 1, 20),
            QStringLiteral(" 2007 年  12 月～ 2008 年  1 月の時間別集計表\r\n"
                           ",日, 21日, 22日,日,合計日\r\n"
                           ", 0時～ 1時,0,1,,1\r\n"));
  EXPECT_TRUE(shift::hourlyCsvText(hourly, 2007, 6, 0).startsWith(QStringLiteral(" 2007 年  6 月の時間別集計表\r\n")));
}

TEST(ScheduleCsv, ExportWritesCp932WithAClosingLine) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("daily.csv"));
  ui::GridModel daily;
  fill(daily, {{"勤務項目", " 1"}, {"早番", "2"}});
  ui::ScriptedDialogs dialogs;
  dialogs.choose(path);
  ASSERT_TRUE(shift::exportDailyCsv(dialogs, dir.path(), daily));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // 勤務項目 and 早番 in CP932.
  EXPECT_EQ(f.readAll(), QByteArray(",\x8b\xce\x96\xb1\x8d\x80\x96\xda, 1\r\n,\x91\x81\x94\xd4,2\r\n\r\n"));
}
