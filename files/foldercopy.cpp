#include "files/foldercopy.h"

#include "files/datafolder.h"
#include "files/fileops.h"
#include "files/fixedfolders.h"
#include "files/io.h"
#include "files/leftovers.h"
#include "files/parallel.h"
#include "files/replacerecord.h"
#include "files/writer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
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

Bytes parentOf(const Bytes& path) {
  const qsizetype slash = path.lastIndexOf('/');
  return slash <= 0 ? Bytes("/") : path.left(slash);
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
  // staging: the target is the stage of an all-or-nothing copy, whose
  // record and aside folder take room beside it too.
  Copy(const QString& source, const QString& target, const FolderCopyOptions& options, CopyProgress* progress,
       bool staging = false)
      : sourceRoot_(encoded(source)), targetRoot_(encoded(target)), options_(options), progress_(progress),
        staging_(staging) {}

  CopyResult run() {
    if (!checkRoots()) return result_;
    if (!scan({})) return result_;
    if (!checkRoom()) return result_;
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

  // Before anything is written: whether the target's file system has the
  // room the copy takes at its most. Each file is written whole beside the
  // one it replaces before the rename frees that one, so a replaced file's
  // room counts once the copy is past it; every new folder takes a block.
  bool checkRoom() {
    Bytes at = targetRoot_;
    struct stat st {};
    while (::stat(at.constData(), &st) != 0 && at != "/") at = parentOf(at);
    qint64 free = 0, block = 0;
    if (!fileOps().room(at.constData(), free, block)) return true;
    const auto roomOf = [block](qint64 size) { return (size + block - 1) / block * block; };
    qint64 need = 0, largestOld = 0, folders = 0;
    for (const Entry& e : entries_) {
      const bool there = fileOps().lstat(joined(targetRoot_, e.rel).constData(), &st) == 0;
      if (e.folder) {
        ++folders;
        if (!there) need += block;
        continue;
      }
      const qint64 old = there && S_ISREG(st.st_mode) ? roomOf(st.st_size) : 0;
      need += std::max<qint64>(0, roomOf(e.size) - old);
      largestOld = std::max(largestOld, old);
    }
    need += largestOld;
    // The files the replace brings that the source does not hold (the
    // export's mark, the stamp logs joined), whole in the stage.
    if (staging_)
      for (const FolderCopyOptions::ExtraFile& extra : options_.extraFiles) need += roomOf(extra.bytes.size());
    // The stage's own folder, the aside folder with a folder for each of
    // the stage's, and the record.
    if (staging_) need += block * (folders + 3);
    if (need <= free) return true;
    result_.noRoom = true;
    result_.roomNeeded = need;
    result_.roomFree = free;
    return fail(targetRoot_, QStringLiteral("no room: %1 bytes needed, %2 free").arg(need).arg(free));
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
          f.names.insert(fileNameKey(decoded(n)), n);
        }
        ::closedir(d);
      }
    }
    return f.names.value(fileNameKey(decoded(name)), name);
  }

  void noteName(Folder& f, const Bytes& name) {
    if (f.listed) f.names.insert(fileNameKey(decoded(name)), name);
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
    if (!syncFileSystem(targetRoot_)) return failErrno(targetRoot_, "flush", errno);
    return true;
  }

  Bytes sourceRoot_;
  Bytes targetRoot_;
  const FolderCopyOptions& options_;
  CopyProgress* progress_;
  bool staging_ = false;
  std::vector<Entry> entries_;
  struct BytesHash {
    std::size_t operator()(const Bytes& b) const { return qHash(b); }
  };
  std::unordered_map<Bytes, Folder, BytesHash> folders_;
  CopyResult result_;
};

std::function<void(int)>& placementStepHook() {
  static std::function<void(int)> hook;
  return hook;
}


// The second half of an all-or-nothing copy: the staged tree is moved into
// the target, file by file (a folder the target lacks in one move). Every
// target is checked before the first move and the moves are recorded beside
// the data folder; each replaced file is linked into the aside folder under
// its own name and the new copy renamed over it, so no place is ever empty.
// A move that fails puts back all that were made, so the target ends either
// as it was or with every staged file in place; a crash on the way leaves
// the record for the next start.
class Placement {
 public:
  Placement(Bytes stage, Bytes target, Bytes aside, Bytes dataRoot, Bytes record, FolderCopyOptions::Purpose purpose,
            bool flush, QStringList removed)
      : stage_(std::move(stage)), target_(std::move(target)), aside_(std::move(aside)),
        dataRoot_(std::move(dataRoot)), record_(std::move(record)), purpose_(purpose), flush_(flush),
        removed_(std::move(removed)) {}

  // Whether the record, the stage and the aside folder must stay after a
  // failed run (a replaced file could not be put back: the next start does).
  bool keepsAside() const { return keepAside_; }

