// The roster: its cells, the three sorts, the CSV bytes and the print
// layout with its pages.
#include "roster/roster.h"
#include "roster/rosterprint.h"

#include "files/cp932.h"
#include "print_support.h"
#include "test_support.h"
#include "ui/exportflow.h"
#include "ui/recordingprinter.h"
#include "ui/scripteddialogs.h"

#include "files/deptlist.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace kotori;
using roster::RosterSort;

namespace {

// Checks the roster from its sort keys up to its printed pages. The builders people() and tree()
// feed the same six employees and address lists to the key, sort, CSV and data tool tests, so a
// change in either moves expectations in several places. The tests climb from the keys to the
// orders built on them, then to the cells of a row, the CSV bytes, the print layout and the pages
// drawn from it. Dialogs and printers are scripted or recording objects that each test makes for
// itself, so no state passes from one test to the next.
struct Person {
  const char* name;
  const char* number;
  const char* reading;
  const char* pref;
  const char* city;
  const char* town;
};

// Stored order: 青木 … 藤井. Ties: 青木/千田 on the number 7 (as 007), 千田/
// 遠藤 on the reading ﾀﾅｶ…, 馬場/遠藤 on the address.
files::EmployeeTable people() {
  // 馬場 and 遠藤 also tie on the number, since 12A and 12-3 both count as 12. The sort tests spell
  // out whole orders of these six, so moving a row changes how the ties fall.
  const Person list[] = {
      {"青木", "007", "ｶﾞｸ", "東京都", "中野区", "本町"},
      {"馬場", "12A", "ﾀ", "北海道", "札幌市", "大通"},
      {"千田", "7", "ﾀﾅｶﾀﾛｳ", "東京都", "新宿区", "西新宿"},
      {"遠藤", "12-3", "ﾀﾅｶﾀﾛ", "北海道", "札幌市", "大通"},
      {"藤井", "abc", "ｶﾝ", "大阪府", "不明市", ""},
      {"江口", "3", "えぐち", "沖縄県", "", ""},
  };
  files::EmployeeTable t;
  for (const Person& p : list) {
    files::EmployeeRecord e;
    e.name = QString::fromUtf8(p.name);
    e.text(files::EmployeeNumber) = QString::fromUtf8(p.number);
    e.text(files::Furigana) = QString::fromUtf8(p.reading);
    e.homeAddress = {QString::fromUtf8(p.pref), QString::fromUtf8(p.city), QString::fromUtf8(p.town)};
    t.employees.push_back(e);
  }
  return t;
}

// 北海道 (札幌市: 大通), 東京都 (新宿区: 西新宿, 中野区: 本町), 大阪府: the
// order in which the lists learned them.
files::AddressTree tree() {
  files::AddressTree t;
  // 中央 stands before 本町 so that the town of 青木 has place 1 and not 0. 大阪府 has no cities, which
  // leaves the 不明市 of 藤井 unknown.
  t.prefectures = {{QStringLiteral("北海道"), {{QStringLiteral("札幌市"), {{QStringLiteral("大通"), 0}}}}},
                   {QStringLiteral("東京都"),
                    {{QStringLiteral("新宿区"), {{QStringLiteral("西新宿"), 0}}},
                     {QStringLiteral("中野区"), {{QStringLiteral("中央"), 0}, {QStringLiteral("本町"), 0}}}}},
                   {QStringLiteral("大阪府"), {}}};
  return t;
}

// The order holds indexes into t.employees, and each must be in range. The six names differ, so
// two tied employees that swap places show up in the comparison.
QStringList namesIn(const files::EmployeeTable& t, const std::vector<int>& order) {
  QStringList out;
  for (int i : order) out << t.employees[std::size_t(i)].name;
  return out;
}

}  // namespace

