/*
 * Converts between what the employee window shows and what the record stores, without touching any
 * control. Typed numbers are first normalised and then read by their leading number, so trailing
 * text is tolerated; only the hourly rate is checked strictly. The wage list is shown in reverse
 * of the stored order, so a list line goes through wageEntryOfLine before it can name an entry.
 * Weekday positions and stored kinds are converted by a pair of functions that must agree with
 * weekdayEntries. Apart from the fixed lists nothing is kept between calls.
 */
#include "masters/employeeedit.h"

#include "files/dates.h"
#include "files/textutil.h"
#include "files/vbformat.h"
#include "masters/employees.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace kotori::masters {

const QStringList& zodiacNames() {
  static const QStringList names = {
      QStringLiteral("ねずみ"), QStringLiteral("うし"), QStringLiteral("とら"),   QStringLiteral("うさぎ"),
      QStringLiteral("たつ"),   QStringLiteral("へび"), QStringLiteral("うま"),   QStringLiteral("ひつじ"),
      QStringLiteral("さる"),   QStringLiteral("とり"), QStringLiteral("いぬ"),   QStringLiteral("いのしし")};
  return names;
}

const QStringList& commuteModes() {
  static const QStringList names = {QStringLiteral("車"), QStringLiteral("電車・バス等"), QStringLiteral("送迎"),
                                    QStringLiteral("その他")};
  return names;
}

const QStringList& birthEras() {
  static const QStringList names = {QStringLiteral("昭和"), QStringLiteral("平成")};
  return names;
}

const QStringList& accountTypes() {
  static const QStringList names = {QStringLiteral("普通"), QStringLiteral("当座"), QStringLiteral("貯蓄"),
                                    QStringLiteral("その他")};
  return names;
}

int accountTypePosition(const QString& text) { return accountTypes().indexOf(text); }

bool isBlankName(const QString& name) {
  if (name.isEmpty()) return true;
  if (name.size() > 5) return false;
  const QChar first = name.front();
  if (first != QChar(u' ') && first != QChar(u'\u3000')) return false;
  for (QChar c : name)
    if (c != first) return false;
  return true;
}

QString plainNumber(double value) {
  if (!std::isfinite(value)) return QStringLiteral("0");
  // Tries more decimals until the text parses back to exactly the same double, so the first hit is
  // the shortest: 1000.5 fails with no decimals and returns as "1000.5".
  for (int decimals = 0; decimals <= 17; ++decimals) {
    QString s = QString::number(value, 'f', decimals);
    if (s.toDouble() == value) {
      // A negative zero compares equal to its text and would otherwise be shown with a sign.
      if (s == QStringLiteral("-0")) s = QStringLiteral("0");
      return s;
    }
  }
  // Reached by values that 17 decimals cannot reproduce, such as 1e-20, which comes out as zeros.
  return QString::number(value, 'f', 17);
}

QString plainSingle(float value) {
  if (!std::isfinite(value)) return QStringLiteral("0");
  for (int decimals = 0; decimals <= 9; ++decimals) {
    QString s = QString::number(static_cast<double>(value), 'f', decimals);
    // The comparison is made after narrowing to float. 0.1f widens to about 0.1000000015, yet
    // "0.1" already narrows back to the same float, so the text stays short.
    if (static_cast<float>(s.toDouble()) == value) {
      if (s == QStringLiteral("-0")) s = QStringLiteral("0");
      return s;
    }
  }
  return QString::number(static_cast<double>(value), 'f', 9);
}

QString amountText(const QString& typed) { return plainNumber(leadingNumber(typedNumberText(typed))); }

float insuranceAmount(const QString& typed) { return static_cast<float>(leadingNumber(typedNumberText(typed))); }

QString insuranceText(float stored) { return stored > 0 ? plainSingle(stored) : QString(); }

DependantsEntry dependantsEntry(const QString& typed) {
  DependantsEntry d;
  d.value = leadingNumber(typedNumberText(typed));
  // Exactly 7 is left with capped false; 9 becomes 7 with capped true, which tells the caller to
  // rewrite the box.
  if (d.value > kMaxDependants) {
    d.value = kMaxDependants;
    d.capped = true;
  }
  return d;
}

QString wageLine(const files::WageEntry& entry) {
  return QStringLiteral("%1年%2月%3日～%4円")
      .arg(entry.year)
      .arg(entry.month)
      .arg(entry.day)
      .arg(plainSingle(entry.hourlyWage));
}

QStringList wageLines(const files::EmployeeRecord& e) {
  QStringList lines;
  for (auto it = e.wages.rbegin(); it != e.wages.rend(); ++it) lines.append(wageLine(*it));
  return lines;
}