  bool run(CopyResult& result) {
    result_ = &result;
    struct stat st {};
    if (::stat(target_.constData(), &st) != 0) return failErrno(target_, "stat", errno);
    if (!S_ISDIR(st.st_mode)) return fail(target_, QStringLiteral("target is not a folder"));
    if (writeProtected(st)) return fail(target_, QStringLiteral("target folder is write-protected"));
    if (!plan({}, target_) || !planRemovals()) return false;
    if (moves_.empty()) return true;

    // The new copies are on the disk before the record says they are there.
    if (flush_ && !syncFileSystem(stage_)) return failErrno(stage_, "flush", errno);
    const Bytes home = parentOf(record_);
    // Every path relative to the folder of the record, each file known by
    // its identity.
    const auto relative = [&](const Bytes& path) { return path.mid(home.size() + 1); };
    ReplaceRecord record;
    record.purpose = purpose_;
    record.stage = relative(stage_);
    record.aside = relative(aside_);
    for (const Move& m : moves_)
      for (const Bytes* path : {&m.to, &m.from, &m.aside})
        if (!path->isEmpty() && !path->startsWith(home + '/')) return fail(*path, QStringLiteral("outside the record's folder"));
    // Each old file and each new copy read once for its identity, the
    // files spread over the cores.
    std::vector<std::optional<FileIdentity>> made(moves_.size()), old(moves_.size());
    parallelFor(
        moves_.size(),
        [&](std::size_t i) {
          const Move& m = moves_[i];
          made[i] = m.removes ? std::optional<FileIdentity>(FileIdentity{}) : identityAt(m.from);
          old[i] = m.replaces ? identityAt(m.to) : std::optional<FileIdentity>(FileIdentity{});
        },
        16);
    for (std::size_t i = 0; i < moves_.size(); ++i) {
      const Move& m = moves_[i];
      if (!made[i] || !old[i]) return failErrno(made[i] ? m.to : m.from, "read", EIO);
      record.moves.push_back({relative(m.to), m.replaces ? relative(m.aside) : Bytes(),
                              m.removes ? Bytes() : relative(m.from), *old[i], *made[i]});
    }
    const Bytes text = replaceRecordText(record);
    {
      // The record reads back as the program's own, or nothing moves.
      ReplaceRecord check;
      const QString why = parseReplaceRecord(text, dataRoot_.mid(dataRoot_.lastIndexOf('/') + 1), check);
      if (!why.isEmpty()) return fail(record_, QStringLiteral("record: %1").arg(why));
    }
    const WriteResult written = writeBytesAt(decoded(record_), text);
    if (!written.ok) return fail(record_, QStringLiteral("record: %1").arg(written.message));
    step();

    // Each old file is linked aside, so that its place is never empty.
    // Where the file system makes no links (FAT32, exFAT) it is renamed
    // aside just before its new copy is renamed in: its place is empty only
    // between those two steps, and the record names both paths already.
    std::vector<Bytes> asideFolders;
    bool links = true;
    for (Move& m : moves_) {
      if (!m.replaces) continue;
      const Bytes folder = parentOf(m.aside);
      if (!fileOps().mkpath(folder)) {
        const int err = errno;
        dropRecord();
        return failErrno(m.to, "keep aside", err);
      }
      // The folders made for it too, up to the aside folder itself, whose
      // new entries a power cut would otherwise lose with the kept files.
      for (Bytes dir = folder; dir.startsWith(aside_); dir = parentOf(dir)) {
        asideFolders.push_back(dir);
        if (dir.size() <= aside_.size()) break;
      }
      if (links && fileOps().link(m.to.constData(), m.aside.constData()) == 0) {
        step();
        continue;
      }
      const int err = errno;
      if (links && !linkRefused(err)) {
        dropRecord();
        return failErrno(m.to, "keep aside", err);
      }
      links = false;
      m.asideByRename = true;
    }
    std::sort(asideFolders.begin(), asideFolders.end());
    asideFolders.erase(std::unique(asideFolders.begin(), asideFolders.end()), asideFolders.end());
    for (const Bytes& dir : asideFolders)
      if (!fileOps().syncFolder(dir)) {
        const int err = errno;
        dropRecord();
        return failErrno(dir, "sync folder", err);
      }

    for (Move& m : moves_) {
      if (m.asideByRename) {
        if (fileOps().rename(m.to.constData(), m.aside.constData()) != 0)
          return failAndUndo(m.to, "keep aside", errno);
        m.movedAside = true;
        step();
      }
      if (m.removes) {
        // Kept aside by a rename, the file has already left its place;
        // kept by a link, its name there goes now.
        if (!m.asideByRename && fileOps().unlink(m.to.constData()) != 0) return failAndUndo(m.to, "remove", errno);
        m.done = true;
        if (!m.asideByRename) step();
        continue;
      }
      if (fileOps().rename(m.from.constData(), m.to.constData()) != 0) return failAndUndo(m.to, "replace", errno);
      m.done = true;
      step();
    }
    for (const Bytes& dir : touched_)
      if (!fileOps().syncFolder(dir)) return failAndUndo(dir, "sync folder", errno);
    if (!links)
      for (const Bytes& dir : asideFolders)
        if (!fileOps().syncFolder(dir)) return failAndUndo(dir, "sync folder", errno);
    if (fileOps().unlink(record_.constData()) != 0 || !fileOps().syncFolder(home))
      return failErrno(record_, "remove record", errno);
    step();
    for (const ReplaceMove& m : record.moves)
      if (!m.removes() && !m.made.folder())
        result.placedSha256.insert(decoded(joined(home, m.place).mid(target_.size() + 1)), m.made.sha256);
    return true;
  }

