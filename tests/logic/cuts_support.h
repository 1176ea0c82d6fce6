#pragma once
// Files that read as whole though they are not: department files as the
// program writes them, and from each the newcomers that must never replace
// it: every cut inside its last value (its line end included), and, for a
// file that starts with a list's count, that count lowered; and files of
// blocks (a voucher month, opt.dat) with where each block ends, from which
// every cut inside a block.
#include "files/attendance.h"
#include "files/cashbalances.h"
#include "files/closingdays.h"
#include "files/employees.h"
#include "files/fiscalclosing.h"
#include "files/menus.h"
#include "files/options.h"
#include "files/timebands.h"
#include "files/vouchers.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace cuts_support {

struct WholeFile {
  QString name;  // in the department's folder
  QByteArray bytes;
  bool counted = false;  // its first line is the count of a list
};

// meibo.dat, a sif month, a cash-balance month, mbun.dat, simebi.dat and
// kesan.dat of a department, each with a last value of several characters.
inline std::vector<WholeFile> wholeDeptFiles() {
  using namespace kotori::files;
  std::vector<WholeFile> out;

  EmployeeTable staff;
  for (int i = 0; i < 3; ++i) {
    EmployeeRecord e;
    e.id = std::int16_t(107 + i);
    e.name = QStringLiteral("社員 %1").arg(i);
    e.wages.resize(2);
    e.breakEnds[1] = 0.5625;  // 13:30, the file's last value
    staff.employees.push_back(e);
  }
  out.push_back({QStringLiteral("meibo.dat"), kEmployeeFile.bytes(staff), true});

  AttendanceMonth month;
  for (std::int16_t id = 107; id < 110; ++id) {
    AttendanceRow row;
    row.employeeId = id;
    for (auto& day : row.days) day.clockInHour = 9;
    month.rows.push_back(row);
  }
  out.push_back({QStringLiteral("sif20076.dat"), kotori::files::attendanceBytes(month), true});

  CashBalanceList balances;
  balances.entries = {{1, 1, 120000}, {1, 2, 500000}};
  out.push_back({QStringLiteral("20076v.dat"), kCashBalanceFile.bytes(balances), true});

  MenuClassList classes;
  classes.classes = {{1, QStringLiteral("ドリンク")}, {2, QStringLiteral("お酒")}, {3, QStringLiteral("フード")}};
  out.push_back({QStringLiteral("mbun.dat"), kMenuClassesFile.bytes(classes), true});

  out.push_back({QStringLiteral("simebi.dat"), kClosingDaysFile.bytes(ClosingDays{20, 25, 20, 31}), false});
  out.push_back({QStringLiteral("kesan.dat"), kFiscalClosingFile.bytes(FiscalClosing{3, 31}), false});
  return out;
}

struct Newcomer {
  std::string what;
  QString name;
  QByteArray bytes;
};

// The last line of whole starts here.
inline qsizetype lastLineStart(const QByteArray& whole) { return whole.lastIndexOf('\n', whole.size() - 2) + 1; }

// Every cut of whole inside its last line: the value shortened, its quote
// or its line end lost.
inline void addCuts(const WholeFile& f, std::vector<Newcomer>& out) {
  for (qsizetype n = lastLineStart(f.bytes) + 1; n < f.bytes.size(); ++n)
    out.push_back({f.name.toStdString() + " cut to " + std::to_string(n) + " of " + std::to_string(f.bytes.size()),
                   f.name, f.bytes.left(n)});
}

// The count line of whole lowered to 0 and to one less.
inline void addLoweredCounts(const WholeFile& f, std::vector<Newcomer>& out) {
  const qsizetype end = f.bytes.indexOf("\r\n");
  const int count = f.bytes.left(end).toInt();
  for (int lowered : {0, count - 1})
    out.push_back({f.name.toStdString() + " count " + std::to_string(count) + " lowered to " + std::to_string(lowered),
                   f.name, QByteArray::number(lowered) + f.bytes.mid(end)});
}

// A file of blocks, and the line at which each of its blocks ends: an
// earlier version's file ends at one of them (the last is the file's end).
struct BlockedFile {
  WholeFile file;
  std::vector<int> blockEnds;
};

// A store's voucher month of June 2007: five vouchers on days 1, 15 and 30,
// each block a line or more per voucher, the memo last but one block.
inline BlockedFile wholeVoucherMonth() {
  using namespace kotori::files;
  VoucherMonth month;
  const struct {
    int day;
    double amount, tax;
    const char* memo;
  } rows[] = {{1, 10800, 800, "酒代"}, {1, 5500, 500, "氷"}, {15, 33000, 3000, "家賃"}, {15, 1100, 100, ""},
              {30, 500000, 0, "売上入金"}};
  for (const auto& r : rows) {
    Voucher v;
    v.toKind = SupplierParty;
    v.toId = 1;
    v.fromKind = StoreParty;
    v.fromId = kStoreId;
    v.ioKind = Payment;
    v.amount = r.amount;
    v.tax = r.tax;
    v.accountId = 2;
    v.subAccountId = 3;
    v.memo = QString::fromUtf8(r.memo);
    month.day(r.day)->vouchers.push_back(v);
  }
  const int n = month.voucherCount();
  std::vector<int> ends{kVoucherDays + 4 * n};  // block 1: counts, ToId, Amount, FromId, AccountId
  for (int lines : {n, n, n, n, 2 * n, n}) ends.push_back(ends.back() + lines);
  return {{QStringLiteral("20076u.dat"), voucherBytes(month), false}, ends};
}

