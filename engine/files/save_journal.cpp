#include "engine/files/save_journal.h"

#include <sys/stat.h>

#include <cstring>
#include <set>

#include "platform/plat_file.h"

namespace {

constexpr const char* kMagic = "SAVE-JOURNAL 1\n";
constexpr const char* kEnd = "END\n";

std::string DirOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool Lstat(const std::string& path, struct stat* st) { return ::lstat(path.c_str(), st) == 0; }
bool Exists(const std::string& path) {
  struct stat st;
  return Lstat(path, &st);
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
  if (blank + 1 + length + 1 > in.size() || in[blank + 1 + length] != '\n') return false;
  *value = in.substr(blank + 1, length);
  at = blank + 1 + length + 1;
  return true;
}

bool GetNumber(const std::string& in, size_t& at, uint64_t* value) {
  std::string text;
  if (!GetField(in, at, &text) || text.empty() || text.size() > 20) return false;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  *value = v;
  return true;
}

// The journal's entries; false when it is not complete (cut short while it
// was written, before anything was replaced).
bool ParseJournal(const std::string& in, std::vector<SaveJournalEntry>* entries) {
  const size_t magic = std::strlen(kMagic), end = std::strlen(kEnd);
  if (in.size() < magic + end || in.compare(0, magic, kMagic) != 0 || in.compare(in.size() - end, end, kEnd) != 0)
    return false;
  size_t at = magic;
  uint64_t count = 0;
  if (!GetNumber(in, at, &count) || count > 64) return false;
  for (uint64_t i = 0; i < count; ++i) {
    SaveJournalEntry e;
    if (!GetField(in, at, &e.target) || !GetField(in, at, &e.temp) || !GetField(in, at, &e.backup) ||
        !GetNumber(in, at, &e.tempDevice) || !GetNumber(in, at, &e.tempInode) || e.target.empty() || e.temp.empty())
      return false;
    entries->push_back(std::move(e));
  }
  return at + end == in.size();
}

std::string ReadWhole(const std::string& path) {
  std::string data;
  const int fd = platOpen(path.c_str(), PLAT_OPEN_READ);
  if (fd < 0) return data;
  char buffer[4096];
  long n;
  while ((n = platRead(fd, buffer, sizeof buffer)) > 0) data.append(buffer, static_cast<size_t>(n));
  platClose(fd);
  return data;
}

// True when `target` is the entry's new file.
bool IsNewFile(const SaveJournalEntry& e) {
  struct stat st;
  return Lstat(e.target, &st) && static_cast<uint64_t>(st.st_dev) == e.tempDevice &&
         static_cast<uint64_t>(st.st_ino) == e.tempInode;
}

void SyncFolders(const std::vector<SaveJournalEntry>& entries, const std::string& journal) {
  std::set<std::string> folders{DirOf(journal)};
  for (const SaveJournalEntry& e : entries) folders.insert(DirOf(e.target));
  for (const std::string& folder : folders) platSyncDirectory(folder.c_str());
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
    PutField(text, std::to_string(e.tempDevice));
    PutField(text, std::to_string(e.tempInode));
  }
  text += kEnd;
  const int fd = platOpen(path.c_str(), PLAT_OPEN_CREATE_WRITE);
  if (fd < 0) return 0;
  bool ok = platWrite(fd, text.data(), text.size()) == static_cast<long>(text.size());
  ok = platSync(fd) == 0 && ok;
  ok = platClose(fd) == 0 && ok;
  ok = ok && platSyncDirectory(DirOf(path).c_str()) == 0;
  if (!ok) platUnlink(path.c_str());
  return ok ? 1 : 0;
}

int RecoverSaveJournal(const std::string& path) {
  if (!Exists(path)) return 0;
  std::vector<SaveJournalEntry> entries;
  if (!ParseJournal(ReadWhole(path), &entries)) {
    // Written only in part: the save had replaced nothing yet.
    platUnlink(path.c_str());
    platSyncDirectory(DirOf(path).c_str());
    return 1;
  }
  // Forward when every new file is either in place or still waiting beside
  // its target; back when one of them is gone.
  bool forward = true;
  for (const SaveJournalEntry& e : entries) forward = forward && (IsNewFile(e) || Exists(e.temp));
  for (const SaveJournalEntry& e : entries) {
    if (forward) {
      if (!IsNewFile(e)) platRename(e.temp.c_str(), e.target.c_str());
    } else if (IsNewFile(e)) {
      if (!e.backup.empty() && Exists(e.backup)) {
        platRename(e.backup.c_str(), e.target.c_str());
      } else {
        platUnlink(e.target.c_str());  // there was no old file
      }
    } else if (!e.backup.empty() && Exists(e.backup) && !Exists(e.target)) {
      platRename(e.backup.c_str(), e.target.c_str());  // moved aside, never replaced
    }
  }
  SyncFolders(entries, path);
  for (const SaveJournalEntry& e : entries) {
    if (!e.backup.empty()) platUnlink(e.backup.c_str());
    if (!forward) platUnlink(e.temp.c_str());
  }
  platUnlink(path.c_str());
  SyncFolders(entries, path);
  return 1;
}
