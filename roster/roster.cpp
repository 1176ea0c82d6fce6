#include "roster/roster.h"

#include "files/textutil.h"
#include "files/vbformat.h"
#include "masters/employeeedit.h"
#include "masters/employees.h"
#include "pay/payrolllist.h"
#include "roster/datasheet.h"

#include <algorithm>

namespace kotori::roster {

namespace {

template <class Key>
std::vector<int> stableOrder(const files::EmployeeTable& table, Key key) {
  using K = decltype(key(table.employees.front()));
  std::vector<std::pair<K, int>> keyed;
  keyed.reserve(table.employees.size());
  for (int i = 0; i < table.count(); ++i) keyed.emplace_back(key(table.employees[std::size_t(i)]), i);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> order;
  order.reserve(keyed.size());
  for (const auto& k : keyed) order.push_back(k.second);
  return order;
}

// The position of the first entry named name, or -1.
template <class Node>
int positionOf(const std::vector<Node>& nodes, const QString& name) {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == name) return int(i);
  return -1;
}

}  // namespace

QString readSortAddresses(const files::DataFolder& folder, files::AddressTree& tree) {
  if (files::readAddressTree(folder, tree).status != files::ReadResult::Status::Failed) return {};
  return folder.rootFile(QStringLiteral("Sitem.dat"));
}

QString rosterCaption(const QString& deptName) { return deptName + QStringLiteral("の名簿一覧"); }

const std::array<QString, kRosterColumns>& rosterHeadings() {
  static const std::array<QString, kRosterColumns> h = {
      QStringLiteral("名前"),     QStringLiteral("社員番号"), QStringLiteral("従業形態"), QStringLiteral("電話番号"),
      QStringLiteral("携帯電話"), QStringLiteral("住所"),     QStringLiteral("誕生日"),   QStringLiteral("給料"),
      QStringLiteral("振込先"),   QString()};
  return h;
}

const std::array<int, kRosterColumns>& rosterColumnTwips() {
  static const std::array<int, kRosterColumns> w = {1800, 2000, 2000, 2000, 2000, 5000, 2000, 2000, 5000, 2000};
  return w;
}

QString rosterBirthDate(const files::EmployeeRecord& e) {
  const auto b = static_cast<std::size_t>(files::BirthDate);
  const QString era = e.choices[files::BirthEra] == 0 ? QStringLiteral("昭和") : QStringLiteral("平成");
  return era + pay::signedText(e.dateYears[b]) + QStringLiteral("年") + pay::signedText(e.dateMonths[b]) +
         QStringLiteral("月") + pay::signedText(e.dateDays[b]) + QStringLiteral("日");
}

QString rosterPayText(const files::EmployeeRecord& e, const QDate& today) {
  switch (e.payType()) {
    case 0: {
      const std::optional<float> wage = masters::wageInForce(e, today);
      return QStringLiteral("時給 ") + masters::plainSingle(wage ? *wage : 0.0f) + QStringLiteral("円");
    }
    case 1: return QStringLiteral("月給") + e.text(files::MonthlyWage) + QStringLiteral("円");
    default: return QStringLiteral("日給") + e.text(files::DailyWage) + QStringLiteral("円");
  }
}

RosterRow rosterRow(const files::EmployeeRecord& e, const RosterContext& ctx) {
  RosterRow row;
  row[0] = e.name;
  row[1] = e.text(files::EmployeeNumber);
  const std::int32_t formId = e.choices[files::EmploymentFormId];
  const auto form = std::find_if(ctx.forms.forms.begin(), ctx.forms.forms.end(),
                                 [formId](const files::EmploymentForm& f) { return f.id == formId; });
  if (form != ctx.forms.forms.end()) row[2] = form->name;
  row[3] = e.text(files::Phone);
  row[4] = e.text(files::MobilePhone);
  row[5] = e.homeAddress[0] + e.homeAddress[1] + e.homeAddress[2] + e.text(files::AddressRest);
  row[6] = rosterBirthDate(e);
  row[7] = rosterPayText(e, ctx.today);
  row[8] = bankLineText(e);
  return row;
}

double employeeNumberKey(const QString& employeeNumber) { return leadingNumber(employeeNumber); }