 private:
  struct Move {
    Bytes from;    // in the stage
    Bytes to;      // in the target
    bool replaces = false;
    Bytes aside{};  // where the replaced file is kept (a link, or the file renamed there)
    bool asideByRename = false;  // no link could be made: the old file is renamed aside
    bool movedAside = false;     // and it has been
    bool done = false;
    bool removes = false;  // no new copy: the file at `to` goes with the replace (from is empty)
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

  void step() {
    if (const auto& hook = placementStepHook()) hook(steps_);
    ++steps_;
  }

  void dropRecord() {
    fileOps().unlink(record_.constData());
    syncFolder(parentOf(record_));
  }

  // A failed move: back to the target as it was, the last move first. When
  // a replaced file cannot be put back, the record stays for the next start.
  bool failAndUndo(const Bytes& path, const char* what, int e) {
    failErrno(path, what, e);
    bool ok = true;
    for (auto it = moves_.rbegin(); it != moves_.rend(); ++it) {
      if (!it->done) {
        // Renamed aside, its new copy not yet in: its place is empty.
        if (it->movedAside) {
          if (fileOps().rename(it->aside.constData(), it->to.constData()) != 0) ok = false;
          else it->movedAside = false;
        }
        continue;
      }
      const Bytes& back = it->replaces ? it->aside : it->from;
      if (it->replaces ? fileOps().rename(back.constData(), it->to.constData()) != 0
                       : fileOps().rename(it->to.constData(), back.constData()) != 0)
        ok = false;
      else
        it->done = it->movedAside = false;
    }
    for (const Bytes& dir : touched_)
      if (!fileOps().syncFolder(dir)) ok = false;
    if (ok) {
      dropRecord();
    } else {
      keepAside_ = true;
      result_->message += QStringLiteral("; files it replaced could not all be put back and are kept in %1")
                              .arg(decoded(aside_));
    }
    return false;
  }

  // The name in dir that stands for name: itself, or one that differs only
  // in case (the folder lookup's rule).
  static Bytes targetName(const Bytes& dir, const Bytes& name) {
    struct stat st {};
    if (fileOps().lstat(joined(dir, name).constData(), &st) == 0) return name;
    return encoded(QFileInfo(findFile(decoded(dir), decoded(name))).fileName());
  }

