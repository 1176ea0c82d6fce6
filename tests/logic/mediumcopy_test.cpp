// Backup to another medium and recovery from it without their windows: the
// checks of the chosen folder, the copy to and from its "hnkotori", success
// and failure messages (a cancel is a failure), the child machine refused,
// and the password road before a recovery.
#include "backup/backup.h"
#include "backup/exchange.h"
#include "clock/exit.h"

#include "files/deptlist.h"
#include "files/employees.h"
#include "files/idcounters.h"
#include "files/options.h"
#include "files/password.h"
#include "ui/launcher.h"
#include "ui/scripteddialogs.h"

#include "cuts_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>

#include <sys/stat.h>
#include <unistd.h>

using namespace kotori;
using A = ui::Dialogs::Answer;
using Op = backup::MediumCopy::Operation;
namespace T = backup::backuptexts;

namespace {

// Missing parent folders are made first, so a path below a department or medium folder that does
// not exist yet can be written directly. An existing file is truncated. The ASSERT leaves this
// helper only: the calling test records the failure and runs on.
void put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A file that cannot be opened yields "<missing>" and not an empty array, so a lost file cannot
// pass for an empty one in a comparison. A symbolic link is read through to its target.
QByteArray bytesOf(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll();
}

// Gives a test its own temporary folder with a data folder under "home" and an empty medium at
// "media/USB". The data folder lists one department, 本店, in misena.dat and holds one employee in
// its meibo.dat; the bytes of both are kept so that a test can plant them on the medium or check
// that they survived.
struct Medium : ::testing::Test {
  QTemporaryDir dir;
  files::SharedState shared;
  QString usb;
  // The tree must exist before the department list is written, and the list's bytes are read back
  // from the disk once it is. The folder of 本店 comes from put. shared.depts is not filled here:
  // the department is named in misena.dat alone.
  void SetUp() override {
    shared.folder = files::DataFolder(dir.filePath("home"));
    ASSERT_TRUE(shared.folder.ensureTree());
    files::DeptList depts;
    files::DeptRecord d;
    d.name = QStringLiteral("本店");
    d.id = 3;
    depts.records = {d};
    ASSERT_TRUE(files::writeDeptList(shared.folder, depts).ok);
    deptListBytes = bytesOf(data("misena.dat"));
    staffBytes = staffNamed("山田 花子");
    put(data("本店/meibo.dat"), staffBytes);
    usb = dir.filePath("media/USB");
    ASSERT_TRUE(QDir().mkpath(usb));
  }
  // A staff list of one employee, as meibo.dat holds it.
  static QByteArray staffNamed(const char* name) {
    // Static, so that the RelativeBase test can call it without the fixture. Two lists made with
    // different names differ in their bytes, which is how the tests tell a restored list from the
    // current one; the same name gives the same bytes again.
    files::EmployeeTable staff;
    files::EmployeeRecord e;
    e.id = 2;
    e.name = QString::fromUtf8(name);
    e.bankName = QStringLiteral("みずほ");
    e.wages.resize(2);
    staff.employees = {e};
    return files::kEmployeeFile.bytes(staff);
  }
  // The sound misena.dat from SetUp. A backup planted by hand needs it on the medium, since a
  // recovery refuses a backup without a department list.
  QByteArray deptListBytes;
  // The sound meibo.dat of 本店 from SetUp; its first seven tenths serve as the cut file.
  QByteArray staffBytes;
  QString data(const QString& rel) const { return shared.folder.dataRoot() + QLatin1Char('/') + rel; }
  // A backup lies in "hnkotori" below the chosen folder, so a test passes usb to submit but looks
  // for the files here.
  QString onUsb(const QString& rel) const { return usb + QStringLiteral("/hnkotori/") + rel; }
};

TEST_F(Medium, ChosenFoldersThatCannotTakeTheCopyKeepTheWindowOpen) {
  struct Case {
    Op op;
    QString chosen;
    QString said;
  };
  const QString base = shared.folder.base();
  // An empty choice and one of blanks alone get the same message. "media/none" was not created by
  // SetUp, so it stands for a medium that is not there. The data folder's base gets a different
  // text for backup and for recovery, hence a row for both.
  const std::vector<Case> cases = {
      {Op::Backup, {}, T::kNoFolder},
      {Op::Recovery, QStringLiteral("  "), T::kNoFolder},
      {Op::Backup, dir.filePath("media/none"), T::kNotReady},
      // The data folder's own base: its hnkotori is the data folder.
      {Op::Backup, base, T::kSameDriveBackup},
      {Op::Recovery, base, T::kSameDriveRecovery},
      // A folder inside the data folder.
      {Op::Backup, data("本店"), T::kSameDriveBackup},
      // No backup there, and the automatic backup is no medium's backup.
      {Op::Recovery, usb, T::kNoBackupData},
      {Op::Recovery, shared.folder.backupRoot(), T::kNoBackupData},
  };
  // Fresh dialogs for each case make the exact comparison mean one message and no second one. An
  // empty lastCopy shows the refusal came before any copying began.
  for (const Case& c : cases) {
    ui::ScriptedDialogs dialogs;
    backup::MediumCopy copy(c.op, shared, dialogs);
    EXPECT_FALSE(copy.submit(c.chosen)) << c.chosen.toStdString();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{c.said}) << c.chosen.toStdString();
    EXPECT_FALSE(copy.lastCopy().has_value());
    EXPECT_FALSE(copy.restored());
  }
  // A refused choice leaves no trace: looking for a backup on the medium must not create the
  // folder it looks for.
  EXPECT_FALSE(QFileInfo::exists(usb + "/hnkotori"));
}

