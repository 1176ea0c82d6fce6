// Public holidays: the official list, the equinox days, the rules as the law
// has had them, the date normaliser and `kotori-data holidays`.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/cp932.h"
#include "masters/holidays.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>

using kotori::masters::dateFromValue;
using kotori::masters::publicHolidayName;
using kotori::masters::equinoxDate;

namespace {

QDate ymd(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// The Cabinet Office's list (国民の祝日・休日月日, 名称), CP932, as it publishes it
// (syukujitsu.csv, 1955–2023): public data kept in the fixtures.
QMap<QDate, QString> officialList(QString* problem) {
  const QString path = QStringLiteral(KOTORI_FIXTURES) + QStringLiteral("/syukujitsu.csv");
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    *problem = QStringLiteral("cannot open %1").arg(path);
    return {};
  }
  const auto text = kotori::cp932::decode(f.readAll());
  if (!text) {
    *problem = QStringLiteral("%1 is not CP932").arg(path);
    return {};
  }
  QMap<QDate, QString> list;
  const QStringList lines = text->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (qsizetype i = 1; i < lines.size(); ++i) {  // the first line is the heading
    const QStringList cells = lines[i].trimmed().split(QLatin1Char(','));
    const QDate d = cells.size() == 2 ? QDate::fromString(cells[0], QStringLiteral("yyyy/M/d")) : QDate();
    if (!d.isValid()) {
      *problem = QStringLiteral("line %1 of %2 is not a date and a name: %3").arg(i + 1).arg(path, lines[i]);
      return {};
    }
    list.insert(d, cells[1]);
  }
  return list;
}

// The list calls every substitute and in-between day "休日" and uses a few
// short names of its own.
bool sameHoliday(const QString& official, const QString& ours) {
  static const QMap<QString, QStringList> aliases = {
      {QStringLiteral("休日"), {QStringLiteral("振替休日"), QStringLiteral("国民の休日")}},
      {QStringLiteral("休日（祝日扱い）"), {QStringLiteral("即位の日"), QStringLiteral("即位礼正殿の儀")}},
      {QStringLiteral("結婚の儀"), {QStringLiteral("明仁親王結婚の儀"), QStringLiteral("徳仁親王結婚の儀")}},
      {QStringLiteral("体育の日（スポーツの日）"), {QStringLiteral("体育の日")}},
  };
  const auto it = aliases.find(official);
  return it != aliases.end() ? it->contains(ours) : official == ours;
}

}  // namespace

TEST(PublicHolidays, OfficialListFrom1955To2023) {
  QString problem;
  const QMap<QDate, QString> official = officialList(&problem);
  ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
  ASSERT_GT(official.size(), 900);
  ASSERT_EQ(official.firstKey(), QDate(1955, 1, 1));
  ASSERT_EQ(official.lastKey().year(), 2023);

  QStringList wrong;
  for (QDate d(1955, 1, 1); d.year() <= 2023; d = d.addDays(1)) {
    const QString ours = publicHolidayName(d);
    const auto it = official.find(d);
    if (it == official.end() ? !ours.isEmpty() : !sameHoliday(*it, ours))
      wrong << QStringLiteral("%1: list \"%2\", ours \"%3\"").arg(d.toString(Qt::ISODate), it == official.end() ? QString() : *it, ours);
  }
  EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " days differ:\n" << wrong.mid(0, 30).join('\n').toStdString();
}

TEST(PublicHolidays, EquinoxDays) {
  struct Case {
    int year, vernal, autumnal;
  } cases[] = {
      {2024, 20, 22}, {2025, 20, 23}, {2026, 20, 23}, {2027, 21, 23}, {2028, 20, 22}, {2029, 20, 23}, {2030, 20, 23},
      {2007, 21, 23}, {2012, 20, 22},  // 2012: 22.999008, just below 23
      {2088, 20, 22},                  // 20.000052, just above 20
      {2092, 19, 22}, {1975, 21, 24}, {1948, 21, 23},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(equinoxDate(c.year, true), QDate(c.year, 3, c.vernal)) << c.year;
    EXPECT_EQ(equinoxDate(c.year, false), QDate(c.year, 9, c.autumnal)) << c.year;
  }
  // Beyond the years the formula is published for there is no equinox day.
  EXPECT_FALSE(equinoxDate(1899, true).isValid());
  EXPECT_FALSE(equinoxDate(2151, false).isValid());
}

