// The exchange on a USB stick whose names ignore case (exFAT): whatever case
// the parent's department folder and its files, and the medium's, are
// spelled in, the export carries every file and the read-back takes every
// one back, to the byte, or names what it could not; and the words of the
// read-back's question for a medium another shop wrote.
#include "backup/exchange.h"

#include "files/attendance.h"
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/fixedfolders.h"
#include "files/idcounters.h"
#include "files/options.h"
#include "ui/scripteddialogs.h"

#include "exfat_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>

using namespace kotori;
using A = ui::Dialogs::Answer;
namespace T = backup::exchangetexts;
using backup::ExchangeOutcome;

namespace {

const QDate kToday{2007, 6, 15};

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll();
}

bool put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A month of stamps of employee 107: a clock-in at nine on each day given.
QByteArray stampsOn(std::initializer_list<int> days) {
  files::AttendanceMonth m;
  files::AttendanceRow row;
  row.employeeId = 107;
  for (const int d : days) row.days[std::size_t(d - 1)].clockInHour = 9;
  m.rows.push_back(row);
  QTemporaryDir dir;
  const QString p = dir.filePath("sif.dat");
  EXPECT_TRUE(files::writeAttendanceMonth(p, m).ok);
  return bytesOf(p);
}

// The files of a folder by the lookup's key of their names, with their
// bytes; a second entry under one key is named in twice.
std::map<QString, QByteArray> filesByKey(const QString& folder, QStringList* twice) {
  std::map<QString, QByteArray> out;
  for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
    const QString key = files::fileNameKey(f.fileName());
    if (out.count(key)) twice->append(f.fileName());
    out[key] = bytesOf(f.absoluteFilePath());
  }
  return out;
}

// Spellings of a name: as the department list or the file table spells it,
// all in capitals, and with only its first letter a capital.
enum class Spelling { AsListed, Upper, Capital };
const char* spellingName(Spelling s) {
  return s == Spelling::AsListed ? "as listed" : s == Spelling::Upper ? "upper" : "capital";
}
QString spelled(const QString& name, Spelling s) {
  switch (s) {
    case Spelling::AsListed:
      return name;
    case Spelling::Upper:
      return name.toUpper();
    case Spelling::Capital:
      return name.left(1).toUpper() + name.mid(1).toLower();
  }
  return name;
}

// Gives the entry of dir that stands for name the given spelling, as a
// rename in another case does it on this file system.
bool respell(const QString& dir, const QString& name, Spelling s) {
  const QString listed = files::listedName(dir, name);
  return !listed.isEmpty() && files::renameEntry(dir + QLatin1Char('/') + listed, spelled(name, s));
}

// A parent with one department "sHop" (a spelling of its own, so that every
// spelling below is another) on base, and its export onto a medium.
struct Shop {
  files::SharedState shared;
  QString medium;
  QByteArray staff;
  static inline const QString kDept = QStringLiteral("sHop");

  Shop(const QString& base, const QString& mediumFolder) : medium(mediumFolder) {
    shared.folder = files::DataFolder(base);
    EXPECT_TRUE(shared.folder.ensureTree());
    files::DeptRecord d;
    d.name = kDept;
    d.id = 2;
    shared.depts.records.push_back(d);
    files::buildSharedLists(shared.depts);
    EXPECT_TRUE(files::writeDeptList(shared.folder, shared.depts).ok);
    shared.idCounters.employee = 120;
    EXPECT_TRUE(files::writeIdCounters(shared.folder, shared.idCounters).ok);
    EXPECT_TRUE(files::writeOptions(shared.folder, files::OptionSet{}).ok);
    EXPECT_TRUE(shared.folder.ensureDeptFolder(kDept));
    files::EmployeeTable table;
    files::EmployeeRecord e;
    e.id = 107;
    e.name = QStringLiteral("鈴木 花子");
    table.employees = {e};
    EXPECT_TRUE(files::writeEmployees(shared.folder, kDept, table).ok);
    staff = bytesOf(dept(QStringLiteral("meibo.dat")));
    EXPECT_TRUE(put(dept(QStringLiteral("sif20076.dat")), stampsOn({1})));
    EXPECT_TRUE(QDir().mkpath(medium));
  }
  QString dept(const QString& name) const { return shared.folder.deptFile(kDept, name); }
  QString mediumRoot() const { return files::DataFolder(medium).dataRoot(); }
  QString mediumDept() const { return files::DataFolder(medium).deptFolder(kDept); }

