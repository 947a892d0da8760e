#include "engine/files/save_journal.h"

#include <sys/stat.h>

#include <cstring>

#include "engine/files/content_hash.h"
#include "engine/files/pending_file.h"
#include "platform/plat_file.h"

namespace {

constexpr const char* kMagic = "SAVE-JOURNAL 2\n";
constexpr const char* kEnd = "END\n";

std::string DirOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A field: its length, a blank, its bytes, a line end (names may hold any byte).
void PutField(std::string& out, const std::string& value) {
  out += std::to_string(value.size()) + " " + value + "\n";
}

bool GetField(const std::string& in, size_t& at, std::string* value) {
  const size_t blank = in.find(' ', at);
  if (blank == std::string::npos || blank == at || blank - at > 12) return false;
  size_t length = 0;
  for (size_t i = at; i < blank; ++i) {
    if (in[i] < '0' || in[i] > '9') return false;
    length = length * 10 + static_cast<size_t>(in[i] - '0');
  }
  if (length > in.size() || blank + 1 + length + 1 > in.size() || in[blank + 1 + length] != '\n') return false;
  *value = in.substr(blank + 1, length);
  at = blank + 1 + length + 1;
  return true;
}

bool GetNumber(const std::string& in, size_t& at, uint64_t* value) {
  std::string text;
  if (!GetField(in, at, &text) || text.empty() || text.size() > 20) return false;
  uint64_t v = 0;
  for (char c : text) {
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (c < '0' || c > '9' || v > (UINT64_MAX - digit) / 10) return false;
    v = v * 10 + digit;
  }
  *value = v;
  return true;
}

// The journal's entries; false when it is not whole and well formed.
bool ParseJournal(const std::string& in, std::vector<SaveJournalEntry>* entries) {
  const size_t magic = std::strlen(kMagic), end = std::strlen(kEnd);
  if (in.size() < magic + end || in.compare(0, magic, kMagic) != 0 || in.compare(in.size() - end, end, kEnd) != 0)
    return false;
  size_t at = magic;
  uint64_t count = 0;
  if (!GetNumber(in, at, &count) || count < 1 || count > 2) return false;
  for (uint64_t i = 0; i < count; ++i) {
    SaveJournalEntry e;
    uint64_t oldKnown = 0;
    if (!GetField(in, at, &e.target) || !GetField(in, at, &e.temp) || !GetField(in, at, &e.backup) ||
        !GetNumber(in, at, &e.newSize) || !GetNumber(in, at, &e.newHash) || !GetNumber(in, at, &oldKnown) ||
        oldKnown > 1 || !GetNumber(in, at, &e.oldSize) || !GetNumber(in, at, &e.oldHash))
      return false;
    e.oldKnown = oldKnown == 1;
    entries->push_back(std::move(e));
  }
  return at + end == in.size();
}

// A name the document's own files may have: not empty, no separator (either
// kind: the platform takes '\' as one), no zero byte, not "." or "..".
bool IsBareName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// What stands at a name of the journal's folder.
enum class Found { kNothing, kFile, kOther };

Found Look(const std::string& path, struct stat* st) {
  if (::lstat(path.c_str(), st) != 0) return Found::kNothing;
  return S_ISREG(st->st_mode) ? Found::kFile : Found::kOther;
}

bool HasContent(const std::string& path, uint64_t size, uint64_t hash) {
  uint64_t s = 0, h = 0;
  return HashFile(path, &s, &h) && s == size && h == hash;
}

// True when the two regular files hold the same bytes.
bool SameBytes(const std::string& a, const std::string& b) {
  const int fa = platOpen(a.c_str(), PLAT_OPEN_READ_NO_LINK);
  if (fa < 0) return false;
  const int fb = platOpen(b.c_str(), PLAT_OPEN_READ_NO_LINK);
  if (fb < 0) {
    platClose(fa);
    return false;
  }
  static thread_local char x[1 << 15], y[1 << 15];
  bool same = true;
  for (;;) {
    long n = platRead(fa, x, sizeof x), m = 0;
    while (n > 0 && m < n) {  // as much of b as a gave
      const long got = platRead(fb, y + m, static_cast<size_t>(n - m));
      if (got <= 0) break;
      m += got;
    }
    if (n < 0 || m != n || std::memcmp(x, y, static_cast<size_t>(n)) != 0) {
      same = false;
      break;
    }
    if (n == 0) {
      same = platRead(fb, y, 1) == 0;
      break;
    }
  }
  platClose(fa);
  platClose(fb);
  return same;
}

// One entry as the files stand now.
struct EntryState {
  SaveJournalEntry e;
  std::string target, temp, backup;  // full paths
  bool isText = false;
  bool newInPlace = false;  // the target is the new file
  bool oldInPlace = false;  // the target is the old file (or absent when there was none)
  bool tempReady = false;   // the temporary file is the new file
  bool targetThere = false, backupThere = false, tempThere = false;
};

struct Plan {
  SaveRecovery what = SAVE_RECOVERY_NONE;
  std::string journal;  // full path
  std::vector<EntryState> entries;
};

std::string Join(const std::string& folder, const std::string& name) {
  return folder.empty() || folder == "." ? name : (folder.back() == '/' ? folder + name : folder + "/" + name);
}

Plan MakePlan(const SaveJournalScope& scope) {
  Plan plan;
  plan.journal = Join(scope.folder, scope.journal);
  struct stat st;
  const Found journal = Look(plan.journal, &st);
  if (journal == Found::kNothing) return plan;
  plan.what = SAVE_RECOVERY_UNCHECKED;
  if (journal != Found::kFile || st.st_size > static_cast<off_t>(kSaveJournalMaxBytes)) return plan;
  if (!IsBareName(scope.journal) || !IsBareName(scope.text) || !IsBareName(scope.binary) || scope.text == scope.binary)
    return plan;

  std::string bytes;
  const int fd = platOpen(plan.journal.c_str(), PLAT_OPEN_READ_NO_LINK);
  if (fd < 0) return plan;
  char buffer[kSaveJournalMaxBytes + 1];
  long n;
  while ((n = platRead(fd, buffer, sizeof buffer)) > 0 && bytes.size() <= kSaveJournalMaxBytes)
    bytes.append(buffer, static_cast<size_t>(n));
  platClose(fd);
  std::vector<SaveJournalEntry> entries;
  if (n < 0 || bytes.size() > kSaveJournalMaxBytes || !ParseJournal(bytes, &entries)) return plan;

  // Only the document's own names, each named once.
  std::vector<std::string> named{scope.journal};
  for (const SaveJournalEntry& e : entries) {
    if (e.target != scope.text && e.target != scope.binary) return plan;
    if (!PendingFile::IsSideName(e.temp, e.target, ".tmp") ||
        !(e.backup.empty() || PendingFile::IsSideName(e.backup, e.target, ".bak")))
      return plan;
    for (const std::string* name : {&e.target, &e.temp, &e.backup}) {
      if (name->empty()) continue;
      for (const std::string& seen : named)
        if (seen == *name) return plan;
      named.push_back(*name);
    }
  }

  for (const SaveJournalEntry& e : entries) {
    EntryState s;
    s.e = e;
    s.isText = e.target == scope.text;
    s.target = Join(scope.folder, e.target);
    s.temp = Join(scope.folder, e.temp);
    s.backup = e.backup.empty() ? std::string() : Join(scope.folder, e.backup);
    struct stat target, temp, backup;
    const Found t = Look(s.target, &target), p = Look(s.temp, &temp);
    const Found b = s.backup.empty() ? Found::kNothing : Look(s.backup, &backup);
    // A link, a folder or a device among its names: not the save's files.
    if (t == Found::kOther || p == Found::kOther || b == Found::kOther) return plan;
    s.targetThere = t == Found::kFile;
    s.tempThere = p == Found::kFile;
    s.backupThere = b == Found::kFile;
    s.newInPlace = s.targetThere && static_cast<uint64_t>(target.st_size) == e.newSize &&
                   HasContent(s.target, e.newSize, e.newHash);
    s.tempReady = s.tempThere && static_cast<uint64_t>(temp.st_size) == e.newSize &&
                  HasContent(s.temp, e.newSize, e.newHash);
    if (!s.newInPlace) {
      if (e.backup.empty()) {
        s.oldInPlace = !s.targetThere;  // there was no old file
      } else if (!s.targetThere) {
        s.oldInPlace = s.backupThere;  // moved aside at its turn, never replaced
      } else if (e.oldKnown) {
        s.oldInPlace = static_cast<uint64_t>(target.st_size) == e.oldSize && HasContent(s.target, e.oldSize, e.oldHash);
      } else if (s.backupThere) {
        // Still the file the backup is a second name of, or a copy of it.
        s.oldInPlace = (target.st_dev == backup.st_dev && target.st_ino == backup.st_ino) ||
                       (target.st_size == backup.st_size && SameBytes(s.target, s.backup));
      }
    }
    plan.entries.push_back(std::move(s));
  }

  bool forward = true, backward = true, textChanged = false;
  for (const EntryState& s : plan.entries) {
    forward = forward && (s.newInPlace || s.tempReady);
    // An old file can come back where a new one stands.
    backward = backward && (!s.newInPlace || s.e.backup.empty() || s.backupThere);
    if (s.isText && !s.newInPlace && !s.oldInPlace) textChanged = true;
  }
  if (textChanged) plan.what = SAVE_RECOVERY_KEEP_TEXT;
  else if (forward) plan.what = SAVE_RECOVERY_COMPLETE;
  else if (backward) plan.what = SAVE_RECOVERY_UNDO;
  else plan.what = SAVE_RECOVERY_KEEP_TEXT;  // the old files cannot all come back
  return plan;
}

// Renames exactly that file; false when it fails.
bool Move(const std::string& from, const std::string& to) { return platRenameExactly(from.c_str(), to.c_str()) == 0; }

// Removes the file at `path` when a regular file stands there.
void RemoveFile(const std::string& path) {
  struct stat st;
  if (!path.empty() && Look(path, &st) == Found::kFile) platUnlinkExactly(path.c_str());
}

}  // namespace

