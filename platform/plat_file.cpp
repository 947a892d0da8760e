// Low-level file calls on POSIX, with the path translation ('\' to '/') and
// the case-insensitive fallback for names that do not exist as given, and the
// hooks through which tests make them fail.
#include "platform/plat_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/plat_fault_hooks.h"
#include "platform/plat_mbcs.h"

namespace {

// ---- fault hooks (tests) ----
std::atomic<const PlatFaultHooks*> g_faultHooks{nullptr};

// True when a test has made this call of `kind` fail; errno is then set.
bool FailedByTest(PlatFaultKind kind) {
  const PlatFaultHooks* hooks = g_faultHooks.load(std::memory_order_acquire);
  int error = EIO;
  if (hooks == nullptr || hooks->fail == nullptr || !hooks->fail(kind, &error)) return false;
  errno = error;
  return true;
}

// ---- path resolution ----
enum class Resolve { kExisting, kCreate };

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// A name with ASCII letters folded to lower case; a double-byte character of
// the active code page stays as it is (its second byte may look like a letter).
std::string FoldName(const char* name) {
  std::string folded;
  for (const char* p = name; *p;) {
    const char* next = platCharNext(p);
    if (next - p == 1) {
      folded += static_cast<char>(platToLower(static_cast<unsigned char>(*p)));
    } else {
      folded.append(p, static_cast<size_t>(next - p));
    }
    p = next;
  }
  return folded;
}

std::atomic<long> g_folderScans{0};

// Calls `entry` with every name in `dir`; false when it cannot be read.
template <typename Entry>
bool ScanFolder(const std::string& dir, Entry entry) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  g_folderScans.fetch_add(1, std::memory_order_relaxed);
  while (struct dirent* e = ::readdir(d)) entry(e->d_name);
  ::closedir(d);
  return true;
}

// Keeps each smaller name: of several names that match, the smallest wins,
// so the choice is stable.
void KeepSmallest(std::string* kept, bool* hit, const char* name) {
  if (!*hit || std::strcmp(name, kept->c_str()) < 0) *kept = name;
  *hit = true;
}

// The folders read while a name cache scope is alive: folded name -> the
// smallest real name that folds to it.
struct NameCache {
  int scopes = 0;
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> folders;
};
thread_local NameCache g_nameCache;

// The entry of `dir` whose name equals `name` without regard to ASCII case;
// the smallest such name when several do.
bool FindNoCase(const std::string& dir, const std::string& name, std::string* found) {
  if (g_nameCache.scopes > 0) {
    auto folder = g_nameCache.folders.find(dir);
    if (folder == g_nameCache.folders.end()) {
      std::unordered_map<std::string, std::string> names;
      if (!ScanFolder(dir, [&](const char* entry) {
            std::string key = FoldName(entry);
            auto it = names.find(key);
            if (it == names.end()) {
              names.emplace(std::move(key), entry);
            } else if (std::strcmp(entry, it->second.c_str()) < 0) {
              it->second = entry;
            }
          })) {
        return false;
      }
      folder = g_nameCache.folders.emplace(dir, std::move(names)).first;
    }
    auto it = folder->second.find(FoldName(name.c_str()));
    if (it == folder->second.end()) return false;
    *found = it->second;
    return true;
  }
  bool hit = false;
  ScanFolder(dir, [&](const char* entry) {
    if (platCompareNoCase(entry, name.c_str()) == 0) KeepSmallest(found, &hit, entry);
  });
  return hit;
}

// Resolves a translated path. A component that does not exist as given is
// matched without regard to case; when nothing matches, the translated path
// is kept as it is (the call then fails as the system says), except that a
// new last component is kept as given when creating.
std::string ResolveTranslated(const std::string& path, Resolve how) {
  if (path.empty() || Exists(path)) return path;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  std::string cur = path[0] == '/' ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    std::string candidate = Join(cur, part);
    if (part == "." || part == ".." || Exists(candidate)) {
      cur = candidate;
      continue;
    }
    std::string match;
    if (FindNoCase(cur, part, &match)) {
      cur = Join(cur, match);
      continue;
    }
    if (how == Resolve::kCreate && i + 1 == parts.size()) {
      cur = candidate;
      continue;
    }
    return path;
  }
  if (path.size() > 1 && path.back() == '/' && (cur.empty() || cur.back() != '/')) cur += '/';
  return cur;
}