TEST(RosterKeys, NumberReadingAndAddress) {
  struct NumberCase {
    const char* text;
    double key;
  };
  // The key is the number at the start of the text, after blanks, and 0 where no digit comes
  // first. The first element names its type because the element type of the braced list is deduced
  // from it.
  for (const NumberCase& c : {NumberCase{"7", 7}, {"007", 7}, {" 12A", 12}, {"12-3", 12}, {"abc", 0}, {"", 0}})
    EXPECT_EQ(roster::employeeNumberKey(QString::fromUtf8(c.text)), c.key) << c.text;

  struct ReadingCase {
    const char* reading;
    std::int64_t key;
  };
  // Five characters make the key, two decimal digits each, with 60 for a missing character or one
  // without a place of its own. ﾔﾏﾀﾞ gives 36, 31, 16, then 60 for the voiced mark and 60 for the
  // missing fifth: 3631166060. Keys reach 6060606060, which needs 64 bits.
  for (const ReadingCase& c : {ReadingCase{"ﾔﾏﾀﾞ", 3631166060}, {"ﾕﾖｦﾝｱ", 3840485001}, {"ﾜﾛｺﾓｰ", 4645103560},
                               {"ｧｯﾟﾄﾉ", 6060602025}, {"タナカ", 6060606060}, {"", 6060606060}})
    EXPECT_EQ(roster::readingKey(QString::fromUtf8(c.reading)), c.key) << c.reading;

  const files::EmployeeTable t = people();
  const files::AddressTree a = tree();
  struct AddressCase {
    int employee;
    std::int64_t key;
  };
  // 青木 東京都/中野区/本町 = 1, 1, 1; 千田 1, 0, 0; 藤井: a city the lists do
  // not hold counts 0; 江口: an unknown prefecture counts 0 at every level.
  for (const AddressCase& c : {AddressCase{0, 10101}, {1, 0}, {2, 10000}, {4, 20000}, {5, 0}})
    EXPECT_EQ(roster::addressKey(t.employees[std::size_t(c.employee)], a), c.key) << c.employee;
}

TEST(RosterSorts, AscendingKeysWithTiesInStoredOrder) {
  const files::EmployeeTable t = people();
  const files::AddressTree a = tree();
  struct Case {
    RosterSort sort;
    QStringList names;
  };
  // In stored order the number keys are 7, 12, 7, 12, 0, 3 and the address keys 10101, 0, 10000,
  // 0, 20000, 0. The three zeros must come out as 馬場, 遠藤, 江口, which holds only while the sort
  // keeps equal keys in stored order.
  const Case cases[] = {
      {RosterSort::Stored, {"青木", "馬場", "千田", "遠藤", "藤井", "江口"}},
      {RosterSort::ByNumber, {"藤井", "江口", "青木", "千田", "馬場", "遠藤"}},
      // ｶﾝ < ｶﾞｸ (the voiced mark is 60) < ﾀﾅｶﾀﾛ = ﾀﾅｶﾀﾛｳ < ﾀ; full width last.
      {RosterSort::ByReading, {"藤井", "青木", "千田", "遠藤", "馬場", "江口"}},
      {RosterSort::ByAddress, {"馬場", "遠藤", "江口", "千田", "青木", "藤井"}},
  };
  for (const Case& c : cases) EXPECT_EQ(namesIn(t, roster::rosterOrder(t, c.sort, a)), c.names) << int(c.sort);
}