TEST_F(Medium, BackupThenRecoveryBringsADeletedFileBackAndKeepsNewerFiles) {
  ui::ScriptedDialogs dialogs;
  backup::MediumCopy backup(Op::Backup, shared, dialogs);
  ASSERT_TRUE(backup.submit(usb));
  EXPECT_EQ(dialogs.messageTexts(), QStringList{T::kBackupDone});
  EXPECT_EQ(bytesOf(onUsb("本店/meibo.dat")), staffBytes);
  // restored() speaks of a recovery, so it stays false even after a backup that succeeded.
  EXPECT_FALSE(backup.restored());

  // One file is lost and another is made after the backup. The recovery has to bring back the
  // first and leave the second, which the medium does not hold: it lays the backup over the data
  // folder and does not empty the folder first.
  ASSERT_TRUE(QFile::remove(data("本店/meibo.dat")));
  put(data("本店/sif20076.dat"), "made after the backup\r\n");
  // The dialogs object is shared by both operations, so the backup's message is dropped before the
  // recovery's list is compared.
  dialogs.log.clear();
  backup::MediumCopy recovery(Op::Recovery, shared, dialogs);
  // The trailing slash is deliberate: the folder must be accepted in this form too.
  ASSERT_TRUE(recovery.submit(usb + "/"));
  EXPECT_EQ(dialogs.messageTexts(), QStringList{T::kRecoveryDone});
  EXPECT_TRUE(recovery.restored());
  EXPECT_EQ(bytesOf(data("本店/meibo.dat")), staffBytes);
  EXPECT_EQ(bytesOf(data("本店/sif20076.dat")), "made after the backup\r\n");
}

TEST_F(Medium, AFailedCopyNamesTheFileAndIsNoSuccess) {
  // The medium already holds an older copy that is then made read-only. Mode 0444 stops the
  // replacement but still lets bytesOf read the file and show that its old contents are whole.
  put(onUsb("本店/meibo.dat"), "older\r\n");
  ASSERT_EQ(::chmod(QFile::encodeName(onUsb("本店/meibo.dat")).constData(), 0444), 0);
  ui::ScriptedDialogs dialogs;
  backup::MediumCopy backup(Op::Backup, shared, dialogs);
  EXPECT_FALSE(backup.submit(usb));
  ASSERT_EQ(dialogs.messageTexts().size(), 1);
  const QString said = dialogs.messageTexts().front();
  // The message has two lines: the failure, then the file where the copy stopped, given as its
  // full path on the medium with the platform's separators.
  EXPECT_EQ(said, T::kBackupFailed + QLatin1Char('\n') +
                      T::kCopyStoppedAt.arg(QDir::toNativeSeparators(onUsb("本店/meibo.dat"))));
  EXPECT_EQ(bytesOf(onUsb("本店/meibo.dat")), "older\r\n");
  // Nothing at the source is touched.
  EXPECT_EQ(bytesOf(data("本店/meibo.dat")), staffBytes);
}

TEST_F(Medium, ACancelledRecoveryFailsAndDoesNotCountAsRestored) {
  // Both planted files are sound, so the recovery gets past its reading of the backup and reaches
  // the copy, where the cancel acts. The staff list carries another name than the data folder's,
  // so a file replaced despite the cancel would show in the last check.
  put(onUsb("misena.dat"), deptListBytes);
  put(onUsb("本店/meibo.dat"), staffNamed("backed up"));
  // Returning false from advance asks the copy to stop; this one does so at the first call.
  struct Cancel : files::CopyProgress {
    bool advance(qint64, qint64, const QString&) override { return false; }
  } cancel;
  ui::ScriptedDialogs dialogs;
  backup::MediumCopy recovery(Op::Recovery, shared, dialogs);
  EXPECT_FALSE(recovery.submit(usb, &cancel));
  EXPECT_FALSE(recovery.restored());
  EXPECT_EQ(dialogs.messageTexts(), QStringList{T::kRecoveryFailed + QLatin1Char('\n') + T::kCopyCancelled});
  // Unlike a refusal, a cancel happens inside a copy that has started, so lastCopy holds a result
  // here and says why it ended.
  EXPECT_TRUE(recovery.lastCopy()->cancelled());
  EXPECT_EQ(bytesOf(data("本店/meibo.dat")), staffBytes);
}

TEST_F(Medium, AChildMachineIsRefusedBoth) {
  shared.isChildMachine = true;
  for (Op op : {Op::Backup, Op::Recovery}) {
    ui::ScriptedDialogs dialogs;
    backup::MediumCopy copy(op, shared, dialogs);
    // refusedHere shows the refusal itself as well as returning true, so the message is checked
    // without calling submit.
    EXPECT_TRUE(copy.refusedHere());
    EXPECT_EQ(dialogs.messageTexts(), QStringList{ui::childRefusalMessage()});
  }
  ui::ScriptedDialogs dialogs;
  // The login callback would return true and let the recovery go on. A false result with asked
  // still false therefore proves that the child machine is turned away before the password is
  // asked for.
  bool asked = false;
  EXPECT_FALSE(backup::mayStartRecovery(shared, dialogs, [&](files::PasswordLogin&) { return asked = true; }));
  EXPECT_FALSE(asked);
  EXPECT_EQ(dialogs.messageTexts(), QStringList{ui::childRefusalMessage()});
  EXPECT_TRUE(ui::keptFromChildMachine(QStringLiteral("backup")));
  EXPECT_TRUE(ui::keptFromChildMachine(QStringLiteral("recovery")));
}