  // Where the file at place waits while it is replaced: the same path
  // inside the aside folder as inside the data folder.
  Bytes asideOf(const Bytes& place) const {
    const Bytes root = place.startsWith(dataRoot_ + '/') ? dataRoot_ : target_;
    return aside_ + place.mid(root.size());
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
      if (fileOps().lstat(from.constData(), &staged) != 0) return failErrno(from, "stat", errno);
      const bool exists = fileOps().lstat(to.constData(), &old) == 0;
      if (!exists && errno != ENOENT) return failErrno(to, "stat", errno);
      if (S_ISDIR(staged.st_mode)) {
        if (!exists) {
          moves_.push_back({from, to, false, {}});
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
      moves_.push_back({from, to, exists, exists ? asideOf(to) : Bytes()});
      touched_.push_back(dir);
    }
    std::sort(touched_.begin(), touched_.end());
    touched_.erase(std::unique(touched_.begin(), touched_.end()), touched_.end());
    return true;
  }

  // The moves that remove a target file with the replace, after every move
  // that brings a new copy: in an export only, of a month file in a
  // department folder. Only a regular file that no new copy replaces is
  // removed; anything else at such a path stays as it is.
  bool planRemovals() {
    if (!removed_.isEmpty() && purpose_ != FolderCopyOptions::Purpose::Export)
      return fail(target_, QStringLiteral("only an export removes files"));
    std::vector<Bytes> replaced;
    for (const Move& m : moves_) replaced.push_back(m.to);
    std::sort(replaced.begin(), replaced.end());
    for (const QString& rel : removed_) {
      const auto parts = rel.split(QLatin1Char('/'));
      if (rel.isEmpty() || parts.contains(QString()) || parts.contains(QStringLiteral(".")) ||
          parts.contains(QStringLiteral("..")))
        return fail(joined(target_, encoded(rel)), QStringLiteral("a file to remove is named by no path inside the target"));
      // A month file of a department alone, as the record's reader takes it.
      if (parts.size() != 2 || !isMonthFileName(parts[1])) continue;
      const Bytes to = joined(target_, encoded(rel));
      if (std::binary_search(replaced.begin(), replaced.end(), to)) continue;
      // Reached without following a link: each folder on the way a folder.
      Bytes at = target_;
      struct stat st {};
      bool reached = true;
      for (const QString& part : parts) {
        at = joined(at, encoded(part));
        if (fileOps().lstat(at.constData(), &st) != 0) {
          if (errno != ENOENT && errno != ENOTDIR) return failErrno(at, "stat", errno);
          reached = false;
          break;
        }
        if (at != to && !S_ISDIR(st.st_mode)) {
          reached = false;
          break;
        }
      }
      if (!reached || !S_ISREG(st.st_mode)) continue;
      Move m{{}, to, true, asideOf(to)};
      m.removes = true;
      moves_.push_back(std::move(m));
      replaced.insert(std::upper_bound(replaced.begin(), replaced.end(), to), to);
      touched_.push_back(parentOf(to));
    }
    std::sort(touched_.begin(), touched_.end());
    touched_.erase(std::unique(touched_.begin(), touched_.end()), touched_.end());
    return true;
  }

  Bytes stage_;
  Bytes target_;
  Bytes aside_;
  Bytes dataRoot_;
  Bytes record_;
  FolderCopyOptions::Purpose purpose_;
  bool flush_;
  QStringList removed_;
  std::vector<Move> moves_;
  std::vector<Bytes> touched_;
  CopyResult* result_ = nullptr;
  bool keepAside_ = false;
  int steps_ = 0;
};

// The old file at place kept at aside: a link, or where the file system
// makes none, the file itself renamed there.
bool keepAside(const Bytes& place, const Bytes& aside) {
  if (!fileOps().mkpath(parentOf(aside))) return false;
  if (fileOps().link(place.constData(), aside.constData()) == 0) return true;
  return linkRefused(errno) && fileOps().rename(place.constData(), aside.constData()) == 0;
}

// The stage and the aside folder of a record read whole: the replace's own
// by their names, beside the record; removed when they are folders (a link
// there is left).
void removeOwnFolders(const ReplaceRecord& r, const Bytes& home) {
  for (const Bytes& name : {r.stage, r.aside}) {
    const Bytes dir = joined(home, name);
    struct stat st {};
    if (::lstat(dir.constData(), &st) == 0 && S_ISDIR(st.st_mode)) QDir(decoded(dir)).removeRecursively();
  }
}

bool existsAt(const Bytes& path) {
  struct stat st {};
  return fileOps().lstat(path.constData(), &st) == 0;
}

// The deepest the stage and the aside folder are looked into: they mirror
// the data folder, a few levels.
constexpr int kOwnFolderDepth = 32;

// Every entry below dir that is no folder (links not followed), by its path
// inside dir; false when dir lies deeper than kOwnFolderDepth or cannot be
// listed. A folder that does not exist holds nothing.
bool filesBelow(const Bytes& dir, const Bytes& rel, int depth, std::vector<Bytes>& out) {
  DIR* d = ::opendir(dir.constData());
  if (!d) return errno == ENOENT && rel.isEmpty();
  if (depth > kOwnFolderDepth) {
    ::closedir(d);
    return false;
  }
  std::vector<Bytes> names;
  while (dirent* de = ::readdir(d))
    if (std::strcmp(de->d_name, ".") != 0 && std::strcmp(de->d_name, "..") != 0) names.emplace_back(de->d_name);
  ::closedir(d);
  std::sort(names.begin(), names.end());
  for (const Bytes& name : names) {
    const Bytes path = joined(dir, name);
    const Bytes inside = joined(rel, name);
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode))
      out.push_back(inside);
    else if (!filesBelow(path, inside, depth + 1, out))
      return false;
  }
  return true;
}

// A move of a record with its paths below the record's folder.
struct At {
  Bytes place, aside, fresh;
  const ReplaceMove* m;
};

std::vector<At> movesAt(const ReplaceRecord& r, const Bytes& home) {
  std::vector<At> moves;
  for (const ReplaceMove& m : r.moves)
    moves.push_back({joined(home, m.place), m.aside.isEmpty() ? Bytes() : joined(home, m.aside),
                     m.removes() ? Bytes() : joined(home, m.fresh), &m});
  return moves;
}

// What in the aside folder the record does not name as an old file kept
// there: the first such path, or empty. The copier keeps there nothing but
// the old files of the places it replaces or removes, each under its place's
// path; anything else is no part of this replace (a file the record calls
// added that had stood in its place, say), and going on would lose it with
// the folder.
Bytes unnamedInAside(const ReplaceRecord& r, const Bytes& home) {
  std::vector<Bytes> kept;
  if (!filesBelow(joined(home, r.aside), {}, 0, kept)) return r.aside;
  QSet<Bytes> named;
  for (const ReplaceMove& m : r.moves)
    if (!m.aside.isEmpty()) named.insert(m.aside);
  for (const Bytes& rel : kept)
    if (!named.contains(joined(r.aside, rel))) return joined(r.aside, rel);
  return {};
}

// Whether every place holds what the record's end says: its new copy
// (forward; nothing where the replace removes the file) or its old file
// (back; nothing where the replace added one).
bool placesShow(const std::vector<At>& moves, ReplaceRecord::Done done) {
  for (const At& a : moves) {
    const bool shown = done == ReplaceRecord::Done::Forward
                           ? (a.m->removes() ? !existsAt(a.place) : holds(a.place, a.m->made))
                           : (a.aside.isEmpty() ? !existsAt(a.place) : holds(a.place, a.m->old));
    if (!shown) return false;
  }
  return true;
}

// Whether a record read whole is ended and the folder shows it: its end line
// is believed only then.
bool endShown(const ReplaceRecord& r, const Bytes& home) {
  return r.done != ReplaceRecord::Done::No && unreachedPath(r, home).isEmpty() &&
         placesShow(movesAt(r, home), r.done) && unnamedInAside(r, home).isEmpty();
}

