#include "pay/payrollcsv.h"

#include "files/textutil.h"
#include "pay/payrollprints.h"
#include "ui/exportflow.h"

namespace kotori::pay {

namespace {

constexpr std::size_t at(int i) { return static_cast<std::size_t>(i); }

const QString kCrLf = QStringLiteral("\r\n");

// A cell never holds the separator, so a text with a comma cannot push the
// cells after it out from under their headings.
QString cellText(const QString& text) {
  if (!text.contains(QLatin1Char(','))) return text;
  return QString(text).remove(QLatin1Char(','));
}

}  // namespace

QString salaryListCsv(const PayrollTable& t) {
  QString out = payrollCaption(t.deptName, t.workYear, t.workMonth, t.closingDay) + QStringLiteral("の給料一覧") + kCrLf;

  // The header; the department's own names lose their commas and yen signs.
  const auto item = [&](int n) { return csvCellText(t.payItemNames[at(n)]); };
  // The cells of a row from 従業形態 to 差引支給額, durations in the CSV's form.
  const auto figures = [](const std::array<QString, kListCellColumns>& row) {
    QString cells;
    for (int c = ListForm; c <= ListNetPay; ++c) cells += cellText(durationCsvText(row[at(c)])) + QLatin1Char(',');
    return cells;
  };
  QStringList header = {QStringLiteral("名前"),     QStringLiteral("給料タイプ"), QStringLiteral("給料額"),
                        QStringLiteral("従業形態"), QStringLiteral("扶養家族"),   QStringLiteral("申告"),
                        QStringLiteral("出勤日数"), QStringLiteral("労働時間"),   QStringLiteral("外出時間"),
                        QStringLiteral("基本給"),   QStringLiteral("交通費")};
  for (int i = 0; i < 3; ++i) header << item(kAllowanceItems + i);
  header << QStringLiteral("手当て合計") << QStringLiteral("支給額合計");
  for (int i = 0; i < 4; ++i) header << item(kInsuranceItems + i);
  header << QStringLiteral("保健等合計") << QStringLiteral("課税対象額") << QStringLiteral("所得税");
  for (int i = 0; i < 4; ++i) header << item(kDeductionItems + i);
  header << QStringLiteral("控除額合計") << QStringLiteral("差引支給額");
  out += header.join(QLatin1Char(',')) + kCrLf;

  const int rows = salaryListRowCount(t);
  for (int r = 0; r < rows; ++r) {
    const auto row = payrollListCells(t.rows[at(r)]);
    const QString& wage = row[ListWageSetting];
    out += cellText(row[ListName]) + QLatin1Char(',');
    out += cellText(wage.left(4)) + QLatin1Char(',');
    out += csvCellText(wage).mid(4) + QLatin1Char(',');
    out += figures(row);
    // After the trailing comma, only on a row that has them: the days whose
    // stamps do not pair, "打刻漏れ:1月21日再入".
    if (!row[ListStampExceptions].isEmpty())
      out += exceptionTexts::kMark + QLatin1Char(':') + cellText(row[ListStampExceptions]);
    out += kCrLf;
  }

  out += QStringLiteral("合計,,,");
  if (const PayrollRow* total = payrollTotalRow(t)) {
    out += figures(payrollListCells(*total));
  } else {
    out += QString(ListNetPay - ListForm + 1, QLatin1Char(','));
  }
  out += kCrLf;
  return out;
}

bool exportSalaryListCsv(ui::Dialogs& dialogs, const QString& startFolder, const PayrollTable& table) {
  return ui::exportCsv(dialogs, startFolder, salaryListCsv(table));
}

}  // namespace kotori::pay