TEST_F(Medium, TheRecoveryRoadAsksThePasswordThenWarns) {
  const auto verifier = files::makePasswordVerifier(QStringLiteral("tori"), 1000);
  ASSERT_TRUE(verifier);
  ASSERT_TRUE(files::writePassword(shared.folder, *verifier).ok);
  // Builds the login callback that mayStartRecovery calls in place of a window. It passes unless
  // the outcome is Wrong, so both a matching password and a newly accepted one count.
  // acceptsNewPassword is read before submit, so that it tells the state in which the login was
  // opened.
  const auto typing = [](const QString& typed, bool* acceptNew = nullptr) {
    return [typed, acceptNew](files::PasswordLogin& login) {
      if (acceptNew) *acceptNew = login.acceptsNewPassword();
      return login.submit(typed) != files::PasswordLogin::Outcome::Wrong;
    };
  };

  {  // The wrong password: no warning, no window.
    // "kotori" does not match the stored "tori". The list holds the mismatch text alone, which
    // shows that the warning question did not follow.
    ui::ScriptedDialogs dialogs;
    EXPECT_FALSE(backup::mayStartRecovery(shared, dialogs, typing(QStringLiteral("kotori"))));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{T::kPasswordMismatch});
  }
  // With the right password the result follows the answer to the warning: No gives false, Yes
  // gives true.
  for (const A answer : {A::No, A::Yes}) {
    ui::ScriptedDialogs dialogs;
    dialogs.answer(answer);
    // Starts as the opposite of the expected value, so the later check fails if the callback did
    // not run. The last block does the same the other way round.
    bool acceptNew = true;
    EXPECT_EQ(backup::mayStartRecovery(shared, dialogs, typing(QStringLiteral("tori"), &acceptNew)), answer == A::Yes);
    EXPECT_FALSE(acceptNew);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, T::kRecoveryWarning);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("警告！！"));
    EXPECT_EQ(dialogs.messages()[0].buttons, ui::Dialogs::Buttons::YesNo);
  }
  {  // A damaged passw.dat refuses, naming it; the login window is not shown.
    // An empty password file counts as damaged, not as absent. Taken as absent, it would let the
    // first text typed become the password, as in the next block.
    put(files::passwordFilePath(shared.folder), "");
    ui::ScriptedDialogs dialogs;
    bool shown = false;
    EXPECT_FALSE(backup::mayStartRecovery(shared, dialogs, [&](files::PasswordLogin&) { return shown = true; }));
    EXPECT_FALSE(shown);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{T::kPasswordUnreadable.arg(files::passwordFilePath(shared.folder))});
  }
  {  // No passw.dat yet: the first text typed becomes the password.
    // The blocks share one password file and depend on their order: stored at the top, emptied in
    // the block before, removed here.
    ASSERT_TRUE(QFile::remove(files::passwordFilePath(shared.folder)));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(A::Yes);
    bool acceptNew = false;
    EXPECT_TRUE(backup::mayStartRecovery(shared, dialogs, typing(QStringLiteral("new"), &acceptNew)));
    EXPECT_TRUE(acceptNew);
  }
}

}  // namespace

namespace {

// Every file below folder with its bytes.
std::map<QString, QByteArray> contentsBelow(const QString& folder) {
  // Keys are paths relative to the folder, so two snapshots of it compare directly with ==. Empty
  // folders leave no key; a test that cares about them has to look for them separately.
  std::map<QString, QByteArray> out;
  const QDir root(folder);
  // A std::function and not a plain auto lambda, because the body calls itself by name.
  std::function<void(const QString&)> walk = [&](const QString& d) {
    // Hidden files are listed, so leftovers with a hidden name show up. QDir::System is not asked
    // for, so a FIFO is passed over; opening one for reading would block the test. A link to a
    // file is listed and read through to its target.
    for (const QFileInfo& f : QDir(d).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
      if (f.isDir()) walk(f.absoluteFilePath());
      else out[root.relativeFilePath(f.absoluteFilePath())] = bytesOf(f.absoluteFilePath());
    }
  };
  walk(folder);
  return out;
}

}  // namespace

