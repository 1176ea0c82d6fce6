// Speed of the employee file and the postal-code lookup: reading and writing
// the meibo.dat of a full department (1001 employees), and looking a code up
// in a table the size of the national one (124,000 rows), with the parse of
// that table as a hosting window opens.
#include <benchmark/benchmark.h>

#include <QString>
#include <QTemporaryDir>

#include "files/cp932.h"
#include "files/employees.h"
#include "files/postalcodes.h"
#include "masters/addresses.h"

namespace {

using namespace kotori::files;

// Fills the table up to kMaxEmployees with records that differ only in name and id, so the cost
// per employee stays even.
EmployeeTable fullDepartment() {
  EmployeeTable t;
  for (int n = 0; n < kMaxEmployees; ++n) {
    EmployeeRecord e;
    e.name = QStringLiteral("従業員 %1").arg(n);
    // Even ids starting at 2: the first employee has 2, the tenth 20.
    e.id = 2 * n + 2;
    // The first 23 slots hold text and the rest are empty, so both filled and empty values are
    // written and parsed.
    for (int k = 0; k < kStoredTextSlots; ++k) e.texts[k] = k < 23 ? QStringLiteral("テキスト%1").arg(k) : QString();
    e.homeAddress = {QStringLiteral("東京都"), QStringLiteral("千代田区"), QStringLiteral("丸の内")};
    e.memos[Remarks] = storedRemarks(QStringLiteral("備考の一行目\r\n二行目"));
    for (int j = 0; j < kDateSlots; ++j) e.dateYears[j] = 2000 + j;
    for (int d = 0; d < kStoredWeekdaySlots; ++d) e.weekdayKinds[d] = static_cast<std::int16_t>(d + 1);
    // Four wages, each from 1 April of 2020 to 2023: 1000.5, 1050.5, 1100.5 and 1150.5. The half
    // keeps a fraction in the number text.
    for (int w = 0; w < 4; ++w) e.wages.push_back({static_cast<std::int16_t>(2020 + w), 4, 1, 1000.5f + 50 * w});
    e.insuranceAmounts[0] = 12345;
    e.allowances[0] = QStringLiteral("500");
    e.bankName = QStringLiteral("みずほ銀行");
    // The starts are short decimals and the ends below run to 16 places, so number parsing and
    // formatting meet both lengths.
    e.breakStarts = {0.5, 0.75};
    e.breakEnds = {0.5416666666666666, 0.7708333333333334};
    t.employees.push_back(std::move(e));
  }
  return t;
}

// The order of the members matters: path is taken from dir, and the constructor body writes table
// to path once all three exist. The folder goes when the fixture is destroyed.
struct MeiboFixture {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("meibo.dat"));
  EmployeeTable table = fullDepartment();
  MeiboFixture() { writeEmployeeFile(path, table); }
};

// Shared by the read and the write benchmark. The write puts the same table back under the same
// path, so either may run first.
MeiboFixture& meibo() {
  static MeiboFixture f;
  return f;
}

void BM_MeiboRead1001(benchmark::State& state) {
  MeiboFixture& f = meibo();
  EmployeeTable t;
  for (auto _ : state) {
    ReadResult r = readEmployeeFile(f.path, t);
    // The count is tested as well as the status, so a read that reports Ok with employees missing
    // is still an error.
    if (r.status != ReadResult::Status::Ok || t.count() != kMaxEmployees) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_MeiboRead1001)->Unit(benchmark::kMillisecond);

void BM_MeiboWrite1001(benchmark::State& state) {
  MeiboFixture& f = meibo();
  for (auto _ : state) {
    WriteResult w = writeEmployeeFile(f.path, f.table);
    if (!w.ok) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_MeiboWrite1001)->Unit(benchmark::kMillisecond);

// A table like the national one: 124,000 rows of seven-digit codes with
// Japanese names, in CP932.
QByteArray generatedKenAll(int rows) {
  static const char16_t* const prefs[] = {u"北海道", u"東京都", u"大阪府", u"福岡県", u"沖縄県"};
  QString text;
  // The longest row at 124,000 rows has 36 characters, line break included, so 40 a row spares the
  // string from growing.
  text.reserve(rows * 40);
  for (int i = 0; i < rows; ++i) {
    // Codes rise by 78 and never repeat. The last row, i = 123999, gets 9771922, which leaves
    // 9999999 free for the miss benchmark.
    const int code = 100000 + i * 78;  // spread over 0100000 .. 9771999
    text += QStringLiteral("%1,\"%2\",\"%3市第%4区\",\"%5町%6丁目\"\r\n")
                .arg(code, 7, 10, QLatin1Char('0'))
                .arg(QString::fromUtf16(prefs[i % 5]))
                .arg(i / 500)
                .arg(i % 17)
                .arg(i % 300)
                .arg(i % 9 + 1);
  }
  return kotori::cp932::encode(text);
}

constexpr int kNationalRows = 124000;

const QByteArray& nationalBytes() {
  static const QByteArray b = generatedKenAll(kNationalRows);
  return b;
}

const PostalCodeTable& nationalTable() {
  static const PostalCodeTable t = parsePostalCodes(nationalBytes());
  return t;
}

// The last row: the scan runs the whole table.
void BM_PostalLookupLastRow(benchmark::State& state) {
  const PostalCodeTable& t = nationalTable();
  // Puts in the hyphen as a user types it, 9771922 becoming 977-1922, so the lookup has to match
  // it to the stored form. Built before the loop to keep it out of the time.
  const QString typed = t.rows.back().zip.left(3) + QLatin1Char('-') + t.rows.back().zip.mid(3);
  for (auto _ : state) {
    auto r = kotori::masters::lookupPostalCode(t, typed);
    if (!r.found()) state.SkipWithError("not found");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_PostalLookupLastRow)->Unit(benchmark::kMicrosecond);

void BM_PostalLookupMiss(benchmark::State& state) {
  const PostalCodeTable& t = nationalTable();
  for (auto _ : state) {
    // Above the highest generated code, so no row can match. If the code formula changes, this
    // must stay outside its range.
    auto r = kotori::masters::lookupPostalCode(t, QStringLiteral("999-9999"));
    if (r.found()) state.SkipWithError("found");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_PostalLookupMiss)->Unit(benchmark::kMicrosecond);

// Reading the table when a hosting window opens.
void BM_PostalTableParse(benchmark::State& state) {
  const QByteArray& bytes = nationalBytes();
  for (auto _ : state) {
    PostalCodeTable t = parsePostalCodes(bytes);
    // Guards the timing: a parser that dropped rows would otherwise just look faster.
    if (t.count() != kNationalRows) state.SkipWithError("rows lost");
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_PostalTableParse)->Unit(benchmark::kMillisecond);

}  // namespace
