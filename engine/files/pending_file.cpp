// PendingFile: write beside the target, rename into place on success.
//
// The low-level calls that can fail while saving (open, write, close,
// rename, chmod, unlink) go through the platform layer, so tests can make
// any of them fail. Following symbolic links and keeping a hard-linked copy
// of a replaced file use POSIX calls that the platform layer has no
// stand-ins for.
#include "engine/files/pending_file.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "engine/files/save_journal.h"
#include "platform/plat_file.h"

namespace {

std::atomic<unsigned> g_counter{0};

std::string DirOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Join(const std::string& dir, const std::string& name) {
  if (dir == "/") return "/" + name;
  return dir + "/" + name;
}

bool ExistsExactly(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

constexpr size_t kSideBase = 96;  // the most bytes of the target's name in a side name

// A free name beside `path`: a hidden file with the process id, a counter
// and the given suffix. Long base names are shortened.
std::string SideName(const std::string& path, const char* suffix) {
  std::string dir = DirOf(path);
  std::string base = BaseOf(path).substr(0, kSideBase);
  for (;;) {
    std::string name = Join(dir, "." + base + "." + std::to_string(::getpid()) + "." +
                                     std::to_string(g_counter.fetch_add(1)) + suffix);
    std::string resolved;
    if (!ExistsExactly(name) && (!platResolveExisting(name.c_str(), &resolved) || !ExistsExactly(resolved)))
      return name;
  }
}

// Follows symbolic links from `path` (at most 40 of them). A link to a
// missing file yields the missing file's name.
bool FollowLinks(std::string* path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path->c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::vector<char> buffer(PLAT_MAX_PATH);
    ssize_t n = ::readlink(path->c_str(), buffer.data(), buffer.size() - 1);
    if (n <= 0 || static_cast<size_t>(n) >= buffer.size() - 1) return false;
    std::string link(buffer.data(), static_cast<size_t>(n));
    *path = link[0] == '/' ? link : Join(DirOf(*path), link);
  }
  return false;
}

}  // namespace

PendingFile::~PendingFile() { Discard(); }

bool PendingFile::ResolveTarget(const char* target, std::string* final) {
  if (target == nullptr || *target == '\0') return false;
  // The file replaced is the one opening would find (exact name first, then
  // a case-insensitive match of each component); a symbolic link's target is
  // replaced, not the link.
  std::string resolved;
  if (!platResolveExisting(target, &resolved) || resolved.empty()) return false;
  if (!ExistsExactly(resolved)) {
    // A new file: its folder may still match without regard to case.
    std::string translated = platTranslatePath(target);
    std::string dir;
    if (translated.find('/') != std::string::npos && platResolveExisting(DirOf(translated).c_str(), &dir) &&
        ExistsExactly(dir)) {
      resolved = Join(dir, BaseOf(translated));
    } else {
      resolved = translated;
    }
  }
  if (!FollowLinks(&resolved)) return false;
  if (resolved.size() >= PLAT_MAX_PATH) {
    errno = ENAMETOOLONG;
    return false;
  }
  *final = resolved;
  return true;
}