TEST_F(Medium, ARecoveryReadsTheBackupFirstAndRefusesWhatIsWorse) {
  put(data("本店/sif20076.dat"), "made after the backup\r\n");
  // Taken from the base and not from the data root, so the comparison also covers what lies beside
  // the data folder.
  const auto before = contentsBelow(shared.folder.base());
  // Multiplied before dividing, since the integer quotient 7 / 10 alone would be 0. A list of 200
  // bytes would be cut to 140.
  const QByteArray cutStaff = staffBytes.left(staffBytes.size() * 7 / 10);
  struct Case {
    const char* what;
    std::vector<std::pair<QString, QByteArray>> backup;
    QStringList named;
  };
  // Without a department list the message names that list alone, even when a sound staff list lies
  // beside it. In the last case the list is garbage, yet the staff list of 本店 is still read, and
  // both files are named in one message, the department list first.
  const std::vector<Case> cases = {
      {"empty backup", {}, {"misena.dat" + T::kFileMissing}},
      {"no department list", {{"本店/meibo.dat", staffNamed("backed up")}}, {"misena.dat" + T::kFileMissing}},
      {"garbage and a cut file",
       {{"misena.dat", "garbage\r\n"}, {"本店/meibo.dat", cutStaff}},
       {"misena.dat" + T::kFileDamaged, QDir::toNativeSeparators("本店/meibo.dat") + T::kFileCut}},
  };
  for (const Case& c : cases) {
    // Files of the case before must not linger. The folder is then made again even for the empty
    // backup: with no hnkotori on the medium the recovery would answer kNoBackupData instead.
    QDir(usb + "/hnkotori").removeRecursively();
    ASSERT_TRUE(QDir().mkpath(usb + "/hnkotori"));
    for (const auto& [rel, bytes] : c.backup) put(onUsb(rel), bytes);
    ui::ScriptedDialogs dialogs;
    backup::MediumCopy recovery(Op::Recovery, shared, dialogs);
    EXPECT_FALSE(recovery.submit(usb)) << c.what;
    EXPECT_FALSE(recovery.restored()) << c.what;
    // A cut file may also stop on a value that does not fit: damaged.
    QStringList alsoDamaged = c.named;
    // Replaces the text inside the entries and keeps the file names, giving the second message
    // that is accepted for the same backup.
    alsoDamaged.replaceInStrings(T::kFileCut, T::kFileDamaged);
    EXPECT_TRUE(dialogs.messageTexts() == QStringList{T::kBackupUnusable.arg(c.named.join('\n'))} ||
                dialogs.messageTexts() == QStringList{T::kBackupUnusable.arg(alsoDamaged.join('\n'))})
        << c.what << dialogs.transcript().toStdString();
    // The backup was judged by reading it, before any copy into the data folder was begun.
    EXPECT_FALSE(recovery.lastCopy().has_value()) << c.what;
    EXPECT_EQ(contentsBelow(shared.folder.base()), before) << c.what;
  }
}

TEST_F(Medium, ADepartmentNamedLikeAProgramFolderIsReadFirstAndAListThatIsNoFileRefuses) {
  // A data folder from elsewhere lists a department "data": its folder is the
  // program's own data folder, and the backup's cut staff list there is
  // read first like any department's.
  files::DeptList depts;
  for (const char* name : {"本店", "data"}) {
    files::DeptRecord d;
    d.name = QString::fromUtf8(name);
    // The size is taken before the record is added, so 本店 gets ID 3 and "data" gets 4.
    d.id = int(depts.records.size()) + 3;
    depts.records.push_back(d);
  }
  ASSERT_TRUE(files::writeDeptList(shared.folder, depts).ok);
  // The data folder's own list for "data" is whole, and the backup's list of departments names
  // "data" too, so the cut file planted below is the one thing wrong with this backup.
  put(data("data/meibo.dat"), staffBytes);
  const QByteArray cutStaff = staffBytes.left(staffBytes.size() * 7 / 10);
  put(onUsb("misena.dat"), bytesOf(data("misena.dat")));
  put(onUsb("本店/meibo.dat"), staffBytes);
  put(onUsb("data/meibo.dat"), cutStaff);
  const auto before = contentsBelow(shared.folder.base());
  {
    ui::ScriptedDialogs dialogs;
    backup::MediumCopy recovery(Op::Recovery, shared, dialogs);
    EXPECT_FALSE(recovery.submit(usb));
    const QString rel = QDir::toNativeSeparators("data/meibo.dat");
    EXPECT_TRUE(dialogs.messageTexts() == QStringList{T::kBackupUnusable.arg(rel + T::kFileCut)} ||
                dialogs.messageTexts() == QStringList{T::kBackupUnusable.arg(rel + T::kFileDamaged)})
        << dialogs.transcript().toStdString();
    EXPECT_FALSE(recovery.lastCopy().has_value());
    EXPECT_EQ(contentsBelow(shared.folder.base()), before);
  }

  // A department list or a staff list that is a link, or a FIFO, would be
  // left out of the copy: the backup is refused, not restored without it
  // (the data folder would keep its own beside the backup's other files).
  put(onUsb("data/meibo.dat"), staffBytes);
  // Four runs: two files, each as a link and as a FIFO. The backup is sound again when a run
  // begins, so the message must name just the file that was swapped.
  for (const QString& rel : {QStringLiteral("misena.dat"), QStringLiteral("本店/meibo.dat")})
    for (const bool fifo : {false, true}) {
      const std::string what = rel.toStdString() + (fifo ? " fifo" : " link");
      // Read while it is still a regular file, because the run puts these bytes back at its end.
      // The link's target gets them too, so the refusal is due to the kind of file and not to its
      // contents.
      const QByteArray whole = bytesOf(onUsb(rel));
      put(dir.filePath("elsewhere/" + rel), whole);
      const QByteArray at = QFile::encodeName(onUsb(rel));
      ::unlink(at.constData());
      // Both calls return 0 on success, so one ASSERT serves either branch.
      ASSERT_EQ(fifo ? ::mkfifo(at.constData(), 0644)
                     : ::symlink(QFile::encodeName(dir.filePath("elsewhere/" + rel)).constData(), at.constData()),
                0);
      ui::ScriptedDialogs dialogs;
      backup::MediumCopy recovery(Op::Recovery, shared, dialogs);
      EXPECT_FALSE(recovery.submit(usb)) << what;
      EXPECT_EQ(dialogs.messageTexts(),
                QStringList{T::kBackupUnusable.arg(QDir::toNativeSeparators(rel) + T::kFileNotAFile)})
          << what;
      EXPECT_FALSE(recovery.lastCopy().has_value()) << what;
      EXPECT_EQ(contentsBelow(shared.folder.base()), before) << what;
      ::unlink(at.constData());
      // The link or FIFO has to be unlinked before this: put would otherwise write through the
      // link into "elsewhere", or block on the FIFO.
      put(onUsb(rel), whole);
    }
}

