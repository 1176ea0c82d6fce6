// Speed of the record-text engine on a file the size of a large employee
// file: 200,000 values (texts with Japanese, Longs, Singles, flags) read and
// written through a Layout, next to the floor of the same bytes decoded from
// CP932 and split into lines, and the encoding of the same text.
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

#include "files/cp932.h"
#include "files/layout.h"
#include "files/recordtext.h"

namespace {

using kotori::files::Layout;
using kotori::files::ValueType;

// One employee as ten values of the four kinds the benchmark mixes: text, 32-bit integers, floats
// and flags. Each member needs its own field() call in staffLayout(), or it is neither written nor
// read back.
struct Person {
  QString code;
  QString name;
  QString kana;
  QString address;
  std::int32_t dept = 0;
  std::int32_t hourlyWage = 0;
  float hoursPerDay = 0;
  float commuteAllowance = 0;
  bool active = false;
  bool insured = false;
};
// Must equal the number of field() calls in staffLayout(). When the two drift apart, kValues no
// longer matches the line count of the sample and BM_RecordTextRead skips itself.
constexpr int kValuesPerPerson = 10;

struct Staff {
  std::vector<Person> people;
};

constexpr int kPeople = 19999;                           // with the count:
constexpr int kValues = 1 + kPeople * kValuesPerPerson;  // 199,991 values

// Built on the first call and then shared, so reading and writing go through the same description
// and the cost of building it stays out of the timed loops.
const Layout<Staff>& staffLayout() {
  static const Layout<Staff> layout = [] {
    Layout<Person> p;
    p.field("Code", &Person::code)
        .field("Name", &Person::name)
        .field("Kana", &Person::kana)
        .field("Address", &Person::address)
        .field("Dept", &Person::dept)
        .field("HourlyWage", &Person::hourlyWage)
        .field("HoursPerDay", &Person::hoursPerDay)
        .field("CommuteAllowance", &Person::commuteAllowance)
        .field("Active", &Person::active)
        .field("Insured", &Person::insured);
    Layout<Staff> s;
    s.emptiesTarget();
    // The count is the one value outside the people, the 1 in kValues: 1 + 19,999 * 10 = 199,991.
    s.count("Count", ValueType::Long, &Staff::people, kPeople);
    s.entries("People", &Staff::people, p);
    return s;
  }();
  return layout;
}

// Everything is derived from the index i, with nothing random, so each run measures the same text.
const Staff& sampleStaff() {
  static const Staff staff = [] {
    static const char16_t* const family[] = {u"佐藤", u"鈴木", u"高橋", u"田中", u"伊藤", u"渡辺"};
    static const char16_t* const given[] = {u"花子", u"太郎", u"美咲", u"翔太", u"陽菜", u"大輝"};
    static const char16_t* const kana[] = {u"ｻﾄｳ ﾊﾅｺ", u"ｽｽﾞｷ ﾀﾛｳ", u"ﾀｶﾊｼ ﾐｻｷ",
                                           u"ﾀﾅｶ ｼｮｳﾀ", u"ｲﾄｳ ﾋﾅ", u"ﾜﾀﾅﾍﾞ ﾀﾞｲｷ"};
    Staff s;
    s.people.reserve(kPeople);
    for (int i = 0; i < kPeople; ++i) {
      Person p;
      p.code = QString::number(100000 + i);
      // The family name changes with each person and the given name after six, which gives 36
      // different names before they repeat. Person 7 takes family[1] and given[1], 鈴木 and 太郎,
      // joined by a full-width space.
      p.name = QString::fromUtf16(family[i % 6]) + QStringLiteral("　") +
               QString::fromUtf16(given[(i / 6) % 6]);
      // Half-width kana take one byte each in CP932 where kanji take two, so the codec meets both
      // widths in the same file.
      p.kana = QString::fromUtf16(kana[i % 6]);
      // Person 31, for example, gets 4丁目2番地 and 5階 (31 % 4 + 1, 31 % 30 + 1, 31 % 9 + 1).
      p.address = QStringLiteral("東京都港区芝公園%1丁目%2番地 ことりビル%3階")
                      .arg(i % 4 + 1)
                      .arg(i % 30 + 1)
                      .arg(i % 9 + 1);
      p.dept = i % 300 + 1;
      p.hourlyWage = 1000 + (i % 50) * 10;
      // Quarter hours from 4.5 to 6.25 are exact in a float, which lets the read benchmark compare
      // them with !=. The last person, i = 19998, has 4.5 + 6 * 0.25 = 6.0.
      p.hoursPerDay = 4.5f + static_cast<float>(i % 8) * 0.25f;
      p.commuteAllowance = static_cast<float>(i % 20) * 37.5f;
      p.active = i % 7 != 0;
      p.insured = i % 3 == 0;
      s.people.push_back(std::move(p));
    }
    return s;
  }();
  return staff;
}

// Written by the same layout that reads it and kept for the whole run. The benchmarks fetch it
// before their loops, so making it is not timed.
const QByteArray& sampleBytes() {
  static const QByteArray bytes = staffLayout().write(sampleStaff());
  return bytes;
}

// Call it after the loop, when iterations() is final. The counter flag multiplies values by the
// iterations itself, whereas SetBytesProcessed wants the total, hence the product. The bytes are
// those of the CP932 sample in all four benchmarks, which keeps their rates comparable.
void setRate(benchmark::State& state, std::int64_t values) {
  state.counters["values/s"] =
      benchmark::Counter(static_cast<double>(values), benchmark::Counter::kIsIterationInvariantRate);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * sampleBytes().size());
}