namespace {

// True when both folders are one (however each is named).
bool SameFolder(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return a == b;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

bool PendingFile::LeavesFolder(const char* target, const std::string& final) {
  if (target == nullptr) return true;
  return !SameFolder(DirOf(platTranslatePath(target)), DirOf(final));
}

bool PendingFile::IsSideName(const std::string& name, const std::string& target, const char* suffix, long* pid) {
  const std::string head = "." + target.substr(0, kSideBase) + ".";
  const size_t tail = std::strlen(suffix);
  if (name.size() <= head.size() + tail || name.compare(0, head.size(), head) != 0 ||
      name.compare(name.size() - tail, tail, suffix) != 0)
    return false;
  const std::string numbers = name.substr(head.size(), name.size() - head.size() - tail);  // "<pid>.<counter>"
  const size_t dot = numbers.find('.');
  if (dot == std::string::npos || dot == 0 || dot > 10 || dot + 1 == numbers.size() || numbers.size() - dot - 1 > 10 ||
      numbers.find_first_not_of("0123456789.") != std::string::npos || numbers.find('.', dot + 1) != std::string::npos)
    return false;
  if (pid != nullptr) *pid = std::strtol(numbers.substr(0, dot).c_str(), nullptr, 10);
  return true;
}

void PendingFile::RemoveLeftovers(const std::string& final) {
  const std::string dir = DirOf(final), base = BaseOf(final);
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return;
  std::vector<std::string> gone;
  while (struct dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    long pid = 0;
    if (!IsSideName(name, base, ".tmp", &pid) && !IsSideName(name, base, ".bak", &pid)) continue;
    const bool running = pid > 0 && pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
    if (!running) gone.push_back(Join(dir, name));
  }
  ::closedir(d);
  for (const std::string& path : gone) platUnlinkExactly(path.c_str());
}

int PendingFile::Begin(const char* target) {
  Discard();
  target_ = target ? target : "";
  final_.clear();
  hadTarget_ = false;
  mode_ = 0;
  std::string resolved;
  if (!ResolveTarget(target_.c_str(), &resolved)) return 0;
  struct stat st;
  if (::stat(resolved.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {  // a folder (or device) stands where the file must go
      errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
      return 0;
    }
    hadTarget_ = true;
    mode_ = static_cast<uint32_t>(st.st_mode & 07777);
  }
  final_ = resolved;

  temp_ = SideName(final_, ".tmp");
  fd_ = platOpen(temp_.c_str(), PLAT_OPEN_CREATE_WRITE);
  if (fd_ == -1) {
    temp_.clear();
    return 0;
  }
  written_ = ContentHash();
  ok_ = true;
  finished_ = false;
  return 1;
}

int PendingFile::Write(const void* data, size_t count) {
  if (!ok_ || fd_ == -1 || finished_) return 0;
  if (count == 0) return 1;
  long n = platWrite(fd_, data, count);
  if (n < 0 || static_cast<size_t>(n) != count) {
    ok_ = false;
    return 0;
  }
  written_.Add(data, count);
  return 1;
}

int PendingFile::WriteText(const char* text) { return Write(text, text ? std::strlen(text) : 0); }

int PendingFile::Finish() {
  if (fd_ != -1) {
    // The data reaches the disk before the rename can make it the only copy.
    if (ok_ && platSync(fd_) != 0) ok_ = false;
    if (platClose(fd_) != 0) ok_ = false;
    fd_ = -1;
    finished_ = true;
    platCrashPoint();
  }
  if (!ok_ || !finished_ || temp_.empty()) {
    Discard();
    return 0;
  }
  return 1;
}

void PendingFile::Discard() {
  if (fd_ != -1) platClose(fd_);
  fd_ = -1;
  if (!temp_.empty()) platUnlink(temp_.c_str());
  temp_.clear();
  ok_ = false;
  finished_ = false;
}

int PendingFile::CommitAll(PendingFile* const* files, int count, const std::string& journal) {
  for (int i = 0; i < count; ++i) {
    PendingFile* f = files[i];
    if (!f || !f->finished_ || !f->ok_ || f->temp_.empty()) {
      for (int j = 0; j < count; ++j) {
        if (files[j]) files[j]->Discard();
      }
      return 0;
    }
  }

  // What each rename replaces is kept as a second link to the same file,
  // made before anything is replaced (or, where links are not possible,
  // moved aside at its turn) until every rename has succeeded, and put back
  // otherwise.
  struct Kept {
    std::string backup;
    bool linked = false;   // the backup is a hard link; the target stayed
    bool renamed = false;  // the new file is in place
  };
  // A journal names its files by their bare names in its own folder.
  for (int i = 0; i < count && !journal.empty(); ++i) {
    if (!SameFolder(DirOf(files[i]->final_), DirOf(journal)) || !SameFolder(DirOf(files[i]->temp_), DirOf(journal))) {
      for (int j = 0; j < count; ++j) files[j]->Discard();
      errno = EXDEV;
      return 0;
    }
  }
  std::vector<Kept> kept(static_cast<size_t>(count));
  std::vector<SaveJournalEntry> entries;
  for (int i = 0; i < count; ++i) {
    PendingFile* f = files[i];
    Kept& k = kept[static_cast<size_t>(i)];
    if (f->hadTarget_ && ExistsExactly(f->final_)) {
      k.backup = SideName(f->final_, ".bak");
      k.linked = ::link(f->final_.c_str(), k.backup.c_str()) == 0;
      platChmod(f->temp_.c_str(), f->mode_);
    }
    SaveJournalEntry e{BaseOf(f->final_), BaseOf(f->temp_), k.backup.empty() ? "" : BaseOf(k.backup),
                       f->written_.Size(), f->written_.Value()};
    // The file the journal is named after (the document's text file) is
    // known by its old content too: an edit in place after a crash changes
    // its backup as well, so only the content tells the edit from it.
    if (!journal.empty() && !k.backup.empty() && "." + e.target + ".journal" == BaseOf(journal))
      e.oldKnown = HashFile(f->final_, &e.oldSize, &e.oldHash);
    entries.push_back(std::move(e));
  }
  platCrashPoint();
  bool failed = !journal.empty() && !WriteSaveJournal(journal, entries);
  if (!failed) platCrashPoint();

  for (int done = 0; done < count && !failed; ++done) {
    PendingFile* f = files[done];
    Kept& k = kept[static_cast<size_t>(done)];
    if (!k.backup.empty() && !k.linked) {
      if (platRename(f->final_.c_str(), k.backup.c_str()) != 0) {
        k.backup.clear();
        failed = true;
        break;
      }
      platCrashPoint();
    }
    if (platRename(f->temp_.c_str(), f->final_.c_str()) != 0) {
      if (!k.backup.empty() && !k.linked) platRename(k.backup.c_str(), f->final_.c_str());
      if (k.linked) platUnlink(k.backup.c_str());
      k.backup.clear();
      failed = true;
      break;
    }
    k.renamed = true;
    platCrashPoint();
  }

  std::set<std::string> folders;
  for (int j = 0; j < count; ++j) folders.insert(DirOf(files[j]->final_));
  if (!journal.empty()) folders.insert(DirOf(journal));
  auto syncFolders = [&] {
    for (const std::string& folder : folders) platSyncDirectory(folder.c_str());
  };

  if (failed) {
    const int error = errno;  // the failed rename's reason, for the caller's message
    for (int j = count - 1; j >= 0; --j) {
      PendingFile* f = files[j];
      Kept& k = kept[static_cast<size_t>(j)];
      if (k.renamed) {
        if (!k.backup.empty()) {
          platRename(k.backup.c_str(), f->final_.c_str());
        } else {
          platUnlink(f->final_.c_str());  // it did not exist before
        }
        f->temp_.clear();
      } else if (k.linked && !k.backup.empty()) {
        platUnlink(k.backup.c_str());
      }
      f->Discard();
    }
    syncFolders();
    if (!journal.empty()) platUnlink(journal.c_str());
    errno = error;
    return 0;
  }
  syncFolders();
  platCrashPoint();
  if (!journal.empty()) {
    platUnlink(journal.c_str());
    platCrashPoint();
  }
  for (int j = 0; j < count; ++j) {
    Kept& k = kept[static_cast<size_t>(j)];
    if (!k.backup.empty()) platUnlink(k.backup.c_str());
    files[j]->temp_.clear();
    files[j]->finished_ = false;
    files[j]->ok_ = false;
  }
  if (!journal.empty()) syncFolders();
  return 1;
}