// opt.dat with the law's four tax periods.
inline BlockedFile wholeOptions() {
  using namespace kotori::files;
  const OptionSet options = parentDefaultOptions();
  const int periods = int(options.taxPeriods.size());
  std::vector<int> ends{1 + 4 * periods};  // the count and the periods
  for (int lines : {1, 1, 1, 3, 1}) ends.push_back(ends.back() + lines);
  return {{QStringLiteral("opt.dat"), kOptionsFile.bytes(options), true}, ends};
}

// A department's jikan.dat: the rows of its table are its blocks (the 18
// required values, each single value, the slot tables 6..20 and 21..30, the
// six names, the break rules), the overtime premium unit of two digits last.
inline BlockedFile wholeTimeBands() {
  using namespace kotori::files;
  TimeBandSettings t;
  for (int i = 0; i < kBandSlotCount; ++i) {
    t.bandStartHours[std::size_t(i)] = std::int16_t(i % 24);
    t.bandStartMinutes[std::size_t(i)] = std::int16_t(i % 4 * 15);
    t.bandPremiums[std::size_t(i)] = std::int16_t(10 + i);
  }
  for (int b = 0; b < kBandNameCount; ++b) t.bandNames[std::size_t(b)] = QStringLiteral("帯%1").arg(b);
  for (int r = 0; r < kBreakRuleSlots; ++r) {
    t.breakThresholds[std::size_t(r)] = (6 + r) / 24.0;
    t.breakMinutes[std::size_t(r)] = std::int16_t(45 + 15 * r);
  }
  t.overtimeThreshold = 8 / 24.0;
  t.overtimePremium = 25;
  t.overtimePremiumUnit = 10;
  return {{QStringLiteral("jikan.dat"), kTimeBandsFile.bytes(t), false},
          {18, 19, 20, 21, 22, 23, 24, 69, 70, 71, 72, 73, 103, 109, 119, 120, 121, 122}};
}

// simebi.dat: the work and purchase closing days, then the pay and credit
// closing days, a block each.
inline BlockedFile wholeClosingDays() {
  using namespace kotori::files;
  return {{QStringLiteral("simebi.dat"), kClosingDaysFile.bytes(ClosingDays{20, 25, 20, 15}), false}, {2, 4}};
}

// The first n lines of bytes, each with its line end.
inline QByteArray firstLines(const QByteArray& bytes, int n) {
  qsizetype at = 0;
  for (int i = 0; i < n && at >= 0; ++i) at = bytes.indexOf('\n', at) + 1;
  return bytes.left(at);
}

// Cuts inside each block of f: at a line end halfway through it (what an
// older file looks like, but no version ends a file there), and inside the
// value on its middle line.
inline void addBlockCuts(const BlockedFile& f, std::vector<Newcomer>& out) {
  int start = 0;
  for (std::size_t b = 0; b < f.blockEnds.size(); ++b) {
    const int end = f.blockEnds[b];
    if (end - start >= 2) {
      const int middle = start + (end - start) / 2;
      const std::string block = f.file.name.toStdString() + " block " + std::to_string(b + 1);
      out.push_back({block + " cut after line " + std::to_string(middle), f.file.name, firstLines(f.file.bytes, middle)});
      const QByteArray before = firstLines(f.file.bytes, middle);
      const qsizetype line = firstLines(f.file.bytes, middle + 1).size() - before.size();
      out.push_back({block + " cut inside line " + std::to_string(middle + 1), f.file.name,
                     f.file.bytes.left(before.size() + (line + 1) / 2)});
    }
    start = end;
  }
}

// Each file with the bytes of every earlier version: cut at each block's end.
inline std::vector<Newcomer> olderFiles(const BlockedFile& f) {
  std::vector<Newcomer> out;
  for (std::size_t b = 0; b + 1 < f.blockEnds.size(); ++b)
    out.push_back({f.file.name.toStdString() + " ending with block " + std::to_string(b + 1), f.file.name,
                   firstLines(f.file.bytes, f.blockEnds[b])});
  return out;
}

inline std::vector<Newcomer> worseNewcomers(const std::vector<WholeFile>& files) {
  std::vector<Newcomer> out;
  for (const WholeFile& f : files) {
    addCuts(f, out);
    if (f.counted) addLoweredCounts(f, out);
  }
  return out;
}

}  // namespace cuts_support