  ExchangeOutcome exportIt(ui::ScriptedDialogs& dialogs, backup::ExportReport* report = nullptr) {
    dialogs.answer(A::Yes).answer(A::Ok).answer(A::Ok);
    return backup::exportForChild(shared, dialogs, {medium, {}, kToday},
                                  [](const files::DeptList&) { return std::optional<int>(0); }, nullptr, report);
  }
  ExchangeOutcome readBack(ui::ScriptedDialogs& dialogs, backup::ImportReport* report = nullptr) {
    return backup::importFromChild(shared, dialogs, {medium, false, kToday},
                                   [](files::PasswordLogin&) { return true; }, nullptr, report);
  }
};

}  // namespace

// Every spelling of the parent's department folder and of its files (a
// department added over an old folder in another case, a case-only rename
// killed before the list was saved, files copied from another machine), over
// a medium holding the department in every spelling, or none: the export
// says it is done only when the medium holds each of the parent's files to
// the byte, and the read-back only when the parent holds the child's to the
// byte; no folder and no file ever stands twice.
TEST(ExchangeOnAStickThatIgnoresCase, EveryFileGoesAndComesBackWhateverItsCase) {
  QTemporaryDir tmp;
  ExfatStick stick(tmp.path());
  if (!stick.ready()) GTEST_SKIP() << stick.why().toStdString();
  const Spelling spellings[] = {Spelling::AsListed, Spelling::Upper, Spelling::Capital};
  const QString month = QStringLiteral("sif20076.dat");
  const QString master = QStringLiteral("meibo.dat");
  int n = 0;
  for (const Spelling parentFolder : spellings)
    for (const Spelling parentFiles : spellings)
      for (const int mediumFolder : {-1, 0, 1, 2})  // -1: a new medium
        for (const Spelling mediumFiles : spellings) {
          if (mediumFolder < 0 && mediumFiles != Spelling::AsListed) continue;
          const std::string what = std::string("parent folder ") + spellingName(parentFolder) + ", parent files " +
                                   spellingName(parentFiles) + ", medium folder " +
                                   (mediumFolder < 0 ? "none" : spellingName(spellings[mediumFolder])) +
                                   ", medium files " + spellingName(mediumFiles);
          SCOPED_TRACE(what);
          ++n;
          const QString at = stick.mountPoint() + QStringLiteral("/%1").arg(n);
          Shop shop(at + QStringLiteral("/parent"), at + QStringLiteral("/medium"));
          const QString parentRoot = shop.shared.folder.dataRoot();

          // Last round's export, then the medium's names as another machine
          // or a cut rename left them.
          if (mediumFolder >= 0) {
            ui::ScriptedDialogs first;
            ASSERT_EQ(shop.exportIt(first), ExchangeOutcome::Done) << first.transcript().toStdString();
            const QString dir = shop.mediumRoot();
            ASSERT_TRUE(respell(shop.mediumDept(), month, mediumFiles));
            ASSERT_TRUE(respell(shop.mediumDept(), master, mediumFiles));
            ASSERT_TRUE(respell(dir, Shop::kDept, spellings[mediumFolder]));
          }
          // This round: the parent's stamps of the 5th, in its own spellings.
          const QByteArray parentStamps = stampsOn({1, 5});
          ASSERT_TRUE(put(shop.dept(month), parentStamps));
          ASSERT_TRUE(respell(shop.shared.folder.deptFolder(Shop::kDept), month, parentFiles));
          ASSERT_TRUE(respell(shop.shared.folder.deptFolder(Shop::kDept), master, parentFiles));
          ASSERT_TRUE(respell(parentRoot, Shop::kDept, parentFolder));

          ui::ScriptedDialogs said;
          backup::ExportReport sent;
          const ExchangeOutcome exported = shop.exportIt(said, &sent);
          ASSERT_EQ(exported, ExchangeOutcome::Done) << said.transcript().toStdString();
          // Pulled out and taken to the child. (Mounted anew, the FUSE
          // driver forgets that it took two spellings of one file for two
          // files: a machine mounts a stick once.)
          ASSERT_TRUE(stick.remount());
          EXPECT_EQ(said.messageTexts().last(), T::kExportDone) << said.transcript().toStdString();
          QStringList twice;
          const auto onMedium = filesByKey(shop.mediumDept(), &twice);
          EXPECT_TRUE(twice.isEmpty()) << twice.join(' ').toStdString();
          QStringList parentTwice;
          for (const auto& [key, bytes] : filesByKey(shop.shared.folder.deptFolder(Shop::kDept), &parentTwice)) {
            if (!backup::isExportedFile(key)) continue;
            EXPECT_TRUE(onMedium.count(key) && onMedium.at(key) == bytes) << key.toStdString() << " not sent";
            EXPECT_TRUE(sent.copied.contains(Shop::kDept + QLatin1Char('/') + key)) << key.toStdString();
          }
          EXPECT_TRUE(parentTwice.isEmpty()) << parentTwice.join(' ').toStdString();
          const QStringList mediumFolders =
              QDir(shop.mediumRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
          EXPECT_EQ(mediumFolders, QStringList{Shop::kDept}) << mediumFolders.join(' ').toStdString();

          // The child's day on the medium, in the medium's spelling.
          const QByteArray childStamps = stampsOn({1, 5, 20});
          ASSERT_TRUE(put(files::findFile(shop.mediumDept(), month), childStamps));
          ASSERT_TRUE(stick.remount());  // brought back to the parent

          ui::ScriptedDialogs back;
          back.answer(A::Yes).answer(A::Ok);
          backup::ImportReport taken;
          ASSERT_EQ(shop.readBack(back, &taken), ExchangeOutcome::Done) << back.transcript().toStdString();
          EXPECT_TRUE(back.problems().isEmpty()) << back.transcript().toStdString();
          ASSERT_TRUE(stick.remount());
          twice.clear();
          const auto parent = filesByKey(shop.shared.folder.deptFolder(Shop::kDept), &twice);
          EXPECT_TRUE(twice.isEmpty()) << twice.join(' ').toStdString();
          const std::map<QString, QByteArray> expected = {{month, childStamps}, {master, shop.staff}};
          for (const auto& [key, bytes] : expected)
            EXPECT_TRUE(parent.count(key) && parent.at(key) == bytes) << key.toStdString() << " not taken";
          for (const auto& [key, bytes] : parent)
            EXPECT_TRUE(expected.count(key) || key == QStringLiteral("yomitori.dat")) << key.toStdString();
          const QStringList parentFolders = QDir(parentRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
          EXPECT_EQ(parentFolders.filter(QStringLiteral("shop"), Qt::CaseInsensitive).size(), 1)
              << parentFolders.join(' ').toStdString();
          QDir(at).removeRecursively();
        }
}

// A stick another shop's parent wrote for a department of the same name:
// the read-back names it as another shop's, not as the parent's own changes
// since its export; いいえ, the default, takes nothing. The parent's own
// stick over a file it changed since keeps the words for that.
TEST(ExchangeAnotherShop, TheReadBackNamesAnotherShopsStickAsSuch) {
  QTemporaryDir tmp;
  Shop ours(tmp.filePath("ours"), tmp.filePath("ours-stick"));
  Shop theirs(tmp.filePath("theirs"), tmp.filePath("their-stick"));
  // Their own staff and stamps: no file of theirs has our bytes.
  files::EmployeeTable table;
  files::EmployeeRecord e;
  e.id = 300;
  e.name = QStringLiteral("山田 太郎");
  table.employees = {e};
  ASSERT_TRUE(files::writeEmployees(theirs.shared.folder, Shop::kDept, table).ok);
  ASSERT_TRUE(put(theirs.dept(QStringLiteral("sif20076.dat")), stampsOn({2, 3})));
  for (Shop* s : {&ours, &theirs}) {
    ui::ScriptedDialogs d;
    ASSERT_EQ(s->exportIt(d), ExchangeOutcome::Done) << d.transcript().toStdString();
  }
  const QByteArray mine = stampsOn({1, 5});
  ASSERT_TRUE(put(ours.dept(QStringLiteral("sif20076.dat")), mine));

  // Their stick at our parent.
  ours.medium = theirs.medium;
  ui::ScriptedDialogs back;
  back.answer(A::Yes);
  EXPECT_EQ(ours.readBack(back), ExchangeOutcome::Ended);
  const QStringList said = back.messageTexts();
  ASSERT_FALSE(said.isEmpty());
  EXPECT_TRUE(said.last().startsWith(T::kMediumOfAnotherShop.left(T::kMediumOfAnotherShop.indexOf(QLatin1Char('%')))))
      << back.transcript().toStdString();
  EXPECT_TRUE(said.last().contains(QStringLiteral("meibo.dat"))) << said.last().toStdString();
  EXPECT_EQ(bytesOf(ours.dept(QStringLiteral("sif20076.dat"))), mine);

  // Our own stick: the words for our own change.
  ours.medium = tmp.filePath("ours-stick");
  ui::ScriptedDialogs own;
  own.answer(A::Yes);
  EXPECT_EQ(ours.readBack(own), ExchangeOutcome::Ended);
  EXPECT_EQ(own.messageTexts().last(), T::kParentChangedSinceExport.arg(QStringLiteral("sif20076.dat（2007年6月）")))
      << own.transcript().toStdString();
}