// Translates and resolves; false (errno ENAMETOOLONG) when a path does not
// fit in a path buffer, EINVAL for a null name.
bool ResolveName(const char* name, Resolve how, std::string* out) {
  if (!name) {
    errno = EINVAL;
    return false;
  }
  std::string translated = platTranslatePath(name);
  if (translated.size() >= PLAT_MAX_PATH) {
    errno = ENAMETOOLONG;
    return false;
  }
  *out = ResolveTranslated(translated, how);
  if (out->size() >= PLAT_MAX_PATH) {
    errno = ENAMETOOLONG;
    return false;
  }
  return true;
}

void FillStatus(const struct stat& st, PlatFileStatus* status) {
  status->size = static_cast<long long>(st.st_size);
  status->mode = static_cast<uint32_t>(st.st_mode);
  status->device = static_cast<uint64_t>(st.st_dev);
  status->inode = static_cast<uint64_t>(st.st_ino);
  status->isDirectory = S_ISDIR(st.st_mode);
}

long WriteAll(int fd, const char* p, size_t count) {
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::write(fd, p + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    done += static_cast<size_t>(n);
  }
  return static_cast<long>(done);
}

}  // namespace

std::string platTranslatePath(const char* name) {
  std::string out;
  if (!name) return out;
  for (const char* p = name; *p;) {
    const char* next = platCharNext(p);
    if (next - p == 1 && *p == '\\') {
      out += '/';
    } else {
      out.append(p, static_cast<size_t>(next - p));
    }
    p = next;
  }
  return out;
}

bool platResolveExisting(const char* name, std::string* resolved) {
  std::string path;
  if (!ResolveName(name, Resolve::kExisting, &path)) return false;
  *resolved = path;
  return true;
}

int platOpen(const char* name, PlatOpenMode mode) {
  if (FailedByTest(PLAT_FAULT_OPEN)) return -1;
  std::string path;
  if (mode == PLAT_OPEN_CREATE_NEW || mode == PLAT_OPEN_LOCK || mode == PLAT_OPEN_READ_NO_LINK) {
    path = platTranslatePath(name);  // exactly this name, never another letter case
    if (path.size() >= PLAT_MAX_PATH) {
      errno = ENAMETOOLONG;
      return -1;
    }
  } else if (!ResolveName(name, mode == PLAT_OPEN_CREATE_WRITE ? Resolve::kCreate : Resolve::kExisting, &path)) {
    return -1;
  }
  int flags = O_CLOEXEC;
  bool regularOnly = false;
  switch (mode) {
    case PLAT_OPEN_READ: flags |= O_RDONLY; break;
    case PLAT_OPEN_READ_REGULAR: flags |= O_RDONLY | O_NONBLOCK; regularOnly = true; break;
    case PLAT_OPEN_CREATE_WRITE: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case PLAT_OPEN_READ_WRITE: flags |= O_RDWR; break;
    case PLAT_OPEN_LOCK: flags |= O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK; regularOnly = true; break;
    case PLAT_OPEN_READ_NO_LINK: flags |= O_RDONLY | O_NOFOLLOW | O_NONBLOCK; regularOnly = true; break;
    case PLAT_OPEN_CREATE_NEW: flags |= O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW; break;
    default: errno = EINVAL; return -1;
  }
  int fd;
  do {
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // Linux reports a FIFO or device that O_NOFOLLOW met as itself, but a
    // symbolic link as ELOOP: the caller's message says which.
    return -1;
  }
  struct stat st;
  if (regularOnly) {
    // Opened without waiting (a FIFO opens at once that way); reads then wait
    // as usual.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      errno = ENODEV;
      return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  } else if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    // As the C runtime's open does, a directory is never opened as a file.
    ::close(fd);
    errno = EISDIR;
    return -1;
  }
  return fd;
}

long platRead(int fd, void* buffer, size_t count) {
  if (FailedByTest(PLAT_FAULT_READ)) return -1;
  ssize_t n;
  do {
    n = ::read(fd, buffer, count);
  } while (n < 0 && errno == EINTR);
  return static_cast<long>(n);
}

long platWrite(int fd, const void* buffer, size_t count) {
  if (FailedByTest(PLAT_FAULT_WRITE)) return -1;
  const char* p = static_cast<const char*>(buffer);
  const PlatFaultHooks* hooks = g_faultHooks.load(std::memory_order_acquire);
  if (hooks != nullptr && hooks->room != nullptr) {
    const size_t fits = hooks->room(count);
    if (fits < count) {  // a full disk: what fits is written
      if (fits > 0) WriteAll(fd, p, fits);
      errno = ENOSPC;
      return -1;
    }
  }
  return WriteAll(fd, p, count);
}

