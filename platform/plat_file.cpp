// Low-level file calls on POSIX, with the path translation ('\' to '/') and
// the case-insensitive fallback for names that do not exist as given, and the
// fault-injecting mode used by tests.
#include "platform/plat_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/plat_mbcs.h"

namespace {

// ---- fault injection ----
struct FaultState {
  std::mutex mutex;
  PlatFaultKind kind = PLAT_FAULT_NONE;
  int remaining = 0;              // calls of `kind` left until the failing one
  bool diskFullArmed = false;
  long long diskBudget = 0;       // bytes that may still be written
};

FaultState& Faults() {
  static FaultState state;
  return state;
}

// True when this call of `kind` is the one chosen to fail (one-shot).
bool FaultHit(PlatFaultKind kind) {
  FaultState& f = Faults();
  std::lock_guard<std::mutex> lock(f.mutex);
  if (f.kind != kind || f.remaining <= 0) return false;
  if (--f.remaining == 0) {
    f.kind = PLAT_FAULT_NONE;
    return true;
  }
  return false;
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

// The entry of `dir` whose name equals `name` without regard to ASCII case;
// the smallest such name when several do, so the choice is stable.
bool FindNoCase(const std::string& dir, const std::string& name, std::string* found) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  bool hit = false;
  while (struct dirent* e = ::readdir(d)) {
    if (platCompareNoCase(e->d_name, name.c_str()) != 0) continue;
    if (!hit || std::strcmp(e->d_name, found->c_str()) < 0) *found = e->d_name;
    hit = true;
  }
  ::closedir(d);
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
  if (FaultHit(PLAT_FAULT_OPEN)) {
    errno = EIO;
    return -1;
  }
  std::string path;
  if (!ResolveName(name, mode == PLAT_OPEN_CREATE_WRITE ? Resolve::kCreate : Resolve::kExisting,
                   &path)) {
    return -1;
  }
  int flags = O_CLOEXEC;
  switch (mode) {
    case PLAT_OPEN_READ: flags |= O_RDONLY; break;
    case PLAT_OPEN_CREATE_WRITE: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case PLAT_OPEN_READ_WRITE: flags |= O_RDWR; break;
    default: errno = EINVAL; return -1;
  }
  int fd;
  do {
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  // As the C runtime's open does, a directory is never opened as a file.
  struct stat st;
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return -1;
  }
  return fd;
}

long platRead(int fd, void* buffer, size_t count) {
  if (FaultHit(PLAT_FAULT_READ)) {
    errno = EIO;
    return -1;
  }
  ssize_t n;
  do {
    n = ::read(fd, buffer, count);
  } while (n < 0 && errno == EINTR);
  return static_cast<long>(n);
}

long platWrite(int fd, const void* buffer, size_t count) {
  if (FaultHit(PLAT_FAULT_WRITE)) {
    errno = EIO;
    return -1;
  }
  const char* p = static_cast<const char*>(buffer);
  {
    FaultState& f = Faults();
    std::unique_lock<std::mutex> lock(f.mutex);
    if (f.diskFullArmed) {
      if (static_cast<long long>(count) > f.diskBudget) {
        size_t fits = static_cast<size_t>(f.diskBudget);
        f.diskBudget = 0;
        lock.unlock();
        if (fits > 0) WriteAll(fd, p, fits);
        errno = ENOSPC;
        return -1;
      }
      f.diskBudget -= static_cast<long long>(count);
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
  if (FaultHit(PLAT_FAULT_CLOSE)) {
    // As a failing close does, the descriptor is released all the same.
    ::close(fd);
    errno = EIO;
    return -1;
  }
  return ::close(fd) == 0 ? 0 : -1;
}

int platSync(int fd) { return ::fsync(fd) == 0 ? 0 : -1; }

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
  if (FaultHit(PLAT_FAULT_RENAME)) {
    errno = EIO;
    return -1;
  }
  std::string src, dst;
  if (!ResolveName(from, Resolve::kExisting, &src) || !ResolveName(to, Resolve::kCreate, &dst))
    return -1;
  return ::rename(src.c_str(), dst.c_str()) == 0 ? 0 : -1;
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

void platFaultFailNth(PlatFaultKind kind, int n) {
  FaultState& f = Faults();
  std::lock_guard<std::mutex> lock(f.mutex);
  f.kind = n > 0 ? kind : PLAT_FAULT_NONE;
  f.remaining = n > 0 ? n : 0;
}

void platFaultDiskFullAfter(long long bytes) {
  FaultState& f = Faults();
  std::lock_guard<std::mutex> lock(f.mutex);
  f.diskFullArmed = true;
  f.diskBudget = bytes < 0 ? 0 : bytes;
}

void platFaultClear() {
  FaultState& f = Faults();
  std::lock_guard<std::mutex> lock(f.mutex);
  f.kind = PLAT_FAULT_NONE;
  f.remaining = 0;
  f.diskFullArmed = false;
  f.diskBudget = 0;
}