// A link or a FIFO where a file of the backup goes in the data folder is
// never replaced: the recovery names it and restores nothing.
TEST_F(Medium, ARecoveryOverALinkInTheDataFolderNamesItAndReplacesNothing) {
  put(onUsb("misena.dat"), deptListBytes);
  put(onUsb("本店/meibo.dat"), staffNamed("backed up"));
  // An ordinary file that could be restored without trouble. That the data folder's memo.txt still
  // says "current" at the end shows that nothing is restored when one file is blocked.
  put(onUsb("本店/memo.txt"), "backed up\r\n");
  put(data("本店/memo.txt"), "current\r\n");
  put(dir.filePath("elsewhere/meibo.dat"), staffBytes);
  const QString meibo = data("本店/meibo.dat");
  for (const bool fifo : {false, true}) {
    // The first pass removes the regular file, the second the link left by the first; unlink takes
    // away the link itself and leaves its target.
    ASSERT_EQ(::unlink(QFile::encodeName(meibo).constData()), 0);
    ASSERT_EQ(fifo ? ::mkfifo(QFile::encodeName(meibo).constData(), 0644)
                   : ::symlink(QFile::encodeName(dir.filePath("elsewhere/meibo.dat")).constData(),
                               QFile::encodeName(meibo).constData()),
              0);
    const auto before = contentsBelow(shared.folder.base());
    ui::ScriptedDialogs dialogs;
    backup::MediumCopy recovery(Op::Recovery, shared, dialogs);
    EXPECT_FALSE(recovery.submit(usb)) << fifo;
    EXPECT_FALSE(recovery.restored());
    // The backup itself is sound here, so the text is that of a failed copy and not
    // kBackupUnusable, and the path named is the one in the data folder.
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{T::kRecoveryFailed + '\n' +
                          T::kCopyStoppedAt.arg(QDir::toNativeSeparators(meibo) + T::kFileNotAFile)})
        << dialogs.transcript().toStdString();
    // The snapshot has no key for a FIFO, so a regular file put in its place would appear as a new
    // entry.
    EXPECT_EQ(contentsBelow(shared.folder.base()), before) << fifo;
    // The snapshot reads through a link and cannot tell it from a file with the same bytes, so the
    // link is checked for separately.
    EXPECT_EQ(QFileInfo(meibo).isSymLink(), !fifo);
    EXPECT_EQ(bytesOf(dir.filePath("elsewhere/meibo.dat")), staffBytes);
    EXPECT_EQ(bytesOf(data("本店/memo.txt")), "current\r\n");
  }
}

TEST_F(Medium, ARecoveryThatStopsMidwayLeavesTheDataFolderAsItWas) {
  // A sound backup of many files.
  put(onUsb("misena.dat"), deptListBytes);
  put(onUsb("本店/meibo.dat"), staffNamed("backed up"));
  // With the two lists and the file of 新店 the backup has 15 files, enough for a stop at the fifth
  // to fall midway.
  for (int m = 1; m <= 12; ++m) put(onUsb(QStringLiteral("本店/memo%1.txt").arg(m)), "backed up\r\n");
  put(onUsb("新店/memo1.txt"), "log\r\n");
  for (int m = 1; m <= 12; ++m) put(data(QStringLiteral("本店/memo%1.txt").arg(m)), "current\r\n");

  // Cancelled after five files.
  struct CancelLater : files::CopyProgress {
    // True for counts 0 to 4, false from 5 on.
    bool advance(qint64 files, qint64, const QString&) override { return files < 5; }
  } cancel;
  // A folder where a later file of 本店 goes: the move into place fails.
  const auto blockALaterFile = [&] {
    // The file gives way to a folder of the same name, and a file cannot be moved over a folder.
    ASSERT_TRUE(QFile::remove(data("本店/memo6.txt")));
    ASSERT_TRUE(QDir().mkpath(data("本店/memo6.txt")));
  };
  // Run 0 is cancelled through the progress object; run 1 has none and meets the blocking folder.
  for (int run = 0; run < 2; ++run) {
    if (run == 1) blockALaterFile();
    // Taken after the block is set up, so memo6.txt is already absent from it in the second run.
    const auto before = contentsBelow(shared.folder.base());
    ui::ScriptedDialogs dialogs;
    backup::MediumCopy recovery(Op::Recovery, shared, dialogs);
    EXPECT_FALSE(recovery.submit(usb, run == 0 ? &cancel : nullptr)) << run;
    EXPECT_FALSE(recovery.restored());
    ASSERT_EQ(dialogs.messageTexts().size(), 1);
    // Only the beginning is compared, because the two runs stop for different reasons.
    EXPECT_TRUE(dialogs.messageTexts()[0].startsWith(T::kRecoveryFailed)) << dialogs.transcript().toStdString();
    EXPECT_EQ(contentsBelow(shared.folder.base()), before) << run;
    // 新店 exists only in the backup. An empty folder left behind would not show in the snapshot,
    // hence this check.
    EXPECT_FALSE(QFileInfo::exists(data("新店"))) << run;
    // entryList sorts by name, so the order here is fixed. A staging folder left in the base,
    // hidden or not, would make a third entry.
    EXPECT_EQ(QDir(shared.folder.base()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"hnkotori", "hnkotoribu"}));
  }
}