std::optional<int> wageEntryOfLine(const files::EmployeeRecord& e, int line) {
  const int count = static_cast<int>(e.wages.size());
  if (line < 0 || line >= count) return std::nullopt;
  return count - 1 - line;
}

QString WageAddResult::message() const {
  switch (status) {
    case WageAdd::Added: return {};
    case WageAdd::NoRate: return persTexts::kNoWage;
    case WageAdd::NotPlain: return persTexts::kWageNotPlain;
    case WageAdd::InvalidDate: return persTexts::kWageDateInvalid;
    case WageAdd::Full: return persTexts::kWageHistoryFull;
  }
  return {};
}

WageAdd checkWageRate(const QString& rateText, float* rate) {
  QString t = typedNumberText(rateText);
  // Inner blanks go before the number is read, so "1 200" counts as 1200 and not as 1.
  t.remove(QLatin1Char(' '));
  t.remove(QChar(u'\u3000'));
  const double leading = leadingNumber(t);
  // Tested before the pattern so that "abc" or an empty text is reported as a missing rate, while
  // "12a" has the leading number 12 and goes on to NotPlain.
  if (leading == 0 || !std::isfinite(leading)) return WageAdd::NoRate;
  // Just one 円 is taken off; a second one fails the pattern.
  if (t.endsWith(QChar(u'円'))) t.chop(1);
  static const QRegularExpression plain(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
  if (!plain.match(t).hasMatch()) return WageAdd::NotPlain;
  const double value = t.toDouble();
  // Also rejects 0.5, and a digit string too long for a double.
  if (!(value >= 1 && value <= kMaxHourlyWage)) return WageAdd::NotPlain;
  if (rate) *rate = static_cast<float>(value);
  return WageAdd::Added;
}

WageAddResult addWage(files::EmployeeRecord& e, int year, int month, int day, const QString& rateText) {
  WageAddResult r;
  float rate = 0;
  // The rate is judged before the date, so if both are wrong the user is told about the rate. The
  // record stays untouched on every failure.
  r.status = checkWageRate(rateText, &rate);
  if (r.status != WageAdd::Added) return r;
  // The year limits also guarantee that the casts to 16 bits below lose nothing. QDate rejects
  // days such as 30 February.
  if (year < 100 || year > 9999 || !QDate(year, month, day).isValid()) {
    r.status = WageAdd::InvalidDate;
    return r;
  }
  files::WageEntry entry;
  entry.year = static_cast<std::int16_t>(year);
  entry.month = static_cast<std::int16_t>(month);
  entry.day = static_cast<std::int16_t>(day);
  entry.hourlyWage = rate;
  const auto at = addWageEntry(e, entry);
  if (!at) {
    r.status = WageAdd::Full;
    return r;
  }
  // This is the position in e.wages, chosen by date, and not a line of the reversed list.
  r.index = *at;
  return r;
}

bool removeWageLine(files::EmployeeRecord& e, int line) {
  const auto entry = wageEntryOfLine(e, line);
  if (!entry) return false;
  e.wages.erase(e.wages.begin() + *entry);
  return true;
}

double breakTime(const QString& hourText, const QString& minuteText) {
  // Each box is rounded before the division: "1" and "30" give 1.5 / 24 = 0.0625. Minutes above 59
  // are not refused, so "0" and "90" give the same value.
  const double h = roundHalfEven(leadingNumber(halfWidthFigures(hourText)));
  const double m = roundHalfEven(leadingNumber(halfWidthFigures(minuteText)));
  return (h + m / 60.0) / 24.0;
}

std::pair<int, int> breakHourMinute(double stored) {
  // Whole days are dropped: 1500 minutes leave 60, shown as 1:00.
  int minutes = minutesOfDayFraction(stored) % 1440;
  // The C++ remainder keeps the sign, so -30 has to be lifted to 1410, which is 23:30.
  if (minutes < 0) minutes += 1440;
  return {minutes / 60, minutes % 60};
}

int zodiacFor(int eraPosition, const QString& birthYearText) {
  if (eraPosition != 0 && eraPosition != 1) return 0;
  const int addend = eraPosition == 0 ? 1 : 4;
  const double y = leadingNumber(halfWidthFigures(birthYearText));
  // Using floor keeps the remainder from going negative: a year of -1 gives 11. 昭和45 leaves 9 and
  // becomes 10; 平成8 leaves 8, becomes 12 and wraps to 0 below.
  const double r = roundHalfEven(y - 12.0 * std::floor(y / 12.0));
  int z = static_cast<int>(r) + addend;
  if (z > 11) z -= 12;
  return z;
}

TriState accountChangedShown(std::int16_t state) {
  switch (state) {
    case 1: return TriState::Checked;
    case 2: return TriState::Grey;
    // Any state other than 1 and 2 shows as unchecked, not just 0.
    default: return TriState::Unchecked;
  }
}

TriState clickedState(TriState shown) { return shown == TriState::Checked ? TriState::Unchecked : TriState::Checked; }

QStringList weekdayEntries(const files::WorkKindList& kinds) {
  // This extra first entry is why kind k sits at position k + 1 in weekdayPosition and
  // weekdayKindAt; change all three together.
  QStringList entries{QStringLiteral("出勤不可")};
  for (const auto& k : kinds.kinds) entries.append(k.name);
  return entries;
}

int weekdayPosition(std::int16_t stored, const files::WorkKindList& kinds) {
  if (stored == files::kCannotWork) return 0;
  if (stored == files::kNoWeekdayKind) return -1;
  // The two special values are handled above, so a kind carrying one of them as its ID is not
  // found here. With duplicate IDs the first kind wins.
  for (std::size_t k = 0; k < kinds.kinds.size(); ++k)
    if (kinds.kinds[k].id == stored) return static_cast<int>(k) + 1;
  return -1;
}

std::int16_t weekdayKindAt(int position, const files::WorkKindList& kinds) {
  if (position == 0) return files::kCannotWork;
  if (position < 1 || position > static_cast<int>(kinds.kinds.size())) return files::kNoWeekdayKind;
  const std::int32_t id = kinds.kinds[static_cast<std::size_t>(position - 1)].id;
  // Without this test the cast could wrap an ID onto another kind's: 65537 would be stored as 1.
  if (id < std::numeric_limits<std::int16_t>::min() || id > std::numeric_limits<std::int16_t>::max())
    return files::kNoWeekdayKind;
  return static_cast<std::int16_t>(id);
}

QStringList employmentFormEntries(const files::EmploymentFormList& forms) {
  QStringList entries;
  for (const auto& f : forms.forms) entries.append(f.name + QStringLiteral(" (") + f.abbrev + QStringLiteral(")"));
  return entries;
}

int employmentFormPosition(std::int32_t id, const files::EmploymentFormList& forms) {
  for (std::size_t i = 0; i < forms.forms.size(); ++i)
    if (forms.forms[i].id == id) return static_cast<int>(i);
  return -1;
}

void prepareNewEmployee(files::EmployeeRecord& e, const QDate& today) {
  // The whole record is replaced next, so the ID already issued has to be set aside and put back.
  const std::int32_t id = e.id;
  e = files::EmployeeRecord{};
  e.id = id;
  e.hostessTaxation = 1;
  e.paymentMethod = 0;
  e.firstTransferState = 0;
  e.accountChangedState = 0;
  auto setDate = [&](int slot, int y, int m, int d) {
    e.dateYears[static_cast<std::size_t>(slot)] = y;
    e.dateMonths[static_cast<std::size_t>(slot)] = m;
    e.dateDays[static_cast<std::size_t>(slot)] = d;
  };
  setDate(files::HireDate, today.year(), today.month(), today.day());
  // The year here counts within the era chosen below, unlike the western years of the other two
  // dates.
  setDate(files::BirthDate, 1, today.month(), today.day());
  setDate(files::LastWageEntryDate, today.year(), today.month(), today.day());
  e.choices[files::BirthEra] = 1;
  // Computed from the same era and year as set above so the three agree: 1 + 4 = 5, へび.
  e.choices[files::ZodiacIndex] = zodiacFor(1, QStringLiteral("1"));
}

QString searchPrompt(SearchField field) {
  return field == SearchField::Name ? persTexts::kSearchByName : persTexts::kSearchByNumber;
}

std::vector<int> searchEmployees(const files::EmployeeTable& table, const QString& text, SearchField field) {
  std::vector<int> hits;
  // Every string contains the empty one, so without this an empty search would list the whole
  // table.
  if (text.isEmpty()) return hits;
  for (int i = 0; i < table.count(); ++i) {
    const auto& e = table.employees[static_cast<std::size_t>(i)];
    const QString& where = field == SearchField::Name ? e.name : e.text(files::EmployeeNumber);
    // Hits are table slots, so they go stale once employees are moved or removed.
    if (where.contains(text, Qt::CaseSensitive)) hits.push_back(i);
  }
  return hits;
}

QString searchLine(const files::EmployeeRecord& e) {
  return e.text(files::EmployeeNumber) + QStringLiteral(" ; ") + e.name;
}

}  // namespace kotori::masters
