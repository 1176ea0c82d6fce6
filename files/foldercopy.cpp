#include "files/foldercopy.h"

#include "files/leftovers.h"
#include "files/writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_map>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kotori::files {

namespace {

using Bytes = QByteArray;

Bytes encoded(const QString& s) { return QFile::encodeName(s); }
QString decoded(const Bytes& b) { return QFile::decodeName(b); }
QString errnoText(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

Bytes joined(const Bytes& dir, const Bytes& name) {
  if (dir.isEmpty()) return name;
  Bytes out = dir;
  if (!out.endsWith('/')) out += '/';
  out += name;
  return out;
}

// One entry of the source tree.
struct Entry {
  Bytes rel;        // path inside the tree
  Bytes parentRel;  // its folder's path inside the tree ("" for the top)
  Bytes name;
  bool folder = false;
  mode_t mode = 0;
  off_t size = 0;
};

// A folder or file marked read-only: no write bit for anyone. Such a thing
// is write-protected even for a user whom the system would let write.
bool writeProtected(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

struct Failure {
  QString path;
  QString why;
};

class Copy {
 public:
  Copy(const QString& source, const QString& target, const FolderCopyOptions& options, CopyProgress* progress)
      : sourceRoot_(encoded(source)), targetRoot_(encoded(target)), options_(options), progress_(progress) {}

  CopyResult run() {
    if (!checkRoots()) return result_;
    if (!scan({})) return result_;
    if (progress_) {
      qint64 bytes = 0;
      qint64 files = 0;
      for (const Entry& e : entries_)
        if (!e.folder) {
          ++files;
          bytes += e.size;
        }
      progress_->begin(files, bytes);
    }
    if (!makeTargetRoot()) return result_;
    for (const Entry& e : entries_) {
      if (e.folder ? !copyFolder(e) : !copyFile(e)) return result_;
      if (!e.folder && progress_ && !progress_->advance(result_.files, result_.bytes, decoded(e.rel)))
        return cancelled();
    }
    if (options_.flushToDisk && !flush()) return result_;
    return result_;
  }

 private:
  bool fail(const Bytes& path, const QString& why) {
    result_.status = CopyResult::Status::Failed;
    result_.failedPath = decoded(path);
    result_.message = why;
    return false;
  }
  bool failErrno(const Bytes& path, const char* what, int e) {
    return fail(path, QStringLiteral("%1: %2").arg(QLatin1String(what), errnoText(e)));
  }
  bool failNotAFile(const Bytes& path) {
    fail(path, QStringLiteral("a link or another thing that is no regular file stands where the file goes"));
    result_.notAFile = true;
    return false;
  }
  CopyResult cancelled() {
    result_.status = CopyResult::Status::Cancelled;
    return result_;
  }

  bool checkRoots() {
    struct stat st {};
    if (::stat(sourceRoot_.constData(), &st) != 0) return failErrno(sourceRoot_, "source", errno);
    if (!S_ISDIR(st.st_mode)) return fail(sourceRoot_, QStringLiteral("source is not a folder"));
    if (foldersOverlap(decoded(sourceRoot_), decoded(targetRoot_)))
      return fail(targetRoot_, QStringLiteral("source and target overlap"));
    return true;
  }

  Bytes sourcePath(const Bytes& rel) const { return joined(sourceRoot_, rel); }

  // The tree below rel, folders before their contents, names in byte order.
  bool scan(const Bytes& rel) {
    const Bytes dirPath = sourcePath(rel);
    DIR* d = ::opendir(dirPath.constData());
    if (!d) return failErrno(dirPath, "list", errno);
    std::vector<Bytes> names;
    errno = 0;
    while (dirent* de = ::readdir(d)) {
      if (std::strcmp(de->d_name, ".") == 0 || std::strcmp(de->d_name, "..") == 0) continue;
      names.emplace_back(de->d_name);
    }
    const int listError = errno;
    ::closedir(d);
    if (listError != 0) return failErrno(dirPath, "list", listError);
    std::sort(names.begin(), names.end());

    for (const Bytes& name : names) {
      const Bytes childRel = joined(rel, name);
      struct stat st {};
      if (::lstat(sourcePath(childRel).constData(), &st) != 0) return failErrno(sourcePath(childRel), "stat", errno);
      const bool folder = S_ISDIR(st.st_mode);
      // A writer's temporary (of a run in progress, or left by a killed one)
      // is no data: the file it would replace is copied whole.
      if (S_ISREG(st.st_mode) && isWriterTemporaryName(decoded(name))) continue;
      if (!folder && !S_ISREG(st.st_mode)) {
        // A link (never followed), a FIFO, a device or a socket.
        result_.skipped << decoded(childRel);
        continue;
      }
      if (options_.filter && !options_.filter(decoded(childRel), folder)) continue;
      entries_.push_back({childRel, rel, name, folder, st.st_mode, folder ? 0 : st.st_size});
      if (folder && !scan(childRel)) return false;
    }
    return true;
  }

  // The target folder, made when missing with its parents.
  bool makeTargetRoot() {
    struct stat st {};
    if (::stat(targetRoot_.constData(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return fail(targetRoot_, QStringLiteral("target is not a folder"));
      if (writeProtected(st)) return fail(targetRoot_, QStringLiteral("target folder is write-protected"));
      folders_[Bytes()] = Folder{targetRoot_, {}, false};
      return true;
    }
    if (errno != ENOENT) return failErrno(targetRoot_, "stat", errno);
    // The nearest existing parent must not be marked read-only.
    QFileInfo up(decoded(targetRoot_));
    QString parent = up.absolutePath();
    while (!QFileInfo::exists(parent) && QFileInfo(parent).absolutePath() != parent)
      parent = QFileInfo(parent).absolutePath();
    if (::stat(encoded(parent).constData(), &st) == 0 && writeProtected(st))
      return fail(encoded(parent), QStringLiteral("folder is write-protected"));
    if (!QDir().mkpath(decoded(targetRoot_))) return fail(targetRoot_, QStringLiteral("cannot make the folder"));
    ++result_.folders;
    folders_[Bytes()] = Folder{targetRoot_, {}, true};
    return true;
  }

  // A folder of the target: where it is, and its names by their case-folded
  // form (read when first needed).
  struct Folder {
    Bytes path;
    QHash<QString, Bytes> names;
    bool listed = false;
  };

  // The name in folder f that stands for name: name itself when it exists,
  // else an existing name that differs only in case, else name.
  Bytes targetName(Folder& f, const Bytes& name) {
    struct stat st {};
    if (::lstat(joined(f.path, name).constData(), &st) == 0) return name;
    if (!f.listed) {
      f.listed = true;
      if (DIR* d = ::opendir(f.path.constData())) {
        while (dirent* de = ::readdir(d)) {
          if (std::strcmp(de->d_name, ".") == 0 || std::strcmp(de->d_name, "..") == 0) continue;
          const Bytes n(de->d_name);
          f.names.insert(decoded(n).toCaseFolded(), n);
        }
        ::closedir(d);
      }
    }
    return f.names.value(decoded(name).toCaseFolded(), name);
  }

  void noteName(Folder& f, const Bytes& name) {
    if (f.listed) f.names.insert(decoded(name).toCaseFolded(), name);
  }

  bool copyFolder(const Entry& e) {
    Folder& parent = folders_[e.parentRel];
    const Bytes name = targetName(parent, e.name);
    const Bytes path = joined(parent.path, name);
    struct stat st {};
    if (::lstat(path.constData(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return fail(path, QStringLiteral("a file or link stands where the folder goes"));
      if (writeProtected(st)) return fail(path, QStringLiteral("folder is write-protected"));
      folders_[e.rel] = Folder{path, {}, false};
      return true;
    }
    if (errno != ENOENT) return failErrno(path, "stat", errno);
    if (::mkdir(path.constData(), (e.mode & 07777) | S_IRWXU) != 0) return failErrno(path, "make folder", errno);
    ++result_.folders;
    noteName(parent, name);
    folders_[e.rel] = Folder{path, {}, true};
    return true;
  }

  bool copyFile(const Entry& e) {
    Folder& folder = folders_[e.parentRel];
    const Bytes name = targetName(folder, e.name);
    const Bytes path = joined(folder.path, name);
    struct stat old {};
    const bool replaces = ::lstat(path.constData(), &old) == 0;
    if (replaces) {
      if (S_ISDIR(old.st_mode)) return fail(path, QStringLiteral("a folder stands where the file goes"));
      if (S_ISREG(old.st_mode) && writeProtected(old)) return fail(path, QStringLiteral("file is write-protected"));
      // A link (never followed), a FIFO or a device stays as it is.
      if (!S_ISREG(old.st_mode)) return failNotAFile(path);
    } else if (errno != ENOENT) {
      return failErrno(path, "stat", errno);
    }

    const Bytes from = sourcePath(e.rel);
    const int in = ::open(from.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) {
      if (errno == ELOOP) {  // became a link since the listing: left out like one
        result_.skipped << decoded(e.rel);
        return true;
      }
      return failErrno(from, "open", errno);
    }
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(in);
      result_.skipped << decoded(e.rel);
      return true;
    }
    if (options_.onlyChanged && replaces && old.st_size == st.st_size) {
      const int held = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      const bool same = held >= 0 && sameBytes(in, held);
      if (held >= 0) ::close(held);
      if (same) {
        ::close(in);
        return true;
      }
    }

    Bytes temp;
    const int out = openTemporary(folder.path, name, (st.st_mode & 0666) | S_IRUSR | S_IWUSR, temp);
    if (out < 0) {
      const int err = errno;
      ::close(in);
      return failErrno(path, "create", err);
    }
    const auto abandon = [&](const Bytes& where, const char* what, int err) {
      ::close(in);
      ::close(out);
      ::unlink(temp.constData());
      return failErrno(where, what, err);
    };

    qint64 copied = 0;
    bool kernelCopy = true;
    std::vector<char> buffer;
    constexpr std::size_t kPiece = std::size_t(4) << 20;
    for (;;) {
      ssize_t n = -1;
      if (kernelCopy) {
        n = ::copy_file_range(in, nullptr, out, nullptr, kPiece, 0);
        if (n < 0 && copied == 0 &&
            (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == EPERM)) {
          kernelCopy = false;
          continue;
        }
        if (n < 0) return abandon(path, "write", errno);
      } else {
        if (buffer.empty()) buffer.resize(std::size_t(256) << 10);
        n = ::read(in, buffer.data(), buffer.size());
        if (n < 0) {
          if (errno == EINTR) continue;
          return abandon(from, "read", errno);
        }
        for (ssize_t done = 0; done < n;) {
          const ssize_t w = ::write(out, buffer.data() + done, std::size_t(n - done));
          if (w < 0) {
            if (errno == EINTR) continue;
            return abandon(path, "write", errno);
          }
          done += w;
        }
      }
      if (n == 0) break;
      copied += n;
      // Between the pieces of a large file the user may stop the copy; the
      // old target file stays as it was.
      if (st.st_size > qint64(kPiece) && progress_ &&
          !progress_->advance(result_.files, result_.bytes + copied, decoded(e.rel))) {
        ::close(in);
        ::close(out);
        ::unlink(temp.constData());
        result_.status = CopyResult::Status::Cancelled;
        return false;
      }
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::futimens(out, times) != 0) return abandon(path, "set times", errno);
    ::close(in);
    if (::close(out) != 0) {
      const int err = errno;
      ::unlink(temp.constData());
      return failErrno(path, "write", err);
    }
    if (::rename(temp.constData(), path.constData()) != 0) {
      const int err = errno;
      ::unlink(temp.constData());
      return failErrno(path, "replace", err);
    }
    noteName(folder, name);
    ++result_.files;
    result_.bytes += copied;
    return true;
  }

  bool flush() {
    const int fd = ::open(targetRoot_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failErrno(targetRoot_, "open", errno);
    const bool ok = ::syncfs(fd) == 0;
    const int err = errno;
    ::close(fd);
    if (!ok) return failErrno(targetRoot_, "flush", err);
    return true;
  }

  Bytes sourceRoot_;
  Bytes targetRoot_;
  const FolderCopyOptions& options_;
  CopyProgress* progress_;
  std::vector<Entry> entries_;
  struct BytesHash {
    std::size_t operator()(const Bytes& b) const { return qHash(b); }
  };
  std::unordered_map<Bytes, Folder, BytesHash> folders_;
  CopyResult result_;
};

// The second half of an all-or-nothing copy: the staged tree is moved into
// the target, file by file (a folder the target lacks in one move). Every
// target is checked before the first move, and a move that fails puts back
// all that were made, so the target ends either as it was or with every
// staged file in place. Replaced files wait in the aside folder until the
// last move has succeeded.
class Placement {
 public:
  Placement(Bytes stage, Bytes target, Bytes aside) : stage_(std::move(stage)), target_(std::move(target)), aside_(std::move(aside)) {}

  // Whether the aside folder still holds replaced files after a failed run.
  bool keepsAside() const { return keepAside_; }

  bool run(CopyResult& result) {
    result_ = &result;
    struct stat st {};
    if (::stat(target_.constData(), &st) != 0) return failErrno(target_, "stat", errno);
    if (!S_ISDIR(st.st_mode)) return fail(target_, QStringLiteral("target is not a folder"));
    if (writeProtected(st)) return fail(target_, QStringLiteral("target folder is write-protected"));
    if (!plan({}, target_)) return false;
    for (std::size_t i = 0; i < moves_.size(); ++i)
      if (!perform(moves_[i])) {
        if (!undo()) {
          // A replaced file could not be put back: the aside folder holds
          // the only copy and must outlive this copy.
          keepAside_ = true;
          result_->message += QStringLiteral("; files it replaced could not all be put back and are kept in %1")
                                  .arg(decoded(aside_));
        }
        return false;
      }
    for (const Bytes& dir : touched_)
      if (!syncFolder(dir)) return failErrno(dir, "sync folder", errno);
    return true;
  }

 private:
  struct Move {
    Bytes from;    // in the stage
    Bytes to;      // in the target
    bool replaces = false;
    Bytes aside{};  // where the replaced file waits
    bool done = false;
    bool setAside = false;
  };

  bool fail(const Bytes& path, const QString& why) {
    result_->status = CopyResult::Status::Failed;
    result_->failedPath = decoded(path);
    result_->message = why;
    return false;
  }
  bool failErrno(const Bytes& path, const char* what, int e) {
    return fail(path, QStringLiteral("%1: %2").arg(QLatin1String(what), errnoText(e)));
  }

  // The name in dir that stands for name: itself, or one that differs only
  // in case.
  static Bytes targetName(const Bytes& dir, const Bytes& name) {
    struct stat st {};
    if (::lstat(joined(dir, name).constData(), &st) == 0) return name;
    const QString folded = decoded(name).toCaseFolded();
    Bytes found = name;
    if (DIR* d = ::opendir(dir.constData())) {
      while (dirent* de = ::readdir(d))
        if (decoded(Bytes(de->d_name)).toCaseFolded() == folded) {
          found = Bytes(de->d_name);
          break;
        }
      ::closedir(d);
    }
    return found;
  }

  // The moves for the staged folder rel into the target folder dir.
  bool plan(const Bytes& rel, const Bytes& dir) {
    const Bytes stagedDir = joined(stage_, rel);
    DIR* d = ::opendir(stagedDir.constData());
    if (!d) return failErrno(stagedDir, "list", errno);
    std::vector<Bytes> names;
    while (dirent* de = ::readdir(d))
      if (std::strcmp(de->d_name, ".") != 0 && std::strcmp(de->d_name, "..") != 0) names.emplace_back(de->d_name);
    ::closedir(d);
    std::sort(names.begin(), names.end());
    for (const Bytes& name : names) {
      const Bytes from = joined(stagedDir, name);
      const Bytes to = joined(dir, targetName(dir, name));
      struct stat staged {}, old {};
      if (::lstat(from.constData(), &staged) != 0) return failErrno(from, "stat", errno);
      const bool exists = ::lstat(to.constData(), &old) == 0;
      if (!exists && errno != ENOENT) return failErrno(to, "stat", errno);
      if (S_ISDIR(staged.st_mode)) {
        if (!exists) {
          moves_.push_back({from, to});
          touched_.push_back(dir);
          continue;
        }
        if (!S_ISDIR(old.st_mode)) return fail(to, QStringLiteral("a file or link stands where the folder goes"));
        if (writeProtected(old)) return fail(to, QStringLiteral("folder is write-protected"));
        if (!plan(joined(rel, name), to)) return false;
        continue;
      }
      if (exists) {
        if (S_ISDIR(old.st_mode)) return fail(to, QStringLiteral("a folder stands where the file goes"));
        if (S_ISREG(old.st_mode) && writeProtected(old)) return fail(to, QStringLiteral("file is write-protected"));
        if (!S_ISREG(old.st_mode)) {
          // A link (never followed), a FIFO or a device stays as it is, and
          // so does every other file.
          fail(to, QStringLiteral("a link or another thing that is no regular file stands where the file goes"));
          result_->notAFile = true;
          return false;
        }
      }
      moves_.push_back({from, to, exists, joined(aside_, Bytes::number(qulonglong(moves_.size())))});
      touched_.push_back(dir);
    }
    std::sort(touched_.begin(), touched_.end());
    touched_.erase(std::unique(touched_.begin(), touched_.end()), touched_.end());
    return true;
  }

  bool perform(Move& m) {
    if (m.replaces) {
      if (::rename(m.to.constData(), m.aside.constData()) != 0) return failErrno(m.to, "replace", errno);
      m.setAside = true;
    }
    if (::rename(m.from.constData(), m.to.constData()) != 0) return failErrno(m.to, "replace", errno);
    m.done = true;
    return true;
  }

  // Back to the target as it was, the last move first. False when a
  // replaced file could not be put back.
  bool undo() {
    bool ok = true;
    for (auto it = moves_.rbegin(); it != moves_.rend(); ++it) {
      if (it->done) ::rename(it->to.constData(), it->from.constData());
      if (it->setAside && ::rename(it->aside.constData(), it->to.constData()) != 0) ok = false;
    }
    return ok;
  }

  Bytes stage_;
  Bytes target_;
  Bytes aside_;
  std::vector<Move> moves_;
  std::vector<Bytes> touched_;
  CopyResult* result_ = nullptr;
  bool keepAside_ = false;
};

// An all-or-nothing copy: into a stage beside the target, then into place.
CopyResult stagedCopy(const QString& source, const QString& target, FolderCopyOptions options,
                      CopyProgress* progress) {
  CopyResult result;
  // The stage lies beside the folder the target is (links resolved), or
  // beside the folder named for it, so that moving a file into place is a
  // rename within one file system.
  const auto realPath = [](const QFileInfo& fi) {
    return fi.exists() ? fi.canonicalFilePath() : QDir::cleanPath(fi.absoluteFilePath());
  };
  const QFileInfo info(target);
  const QString real = realPath(info);
  const QString beside = options.stageBeside.isEmpty() ? real : realPath(QFileInfo(options.stageBeside));
  const QString parent = QFileInfo(beside).absolutePath();
  if (!QDir().mkpath(parent) || !QDir().mkpath(QFileInfo(real).absolutePath())) {
    result.status = CopyResult::Status::Failed;
    result.failedPath = parent;
    result.message = QStringLiteral("cannot make the folder");
    return result;
  }
  const QString stem = parent + QStringLiteral("/.") + QFileInfo(beside).fileName();
  QTemporaryDir stage(stem + QStringLiteral(".kotori-new-XXXXXX"));
  QTemporaryDir aside(stem + QStringLiteral(".kotori-old-XXXXXX"));
  if (!stage.isValid() || !aside.isValid()) {
    result.status = CopyResult::Status::Failed;
    result.failedPath = parent;
    result.message = QStringLiteral("cannot make a folder beside the target: %1").arg(stage.errorString());
    return result;
  }
  const bool flush = options.flushToDisk;
  options.allOrNothing = false;
  {
    Copy copy(source, stage.path(), options, progress);
    result = copy.run();
  }
  if (!result.ok()) {
    // Named by where the file would have gone.
    if (result.failedPath.startsWith(stage.path()))
      result.failedPath = real + result.failedPath.mid(stage.path().size());
    return result;
  }
  if (!info.exists()) {
    // A new target is the stage itself, with the permissions a new folder
    // gets (the stage was made for this user alone).
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(encoded(stage.path()).constData(), 0777 & ~mask);
    if (::rename(encoded(stage.path()).constData(), encoded(real).constData()) != 0) {
      const int err = errno;
      result.status = CopyResult::Status::Failed;
      result.failedPath = real;
      result.message = QStringLiteral("replace: %1").arg(errnoText(err));
      return result;
    }
    stage.setAutoRemove(false);
    if (!syncFolder(encoded(QFileInfo(real).absolutePath()))) {
      result.status = CopyResult::Status::Failed;
      result.failedPath = real;
      result.message = QStringLiteral("sync folder: %1").arg(errnoText(errno));
    }
    return result;
  }
  Placement placement(encoded(stage.path()), encoded(real), encoded(aside.path()));
  if (!placement.run(result)) {
    if (placement.keepsAside()) aside.setAutoRemove(false);
    return result;
  }
  if (flush) {
    const int fd = ::open(encoded(real).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0) {
      result.status = CopyResult::Status::Failed;
      result.failedPath = real;
      result.message = QStringLiteral("flush: %1").arg(errnoText(errno));
    }
    if (fd >= 0) ::close(fd);
  }
  return result;
}

// path with links resolved as far as it exists; the rest appended as given.
QString resolved(const QString& path) {
  QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  QStringList rest;
  while (!QFileInfo::exists(existing)) {
    const QFileInfo info(existing);
    const QString up = info.absolutePath();
    if (up == existing) break;
    rest.prepend(info.fileName());
    existing = up;
  }
  QString canonical = QFileInfo(existing).canonicalFilePath();
  if (canonical.isEmpty()) canonical = existing;
  for (const QString& part : rest) canonical = QDir::cleanPath(canonical + QLatin1Char('/') + part);
  return canonical;
}

bool within(const QString& inner, const QString& outer) {
  if (inner == outer) return true;
  const QString prefix = outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/');
  return inner.startsWith(prefix);
}

}  // namespace

bool foldersOverlap(const QString& a, const QString& b) {
  const QString ra = resolved(a);
  const QString rb = resolved(b);
  return within(ra, rb) || within(rb, ra);
}

FolderCopier::FolderCopier(QString source, QString target, FolderCopyOptions options)
    : source_(std::move(source)), target_(std::move(target)), options_(std::move(options)) {}

CopyResult FolderCopier::run(CopyProgress* progress) const {
  CopyResult r;
  if (options_.allOrNothing) {
    r = stagedCopy(source_, target_, options_, progress);
  } else {
    Copy copy(source_, target_, options_, progress);
    r = copy.run();
  }
  if (progress) progress->end();
  return r;
}

}  // namespace kotori::files