// A replace cut short, brought to one whole state (see finishInterruptedReplace).
ReplaceRepair repairFrom(const Bytes& recordFile) {
  ReplaceRepair out;
  out.record = decoded(recordFile);
  const auto failed = [&](const QString& why) {
    out.outcome = ReplaceRepair::Outcome::Failed;
    out.message = why;
    return out;
  };
  const auto refused = [&](const QString& why) {
    out.outcome = ReplaceRepair::Outcome::Refused;
    out.message = why;
    return out;
  };
  const Bytes home = parentOf(recordFile);
  ReplaceRecord r;
  if (const QString why = readReplaceRecord(recordFile, r); !why.isEmpty()) return refused(why);
  out.purpose = r.purpose;
  if (endShown(r, home)) {
    // Ended by an earlier start that was stopped before it said so.
    removeOwnFolders(r, home);
    out.outcome = r.done == ReplaceRecord::Done::Forward ? ReplaceRepair::Outcome::RolledForward
                                                         : ReplaceRepair::Outcome::RolledBack;
    return out;
  }
  // An end the folder does not show is no end: the replace is taken up as
  // one cut short, on whichever road the folder still allows.
  if (const QString path = unreachedPath(r, home); !path.isEmpty())
    return refused(QStringLiteral("%1 is not reached without following a link").arg(path));
  if (const Bytes kept = unnamedInAside(r, home); !kept.isEmpty())
    return refused(QStringLiteral("%1 is kept aside, yet the record names no old file there").arg(decoded(kept)));

  const std::vector<At> moves = movesAt(r, home);

  // Every place holds its old file (nothing, where the replace added one)
  // or its new copy (nothing, where the replace removes its file), else the
  // record is no account of this folder. The new copy still in the stage or
  // already in place: on to the end; the old file still in place or kept
  // aside: back as before. All of it is looked at before anything moves.
  bool forward = true, back = true;
  for (const At& a : moves) {
    const bool removes = a.m->removes();
    const bool placeNew = removes ? !existsAt(a.place) : holds(a.place, a.m->made);
    const bool placeOld = a.aside.isEmpty() ? !existsAt(a.place) : holds(a.place, a.m->old);
    // Where no link could be made, a place is empty between its old file
    // renamed aside and its new copy renamed in.
    const bool between = !a.aside.isEmpty() && !existsAt(a.place) && holds(a.aside, a.m->old);
    if (!placeNew && !placeOld && !between)
      return refused(QStringLiteral("%1 holds neither its file nor its new copy").arg(decoded(a.m->place)));
    // What the replace added was moved out of the stage into its place; the
    // way back takes it there again. A place that holds it while the stage
    // still holds something under its name was not filled by this replace.
    if (!removes && a.aside.isEmpty() && placeNew && existsAt(a.fresh))
      return refused(QStringLiteral("%1 is named as added, yet the stage still holds its copy").arg(decoded(a.m->place)));
    if (!removes && !placeNew && !holds(a.fresh, a.m->made)) forward = false;
    if (!a.aside.isEmpty() && !placeOld && !holds(a.aside, a.m->old)) back = false;
  }
  if (!forward && !back) return refused(QStringLiteral("neither every new copy nor every replaced file is left"));

  std::vector<Bytes> folders;
  bool ok = true;
  if (forward) {
    for (const At& a : moves) {
      if (a.m->removes()) {
        // Kept aside first, as a replaced file is, then out of its place.
        if (!existsAt(a.place)) continue;
        if ((!holds(a.aside, a.m->old) && !keepAside(a.place, a.aside)) ||
            (existsAt(a.place) && fileOps().unlink(a.place.constData()) != 0)) {
          ok = false;
          break;
        }
        folders.push_back(parentOf(a.place));
        continue;
      }
      if (holds(a.place, a.m->made)) continue;
      // An old file not yet kept aside is linked there first (renamed there
      // where no link can be made), so that the way back stays open should
      // a later move fail.
      if (!a.aside.isEmpty() && !holds(a.aside, a.m->old) && !keepAside(a.place, a.aside)) {
        ok = false;
        break;
      }
      if (fileOps().rename(a.fresh.constData(), a.place.constData()) != 0) {
        ok = false;
        break;
      }
      folders.push_back(parentOf(a.place));
    }
    if (!ok) forward = false;  // back as before, from what was kept aside
  }
  if (!forward) {
    if (!back) return failed(QStringLiteral("a new copy could not be moved into place"));
    ok = true;
    for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
      const At& a = *it;
      if (!a.aside.isEmpty()) {
        if (!holds(a.place, a.m->old) && fileOps().rename(a.aside.constData(), a.place.constData()) != 0) ok = false;
      } else if (holds(a.place, a.m->made)) {
        // A file or folder the data folder did not have, holding only what
        // the replace moved in: back into the stage, which goes with it. A
        // rename that fails leaves it where it is; nothing is removed in
        // its place.
        if (!fileOps().mkpath(parentOf(a.fresh)) || fileOps().rename(a.place.constData(), a.fresh.constData()) != 0)
          ok = false;
      }
      folders.push_back(parentOf(a.place));
    }
    if (!ok) return failed(QStringLiteral("a replaced file could not be put back"));
  }
  std::sort(folders.begin(), folders.end());
  folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
  for (const Bytes& dir : folders)
    if (!fileOps().syncFolder(dir)) return failed(QStringLiteral("sync folder %1: %2").arg(decoded(dir), errnoText(errno)));
  // The record says the folder is whole again before anything else goes; it
  // stays until the user has been told (dismissReplaceRecord).
  r.done = forward ? ReplaceRecord::Done::Forward : ReplaceRecord::Done::Back;
  if (const WriteResult w = writeBytesAt(out.record, replaceRecordText(r)); !w.ok)
    return failed(QStringLiteral("mark the record: %1").arg(w.message));
  removeOwnFolders(r, home);
  out.outcome = forward ? ReplaceRepair::Outcome::RolledForward : ReplaceRepair::Outcome::RolledBack;
  return out;
}

