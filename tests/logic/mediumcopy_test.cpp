// Backup to another medium and recovery from it without their windows: the
// checks of the chosen folder, the copy to and from its "hnkotori", success
// and failure messages (a cancel is a failure), the child machine refused,
// and the password road before a recovery.
#include "shift/backup.h"

#include "files/password.h"
#include "ui/launcher.h"
#include "ui/scripteddialogs.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace kotori;
using A = ui::Dialogs::Answer;
using Op = shift::MediumCopy::Operation;
namespace T = shift::backuptexts;

namespace {

void put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll();
}

struct Medium : ::testing::Test {
  QTemporaryDir dir;
  files::SharedState shared;
  QString usb;
  void SetUp() override {
    shared.folder = files::DataFolder(dir.filePath("home"));
    ASSERT_TRUE(shared.folder.ensureTree());
    put(data("misena.dat"), "list\r\n");
    put(data("本店/meibo.dat"), "staff\r\n");
    usb = dir.filePath("media/USB");
    ASSERT_TRUE(QDir().mkpath(usb));
  }
  QString data(const QString& rel) const { return shared.folder.dataRoot() + QLatin1Char('/') + rel; }
  QString onUsb(const QString& rel) const { return usb + QStringLiteral("/hnkotori/") + rel; }
};

TEST_F(Medium, ChosenFoldersThatCannotTakeTheCopyKeepTheWindowOpen) {
  struct Case {
    Op op;
    QString chosen;
    QString said;
  };
  const QString base = shared.folder.base();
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
  for (const Case& c : cases) {
    ui::ScriptedDialogs dialogs;
    shift::MediumCopy copy(c.op, shared, dialogs);
    EXPECT_FALSE(copy.submit(c.chosen)) << c.chosen.toStdString();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{c.said}) << c.chosen.toStdString();
    EXPECT_FALSE(copy.lastCopy().has_value());
    EXPECT_FALSE(copy.restored());
  }
  EXPECT_FALSE(QFileInfo::exists(usb + "/hnkotori"));
}

TEST_F(Medium, BackupThenRecoveryBringsADeletedFileBackAndKeepsNewerFiles) {
  ui::ScriptedDialogs dialogs;
  shift::MediumCopy backup(Op::Backup, shared, dialogs);
  ASSERT_TRUE(backup.submit(usb));
  EXPECT_EQ(dialogs.messageTexts(), QStringList{T::kBackupDone});
  EXPECT_EQ(bytesOf(onUsb("本店/meibo.dat")), "staff\r\n");
  EXPECT_FALSE(backup.restored());

  ASSERT_TRUE(QFile::remove(data("本店/meibo.dat")));
  put(data("本店/sif20076.dat"), "made after the backup\r\n");
  dialogs.log.clear();
  shift::MediumCopy recovery(Op::Recovery, shared, dialogs);
  ASSERT_TRUE(recovery.submit(usb + "/"));
  EXPECT_EQ(dialogs.messageTexts(), QStringList{T::kRecoveryDone});
  EXPECT_TRUE(recovery.restored());
  EXPECT_EQ(bytesOf(data("本店/meibo.dat")), "staff\r\n");
  EXPECT_EQ(bytesOf(data("本店/sif20076.dat")), "made after the backup\r\n");
}

TEST_F(Medium, AFailedCopyNamesTheFileAndIsNoSuccess) {
  put(onUsb("本店/meibo.dat"), "older\r\n");
  ASSERT_EQ(::chmod(QFile::encodeName(onUsb("本店/meibo.dat")).constData(), 0444), 0);
  ui::ScriptedDialogs dialogs;
  shift::MediumCopy backup(Op::Backup, shared, dialogs);
  EXPECT_FALSE(backup.submit(usb));
  ASSERT_EQ(dialogs.messageTexts().size(), 1);
  const QString said = dialogs.messageTexts().front();
  EXPECT_EQ(said, T::kBackupFailed + QLatin1Char('\n') +
                      T::kCopyStoppedAt.arg(QDir::toNativeSeparators(onUsb("本店/meibo.dat"))));
  EXPECT_EQ(bytesOf(onUsb("本店/meibo.dat")), "older\r\n");
  // Nothing at the source is touched.
  EXPECT_EQ(bytesOf(data("本店/meibo.dat")), "staff\r\n");
}