TEST(RosterRows, TheCellsOfARow) {
  roster::RosterContext ctx;
  ctx.deptName = QStringLiteral("本店");
  // Two forms share the id 5 on purpose: the row must show the name of the first, 社員.
  ctx.forms.forms = {{5, QStringLiteral("社員"), {}}, {5, QStringLiteral("正社員"), {}}};
  ctx.today = QDate(2007, 6, 15);

  files::EmployeeRecord e;
  e.name = QStringLiteral("山田");
  e.text(files::EmployeeNumber) = QStringLiteral("12");
  e.choices[files::EmploymentFormId] = 5;
  e.text(files::Phone) = QStringLiteral("03-1111-2222");
  e.text(files::MobilePhone) = QStringLiteral("090-0000-1111");
  e.homeAddress = {QStringLiteral("東京都"), QStringLiteral("中野区"), QStringLiteral("本町")};
  e.text(files::AddressRest) = QStringLiteral("1-2-3");
  e.dateYears[files::BirthDate] = 45;
  e.dateMonths[files::BirthDate] = 3;
  e.dateDays[files::BirthDate] = 12;
  // Today is 15 June 2007, between the two start dates, so 850 is in force and 900 is not yet.
  e.wages = {{2007, 1, 1, 850}, {2007, 7, 1, 900}};
  e.text(files::BankCode) = QStringLiteral("0005");
  e.text(files::BranchCode) = QStringLiteral("001");
  e.accountTypeText = QStringLiteral("普通");
  e.text(files::AccountNumber) = QStringLiteral("1234567");
  e.text(files::AccountHolder) = QStringLiteral("ﾔﾏﾀﾞ");
  const roster::RosterRow row = roster::rosterRow(e, ctx);
  // The bank cell runs bank code, branch code and account type together, then sets a blank before
  // the account number and another before the holder. The tenth cell stays empty.
  const roster::RosterRow expected = {"山田",    "12",       "社員",   "03-1111-2222", "090-0000-1111", "東京都中野区本町1-2-3",
                                      "昭和 45年 3月 12日", "時給 850円", "0005001普通 1234567 ﾔﾏﾀﾞ", ""};
  EXPECT_EQ(row, expected);

  struct PayCase {
    int payType;
    std::vector<files::WageEntry> wages;
    const char* text;
  };
  // Pay type 0 is hourly, 1 monthly, and other values, such as 7, read as daily. An hourly wage
  // counts from its start date on, that day included; with no wage started yet the text shows 0. A
  // fraction is kept, as in 1000.5.
  const PayCase pays[] = {
      {0, {}, "時給 0円"},
      {0, {{2007, 7, 1, 900}}, "時給 0円"},
      {0, {{2007, 6, 15, 1000.5f}}, "時給 1000.5円"},
      {1, {}, "月給250000円"},
      {2, {}, "日給8000円"},
      {7, {}, "日給8000円"},
  };
  for (const PayCase& c : pays) {
    files::EmployeeRecord p;
    p.params[files::PayType] = c.payType;
    p.wages = c.wages;
    p.text(files::MonthlyWage) = QStringLiteral("250000");
    p.text(files::DailyWage) = QStringLiteral("8000");
    EXPECT_EQ(roster::rosterPayText(p, ctx.today), QString::fromUtf8(c.text)) << c.text;
  }
  files::EmployeeRecord other;
  other.choices[files::BirthEra] = 1;
  other.choices[files::EmploymentFormId] = 99;
  const roster::RosterRow bare = roster::rosterRow(other, ctx);
  // No form has the id 99, so the cell is empty.
  EXPECT_EQ(bare[2], QString());
  EXPECT_EQ(bare[6], QStringLiteral("平成 0年 0月 0日"));
  // The two separating blanks remain even when all the bank fields are empty.
  EXPECT_EQ(bare[8], QStringLiteral("  "));
}

