#pragma once
// The transfer list CSV of the payroll list (CSVファイル → 振込み一覧): one
// line per employee the transfer run would pay, in the run's order, with the
// fee pattern of the window's last run. It changes nothing.
//
//   <dept>  ： 2008 年 2 月～3 月の給料振込み一覧
//   従業員名,銀行名,支店名,口座,口座番号,口座名義,振込み額(手数料引き済み),手数料
//   青木,みずほ,東京営業部,普通,1234567,ｱｵｷ ﾀﾛｳ,199580,420
//
// Lines end with CR LF; the export's writer adds one more, so the file ends
// with an empty line.
#include "transfer/zenginfile.h"

namespace kotori::transfer {

// The title line. closingDay 0 or 31 is the calendar month ("2008 年 3 月");
// any other day spans the previous month ("2008 年 2 月～3 月", across a year
// "2007 年 12 月～2008 年 1 月").
QString transferListTitle(const QString& deptName, int workYear, int workMonth, int closingDay);

inline const QString kTransferListHeader =
    QStringLiteral("従業員名,銀行名,支店名,口座,口座番号,口座名義,振込み額(手数料引き済み),手数料");

struct TransferListText {
  QString error;  // the run's message when the plan stops (an ambiguous name, no net pay)
  QString text;
};

TransferListText transferListText(const TransferSource& source, const QString& deptName, int workYear, int workMonth,
                                  int closingDay);

}  // namespace kotori::transfer