TEST(PublicHolidays, RulesAsTheLawHadThem) {
  struct Case {
    const char* date;
    const char* name;
  } cases[] = {
      // 成人の日: 15 January, the second Monday from 2000.
      {"2007-01-08", "成人の日"}, {"2007-01-15", ""}, {"1999-01-15", "成人の日"}, {"1990-01-15", "成人の日"},
      {"1990-01-16", ""}, {"1984-01-16", "振替休日"},
      // Equinoxes; before 1980 by the older coefficients.
      {"2007-03-21", "春分の日"}, {"2007-09-23", "秋分の日"}, {"2007-09-24", "振替休日"}, {"1975-03-21", "春分の日"},
      // 29 April and 4 May: 昭和の日 and みどりの日 from 2007.
      {"1988-04-29", "天皇誕生日"}, {"2006-04-29", "みどりの日"}, {"2007-04-29", "昭和の日"},
      {"2006-05-04", "国民の休日"}, {"2007-05-04", "みどりの日"}, {"2009-05-04", "みどりの日"}, {"2008-05-04", "みどりの日"},
      {"1986-05-04", ""},  // a Sunday between two holidays stayed a Sunday until 2006
      {"1987-05-04", "振替休日"},
      // From 2007 a holiday on a Sunday moves to the next day that is no holiday.
      {"2008-05-06", "振替休日"}, {"2009-05-06", "振替休日"}, {"2025-05-06", "振替休日"}, {"2005-05-06", ""},
      // The substitute needs a holiday on the Sunday before.
      {"1975-07-21", ""}, {"1979-12-24", ""}, {"1973-04-30", "振替休日"}, {"1973-02-12", ""},
      // 海の日 and 敬老の日: fixed days, the third Monday from 2003.
      {"2002-07-20", "海の日"}, {"2007-07-16", "海の日"}, {"2007-07-20", ""}, {"2002-09-16", "振替休日"},
      {"2007-09-15", ""}, {"2007-09-17", "敬老の日"},
      // 体育の日 and スポーツの日.
      {"2007-10-08", "体育の日"}, {"1999-10-10", "体育の日"}, {"1999-10-11", "振替休日"}, {"1994-10-11", ""},
      {"2019-10-14", "体育の日"}, {"2022-10-10", "スポーツの日"},
      // 天皇誕生日 moved with the reign; 2019 had none.
      {"2007-12-23", "天皇誕生日"}, {"2007-12-24", "振替休日"}, {"2018-12-24", "振替休日"}, {"2019-12-23", ""},
      {"2019-02-23", ""}, {"2020-02-23", "天皇誕生日"}, {"2020-02-24", "振替休日"}, {"2025-02-24", "振替休日"},
      // 山の日, the enthronement days and the Olympic moves.
      {"2015-08-11", ""}, {"2016-08-11", "山の日"}, {"2025-08-11", "山の日"}, {"2019-04-30", "国民の休日"},
      {"2019-05-01", "即位の日"}, {"2019-05-02", "国民の休日"}, {"2019-10-22", "即位礼正殿の儀"},
      {"2020-07-20", ""}, {"2020-07-23", "海の日"}, {"2020-07-24", "スポーツの日"}, {"2020-08-10", "山の日"},
      {"2020-08-11", ""}, {"2020-10-12", ""}, {"2021-07-19", ""}, {"2021-07-22", "海の日"},
      {"2021-07-23", "スポーツの日"}, {"2021-08-09", "振替休日"}, {"2021-10-11", ""},
      // Days between two holidays.
      {"2009-09-22", "国民の休日"}, {"2015-09-22", "国民の休日"}, {"2026-09-22", "国民の休日"},
      // Festival days before 1948.
      {"1928-11-14", "大嘗祭"}, {"1900-01-30", "孝明天皇祭"}, {"1920-10-31", "天長節祝日"}, {"1940-02-11", "紀元節"},
      {"1948-04-29", "天長節"}, {"1948-03-21", ""}, {"1948-09-23", "秋分の日"},
  };
  for (const Case& c : cases) EXPECT_EQ(publicHolidayName(ymd(c.date)), QString::fromUtf8(c.name)) << c.date;
  EXPECT_EQ(publicHolidayName(QDate()), QString());
}

