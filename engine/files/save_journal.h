// The journal of a save that replaces several files at once (the text and
// the binary file of a document). It is written and flushed to disk before
// the first file is replaced and removed once the last one is, so a save cut
// short by a crash between two renames can be completed (or, when one of its
// new files is gone, undone) the next time the document is opened or saved:
// the files are then wholly new or wholly old, never a mix.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SaveJournalEntry {
  std::string target;  // the file replaced (links followed)
  std::string temp;    // the finished new file, renamed onto `target`
  std::string backup;  // a second name of the old file (empty: there was none)
  uint64_t tempDevice = 0, tempInode = 0;  // the new file, to know it once renamed
};

// The journal of a save of `textFile` (its final path): ".<name>.journal"
// beside it.
std::string SaveJournalPath(const std::string& textFile);

// Writes the journal and flushes it and its folder to disk; 1 done.
int WriteSaveJournal(const std::string& path, const std::vector<SaveJournalEntry>& entries);

// When a journal is at `path`: completes the save it describes (every new
// file renamed into place) or, when a new file that was not yet in place is
// gone, puts every old file back; then removes the backups and the journal.
// A journal cut short by the crash itself describes a save that replaced
// nothing yet: it is removed. 1 when a journal was found, 0 otherwise.
int RecoverSaveJournal(const std::string& path);