TEST_F(Medium, ARecoveryMovesEveryFileIntoPlaceAndLeavesNothingBeside) {
  put(onUsb("misena.dat"), deptListBytes);
  put(onUsb("本店/meibo.dat"), staffNamed("backed up"));
  put(onUsb("新店/memo1.txt"), "log\r\n");
  put(data("本店/sif20076.dat"), "made after the backup\r\n");
  ui::ScriptedDialogs dialogs;
  backup::MediumCopy recovery(Op::Recovery, shared, dialogs);
  ASSERT_TRUE(recovery.submit(usb)) << dialogs.transcript().toStdString();
  EXPECT_EQ(bytesOf(data("本店/meibo.dat")), staffNamed("backed up"));
  // The department list does not name 新店, and the data folder has no such folder; the recovery
  // still brings its file over and creates the folder.
  EXPECT_EQ(bytesOf(data("新店/memo1.txt")), "log\r\n");
  EXPECT_EQ(bytesOf(data("本店/sif20076.dat")), "made after the backup\r\n");
  // The folders the copy was staged in are gone.
  EXPECT_EQ(QDir(shared.folder.base()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"hnkotori", "hnkotoribu"}));
}

TEST_F(Medium, ABackupSaysWhatItLeftOut) {
  // One link to a file, one to a folder and a FIFO. The targets are relative and resolve from the
  // folder that holds the link, so both links lead to something that exists and are still left
  // out.
  ASSERT_EQ(::symlink("meibo.dat", QFile::encodeName(data("本店/link.dat")).constData()), 0);
  ASSERT_EQ(::symlink("本店", QFile::encodeName(data("folderlink")).constData()), 0);
  ASSERT_EQ(::mkfifo(QFile::encodeName(data("本店/pipe")).constData(), 0644), 0);
  ui::ScriptedDialogs dialogs;
  backup::MediumCopy backup(Op::Backup, shared, dialogs);
  ASSERT_TRUE(backup.submit(usb));
  const QStringList left = {"folderlink", QDir::toNativeSeparators("本店/link.dat"), QDir::toNativeSeparators("本店/pipe")};
  // Leaving these out does not make the backup fail: submit is true and the success text comes
  // first, followed by the three names one to a line.
  EXPECT_EQ(dialogs.messageTexts(), QStringList{T::kBackupDone + '\n' + T::kLeftOut.arg(left.join('\n'))});
  EXPECT_EQ(bytesOf(onUsb("本店/meibo.dat")), staffBytes);
}

// A backup file cut inside its last value, or with its count line lowered,
// reads as a whole file with a wrong last value or fewer records: where the
// data folder's file ends whole and leaves no line unread, the recovery
// names it and restores nothing.
TEST_F(Medium, ARecoveryRefusesABackupFileCutInItsLastValueOrCountingFewer) {
  std::vector<cuts_support::WholeFile> whole;
  // Taken by value, because the name gets its department folder in front before the file is stored
  // and listed.
  for (cuts_support::WholeFile f : cuts_support::wholeDeptFiles()) {
    f.name = QStringLiteral("本店/") + f.name;
    put(data(f.name), f.bytes);
    whole.push_back(f);
  }
  // The options are written through the program's own writer and read back as bytes, so opt.dat is
  // tried in the form the program gives it.
  files::OptionSet options = files::parentDefaultOptions();
  options.wageDivisorDays = 22;
  ASSERT_TRUE(files::writeOptions(shared.folder, options).ok);
  whole.push_back({"opt.dat", bytesOf(data("opt.dat")), true});
  whole.push_back({"misena.dat", deptListBytes, true});
  const auto before = contentsBelow(shared.folder.base());
  const QString backup = usb + "/hnkotori";

  // A newcomer is a worse version of one of the whole files, with the file's name, its bytes and a
  // text for failures.
  for (const cuts_support::Newcomer& n : cuts_support::worseNewcomers(whole)) {
    QDir(backup).removeRecursively();
    // Copied with FolderCopier directly, so no dialog is involved. The backup starts out equal to
    // the data folder and then gets one worse file, which is why the message must name that file
    // and no other.
    ASSERT_TRUE(files::FolderCopier(shared.folder.dataRoot(), backup).run().ok());
    put(onUsb(n.name), n.bytes);
    ui::ScriptedDialogs dialogs;
    backup::MediumCopy recovery(Op::Recovery, shared, dialogs);
    EXPECT_FALSE(recovery.submit(usb)) << n.what;
    EXPECT_FALSE(recovery.restored()) << n.what;
    const QString named = QDir::toNativeSeparators(n.name);
    EXPECT_TRUE(dialogs.messageTexts() == QStringList{T::kBackupUnusable.arg(named + T::kFileCut)} ||
                dialogs.messageTexts() == QStringList{T::kBackupUnusable.arg(named + T::kFileDamaged)})
        << n.what << dialogs.transcript().toStdString();
    EXPECT_EQ(contentsBelow(shared.folder.base()), before) << n.what;
  }
}

