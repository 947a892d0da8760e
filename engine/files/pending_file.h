// PendingFile: a file written to a temporary file beside its target and
// renamed into place only when everything was written and closed. Several
// pending files can be committed together: when any rename fails, the files
// already replaced are put back, so either all targets change or none does;
// with a journal (save_journal.h) that holds across a crash as well.
//
// The target is the file that the case-insensitive rule picks when only such
// a match exists; a symbolic link's target is replaced, not the link; the
// replaced file's permission bits are kept.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/files/content_hash.h"

class PendingFile {
 public:
  PendingFile() = default;
  ~PendingFile();  // discards an uncommitted temporary file
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Opens a temporary file beside `target`. 1 done, 0 failed.
  int Begin(const char* target);
  // Writes all bytes; 1 done, 0 on any error (later writes then fail too).
  int Write(const void* data, size_t count);
  int WriteText(const char* text);
  // Closes the temporary file; 1 when every write and the close succeeded.
  int Finish();
  // Removes the temporary file.
  void Discard();
  const std::string& Target() const { return target_; }
  bool Ok() const { return ok_; }

  // Renames every (finished, ok) file into place, in the order given. 1 when
  // all succeeded; 0 otherwise, with every target as it was before and errno
  // as the failed rename left it. With a journal path, the journal is written
  // and flushed before the first file is replaced and removed after the last,
  // and the folders are flushed; every file must then lie in the journal's
  // folder (it names them by their bare names).
  static int CommitAll(PendingFile* const* files, int count, const std::string& journal = std::string());
  int Commit() {
    PendingFile* self = this;
    return CommitAll(&self, 1);
  }

  // The file that a commit replaces: the case-insensitive match, symbolic
  // links followed.
  const std::string& FinalPath() const { return final_; }

  // The file a pending file for `target` would replace (see FinalPath);
  // false when there is none (a name too long, a loop of links).
  static bool ResolveTarget(const char* target, std::string* final);
  // True when `final` (what ResolveTarget gave for `target`) lies in another
  // folder than `target` itself: a symbolic link that leads out of it (into a
  // subfolder too, since a save's journal names the files of one folder).
  static bool LeavesFolder(const char* target, const std::string& final);
  // Removes the temporary and backup files that saves to `final` left beside
  // it when they were cut short, unless the process that made them is still
  // running.
  static void RemoveLeftovers(const std::string& final);
  // True when `name` is a temporary (suffix ".tmp") or backup (".bak") name
  // that a save of the file named `target` (a bare name) makes beside it:
  // ".<target, cut to 96 bytes>.<pid>.<counter><suffix>"; `pid` receives the
  // process id in it.
  static bool IsSideName(const std::string& name, const std::string& target, const char* suffix,
                         long* pid = nullptr);

 private:
  std::string target_;
  std::string temp_;
  int fd_ = -1;
  bool ok_ = false;
  bool finished_ = false;
  std::string final_;
  bool hadTarget_ = false;
  uint32_t mode_ = 0;
  ContentHash written_;  // of every byte written to the temporary file
};