TEST_F(Medium, ACancelledRecoveryFailsAndDoesNotCountAsRestored) {
  put(onUsb("misena.dat"), "backed up\r\n");
  put(onUsb("本店/meibo.dat"), "backed up\r\n");
  struct Cancel : files::CopyProgress {
    bool advance(qint64, qint64, const QString&) override { return false; }
  } cancel;
  ui::ScriptedDialogs dialogs;
  shift::MediumCopy recovery(Op::Recovery, shared, dialogs);
  EXPECT_FALSE(recovery.submit(usb, &cancel));
  EXPECT_FALSE(recovery.restored());
  EXPECT_EQ(dialogs.messageTexts(), QStringList{T::kRecoveryFailed + QLatin1Char('\n') + T::kCopyCancelled});
  EXPECT_TRUE(recovery.lastCopy()->cancelled());
}

TEST_F(Medium, AChildMachineIsRefusedBoth) {
  shared.isChildMachine = true;
  for (Op op : {Op::Backup, Op::Recovery}) {
    ui::ScriptedDialogs dialogs;
    shift::MediumCopy copy(op, shared, dialogs);
    EXPECT_TRUE(copy.refusedHere());
    EXPECT_EQ(dialogs.messageTexts(), QStringList{ui::childRefusalMessage()});
  }
  ui::ScriptedDialogs dialogs;
  bool asked = false;
  EXPECT_FALSE(shift::mayStartRecovery(shared, dialogs, [&](files::PasswordLogin&) { return asked = true; }));
  EXPECT_FALSE(asked);
  EXPECT_EQ(dialogs.messageTexts(), QStringList{ui::childRefusalMessage()});
  EXPECT_TRUE(ui::keptFromChildMachine(QStringLiteral("backup")));
  EXPECT_TRUE(ui::keptFromChildMachine(QStringLiteral("recovery")));
}

TEST_F(Medium, TheRecoveryRoadAsksThePasswordThenWarns) {
  const auto verifier = files::makePasswordVerifier(QStringLiteral("tori"), 1000);
  ASSERT_TRUE(verifier);
  ASSERT_TRUE(files::writePassword(shared.folder, *verifier).ok);
  const auto typing = [](const QString& typed, bool* acceptNew = nullptr) {
    return [typed, acceptNew](files::PasswordLogin& login) {
      if (acceptNew) *acceptNew = login.acceptsNewPassword();
      return login.submit(typed) != files::PasswordLogin::Outcome::Wrong;
    };
  };

  {  // The wrong password: no warning, no window.
    ui::ScriptedDialogs dialogs;
    EXPECT_FALSE(shift::mayStartRecovery(shared, dialogs, typing(QStringLiteral("kotori"))));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{T::kPasswordMismatch});
  }
  for (const A answer : {A::No, A::Yes}) {
    ui::ScriptedDialogs dialogs;
    dialogs.answer(answer);
    bool acceptNew = true;
    EXPECT_EQ(shift::mayStartRecovery(shared, dialogs, typing(QStringLiteral("tori"), &acceptNew)), answer == A::Yes);
    EXPECT_FALSE(acceptNew);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, T::kRecoveryWarning);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("警告！！"));
    EXPECT_EQ(dialogs.messages()[0].buttons, ui::Dialogs::Buttons::YesNo);
  }
  {  // A damaged passw.dat refuses, naming it; the login window is not shown.
    put(files::passwordFilePath(shared.folder), "");
    ui::ScriptedDialogs dialogs;
    bool shown = false;
    EXPECT_FALSE(shift::mayStartRecovery(shared, dialogs, [&](files::PasswordLogin&) { return shown = true; }));
    EXPECT_FALSE(shown);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{T::kPasswordUnreadable.arg(files::passwordFilePath(shared.folder))});
  }
  {  // No passw.dat yet: the first text typed becomes the password.
    ASSERT_TRUE(QFile::remove(files::passwordFilePath(shared.folder)));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(A::Yes);
    bool acceptNew = false;
    EXPECT_TRUE(shift::mayStartRecovery(shared, dialogs, typing(QStringLiteral("new"), &acceptNew)));
    EXPECT_TRUE(acceptNew);
  }
}

}  // namespace