TEST(RosterCsv, TheBytesOfTheFile) {
  roster::RosterContext ctx;
  ctx.today = QDate(2007, 6, 15);
  const files::EmployeeTable t = people();
  const std::vector<roster::RosterRow> rows =
      roster::rosterRows(t, roster::rosterOrder(t, RosterSort::ByNumber, tree()), ctx);

  QTemporaryDir dir;
  struct Case {
    std::vector<roster::RosterRow> rows;
    QString text;
  };
  // Eight headings for ten cells: the bank cell and the last cell of a row are left out of the
  // file.
  const QString head = QStringLiteral("本店の名簿一覧\r\n名前,社員番号,従業形態,電話番号,携帯番号,住所,誕生日,給料\r\n");
  // An empty roster still gets the title, the headings and the closing blank line. Only cells that
  // need quotes get them, so plain cells are expected bare.
  const Case cases[] = {
      {{}, head + QStringLiteral("\r\n")},
      {{rows[0], rows[1]},
       head + QStringLiteral("藤井,abc,,,,大阪府不明市,昭和 0年 0月 0日,時給 0円\r\n"
                             "江口,3,,,,沖縄県,昭和 0年 0月 0日,時給 0円\r\n\r\n")},
      // A comma or a quote in a name or an address keeps the cells after it
      // under their headings.
      {{{QStringLiteral("藤井,一郎"), QStringLiteral("8"), {}, {}, {}, QStringLiteral("大阪府\"北\"町1,2"),
         QStringLiteral("昭和 0年 0月 0日"), QStringLiteral("時給 0円"), QStringLiteral("  "), {}}},
       head + QStringLiteral("\"藤井,一郎\",8,,,,\"大阪府\"\"北\"\"町1,2\",昭和 0年 0月 0日,時給 0円\r\n\r\n")},
  };
  for (const Case& c : cases) {
    const QString path = dir.filePath(QStringLiteral("meibo"));  // no extension is added
    ui::ScriptedDialogs dialogs;
    dialogs.choose(path);
    ASSERT_TRUE(ui::exportCsv(dialogs, dir.path(), roster::rosterCsv(QStringLiteral("本店"), c.rows)));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared as encoded bytes, so text in another encoding, a byte order mark or changed line
    // ends would fail.
    EXPECT_EQ(f.readAll(), cp932::encode(c.text));
    QFile::remove(path);
  }
}

namespace {

// The cells of one CSV line as a spreadsheet reads them: a quoted cell runs
// to its closing quote, a doubled quote inside it is one quote.
QStringList readCsvLine(const QString& line) {
  // Starts with one empty cell so that cells.last() is valid from the first character on, and an
  // empty line reads as one empty cell.
  QStringList cells(1);
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    // The doubled quote has to be tested before the single one, or its first half would close the
    // cell. With "a""b",1 the pair adds one quote and is skipped whole, giving a"b and 1.
    if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') cells.last() += c, ++i;
    else if (c == u'"') quoted = !quoted;
    else if (c == u',' && !quoted) cells << QString();
    else cells.last() += c;
  }
  return cells;
}

}  // namespace

TEST(RosterCsv, EveryNameAndAddressReadsBackInItsColumn) {
  // Every text of up to three of these characters, as a name and as an address.
  const QString alphabet = QStringLiteral("a,\"");
  // The empty text plus 3 + 9 + 27 others make 40 texts, and so 1600 pairs of name and address.
  QStringList texts{QString()};
  for (int length = 1; length <= 3; ++length)
    for (int n = 0, all = int(std::pow(3, length)); n < all; ++n) {
      QString t;
      // The base 3 digits of n, lowest first, pick the characters. For length 2 and n = 5 the
      // digits are 2 and 1, which gives a quote followed by a comma.
      for (int k = 0, v = n; k < length; ++k, v /= 3) t += alphabet[v % 3];
      texts << t;
    }
  for (const QString& name : texts)
    for (const QString& address : texts) {
      const roster::RosterRow row{name, QStringLiteral("1"), {}, {}, {}, address, QStringLiteral("b"), QStringLiteral("c"),
                                  {}, {}};
      const QStringList lines = roster::rosterCsv(QStringLiteral("本店"), {row}).split(QStringLiteral("\r\n"));
      // Title, headings, row and the empty text after the last line break. The files checked above
      // end in one more break, which therefore comes from ui::exportCsv and not from rosterCsv.
      // The assertion also guards the use of lines[2].
      ASSERT_EQ(lines.size(), 4) << qPrintable(name) << " / " << qPrintable(address);
      const QStringList cells = readCsvLine(lines[2]);
      EXPECT_EQ(cells, QStringList({name, QStringLiteral("1"), {}, {}, {}, address, QStringLiteral("b"),
                                    QStringLiteral("c")}))
          << "name [" << qPrintable(name) << "] address [" << qPrintable(address) << "] line "
          << qPrintable(lines[2]);
    }
}