std::string SaveJournalPath(const std::string& textFile) {
  const size_t slash = textFile.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : textFile.substr(0, slash == 0 ? 1 : slash);
  const std::string name = slash == std::string::npos ? textFile : textFile.substr(slash + 1);
  return (dir == "/" ? "/" : dir + "/") + "." + name + ".journal";
}

int WriteSaveJournal(const std::string& path, const std::vector<SaveJournalEntry>& entries) {
  std::string text = kMagic;
  PutField(text, std::to_string(entries.size()));
  for (const SaveJournalEntry& e : entries) {
    PutField(text, e.target);
    PutField(text, e.temp);
    PutField(text, e.backup);
    PutField(text, std::to_string(e.newSize));
    PutField(text, std::to_string(e.newHash));
    PutField(text, e.oldKnown ? "1" : "0");
    PutField(text, std::to_string(e.oldSize));
    PutField(text, std::to_string(e.oldHash));
  }
  text += kEnd;
  // Whatever stands at the journal's name (a journal a save left, a link) is
  // replaced by a file of that exact name, never written through.
  platUnlinkExactly(path.c_str());
  const int fd = platOpen(path.c_str(), PLAT_OPEN_CREATE_NEW);
  if (fd < 0) return 0;
  bool ok = platWrite(fd, text.data(), text.size()) == static_cast<long>(text.size());
  ok = platSync(fd) == 0 && ok;
  ok = platClose(fd) == 0 && ok;
  ok = ok && platSyncDirectory(DirOf(path).c_str()) == 0;
  if (!ok) platUnlinkExactly(path.c_str());
  return ok ? 1 : 0;
}