// An all-or-nothing copy: into a stage beside the target, then into place.
CopyResult stagedCopy(const QString& source, const QString& target, FolderCopyOptions options,
                      CopyProgress* progress) {
  CopyResult result;
  if (foldersOverlap(source, target)) {
    result.status = CopyResult::Status::Failed;
    result.failedPath = target;
    result.message = QStringLiteral("source and target overlap");
    return result;
  }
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
  if (QFileInfo::exists(stem + QStringLiteral(".kotori-replace"))) {
    // An earlier replace that could not be ended: the next start ends it first.
    result.status = CopyResult::Status::Failed;
    result.failedPath = real;
    result.message = QStringLiteral("an earlier replace of this folder is not finished");
    return result;
  }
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
  // The stage is flushed once, by the step that puts it into place.
  options.flushToDisk = false;
  {
    Copy copy(source, stage.path(), options, progress, true);
    result = copy.run();
  }
  // The files that belong to the replace without coming from the source.
  for (const FolderCopyOptions::ExtraFile& extra : options.extraFiles) {
    if (!result.ok()) break;
    const QString path = stage.path() + QLatin1Char('/') + extra.relativePath;
    const WriteResult written = QDir().mkpath(QFileInfo(path).absolutePath())
                                    ? writeBytesAt(path, extra.bytes)
                                    : WriteResult{false, QStringLiteral("cannot make the folder")};
    if (!written.ok) {
      result.status = CopyResult::Status::Failed;
      result.failedPath = path;
      result.message = QStringLiteral("write: %1").arg(written.message);
    } else {
      ++result.files;
      result.bytes += extra.bytes.size();
    }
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
    if (flush && !syncFileSystem(encoded(stage.path()))) {
      result.status = CopyResult::Status::Failed;
      result.failedPath = real;
      result.message = QStringLiteral("flush: %1").arg(errnoText(errno));
      return result;
    }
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
  Placement placement(encoded(stage.path()), encoded(real), encoded(aside.path()), encoded(beside),
                      encoded(stem + QStringLiteral(".kotori-replace")), options.purpose, flush,
                      options.removedFiles);
  if (!placement.run(result) && placement.keepsAside()) {
    // The record stays with the folders it names: the next start ends it.
    aside.setAutoRemove(false);
    stage.setAutoRemove(false);
  }
  // Flushed: the stage before the record, and every folder the moves
  // changed after them.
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

// A folder as the system knows it, whatever path reaches it.
struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const Identity&) const = default;
};

// A path as its nearest existing folder and the names below it that do
// not exist yet, with the identities of that folder and of every folder
// above it (the nearest first).
struct Reach {
  std::vector<Identity> chain;
  QStringList rest;
};

Reach reachOf(const QString& path) {
  Reach r;
  QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  struct stat st {};
  while (::stat(encoded(existing).constData(), &st) != 0) {
    const QFileInfo info(existing);
    const QString up = info.absolutePath();
    if (up == existing) return r;
    r.rest.prepend(info.fileName());
    existing = up;
  }
  for (;;) {
    r.chain.push_back({st.st_dev, st.st_ino});
    const QString up = QFileInfo(existing).absolutePath();
    if (up == existing || ::stat(encoded(up).constData(), &st) != 0) break;
    existing = up;
  }
  return r;
}

bool startsWithNames(const QStringList& longer, const QStringList& shorter) {
  if (shorter.size() > longer.size()) return false;
  for (qsizetype i = 0; i < shorter.size(); ++i)
    if (longer[i] != shorter[i]) return false;
  return true;
}

// Whether inner is outer or lies inside it, by the folders' identities.
bool withinByIdentity(const Reach& inner, const Reach& outer) {
  if (inner.chain.empty() || outer.chain.empty()) return false;
  if (outer.rest.isEmpty())
    return std::find(inner.chain.begin(), inner.chain.end(), outer.chain.front()) != inner.chain.end();
  // A folder that does not exist yet holds only what is named below it.
  return inner.chain.front() == outer.chain.front() && startsWithNames(inner.rest, outer.rest);
}

}  // namespace

