// Fuzz target: a save's journal, parsed and recovered in a real folder. Each
// input lays out a document's folder (mod/: the text and binary files, the
// temporary and backup names a save makes, another file, as files of known
// contents, links out of the folder, hard links or folders) beside an outside
// folder (out/) and a file above both, then writes a journal: built from
// fuzzed names (the document's own, names up the tree, whole paths outside,
// separators, links) and hashes that match a content or not, or the input's
// bytes as they are. After the plan and the recovery, nothing outside mod/
// has changed, nothing in mod/ but the document's own names has changed, and
// a journal the plan could not trust has changed nothing at all.
//
// Input: 8 bytes of layout (one per candidate name), one byte of form, then
// the journal's recipe (four bytes an entry: target, temporary and backup
// names, new and old contents) or its bytes.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/files/content_hash.h"
#include "engine/files/pending_file.h"
#include "engine/files/save_journal.h"

namespace {

namespace fs = std::filesystem;

std::string g_root, g_mod, g_out;

const char* const kContents[] = {"[A]\r\nk=1\r\n", "[B]\r\nk=2\r\n", "binary one", "binary two!"};

// The names a layout byte lays out in mod/.
const char* const kCandidates[] = {"w.ini", "w.dat", ".w.ini.5.1.tmp", ".w.dat.5.2.tmp",
                                   ".w.ini.5.3.bak", ".w.dat.5.4.bak", "other.txt", ".W.INI.5.5.TMP"};
constexpr size_t kCandidateCount = sizeof kCandidates / sizeof kCandidates[0];

// The names a journal's recipe may use.
std::string RecipeName(uint8_t b) {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n(kCandidates, kCandidates + kCandidateCount);
    for (const char* extra : {"", ".", "..", "../out/victim", "sub/w.ini", "..\\out\\victim", "w.ini/",
                              ".w.ini.journal", ".w.ini.5.1.bak", ".w.ini.x.1.tmp"})
      n.push_back(extra);
    n.push_back(g_out + "/victim");
    n.push_back(g_root + "/above");
    return n;
  }();
  return names[b % names.size()];
}

uint64_t HashOf(const std::string& bytes) {
  ContentHash h;
  h.Add(bytes.data(), bytes.size());
  return h.Value();
}

std::string Field(const std::string& v) { return std::to_string(v.size()) + " " + v + "\n"; }

// Every file under the root: its kind and bytes or link.
std::map<std::string, std::string> Snapshot() {
  std::map<std::string, std::string> all;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(g_root, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::directory_entry& e = *it;
    const std::string name = e.path().string().substr(g_root.size());
    if (e.is_symlink(ec)) {
      all[name] = "link " + fs::read_symlink(e.path(), ec).string();
    } else if (e.is_regular_file(ec)) {
      std::string bytes;
      if (FILE* f = std::fopen(e.path().c_str(), "rb")) {
        char buffer[512];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
        std::fclose(f);
      }
      all[name] = "file " + bytes;
    } else {
      all[name] = "other";
    }
  }
  return all;
}

void Put(const std::string& path, const std::string& bytes) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

// A name in mod/ that the journal of w.ini may act on.
bool Allowed(const std::string& name) {
  if (name == "w.ini" || name == "w.dat" || name == ".w.ini.journal") return true;
  for (const char* target : {"w.ini", "w.dat"})
    for (const char* suffix : {".tmp", ".bak"})
      if (PendingFile::IsSideName(name, target, suffix)) return true;
  return false;
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern =
      std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/fuzz-journal-XXXXXX";
  g_root = mkdtemp(pattern.data());
  g_mod = g_root + "/mod";
  g_out = g_root + "/out";
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(g_root, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kCandidateCount + 1) return 0;
  std::error_code ec;
  fs::remove_all(g_mod, ec);
  fs::remove_all(g_out, ec);
  fs::create_directories(g_mod);
  fs::create_directories(g_out);
  Put(g_out + "/victim", "the user's file");
  Put(g_root + "/above", "a file above the folder");

  // The layout: per candidate, absent, a file of one of the contents, a
  // link out, a hard link to the name four before it, or a folder.
  for (size_t i = 0; i < kCandidateCount; ++i) {
    const std::string path = g_mod + "/" + kCandidates[i];
    const uint8_t b = data[i];
    switch (b % 8) {
      case 0: break;
      case 1: case 2: case 3: case 4: Put(path, kContents[(b >> 3) % 4]); break;
      case 5: fs::create_symlink(b & 0x80 ? g_out + "/victim" : "../out/missing", path, ec); break;
      case 6:  // a backup beside its target, as a save makes them (the others: a link that fails)
        ::link((g_mod + "/" + kCandidates[(i + kCandidateCount - 4) % kCandidateCount]).c_str(), path.c_str());
        break;
      default: fs::create_directories(path, ec); break;
    }
  }
  const uint8_t form = data[kCandidateCount];
  const uint8_t* recipe = data + kCandidateCount + 1;
  const size_t left = size - kCandidateCount - 1;
  std::string journal;
  if (form & 1) {
    journal.assign(reinterpret_cast<const char*>(recipe), left);  // the parser's own input
  } else {
    // Entries of three names and a content each: four bytes an entry.
    const size_t count = left / 4;
    journal = (form & 2 ? "SAVE-JOURNAL 1\n" : "SAVE-JOURNAL 2\n") + Field(std::to_string(count));
    for (size_t e = 0; e < count; ++e) {
      const uint8_t* r = recipe + 4 * e;
      const std::string content = kContents[r[3] % 4];
      const bool matches = (r[3] & 0x80) == 0;
      const std::string old = kContents[(r[3] >> 2) % 4];
      journal += Field(RecipeName(r[0])) + Field(RecipeName(r[1])) + Field(r[2] & 0x80 ? "" : RecipeName(r[2])) +
                 Field(std::to_string(content.size())) + Field(std::to_string(matches ? HashOf(content) : r[3])) +
                 Field(r[3] & 0x40 ? "1" : "0") + Field(std::to_string(old.size())) +
                 Field(std::to_string(HashOf(old)));
    }
    journal += form & 4 ? "" : "END\n";
  }
  if (form & 8) {
    Put(g_out + "/journal", journal);
    fs::create_symlink(g_out + "/journal", g_mod + "/.w.ini.journal", ec);
  } else {
    Put(g_mod + "/.w.ini.journal", journal);
  }

  const auto before = Snapshot();
  const SaveJournalScope scope{g_mod, ".w.ini.journal", "w.ini", "w.dat"};
  const SaveRecovery planned = PlanSaveRecovery(scope);
  const SaveRecovery done = RecoverSaveJournal(scope);
  Check(done == planned || done == SAVE_RECOVERY_UNFINISHED);
  const auto after = Snapshot();
  const std::string modPrefix = "/mod/";
  for (const auto& [name, was] : before) {
    const bool inMod = name.compare(0, modPrefix.size(), modPrefix) == 0;
    const std::string bare = inMod ? name.substr(modPrefix.size()) : std::string();
    const bool mayChange = inMod && bare.find('/') == std::string::npos && Allowed(bare) &&
                           planned != SAVE_RECOVERY_UNCHECKED && planned != SAVE_RECOVERY_NONE;
    if (mayChange) continue;
    const auto now = after.find(name);
    Check(now != after.end() && now->second == was);  // untouched
  }
  for (const auto& [name, is] : after) {
    // Nothing new appears but under the document's own names.
    if (before.count(name) != 0) continue;
    Check(name.compare(0, modPrefix.size(), modPrefix) == 0 && Allowed(name.substr(modPrefix.size())));
  }
  return 0;
}