// The backup to a medium never puts a damaged or partly read file over the
// medium's good copy: it names the file, keeps the copy, and says so.
TEST_F(Medium, ABackupKeepsTheMediumsGoodCopyOfAFileThatCannotBeRead) {
  // A first backup while the files are sound gives the medium the good copies that the second one
  // must keep.
  ui::ScriptedDialogs first;
  ASSERT_TRUE(backup::MediumCopy(Op::Backup, shared, first).submit(usb));
  put(data("misena.dat"), "garbage\r\n");
  put(data("本店/meibo.dat"), staffBytes.left(staffBytes.size() * 7 / 10));
  // Damaged where the medium has no copy: left out too, since a recovery
  // refuses a backup that holds a damaged file.
  put(data("本店/kinmu.dat"), "new\r\n");
  // A new file of no damaged kind: the backup goes on past the files it leaves out and still takes
  // this one.
  put(data("本店/memo.txt"), "new\r\n");

  ui::ScriptedDialogs dialogs;
  backup::MediumCopy backup(Op::Backup, shared, dialogs);
  EXPECT_TRUE(backup.submit(usb)) << dialogs.transcript().toStdString();
  EXPECT_EQ(bytesOf(onUsb("misena.dat")), deptListBytes);
  EXPECT_EQ(bytesOf(onUsb("本店/meibo.dat")), staffBytes);
  EXPECT_EQ(bytesOf(onUsb("本店/memo.txt")), "new\r\n");
  ASSERT_EQ(dialogs.messages().size(), 1u);
  const QString said = dialogs.messages().front().text;
  EXPECT_FALSE(said.contains(T::kBackupDone)) << said.toStdString();
  // Compares just the first line of the text, up to its line break, since the file names are
  // filled in after it.
  EXPECT_TRUE(said.startsWith(T::kBackupDoneExcept.left(T::kBackupDoneExcept.indexOf('\n')))) << said.toStdString();
  EXPECT_TRUE(said.contains("misena.dat" + T::kFileDamaged)) << said.toStdString();
  EXPECT_TRUE(said.contains(QDir::toNativeSeparators("本店/meibo.dat") + T::kFileCut) ||
              said.contains(QDir::toNativeSeparators("本店/meibo.dat") + T::kFileDamaged))
      << said.toStdString();
  EXPECT_EQ(dialogs.messages().front().icon, ui::Dialogs::Icon::Warning);
  // misena.dat, 本店/meibo.dat and 本店/kinmu.dat. The last is listed although the medium never had a
  // copy of it.
  EXPECT_EQ(backup.keptOnMedium().size(), 3) << backup.keptOnMedium().join('\n').toStdString();
}