SaveRecovery PlanSaveRecovery(const SaveJournalScope& scope) { return MakePlan(scope).what; }

SaveRecovery RecoverSaveJournal(const SaveJournalScope& scope) {
  Plan plan = MakePlan(scope);
  if (plan.what == SAVE_RECOVERY_NONE || plan.what == SAVE_RECOVERY_UNCHECKED) return plan.what;
  const std::string folder = scope.folder.empty() ? "." : scope.folder;
  bool done = true;
  for (const EntryState& s : plan.entries) {
    switch (plan.what) {
      case SAVE_RECOVERY_COMPLETE:
        if (!s.newInPlace) done = Move(s.temp, s.target) && done;
        break;
      case SAVE_RECOVERY_UNDO:
        if (s.newInPlace && s.backupThere) {
          done = Move(s.backup, s.target) && done;
        } else if (s.newInPlace) {
          done = platUnlinkExactly(s.target.c_str()) == 0 && done;  // there was no old file
        } else if (!s.targetThere && s.backupThere) {
          done = Move(s.backup, s.target) && done;  // moved aside, never replaced
        }
        break;
      default:
        // The text file stays as it is; a file that is gone comes back from
        // what the save left, so that nothing the folder held is lost.
        if (!s.targetThere && s.backupThere) {
          done = Move(s.backup, s.target) && done;
        } else if (!s.targetThere && s.tempReady) {
          done = Move(s.temp, s.target) && done;
        }
        break;
    }
  }
  platSyncDirectory(folder.c_str());
  if (!done) return SAVE_RECOVERY_UNFINISHED;  // the journal stays for the next try
  // The pair is whole: the journal goes first, then what the save left.
  platUnlinkExactly(plan.journal.c_str());
  platSyncDirectory(folder.c_str());
  for (const EntryState& s : plan.entries) {
    RemoveFile(s.temp);
    RemoveFile(s.backup);
  }
  platSyncDirectory(folder.c_str());
  return plan.what;
}
