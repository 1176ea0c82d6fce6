#include "files/foldercopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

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

  // A fresh temporary file beside the target, created exclusively.
  int openTemporary(const Bytes& dir, const Bytes& name, mode_t mode, Bytes& tempPath) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    Bytes stem = '.' + name.left(180) + ".kotori-";
    for (int attempt = 0; attempt < 100; ++attempt) {
      Bytes candidate = stem;
      for (int i = 0; i < 8; ++i) candidate += kLetters[QRandomGenerator::global()->bounded(36)];
      tempPath = joined(dir, candidate);
      const int fd = ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
  }

  bool copyFile(const Entry& e) {
    Folder& folder = folders_[e.parentRel];
    const Bytes name = targetName(folder, e.name);
    const Bytes path = joined(folder.path, name);
    struct stat old {};
    if (::lstat(path.constData(), &old) == 0) {
      if (S_ISDIR(old.st_mode)) return fail(path, QStringLiteral("a folder stands where the file goes"));
      if (S_ISREG(old.st_mode) && writeProtected(old)) return fail(path, QStringLiteral("file is write-protected"));
      if (!S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode))
        return fail(path, QStringLiteral("not a regular file stands where the file goes"));
      // A link standing there is replaced itself; what it points to is untouched.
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
  Copy copy(source_, target_, options_, progress);
  CopyResult r = copy.run();
  if (progress) progress->end();
  return r;
}

}  // namespace kotori::files