void BM_RecordTextRead(benchmark::State& state) {
  const auto& layout = staffLayout();
  const QByteArray& bytes = sampleBytes();
  Staff target;
  // The sample must hold one value a line and read back as written.
  if (kotori::files::RecordReader(bytes).lineCount() != kValues || !layout.read(bytes, target) ||
      target.people.size() != sampleStaff().people.size() ||
      target.people.back().address != sampleStaff().people.back().address ||
      target.people.back().hoursPerDay != sampleStaff().people.back().hoursPerDay) {
    // The tests run left to right, so back() is reached only once the read has succeeded and the
    // sizes agree.
    state.SkipWithError("the sample file does not read back as written");
    return;
  }
  for (auto _ : state) {
    // The target is already filled by the check above or by the previous pass, so clearing out the
    // old people is part of the time.
    auto result = layout.read(bytes, target);
    if (result.status != kotori::files::ReadResult::Status::Ok) {
      state.SkipWithError("the sample file did not read back");
      break;
    }
    benchmark::DoNotOptimize(target.people.data());
  }
  setRate(state, kValues);
}
BENCHMARK(BM_RecordTextRead)->Unit(benchmark::kMillisecond)->MinTime(0.3);

void BM_RecordTextWrite(benchmark::State& state) {
  const auto& layout = staffLayout();
  const Staff& staff = sampleStaff();
  for (auto _ : state) {
    QByteArray out = layout.write(staff);
    benchmark::DoNotOptimize(out.constData());
  }
  setRate(state, kValues);
}
BENCHMARK(BM_RecordTextWrite)->Unit(benchmark::kMillisecond)->MinTime(0.3);

// The floor under reading: CP932 to UTF-16 through iconv and the split into
// lines, with no value parsed.
void BM_Cp932DecodeAndSplitFloor(benchmark::State& state) {
  const QByteArray& bytes = sampleBytes();
  for (auto _ : state) {
    auto text = kotori::cp932::decode(bytes);
    if (!text) {
      state.SkipWithError("the sample file is not CP932");
      break;
    }
    QStringList lines = text->split(QStringLiteral("\r\n"));
    // Text that ends in a line break splits into one empty piece too many: "a\r\nb\r\n" gives "a",
    // "b" and "". Dropping it leaves one piece a value.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    benchmark::DoNotOptimize(lines.size());
  }
  setRate(state, kValues);
}
BENCHMARK(BM_Cp932DecodeAndSplitFloor)->Unit(benchmark::kMillisecond)->MinTime(0.3);

// The floor under writing: the whole text, already built, encoded to CP932.
void BM_Cp932EncodeFloor(benchmark::State& state) {
  // Decoded once ahead of the loop, so that the encoding alone is timed.
  const QString text = *kotori::cp932::decode(sampleBytes());
  for (auto _ : state) {
    QByteArray out = kotori::cp932::encode(text);
    benchmark::DoNotOptimize(out.constData());
  }
  setRate(state, kValues);
}
BENCHMARK(BM_Cp932EncodeFloor)->Unit(benchmark::kMillisecond)->MinTime(0.3);

}  // namespace