TEST(RosterPrintLayout, WidthsPitchAndCharactersPerLine) {
  auto choice = [](std::initializer_list<int> columns) {
    // The braces set every flag to false, so only the listed columns are chosen.
    roster::RosterColumnChoice c{};
    for (int k : columns) c[std::size_t(k)] = true;
    return c;
  };
  struct Case {
    roster::RosterColumnChoice columns;
    double table, page, points, pitch;
    std::vector<int> lineChars;
    std::vector<double> offsets;
  };
  // The page is 1% wider than the table. The pitch is 1.2% of the table width at 9 points and 1%
  // at 8; 950 still gets 9 points, 1050 gets 8. The 9 point rows share 80 characters by column
  // width, rounded down: 80 * 150 / 550 = 21.8 gives 21. An offset is the summed width of the
  // chosen columns to the left.
  const Case cases[] = {
      {roster::defaultRosterColumns(), 550, 555.5, 9, 6.6, {21, 14, 43}, {0, 150, 250}},
      {choice({0, 1, 2, 3, 4, 5, 6, 7, 8}),
       1350,
       1363.5,
       8,
       13.5,
       {10, 3, 10, 7, 7, 21, 7, 7, 21},
       {0, 150, 200, 350, 450, 550, 850, 950, 1050}},
      {choice({1}), 50, 50.5, 9, 0.6, {80}, {0}},
      {choice({0, 1, 2, 3, 4, 5, 6}), 950, 959.5, 9, 11.4, {12, 4, 12, 8, 8, 25, 8}, {0, 150, 200, 350, 450, 550, 850}},
      {choice({0, 1, 2, 3, 4, 5, 6, 7}), 1050, 1060.5, 8, 10.5, {13, 4, 13, 9, 9, 27, 9, 9},
       {0, 150, 200, 350, 450, 550, 850, 950}},
  };
  for (const Case& c : cases) {
    const roster::RosterPrintLayout l = roster::rosterPrintLayout(c.columns);
    EXPECT_EQ(l.tableWidth, c.table);
    EXPECT_DOUBLE_EQ(l.pageWidth(), c.page);
    EXPECT_EQ(l.pointSize, c.points);
    EXPECT_DOUBLE_EQ(l.pitch(), c.pitch);
    ASSERT_EQ(l.columns.size(), c.lineChars.size());
    // The layout's lineChars and offset are indexed by column number, the expected lists by
    // position among the chosen columns. l.columns[i] leads from one to the other.
    for (std::size_t i = 0; i < l.columns.size(); ++i) {
      EXPECT_EQ(l.lineChars[std::size_t(l.columns[i])], c.lineChars[i]) << c.table << " column " << l.columns[i];
      EXPECT_EQ(l.offset[std::size_t(l.columns[i])], c.offsets[i]) << c.table << " column " << l.columns[i];
    }
  }
  EXPECT_EQ(roster::rosterPrintLayout(roster::RosterColumnChoice{}).tableWidth, 0);
}

TEST(RosterPrintLayout, TheCellWrapAndItsLineBreaks) {
  using roster::CellChar;
  struct Case {
    QString text;
    int lineChars;
    std::vector<CellChar> chars;
    int extra;
  };
  // A carriage return takes no place. A line feed takes the first place of the line it opens, so C
  // stands at 1 and not 0; at the very start of the text it opens no line but still takes place 0.
  // The last number counts the lines beyond the first.
  const Case cases[] = {
      {QStringLiteral("AB\r\nCD"), 21, {{0, 0, "A"}, {1, 0, "B"}, {1, 1, "C"}, {2, 1, "D"}}, 1},
      {QStringLiteral("A\rB"), 21, {{0, 0, "A"}, {1, 0, "B"}}, 0},
      {QStringLiteral("\nA"), 21, {{1, 0, "A"}}, 0},
      {QStringLiteral("ABCD"), 3, {{0, 0, "A"}, {1, 0, "B"}, {2, 0, "C"}, {0, 1, "D"}}, 1},
      {QString(), 21, {}, 0},
      // A character outside the basic plane takes one place, whole.
      {QStringLiteral("𠮷田太"), 2, {{0, 0, QStringLiteral("𠮷")}, {1, 0, QStringLiteral("田")}, {0, 1, QStringLiteral("太")}}, 1},
  };
  for (const Case& c : cases) {
    const roster::CellLayout l = roster::layoutRosterCell(c.text, c.lineChars);
    EXPECT_EQ(l.chars, c.chars) << c.text.toStdString();
    EXPECT_EQ(l.extraLines, c.extra) << c.text.toStdString();
  }
}

