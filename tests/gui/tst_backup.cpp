// Backup and recovery from the main window through the scripted dialogs:
// バックアップ to a folder on another medium, a department file deleted,
// リカバリー from that folder (password, warning, the window), the program
// ending without writing its files over the restored ones, and the next
// start reading the file back. A failed recovery says so and the program
// goes on. Closing the main window asks バックアップの確認 and copies the data
// folder beside it.
#include "backup/gui/mediumcopywindow.h"
#include "app/mainwindow.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/idcounters.h"
#include "backup/backup.h"
#include "files/clock.h"
#include "ui/scripteddialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

using namespace kotori;
using A = ui::Dialogs::Answer;
namespace T = backup::backuptexts;

namespace {

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll();
}

// Once the backup or recovery window is up: フォルダ選択 (answered by the
// script), then OK; and キャンセル when OK left the window open.
struct DriveWindow {
  bool seen = false;
  QString caption, label;
  void chooseAndOk() {
    seen = false;
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [this, timer] {
      auto* w = qobject_cast<backup::MediumCopyWindow*>(QApplication::activeModalWidget());
      if (!w) return;
      timer->stop();
      timer->deleteLater();
      seen = true;
      caption = w->windowTitle();
      label = w->Label1->text();
      w->Command3->click();
      w->Command1->click();
      if (w->isVisible()) w->Command2->click();
    });
    timer->start();
  }
};

}  // namespace

