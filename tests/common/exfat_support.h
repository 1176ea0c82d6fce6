#pragma once
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

// A USB stick as they come, formatted exFAT (no hard links, inode numbers
// that do not outlive a mount): an image made with mkfs.exfat and mounted
// with the FUSE driver while the object lives, through a loop device when
// run as root (the driver then takes a block device only). Where the tools
// (exfatprogs, exfat-fuse), the FUSE device or a loop device are missing,
// why() says so and the test is skipped.
class ExfatStick {
 public:
  explicit ExfatStick(const QString& dir)
      : image_(dir + QStringLiteral("/stick.img")), mount_(dir + QStringLiteral("/stick")) {
    const auto tool = [](const char* name) {
      const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
      return found.isEmpty() ? QStandardPaths::findExecutable(QString::fromLatin1(name),
                                                              {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                             : found;
    };
    const QString mkfs = tool("mkfs.exfat");
    driver_ = tool("mount.exfat-fuse");
    if (driver_.isEmpty()) driver_ = tool("exfat-fuse");
    fusermount_ = tool("fusermount3");
    if (fusermount_.isEmpty()) fusermount_ = tool("fusermount");
    losetup_ = tool("losetup");
    if (mkfs.isEmpty() || driver_.isEmpty() || fusermount_.isEmpty()) {
      why_ = QStringLiteral("mkfs.exfat, mount.exfat-fuse or fusermount is missing (exfatprogs, exfat-fuse)");
      return;
    }
    const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fuse < 0) {
      why_ = QStringLiteral("no FUSE device here (/dev/fuse)");
      return;
    }
    ::close(fuse);
    QFile image(image_);
    if (!image.open(QIODevice::WriteOnly) || !image.resize(qint64(64) << 20)) {
      why_ = QStringLiteral("no room for the image");
      return;
    }
    image.close();
    if (run(mkfs, {image_}) != 0) {
      why_ = QStringLiteral("mkfs.exfat failed: ") + output_;
      return;
    }
    QDir().mkpath(mount_);
    device_ = image_;
    if (::geteuid() == 0) {
      if (losetup_.isEmpty() || run(losetup_, {QStringLiteral("-f"), QStringLiteral("--show"), image_}) != 0) {
        why_ = QStringLiteral("no loop device here: ") + output_;
        return;
      }
      device_ = output_.trimmed();
      looped_ = true;
    }
    if (!mount()) why_ = QStringLiteral("the FUSE driver did not mount the image: ") + output_;
  }
  ~ExfatStick() {
    // Lazily, should a file on it still be open.
    if (mounted_) run(fusermount_, {QStringLiteral("-u"), QStringLiteral("-z"), mount_});
    if (looped_) run(losetup_, {QStringLiteral("-d"), device_});
  }
  ExfatStick(const ExfatStick&) = delete;
  ExfatStick& operator=(const ExfatStick&) = delete;

  bool ready() const { return mounted_; }
  const QString& why() const { return why_; }
  const QString& mountPoint() const { return mount_; }
  // The stick pulled out and put back.
  bool remount() {
    if (run(fusermount_, {QStringLiteral("-u"), mount_}) != 0) return false;
    mounted_ = false;
    return mount();
  }

 private:
  bool mount() {
    mounted_ = run(driver_, {device_, mount_}) == 0;
    return mounted_;
  }
  int run(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(120000)) {
      p.kill();
      p.waitForFinished();
      output_ = program + QStringLiteral(" did not end");
      return -1;
    }
    output_ = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }

  QString image_, mount_, device_, driver_, fusermount_, losetup_, why_, output_;
  bool looped_ = false;
  bool mounted_ = false;
};
