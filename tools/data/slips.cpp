// kotori-data slips DATAROOT STORE DATE
//   DATAROOT the data folder (hnkotori) or the folder holding it, STORE a
//   department of its misena.dat, DATE the day (YYYY-MM-DD).
// Prints the customer slips of that day from the department's daily-report
// month file, with the totals that 詳細情報入力 carries into the daily report:
//   slips: 3            (組)
//   guests: 6           (名様)
//   cash: 5000          (現金 and no payment kind)
//   card: 5000
//   credit: 0           (売掛)
//   hour 18: 5000       (each hour with sales, by the entry hour)
//   slip 1: 2 guests, 18:40-20:0, stay 1:20, 3000, 現金
//                       (stay "-" while no exit is entered)
// Exit status 1 when the month file is damaged (what could be read is shown).
#include "daily/slipsession.h"
#include "daily/sliptotals.h"
#include "files/dailyreport.h"
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "tools/data/commands.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {

using namespace kotori;

QString number(double v) { return QString::number(v, 'f', v == double(qint64(v)) ? 0 : 2); }

int run(const QStringList& args) {
  files::DataFolder folder;
  QDate date;
  if (const int s = tools::dataFolderArg("slips", args[0], folder)) return s;
  if (const int s = tools::dayArg("slips", "DATE", args[2], date)) return s;
  if (const int s = tools::checkDepartmentArg("slips", folder, args[1])) return s;
  files::DailyReportMonth month;
  const files::MonthFileLoad load = files::loadDailyReportMonth(folder, args[1], date.year(), date.month(), month);
  const files::DailyReportDay& day = *month.day(date.day());
  const daily::SlipDayTotals t = daily::slipDayTotals(day.slips);
  QString out;
  out += QStringLiteral("slips: %1\nguests: %2\ncash: %3\ncard: %4\ncredit: %5\n")
             .arg(t.groups)
             .arg(number(t.customers), number(t.cash), number(t.card), number(t.credit));
  for (int h = 0; h < 24; ++h)
    if (t.hours[std::size_t(h)] != 0) out += QStringLiteral("hour %1: %2\n").arg(h).arg(number(t.hours[std::size_t(h)]));
  for (std::size_t s = 0; s < day.slips.size(); ++s) {
    const auto& v = day.slips[s].values;
    const auto stay = daily::slipStayMinutes(day.slips[s]);
    const QString kind = v[files::SlipPaymentKind] == 0 ? QStringLiteral("未選択")
                                                         : daily::slipKindCellText(v[files::SlipPaymentKind]);
    out += QStringLiteral("slip %1: %2 guests, %3:%4-%5:%6, stay %7, %8, %9\n")
               .arg(s + 1)
               .arg(number(double(v[0]) + double(v[1]) + double(v[2]) + double(v[3])))
               .arg(number(v[files::SlipEntryHour]), number(v[files::SlipEntryMinute]),
                    number(v[files::SlipExitHour]), number(v[files::SlipExitMinute]),
                    daily::slipStillSeated(day.slips[s]) ? QStringLiteral("-")
                    : stay                               ? daily::stayText(*stay)
                                                         : daily::slipTexts::kBadTime, number(v[files::SlipSettled]),
                    kind);
  }
  tools::printOut(out);
  return load.damaged() ? tools::reportDamaged("slips", {load.damagedPath}) : 0;
}

const tools::CommandRegistration reg{"slips", "slips DATAROOT STORE DATE", 3, 3, &run};

}  // namespace