int readingCode(QChar c) {
  const char16_t u = c.unicode();
  if (u >= 0xFF71 && u <= 0xFF93) return u - 0xFF70;  // ｱ … ﾓ: 1 … 35
  switch (u) {
    case 0xFF94: return 36;  // ﾔ
    case 0xFF95: return 38;  // ﾕ
    case 0xFF96: return 40;  // ﾖ
    case 0xFF97: return 41;  // ﾗ
    case 0xFF98: return 42;  // ﾘ
    case 0xFF99: return 43;  // ﾙ
    case 0xFF9A: return 44;  // ﾚ
    case 0xFF9B: return 45;  // ﾛ
    case 0xFF9C: return 46;  // ﾜ
    case 0xFF66: return 48;  // ｦ
    case 0xFF9D: return 50;  // ﾝ
    default: return 60;
  }
}

std::int64_t readingKey(const QString& furigana) {
  std::int64_t key = 0;
  for (int i = 0; i < 5; ++i) key = key * 100 + (i < furigana.size() ? readingCode(furigana[i]) : 60);
  return key;
}

std::int64_t addressKey(const files::EmployeeRecord& e, const files::AddressTree& tree) {
  std::int64_t p1 = 0, p2 = 0, p3 = 0;
  const int pref = positionOf(tree.prefectures, e.homeAddress[0]);
  if (pref >= 0) {
    p1 = pref;
    const auto& cities = tree.prefectures[std::size_t(pref)].cities;
    const int city = positionOf(cities, e.homeAddress[1]);
    if (city >= 0) {
      p2 = city;
      const int town = positionOf(cities[std::size_t(city)].towns, e.homeAddress[2]);
      if (town >= 0) p3 = town;
    }
  }
  return p1 * 10000 + p2 * 100 + p3;
}

std::vector<int> rosterOrder(const files::EmployeeTable& table, RosterSort sort, const files::AddressTree& tree) {
  switch (sort) {
    case RosterSort::ByNumber:
      return stableOrder(table, [](const files::EmployeeRecord& e) {
        return employeeNumberKey(e.text(files::EmployeeNumber));
      });
    case RosterSort::ByReading:
      return stableOrder(table, [](const files::EmployeeRecord& e) { return readingKey(e.text(files::Furigana)); });
    case RosterSort::ByAddress:
      return stableOrder(table, [&tree](const files::EmployeeRecord& e) { return addressKey(e, tree); });
    case RosterSort::Stored: break;
  }
  std::vector<int> order;
  for (int i = 0; i < table.count(); ++i) order.push_back(i);
  return order;
}

std::vector<RosterRow> rosterRows(const files::EmployeeTable& table, const std::vector<int>& order,
                                  const RosterContext& ctx) {
  std::vector<RosterRow> rows;
  rows.reserve(order.size());
  for (int i : order)
    if (i >= 0 && i < table.count()) rows.push_back(rosterRow(table.employees[std::size_t(i)], ctx));
  return rows;
}

void fillRosterGrid(ui::GridModel& grid, const std::vector<RosterRow>& rows) {
  ui::GridModel::Batch batch(grid);
  grid.clearMerges();
  grid.setRowCount(0);
  grid.setColumnCount(kRosterColumns);
  grid.setRowCount(1 + int(rows.size()));
  grid.clear();
  for (int c = 0; c < kRosterColumns; ++c) {
    grid.setColumnWidthTwips(c, rosterColumnTwips()[std::size_t(c)]);
    grid.setColumnAlignment(c, ui::GridAlign::Center);
    grid.setText(0, c, rosterHeadings()[std::size_t(c)]);
  }
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < kRosterColumns; ++c) grid.setText(int(r) + 1, c, rows[r][std::size_t(c)]);
  grid.setFixedRows(rows.empty() ? 0 : 1);
  grid.setFixedColumns(1);
}

QString rosterCsv(const QString& deptName, const std::vector<RosterRow>& rows) {
  const QString crlf = QStringLiteral("\r\n");
  QString text = csvField(rosterCaption(deptName)) + crlf +
                 QStringLiteral("名前,社員番号,従業形態,電話番号,携帯番号,住所,誕生日,給料") + crlf;
  for (const RosterRow& row : rows) {
    for (int c = 0; c < 8; ++c) {
      if (c > 0) text += QLatin1Char(',');
      text += csvField(row[std::size_t(c)]);  // a comma in a name or an address stays in its cell
    }
    text += crlf;
  }
  return text;
}

}  // namespace kotori::roster