class TestBackup : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir_;
  files::SharedState shared_;
  ui::ScriptedDialogs dialogs_;
  files::SetClock clock_;
  std::unique_ptr<QSettings> settings_;
  std::unique_ptr<app::MainWindow> window_;
  DriveWindow drive_;
  int passwordChecks_ = 0;

  QString usb() const { return dir_->filePath(QStringLiteral("media/USB")); }
  QString data(const QString& rel) const { return shared_.folder.dataRoot() + QLatin1Char('/') + rel; }

 private slots:
  void initTestCase() {
    // The main window closes in these tests; the test program goes on.
    QApplication::setQuitOnLastWindowClosed(false);
  }

  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    shared_ = {};
    dialogs_ = {};
    passwordChecks_ = 0;
    shared_.folder = files::DataFolder(dir_->filePath(QStringLiteral("home")));
    QVERIFY(shared_.folder.ensureTree());
    QVERIFY(QDir().mkpath(usb()));
    files::DeptList depts;
    files::DeptRecord d;
    d.name = QStringLiteral("本店");
    d.id = 3;
    depts.records = {d};
    QVERIFY(files::writeDeptList(shared_.folder, depts).ok);
    QVERIFY(shared_.folder.ensureDeptFolder(d.name));
    files::EmployeeTable staff;
    files::EmployeeRecord e;
    e.name = QStringLiteral("山田 花子");
    e.id = 2;
    staff.employees = {e};
    QVERIFY(files::writeEmployees(shared_.folder, d.name, staff).ok);
    shared_.idCounters.employee = 2;
    QVERIFY(files::writeIdCounters(shared_.folder, shared_.idCounters).ok);

    clock_.set(2007, 6, 15, 9, 0, 0);
    settings_ = std::make_unique<QSettings>(dir_->filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    window_ = std::make_unique<app::MainWindow>(shared_, dialogs_, clock_);
    window_->setExitSettings(settings_.get());
    window_->setPasswordCheck([this](files::PasswordLogin&) {
      ++passwordChecks_;
      return true;
    });
    window_->load();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() {
    window_.reset();
    settings_.reset();
    dir_.reset();
  }

  void backupThenRecoveryRestoresADeletedFile() {
    QPushButton* backup = window_->launcherButton(QStringLiteral("Command6"));
    QPushButton* recovery = window_->launcherButton(QStringLiteral("Command5"));
    QVERIFY(backup->isEnabled());
    QVERIFY(recovery->isEnabled());

    dialogs_.choose(usb()).answer(A::Ok);
    drive_.chooseAndOk();
    backup->click();
    QVERIFY(drive_.seen);
    QCOMPARE(drive_.caption, QStringLiteral("データのバックアップ"));
    QCOMPARE(drive_.label, QStringLiteral("バックアップ先のドライブを指定してください。"));
    QCOMPARE(dialogs_.messageTexts(), QStringList{T::kBackupDone});
    const QString meibo = data(QStringLiteral("本店/meibo.dat"));
    const QByteArray staffBytes = bytesOf(meibo);
    QCOMPARE(bytesOf(usb() + QStringLiteral("/hnkotori/本店/meibo.dat")), staffBytes);
    QCOMPARE(bytesOf(usb() + QStringLiteral("/hnkotori/ttid.dat")), bytesOf(data(QStringLiteral("ttid.dat"))));
    QVERIFY(window_->isVisible());
    QVERIFY(window_->clockRunning());

    // The department file is lost; the run hands out another ID meanwhile.
    QVERIFY(QFile::remove(meibo));
    const QByteArray ttidBackedUp = bytesOf(data(QStringLiteral("ttid.dat")));
    shared_.idCounters.employee = 99;

    dialogs_.log.clear();
    dialogs_.answer(A::Yes);                         // 警告！！ リカバリーしますか？
    dialogs_.choose(usb()).answer(A::Ok);            // the folder; the success message
    dialogs_.answer(A::No);                          // バックアップの確認 at the exit
    drive_.chooseAndOk();
    recovery->click();
    QVERIFY(drive_.seen);
    QCOMPARE(drive_.caption, QStringLiteral("データのリカバリー"));
    QCOMPARE(passwordChecks_, 1);
    QVERIFY2(dialogs_.problems().isEmpty(), qPrintable(dialogs_.transcript()));
    const QStringList said = dialogs_.messageTexts();
    QCOMPARE(said.size(), 3);
    QCOMPARE(said[0], T::kRecoveryWarning);
    QCOMPARE(said[1], T::kRecoveryDone);
    QCOMPARE(said[2], T::kAutoBackupQuestion);

    // The program ended through the exit, writing nothing over the restored files.
    QVERIFY(!window_->isVisible());
    QVERIFY(window_->exitReport().has_value());
    QVERIFY(window_->exitReport()->written.isEmpty());
    QCOMPARE(bytesOf(data(QStringLiteral("ttid.dat"))), ttidBackedUp);
    QCOMPARE(bytesOf(meibo), staffBytes);

    // The next start reads the restored file.
    files::EmployeeTable back;
    QVERIFY(files::readEmployees(shared_.folder, QStringLiteral("本店"), back).ok());
    QCOMPARE(back.employees.size(), std::size_t(1));
    QCOMPARE(back.employees[0].name, QStringLiteral("山田 花子"));
  }

  // A folder typed into the box is the one OK copies to; a relative path is
  // not taken from the program's working folder.
  void aTypedFolderIsTaken() {
    backup::BackupWindow w(shared_, dialogs_);
    w.show();
    QVERIFY(!w.Drive1->isReadOnly());
    w.Drive1->setFocus();
    QTest::keyClicks(w.Drive1, QStringLiteral("media/USB"));
    dialogs_.answer(A::Ok);
    w.Command1->click();
    QCOMPARE(dialogs_.messageTexts(), QStringList{T::kNotReady});
    QVERIFY(!QFileInfo::exists(usb() + QStringLiteral("/hnkotori")));

    dialogs_.log.clear();
    w.Drive1->clear();
    QTest::keyClicks(w.Drive1, QStringLiteral(" ") + usb() + QStringLiteral(" "));
    dialogs_.answer(A::Ok);
    w.Command1->click();
    QCOMPARE(dialogs_.messageTexts(), QStringList{T::kBackupDone});
    QCOMPARE(bytesOf(usb() + QStringLiteral("/hnkotori/本店/meibo.dat")), bytesOf(data(QStringLiteral("本店/meibo.dat"))));
    QVERIFY2(dialogs_.problems().isEmpty(), qPrintable(dialogs_.transcript()));
  }

  void aFailedRecoverySaysSoAndTheProgramGoesOn() {
    // A sound backup; the data folder's staff list is write-protected.
    const QString meibo = data(QStringLiteral("本店/meibo.dat"));
    const QByteArray before = bytesOf(meibo);
    QVERIFY(QDir().mkpath(usb() + QStringLiteral("/hnkotori/本店")));
    QVERIFY(QFile::copy(data(QStringLiteral("misena.dat")), usb() + QStringLiteral("/hnkotori/misena.dat")));
    QFile b(usb() + QStringLiteral("/hnkotori/本店/meibo.dat"));
    QVERIFY(b.open(QIODevice::WriteOnly));
    b.write(before);
    b.close();
    QCOMPARE(::chmod(QFile::encodeName(meibo).constData(), 0444), 0);

    dialogs_.answer(A::Yes);               // the warning
    dialogs_.choose(usb()).answer(A::Ok);  // the folder; the failure message
    drive_.chooseAndOk();                  // OK fails; キャンセル closes the window
    window_->launcherButton(QStringLiteral("Command5"))->click();
    ::chmod(QFile::encodeName(meibo).constData(), 0644);
    QVERIFY(drive_.seen);
    QVERIFY2(dialogs_.problems().isEmpty(), qPrintable(dialogs_.transcript()));
    QCOMPARE(dialogs_.messageTexts().last(),
             T::kRecoveryFailed + QLatin1Char('\n') + T::kCopyStoppedAt.arg(QDir::toNativeSeparators(meibo)));
    QCOMPARE(bytesOf(meibo), before);
    QVERIFY(window_->isVisible());
    QVERIFY(!window_->exitReport().has_value());
    QVERIFY(window_->clockRunning());
  }

  void closingTheWindowOffersTheAutomaticBackup() {
    dialogs_.answer(A::Yes).answer(A::Ok);
    shared_.idCounters.employee = 7;
    window_->move(100, 50);
    QVERIFY(window_->close());
    QVERIFY2(dialogs_.problems().isEmpty(), qPrintable(dialogs_.transcript()));
    QCOMPARE(dialogs_.messages()[0].title, QStringLiteral("バックアップの確認"));
    QCOMPARE(dialogs_.messageTexts().last(), T::kBackupDone);
    const QString backed = shared_.folder.backupRoot();
    QCOMPARE(bytesOf(backed + QStringLiteral("/本店/meibo.dat")), bytesOf(data(QStringLiteral("本店/meibo.dat"))));
    files::IdCounters written;
    QVERIFY(files::readIdCounters(files::DataFolder(shared_.folder.base()), written).ok());
    QCOMPARE(written.employee, 7);
    QCOMPARE(bytesOf(backed + QStringLiteral("/ttid.dat")), bytesOf(data(QStringLiteral("ttid.dat"))));
    settings_->beginGroup(QStringLiteral("Settings"));
    QCOMPARE(settings_->value(QStringLiteral("MainWidth")).toString(),
             QString::number(window_->placementInTwips().width));
    QVERIFY(settings_->contains(QStringLiteral("MainLeft")));
    settings_->endGroup();
  }
};

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