TEST(RosterPrintPages, DefaultColumnsRulesWrapAndPageBreaks) {
  // 37 rows of one line; the 34th has a name of 22 characters (two lines).
  std::vector<roster::RosterRow> rows(37);
  for (int i = 0; i < 37; ++i) {
    rows[std::size_t(i)][0] = QStringLiteral("名%1").arg(i + 1);
    rows[std::size_t(i)][3] = QStringLiteral("03");
    rows[std::size_t(i)][5] = QStringLiteral("東京");
  }
  // The default name column holds 21 characters a line, so only 末 wraps.
  rows[33][0] = QString(21, QChar(u'長')) + QStringLiteral("末");

  ui::RecordingPrinter printer;
  ui::ScriptedDialogs dialogs;
  ASSERT_TRUE(roster::printRoster(dialogs, printer, QStringLiteral("本店"), rows, roster::defaultRosterColumns()));
  EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("印刷の向きを横に指定してください    ")});
  EXPECT_EQ(printer.orientation, ui::Orientation::Landscape);
  ASSERT_EQ(printer.pageCount(), 2);
  const QStringList& first = printer.pages[0];
  for (const char* line : {"units 555.5x2000", "text 80,40 \"本店の名簿一覧\" default 12pt",
                           "text 20,100 \"名前\" default 9pt", "text 170,100 \"電話番号\" default 9pt",
                           "text 270,100 \"住所\" default 9pt", "text 20,150 \"名\" default 9pt",
                           "text 26.6,150 \"1\" default 9pt", "text 170,150 \"0\" default 9pt",
                           "text 270,150 \"東\" default 9pt", "line 15,195-550,195 1px",
                           // Row 34 on lines 33 and 34: its 22nd character at position 0 below.
                           "text 152,1800 \"長\" default 9pt", "text 20,1850 \"末\" default 9pt",
                           "line 15,1895-550,1895 1px",
                           // Row 35 on line 35; the frame closes below it.
                           "line 15,1945-550,1945 4px", "line 15,95-15,1945 4px", "line 550,95-550,1945 4px",
                           "line 165,95-165,1945 1px", "line 265,95-265,1945 1px", "line 15,145-550,145 4px"})
    EXPECT_TRUE(first.contains(QString::fromUtf8(line))) << line;
  // Rows 36 and 37 go to page 2 at lines 0 and 1, under the title and headings again.
  const QStringList& second = printer.pages[1];
  // 33.2 is 20 + 2 * 6.6, the third character of 名36 and 名37. Two lines are used, so the frame
  // closes at 195 + 50 = 245.
  for (const char* line : {"text 80,40 \"本店の名簿一覧\" default 12pt", "text 20,100 \"名前\" default 9pt",
                           "text 33.2,150 \"6\" default 9pt", "text 33.2,200 \"7\" default 9pt",
                           "line 15,245-550,245 4px"})
    EXPECT_TRUE(second.contains(QString::fromUtf8(line))) << line;
}