bool foldersOverlap(const QString& a, const QString& b) {
  const QString ra = resolved(a);
  const QString rb = resolved(b);
  if (within(ra, rb) || within(rb, ra)) return true;
  const Reach ia = reachOf(ra);
  const Reach ib = reachOf(rb);
  return withinByIdentity(ia, ib) || withinByIdentity(ib, ia);
}

QString replaceRecordPath(const QString& dataRoot) {
  return decoded(replaceRecordFile(encoded(resolved(dataRoot))));
}

bool replacePending(const QString& dataRoot) {
  const Bytes record = encoded(replaceRecordPath(dataRoot));
  if (!existsAt(record)) return false;
  // A record the repair has marked ended, over a folder that shows it,
  // waits only to be dismissed.
  ReplaceRecord r;
  return !readReplaceRecord(record, r).isEmpty() || !endShown(r, parentOf(record));
}

ReplaceRepair finishInterruptedReplace(const QString& dataRoot) {
  const Bytes record = encoded(replaceRecordPath(dataRoot));
  if (!existsAt(record)) return {};
  return repairFrom(record);
}

bool dismissReplaceRecord(const ReplaceRepair& repair) {
  using Outcome = ReplaceRepair::Outcome;
  if (repair.outcome != Outcome::RolledBack && repair.outcome != Outcome::RolledForward) return true;
  const Bytes record = encoded(repair.record);
  ReplaceRecord r;
  if (!readReplaceRecord(record, r).isEmpty() || r.done == ReplaceRecord::Done::No) return false;
  return ::unlink(record.constData()) == 0 && syncFolder(parentOf(record));
}

