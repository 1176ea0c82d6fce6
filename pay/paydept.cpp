#include "pay/paydept.h"

#include <QDir>
#include <QFileInfo>

namespace kotori::pay {

namespace {

using Status = files::ReadResult::Status;

}  // namespace

QString damagedPayFilesText(const QStringList& files) {
  QStringList shown;
  for (const QString& f : files) shown << QDir::toNativeSeparators(f);
  return QStringLiteral("次のファイルが壊れているため、給料を正しく計算できません。ファイルを確認してください。\n%1")
      .arg(shown.join(QLatin1Char('\n')));
}

QString PayDepartment::problemText() const {
  if (!error.isEmpty()) return error;
  if (damagedFiles.isEmpty()) return {};
  return damagedPayFilesText(damagedFiles);
}

PayDepartment loadPayDepartment(const files::DataFolder& folder, const QString& dept) {
  PayDepartment d;
  d.folder = folder;
  d.dept = dept;
  if (!files::isValidFolderName(dept)) {
    d.error = QStringLiteral("部署名「%1」は使えない名前です。").arg(dept);
    return d;
  }
  if (!QFileInfo(folder.deptFolder(dept)).isDir()) {
    d.error = QStringLiteral("部署「%1」が見つかりません（%2）。")
                  .arg(dept, QDir::toNativeSeparators(folder.deptFolder(dept)));
    return d;
  }
  auto note = [&d](const files::ReadResult& r, const QString& path) {
    if (r.status == Status::Failed) d.damagedFiles << path;
  };

  d.rosterRead = files::readEmployees(folder, dept, d.roster);
  note(d.rosterRead, folder.deptFile(dept, QStringLiteral("meibo.dat")));

  // A band file that ends where an older version ended it reads as Partial
  // and is usable; one cut anywhere else is a failure. Computing never
  // writes it: its settings windows upgrade an older file.
  d.bandsRead = files::readTimeBands(folder, dept, d.bands, files::OlderTimeBands::LeaveAsIs).read;
  note(d.bandsRead, folder.deptFile(dept, QStringLiteral("jikan.dat")));

  const files::ClosingDays closing = files::loadClosingDays(folder, dept, &d.closingRead);
  d.workClosingDay = closing.workClosingDay;
  note(d.closingRead, folder.deptFile(dept, QStringLiteral("simebi.dat")));

  d.payDay = files::loadPayDay(folder, dept, &d.payDayRead);
  note(d.payDayRead, folder.deptFile(dept, QStringLiteral("kyday.dat")));

  // tcdt.dat is shared by all departments; a missing one counts every minute.
  files::TimecardSettings settings;
  d.timecardRead = files::readTimecardSettings(folder, settings);
  if (d.timecardRead.ok()) d.timecard = settings;
  note(d.timecardRead, folder.rootFile(QStringLiteral("tcdt.dat")));
  return d;
}

}  // namespace kotori::pay