TEST(RosterPrintPages, ARowTooTallForThePageMovesOnAndAnEmptyRosterClosesOnTheHeading) {
  auto choice = [] {
    roster::RosterColumnChoice c{};
    c[1] = true;  // 社員番号 alone: T = 50, 80 characters a line
    return c;
  };
  // 34 rows of one line (lines 0 to 33), then a row of three lines, which
  // does not fit below (33 + 2 + 0 + 2 > 36) and starts page 2.
  std::vector<roster::RosterRow> rows(36);
  // 161 characters at 80 a line fill two lines and leave one character for a third.
  rows[34][1] = QString(161, QChar('9'));
  rows[35][1] = QStringLiteral("1");
  ui::RecordingPrinter printer;
  ui::ScriptedDialogs dialogs;
  ASSERT_TRUE(roster::printRoster(dialogs, printer, QStringLiteral("本店"), rows, choice()));
  ASSERT_EQ(printer.pageCount(), 2);
  EXPECT_TRUE(printer.pages[0].contains(QStringLiteral("line 15,1845-50,1845 4px")));  // after line 33
  EXPECT_TRUE(printer.pages[1].contains(QStringLiteral("text 20,150 \"9\" default 9pt")));
  EXPECT_TRUE(printer.pages[1].contains(QStringLiteral("text 20,250 \"9\" default 9pt")));
  EXPECT_TRUE(printer.pages[1].contains(QStringLiteral("text 20,300 \"1\" default 9pt")));

  ui::RecordingPrinter empty;
  ASSERT_TRUE(roster::printRoster(dialogs, empty, QStringLiteral("本店"), {}, roster::defaultRosterColumns()));
  ASSERT_EQ(empty.pageCount(), 1);
  // With no rows the thick rule under the headings is also the bottom of the frame, so the side
  // rules end at 145.
  EXPECT_TRUE(empty.pages[0].contains(QStringLiteral("line 15,145-550,145 4px")));
  EXPECT_TRUE(empty.pages[0].contains(QStringLiteral("line 15,95-15,145 4px")));

  // No column chosen: nothing, not even the reminder.
  ui::RecordingPrinter none;
  ui::ScriptedDialogs quiet;
  EXPECT_FALSE(roster::printRoster(quiet, none, QStringLiteral("本店"), rows, roster::RosterColumnChoice{}));
  // The rows are not empty here, so the refusal comes from the column choice alone.
  EXPECT_TRUE(quiet.log.empty());
  EXPECT_EQ(none.jobs, 0);
}

TEST(RosterDataTool, TheSortedCsvFromTheDepartmentsFiles) {
  QTemporaryDir dir;
  const files::DataFolder folder(dir.path());
  const QString dept = QStringLiteral("本店");
  QDir().mkpath(folder.deptFolder(dept));
  files::DeptList depts;
  files::DeptRecord r;
  r.name = dept;
  depts.records.push_back(r);
  ASSERT_TRUE(files::writeDeptList(folder, depts));
  ASSERT_TRUE(files::writeEmployees(folder, dept, people()));
  // Left empty to agree with the context below, which has no forms either: the form cell is then
  // empty in both texts.
  files::EmploymentFormList forms;
  ASSERT_TRUE(files::writeEmploymentForms(folder, dept, forms));
  ASSERT_TRUE(files::writeAddressTree(folder, tree()));

  // Runs the tool as a process of its own, so it sees only what was written to the folder above.
  // Returns the exit code and the standard output read as UTF-8.
  auto run = [&](const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(KOTORI_DATA_TOOL), QStringList{QStringLiteral("roster"), dir.path(), dept} + args);
    p.waitForFinished(60000);
    return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
  };
  roster::RosterContext ctx;
  ctx.today = QDate(2007, 6, 15);
  const files::EmployeeTable t = people();
  for (const auto& [name, sort] : {std::pair{"address", RosterSort::ByAddress}, std::pair{"reading", RosterSort::ByReading}}) {
    const auto [status, out] = run({QString::fromUtf8(name), QStringLiteral("2007-06-15")});
    EXPECT_EQ(status, 0) << name;
    // The tool's output is expected with bare line feeds, so the carriage returns are taken out of
    // the CSV text before comparing.
    EXPECT_EQ(out, roster::rosterCsv(dept, roster::rosterRows(t, roster::rosterOrder(t, sort, tree()), ctx))
                       .replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
        << name;
  }
  // A sort name the tool does not know must end in exit code 2.
  EXPECT_EQ(run({QStringLiteral("height")}).first, 2);
}