TEST(PublicHolidays, DateNormaliser) {
  using kotori::files::Variant;
  const auto date = [](const std::optional<QDateTime>& v) { return v ? v->date() : QDate(); };
  struct NumberCase {
    double value;
    const char* date;  // "" for none
  } numbers[] = {
      {20070108, "2007-01-08"}, {20070108.9, "2007-01-08"}, {20070230, ""}, {20071301, ""}, {-20070108, ""},
      {123456789, ""},           {991231, ""},  // year 99 is before the years a date may have
  };
  for (const NumberCase& c : numbers) {
    EXPECT_EQ(date(dateFromValue(c.value)), ymd(c.date)) << c.value;
    EXPECT_EQ(date(dateFromValue(Variant::fromNumber(c.value))), ymd(c.date)) << c.value;
  }
  EXPECT_EQ(date(dateFromValue(std::int32_t{20190501})), QDate(2019, 5, 1));

  struct TextCase {
    const char* text;
    const char* date;
  } texts[] = {
      {"2007/1/8", "2007-01-08"}, {"2007-01-08", "2007-01-08"}, {"2007.1.8", "2007-01-08"},
      {"2007年1月8日", "2007-01-08"}, {" 2007/1/8 9:30 ", "2007-01-08"}, {"20070108", "2007-01-08"},
      {"2007/2/30", ""}, {"2007/1-8", ""}, {"成人の日", ""}, {"", ""}, {"07/1/8", ""},
  };
  for (const TextCase& c : texts) {
    EXPECT_EQ(date(dateFromValue(QString::fromUtf8(c.text))), ymd(c.date)) << c.text;
    EXPECT_EQ(date(dateFromValue(Variant::fromText(QString::fromUtf8(c.text)))), ymd(c.date)) << c.text;
  }
  // A text keeps its time of day; a date has none.
  EXPECT_EQ(dateFromValue(QStringLiteral("2007/1/8 9:30"))->time(), QTime(9, 30));
  EXPECT_EQ(dateFromValue(QDate(2007, 1, 8))->time(), QTime(0, 0));
  EXPECT_FALSE(dateFromValue(Variant()).has_value());
  EXPECT_FALSE(dateFromValue(Variant::fromFlag(true)).has_value());

  // publicHolidayName takes whatever the normaliser takes.
  EXPECT_EQ(publicHolidayName(20070108), QStringLiteral("成人の日"));
  EXPECT_EQ(publicHolidayName(QStringLiteral("2007年9月24日")), QStringLiteral("振替休日"));
  EXPECT_EQ(publicHolidayName(20070230), QString());
}

TEST(PublicHolidays, DataToolListsAYear) {
  QProcess p;
  p.start(QStringLiteral(KOTORI_DATA_TOOL), {QStringLiteral("holidays"), QStringLiteral("2026")});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0);
  const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  const QStringList expected = {
      "2026-01-01\t元日",       "2026-01-12\t成人の日",   "2026-02-11\t建国記念の日", "2026-02-23\t天皇誕生日",
      "2026-03-20\t春分の日",   "2026-04-29\t昭和の日",   "2026-05-03\t憲法記念日",   "2026-05-04\tみどりの日",
      "2026-05-05\tこどもの日", "2026-05-06\t振替休日",   "2026-07-20\t海の日",       "2026-08-11\t山の日",
      "2026-09-21\t敬老の日",   "2026-09-22\t国民の休日", "2026-09-23\t秋分の日",     "2026-10-12\tスポーツの日",
      "2026-11-03\t文化の日",   "2026-11-23\t勤労感謝の日",
  };
  EXPECT_EQ(lines, expected);

  QProcess bad;
  bad.start(QStringLiteral(KOTORI_DATA_TOOL), {QStringLiteral("holidays"), QStringLiteral("next")});
  ASSERT_TRUE(bad.waitForFinished(30000));
  EXPECT_EQ(bad.exitCode(), 2);
}
