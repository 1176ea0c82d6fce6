/*
 * Names, describes, loads and writes the file that holds a store's vouchers of one month.
 * voucherLayout has the one description of the blocks, and kVoucherFile uses it in both
 * directions, so a change there alters reading and writing together. loadVoucherMonth accepts
 * either file name, while writeVoucherMonth checks the month before anything is written.
 */
#include "files/vouchers.h"

#include "files/folderlisting.h"

namespace kotori::files {

int VoucherMonth::voucherCount() const {
  int n = 0;
  for (const VoucherDay& d : days) n += d.count();
  return n;
}

QString voucherFileName(int year, int month) { return monthFileName({}, year, month, QStringLiteral("u.dat")); }
QString olderVoucherFileName(int year, int month) { return olderMonthFileName(year, month, QStringLiteral("u.dat")); }

QString voucherPath(const DataFolder& folder, const QString& store, int year, int month) {
  return folder.deptFile(store, voucherFileName(year, month));
}
QString olderVoucherPath(const DataFolder& folder, const QString& store, int year, int month) {
  return folder.deptFile(store, olderVoucherFileName(year, month));
}

const Layout<VoucherMonth>& voucherLayout() {
  static const Layout<VoucherMonth> layout = [] {
    using V = Voucher;
    using D = VoucherDay;
    using L = Layout<D>::NegativeCount;
    // A later block carries no count of its own: it walks the vouchers that block 1 has sized, so
    // block 1 must stay first. With four fields there and seven in the later blocks, a month of 2
    // vouchers takes 31 + 8 + 14 = 53 lines.
    auto block = [](Layout<V> perVoucher) {
      Layout<D> d;
      d.entries("Vouchers", &D::vouchers, std::move(perVoucher));
      return d;
    };
    Layout<V> first;
    first.field("ToId", &V::toId).field("Amount", &V::amount).field("FromId", &V::fromId).field("AccountId", &V::accountId);
    Layout<D> block1;
    block1.count("Count", ValueType::Integer, &D::vouchers, kMaxVouchersPerDay, L::Empty);
    block1.entries("Vouchers", &D::vouchers, first);

    Layout<VoucherMonth> m;
    m.emptiesTarget();
    m.entries("Days", &VoucherMonth::days, block1);
    // The place of this call matters: what stands before it must be complete, what follows may be
    // missing. Above block 1 it would let a file cut off among its amounts pass as an older one.
    m.tolerant();
    m.entries("Days", &VoucherMonth::days, block(Layout<V>().field("SubAccountId", &V::subAccountId)));
    m.entries("Days", &VoucherMonth::days, block(Layout<V>().field("Memo", &V::memo)));
    m.entries("Days", &VoucherMonth::days, block(Layout<V>().field("TaxExempt", &V::taxExempt)));
    m.entries("Days", &VoucherMonth::days, block(Layout<V>().field("IoKind", &V::ioKind)));
    // Both kinds share one block, so they alternate voucher by voucher; two blocks would change
    // the line order.
    m.entries("Days", &VoucherMonth::days,
              block(Layout<V>().field("ToKind", &V::toKind).field("FromKind", &V::fromKind)));
    m.entries("Days", &VoucherMonth::days, block(Layout<V>().field("Tax", &V::tax)));
    return m;
  }();
  return layout;
}

// The optional blanks in the pattern admit both names, "20076u.dat" and " 2007 6u.dat".
constexpr DataFile<VoucherMonth> kVoucherFile{
    .name = "voucher", .description = "a store's vouchers of one month", .place = FileKind::Place::Department,
    .namePattern = " ?\\d{4} ?\\d{1,2}u\\.dat", .layout = voucherLayout};

ReadResult readVoucherMonth(const QByteArray& bytes, VoucherMonth& month) { return kVoucherFile.parse(bytes, month); }
ReadResult readVoucherMonth(const QString& path, VoucherMonth& month) { return kVoucherFile.read(path, month); }

MonthFileLoad loadVoucherMonth(const DataFolder& folder, const QString& store, int year, int month,
                               VoucherMonth& vouchers) {
  const FolderListingScope listing;  // one listing for both names
  const QString path = voucherPath(folder, store, year, month);
  // The month is emptied here because loadMonthFile is not reached, and the caller's old vouchers
  // would stay.
  if (path.isEmpty()) {
    vouchers = VoucherMonth{};
    MonthFileLoad load;
    load.result = ReadResult::failed(QStringLiteral("store name is not a valid folder name"));
    return load;
  }
  return loadMonthFile(kVoucherFile, path, olderMonthPath(path, olderVoucherFileName(year, month)), vouchers);
}

QByteArray voucherBytes(const VoucherMonth& month) { return kVoucherFile.bytes(month); }

WriteResult writeVoucherMonth(const QString& path, const VoucherMonth& month) {
  // This check comes first because day(d) gives nullptr past the held days, and the loop
  // dereferences it.
  if (month.count() != kVoucherDays)
    return {false, QStringLiteral("%1 days, a voucher month holds %2").arg(month.count()).arg(kVoucherDays)};
  for (int d = 1; d <= kVoucherDays; ++d)
    if (month.day(d)->count() > kMaxVouchersPerDay)
      return {false, QStringLiteral("day %1 holds %2 vouchers, at most %3 fit")
                         .arg(d).arg(month.day(d)->count()).arg(kMaxVouchersPerDay)};
  return kVoucherFile.write(path, month);
}

}  // namespace kotori::files