// The data folder named by a relative KOTORI_BASE: every copy reads the
// files it would replace and keeps the good copies, as from an absolute one
// (the base is made absolute once, where it is resolved).
TEST(RelativeBase, EveryCopyKeepsTheGoodCopiesAndTakesTheRest) {
  QTemporaryDir dir;
  // The working folder and the environment belong to the whole process, so they are put back on
  // any way out, a failed ASSERT included. It must be declared before both are changed, since its
  // members record them; being declared after dir, it also leaves the temporary folder before that
  // is removed.
  struct Restore {
    QString cwd = QDir::currentPath();
    QByteArray base = qgetenv("KOTORI_BASE");
    ~Restore() {
      QDir::setCurrent(cwd);
      qputenv("KOTORI_BASE", base);
    }
  } restore;
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  qputenv("KOTORI_BASE", "shop");
  files::SharedState shop;
  shop.folder = files::DataFolder(files::DataFolder::defaultBase());
  // The relative "shop" must come out as an absolute path below the working folder; the cases
  // below rely on it.
  ASSERT_EQ(shop.folder.base(), QDir(dir.path()).absoluteFilePath("shop"));
  ASSERT_TRUE(shop.folder.ensureTree());
  files::DeptRecord d;
  d.name = QStringLiteral("本店");
  d.id = 3;
  shop.depts.records = {d};
  files::buildSharedLists(shop.depts);
  ASSERT_TRUE(files::writeDeptList(shop.folder, shop.depts).ok);
  ASSERT_TRUE(files::writeIdCounters(shop.folder, shop.idCounters).ok);
  files::EmployeeTable staff;
  files::EmployeeRecord e;
  e.id = 2;
  e.name = QStringLiteral("山田 花子");
  e.wages.resize(2);
  staff.employees = {e};
  const QByteArray whole = files::kEmployeeFile.bytes(staff);
  const QByteArray cut = whole.left(whole.size() * 7 / 10);
  const QString meibo = shop.folder.deptFile(QStringLiteral("本店"), QStringLiteral("meibo.dat"));
  put(meibo, whole);
  const QString usb = QStringLiteral("media/USB");  // as the data folder, relative to the working folder
  ASSERT_TRUE(QDir().mkpath(usb));
  const QString usbAbsolute = QDir(usb).absolutePath();
  const QString onUsb = usbAbsolute + QStringLiteral("/hnkotori/本店/meibo.dat");
  const QString mediumDept = QDir(dir.path()).absoluteFilePath("child/hnkotori/本店");
  const QDate june15(2007, 6, 15);
  const QString cutLine = QDir::toNativeSeparators(QStringLiteral("本店/meibo.dat"));
  // Exactly one line, naming the staff list as cut or as damaged.
  const auto namesCut = [&](const QStringList& lines) {
    return lines == QStringList{cutLine + T::kFileCut} || lines == QStringList{cutLine + T::kFileDamaged};
  };

  struct Case {
    const char* what;
    std::function<void()> run;
  };
  // The order matters. The recovery needs the misena.dat that the first case's backup left on the
  // medium, and the import reads the "child" folder that the export filled.
  const std::vector<Case> cases = {
      {"backup to a medium",
       [&] {
         ui::ScriptedDialogs dialogs;
         ASSERT_TRUE(backup::MediumCopy(Op::Backup, shop, dialogs).submit(usbAbsolute));
         put(meibo, cut);
         backup::MediumCopy again(Op::Backup, shop, dialogs);
         EXPECT_TRUE(again.submit(usbAbsolute));
         EXPECT_TRUE(namesCut(again.keptOnMedium())) << again.keptOnMedium().join('\n').toStdString();
         EXPECT_EQ(bytesOf(onUsb), whole);
       }},
      {"automatic backup",
       [&] {
         // The first run stores the whole file; the second meets the cut one and must keep what
         // the first stored.
         QStringList kept;
         ASSERT_TRUE(clock::copyToAutomaticBackup(shop.folder, nullptr, kept).ok());
         put(meibo, cut);
         ASSERT_TRUE(clock::copyToAutomaticBackup(shop.folder, nullptr, kept).ok());
         EXPECT_TRUE(namesCut(kept)) << kept.join('\n').toStdString();
         EXPECT_EQ(bytesOf(shop.folder.backupRoot() + QStringLiteral("/本店/meibo.dat")), whole);
       }},
      {"recovery",
       [&] {
         put(onUsb, cut);
         // A third content, different from the whole and the cut file, so both the refusal leaving
         // it alone and the later recovery replacing it can be seen.
         put(meibo, Medium::staffNamed("after the backup"));
         ui::ScriptedDialogs refused;
         EXPECT_FALSE(backup::MediumCopy(Op::Recovery, shop, refused).submit(usbAbsolute));
         EXPECT_EQ(bytesOf(meibo), Medium::staffNamed("after the backup"));
         put(onUsb, whole);
         ui::ScriptedDialogs dialogs;
         backup::MediumCopy recovery(Op::Recovery, shop, dialogs);
         EXPECT_TRUE(recovery.submit(usbAbsolute)) << dialogs.transcript().toStdString();
         EXPECT_EQ(bytesOf(meibo), whole);
       }},
      {"export",
       [&] {
         ui::ScriptedDialogs dialogs;
         dialogs.answer(A::Yes);
         ASSERT_TRUE(QDir().mkpath(QStringLiteral("child")));
         EXPECT_EQ(backup::exportForChild(shop, dialogs, {QStringLiteral("child"), {}, june15},
                                         [](const files::DeptList&) { return std::optional<int>(0); }),
                   backup::ExchangeOutcome::Done)
             << dialogs.transcript().toStdString();
         EXPECT_EQ(bytesOf(mediumDept + QStringLiteral("/meibo.dat")), whole);
       }},
      {"import",
       [&] {
         // The cut staff list is reported and the office's own is kept, while the new sif20076.dat
         // beside it is taken. The outcome is Done all the same, and the report gives the bare
         // file name without its department.
         put(mediumDept + QStringLiteral("/meibo.dat"), cut);
         put(mediumDept + QStringLiteral("/sif20076.dat"), "0\r\n");
         ui::ScriptedDialogs dialogs;
         dialogs.answer(A::Yes);
         backup::ImportReport report;
         EXPECT_EQ(backup::importFromChild(shop, dialogs, {QStringLiteral("child"), false, june15},
                                          [](files::PasswordLogin&) { return true; }, nullptr, &report),
                   backup::ExchangeOutcome::Done)
             << dialogs.transcript().toStdString();
         EXPECT_EQ(report.unreadable, QStringList{"meibo.dat"});
         EXPECT_EQ(bytesOf(meibo), whole);
         EXPECT_EQ(bytesOf(shop.folder.deptFile(QStringLiteral("本店"), QStringLiteral("sif20076.dat"))), "0\r\n");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.run();
    // The backup cases leave the staff list cut, and the next case expects it whole. An ASSERT
    // that fails inside run leaves only that lambda, so this line is still reached.
    put(meibo, whole);
  }
}