namespace {

// The head of a record's file (not following a link, a regular file only),
// where its stage and aside lines stand; empty when it cannot be read.
Bytes recordHead(const Bytes& recordFile) {
  const int fd = ::open(recordFile.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat st {};
  Bytes text;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    text.resize(1 << 16);
    const ssize_t n = ::read(fd, text.data(), std::size_t(text.size()));
    text.resize(n > 0 ? n : 0);
  }
  ::close(fd);
  return text;
}

// The stage ("new") or the aside folder ("old") of the replace of the folder
// name, beside it in home, for a record that cannot be read: the one the
// record's text still names on its line (stage or aside), else the only one
// there; empty when none can be told.
Bytes ownFolderBeside(const Bytes& home, const Bytes& name, const char* kind, const Bytes& head) {
  const QRegularExpression own(QStringLiteral("^\\.%1\\.kotori-%2-[A-Za-z0-9]{6}$")
                                   .arg(QRegularExpression::escape(decoded(name)), QLatin1String(kind)));
  std::vector<Bytes> found;
  if (DIR* d = ::opendir(home.constData())) {
    while (dirent* de = ::readdir(d)) {
      const Bytes entry(de->d_name);
      struct stat st {};
      if (own.match(decoded(entry)).hasMatch() && ::lstat(joined(home, entry).constData(), &st) == 0 &&
          S_ISDIR(st.st_mode))
        found.push_back(entry);
    }
    ::closedir(d);
  }
  const Bytes key = std::strcmp(kind, "new") == 0 ? Bytes("\nstage ") : Bytes("\naside ");
  if (const qsizetype at = head.indexOf(key); at >= 0) {
    const qsizetype from = at + key.size();
    const Bytes named = head.mid(from, head.indexOf('\n', from) - from);
    if (std::find(found.begin(), found.end(), named) != found.end()) return named;
  }
  return found.size() == 1 ? found.front() : Bytes();
}

// Whether rel below root is reached without following a link: root and each
// folder on the way a folder.
bool reachedBelow(const Bytes& root, const Bytes& rel) {
  Bytes at = root;
  struct stat st {};
  if (::lstat(at.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  const QList<Bytes> parts = rel.split('/');
  for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
    at = joined(at, parts[i]);
    if (::lstat(at.constData(), &st) != 0) return errno == ENOENT;
    if (!S_ISDIR(st.st_mode)) return false;
  }
  return true;
}

// What a stopped replace had done, told from its stage and its aside folder
// when its record cannot be read: a place whose old file is kept aside holds
// its new copy unless the stage still holds that copy or the place still
// holds the old file itself (linked aside, not yet replaced); a place whose
// old file is kept aside and that is empty had its file removed; a copy
// still in the stage is not in place yet. A file the replace added and had
// already moved in leaves no trace there and is not named.
ReplaceAccount accountFromFolders(const Bytes& recordFile) {
  ReplaceAccount out;
  const Bytes home = parentOf(recordFile);
  const Bytes fileName = recordFile.mid(recordFile.lastIndexOf('/') + 1);
  constexpr qsizetype kSuffix = sizeof ".kotori-replace" - 1;
  if (!fileName.startsWith('.') || !fileName.endsWith(".kotori-replace") || fileName.size() <= kSuffix + 1) return out;
  const Bytes name = fileName.mid(1, fileName.size() - 1 - kSuffix);
  const Bytes dataRoot = joined(home, name);
  const Bytes head = recordHead(recordFile);
  const Bytes stage = ownFolderBeside(home, name, "new", head);
  const Bytes aside = ownFolderBeside(home, name, "old", head);
  std::vector<Bytes> staged, kept;
  if (!stage.isEmpty()) filesBelow(joined(home, stage), {}, 0, staged);
  if (!aside.isEmpty()) filesBelow(joined(home, aside), {}, 0, kept);
  staged.erase(std::remove_if(staged.begin(), staged.end(),
                              [](const Bytes& rel) {
                                return isWriterTemporaryName(decoded(rel.mid(rel.lastIndexOf('/') + 1)));
                              }),
               staged.end());
  if (staged.empty() && kept.empty()) return out;
  // An import stages one department's files at the stage's top and no
  // folder; the files it keeps aside name that department, or else a move
  // line the record's text still holds.
  bool flat = !stage.isEmpty();
  if (DIR* d = flat ? ::opendir(joined(home, stage).constData()) : nullptr) {
    while (dirent* de = ::readdir(d)) {
      struct stat st {};
      if (std::strcmp(de->d_name, ".") != 0 && std::strcmp(de->d_name, "..") != 0 &&
          ::lstat(joined(joined(home, stage), de->d_name).constData(), &st) == 0 && S_ISDIR(st.st_mode))
        flat = false;
    }
    ::closedir(d);
  }
  Bytes dept;
  if (flat) {
    for (const Bytes& rel : kept) {
      const QList<Bytes> parts = rel.split('/');
      if (parts.size() != 2 || (!dept.isEmpty() && parts[0] != dept)) {
        dept.clear();
        break;
      }
      dept = parts[0];
    }
    if (kept.empty()) {
      for (const Bytes& line : head.split('\n')) {
        const QList<Bytes> fields = line.split(' ');
        if (fields.size() < 2 || fields[0] != "move") continue;
        const QList<Bytes> parts = Bytes::fromPercentEncoding(fields[1]).split('/');
        struct stat st {};
        if (parts.size() == 3 && parts[0] == name && !parts[1].isEmpty() && parts[1] != "." && parts[1] != ".." &&
            ::lstat(joined(dataRoot, parts[1]).constData(), &st) == 0 && S_ISDIR(st.st_mode))
          dept = parts[1];
        break;
      }
    }
  }
  QSet<Bytes> stagedPlaces;
  for (const Bytes& rel : staged) stagedPlaces.insert(dept.isEmpty() ? rel : dept + '/' + rel);
  QSet<Bytes> keptPlaces;
  for (const Bytes& rel : kept) {
    keptPlaces.insert(rel);
    if (!reachedBelow(dataRoot, rel)) continue;
    const QString shown = decoded(rel);
    if (stagedPlaces.contains(rel)) {
      out.notPlaced << shown;
      continue;
    }
    const Bytes place = joined(dataRoot, rel);
    if (!existsAt(place)) {
      out.placed << shown;
      out.removed << shown;
      continue;
    }
    const std::optional<FileIdentity> old = identityAt(joined(joined(home, aside), rel));
    (old && holds(place, *old) ? out.notPlaced : out.placed) << shown;
  }
  for (const Bytes& rel : stagedPlaces)
    if (!keptPlaces.contains(rel) && reachedBelow(dataRoot, rel)) out.notPlaced << decoded(rel);
  out.placed.sort();
  out.notPlaced.sort();
  out.fromFolders = true;
  return out;
}

}  // namespace

ReplaceAccount replaceAccount(const ReplaceRepair& repair) {
  ReplaceAccount out;
  const Bytes recordFile = encoded(repair.record);
  ReplaceRecord r;
  if (!readReplaceRecordAsNamed(recordFile, r).isEmpty()) return accountFromFolders(recordFile);
  out.known = true;
  out.purpose = r.purpose;
  const Bytes home = parentOf(recordFile);
  for (const ReplaceMove& m : r.moves) {
    // Each folder on the way a folder, never a link.
    ReplaceRecord one;
    one.stage = r.stage;
    one.aside = r.aside;
    one.moves.push_back({m.place, {}, {}, {}, {}});
    if (!unreachedPath(one, home).isEmpty()) continue;
    const Bytes place = joined(home, m.place);
    const QString shown = decoded(m.place.mid(m.place.indexOf('/') + 1));
    const bool placed = m.removes() ? !existsAt(place) : holds(place, m.made);
    (placed ? out.placed : out.notPlaced) << shown;
    if (placed && m.removes()) out.removed << shown;
  }
  return out;
}

QString setReplaceRecordAside(const ReplaceRepair& repair) {
  if (repair.outcome != ReplaceRepair::Outcome::Refused) return {};
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  for (int n = 0; n < 100; ++n) {
    const QString name = repair.record + QStringLiteral(".refused-") + stamp +
                         (n == 0 ? QString() : QStringLiteral("-%1").arg(n));
    const Bytes to = encoded(name);
    if (existsAt(to)) continue;
    // renameat2 with RENAME_NOREPLACE is not everywhere: the name was free
    // a moment ago, and only this process holds the folder.
    if (::rename(encoded(repair.record).constData(), to.constData()) != 0) return {};
    syncFolder(parentOf(to));
    return name;
  }
  return {};
}

void setPlacementStepHook(std::function<void(int step)> hook) { placementStepHook() = std::move(hook); }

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