long long platSeek(int fd, long long offset, int origin) {
  int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : -1;
  if (whence < 0) {
    errno = EINVAL;
    return -1;
  }
  return static_cast<long long>(::lseek(fd, static_cast<off_t>(offset), whence));
}

int platClose(int fd) {
  if (FailedByTest(PLAT_FAULT_CLOSE)) {
    // As a failing close does, the descriptor is released all the same.
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return ::close(fd) == 0 ? 0 : -1;
}

int platSync(int fd) { return ::fsync(fd) == 0 ? 0 : -1; }

int platSyncDirectory(const char* dir) {
  std::string path;
  if (!ResolveName(dir, Resolve::kExisting, &path)) return -1;
  const int fd = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  const int done = ::fsync(fd);
  ::close(fd);
  return done == 0 ? 0 : -1;
}

int platLockFile(int fd, int waitMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs < 0 ? 0 : waitMs);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EWOULDBLOCK && errno != EINTR) return -1;
    if (std::chrono::steady_clock::now() >= deadline) {
      errno = EWOULDBLOCK;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void platUnlockFile(int fd) { ::flock(fd, LOCK_UN); }

PlatNameCacheScope::PlatNameCacheScope() { ++g_nameCache.scopes; }

PlatNameCacheScope::~PlatNameCacheScope() {
  if (--g_nameCache.scopes == 0) g_nameCache.folders.clear();
}

long platNameCacheScans() { return g_folderScans.load(std::memory_order_relaxed); }

int platFstat(int fd, PlatFileStatus* status) {
  struct stat st;
  if (!status || ::fstat(fd, &st) != 0) return -1;
  FillStatus(st, status);
  return 0;
}

int platStat(const char* name, PlatFileStatus* status) {
  std::string path;
  if (!status || !ResolveName(name, Resolve::kExisting, &path)) return -1;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return -1;
  FillStatus(st, status);
  return 0;
}

bool platIsFileAsNamed(const char* name) {
  if (name == nullptr || name[0] == '\0') return false;
  struct stat st;
  return ::stat(platTranslatePath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int platRename(const char* from, const char* to) {
  if (FailedByTest(PLAT_FAULT_RENAME)) return -1;
  std::string src, dst;
  if (!ResolveName(from, Resolve::kExisting, &src) || !ResolveName(to, Resolve::kCreate, &dst))
    return -1;
  return ::rename(src.c_str(), dst.c_str()) == 0 ? 0 : -1;
}

int platRenameExactly(const char* from, const char* to) {
  if (FailedByTest(PLAT_FAULT_RENAME)) return -1;
  const std::string src = platTranslatePath(from), dst = platTranslatePath(to);
  if (src.size() >= PLAT_MAX_PATH || dst.size() >= PLAT_MAX_PATH) {
    errno = ENAMETOOLONG;
    return -1;
  }
  return ::rename(src.c_str(), dst.c_str()) == 0 ? 0 : -1;
}

int platUnlinkExactly(const char* name) {
  const std::string path = platTranslatePath(name);
  if (path.empty() || path.size() >= PLAT_MAX_PATH) {
    errno = path.empty() ? ENOENT : ENAMETOOLONG;
    return -1;
  }
  return ::unlink(path.c_str()) == 0 ? 0 : -1;
}

int platUnlink(const char* name) {
  std::string path;
  if (!ResolveName(name, Resolve::kExisting, &path)) return -1;
  return ::unlink(path.c_str()) == 0 ? 0 : -1;
}

int platChmod(const char* name, uint32_t mode) {
  std::string path;
  if (!ResolveName(name, Resolve::kExisting, &path)) return -1;
  return ::chmod(path.c_str(), static_cast<mode_t>(mode)) == 0 ? 0 : -1;
}

int platGetCwd(char* buffer, size_t size) {
  if (!buffer || size == 0) {
    errno = EINVAL;
    return -1;
  }
  return ::getcwd(buffer, size) ? 0 : -1;
}

int platChdir(const char* dir) {
  std::string path;
  if (!ResolveName(dir, Resolve::kExisting, &path)) return -1;
  return ::chdir(path.c_str()) == 0 ? 0 : -1;
}

void platSetFaultHooks(const PlatFaultHooks* hooks) { g_faultHooks.store(hooks, std::memory_order_release); }

void platCrashPoint() {
  const PlatFaultHooks* hooks = g_faultHooks.load(std::memory_order_acquire);
  if (hooks != nullptr && hooks->crashPoint != nullptr) hooks->crashPoint();
}
