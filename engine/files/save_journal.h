// The journal of a save that replaces several files at once (the text and
// the binary file of a document). It is written and flushed to disk before
// the first file is replaced and removed once the last one is, so a save cut
// short by a crash between two renames can be completed (or, when one of its
// new files is gone, undone) the next time the document is opened or saved:
// the files are then wholly new or wholly old, never a mix.
//
// A journal lies in the document's folder, and a folder comes from anywhere
// (mods are downloaded and shared), so a journal is trusted with nothing: it
// holds bare names, taken in its own folder, and it may only name the
// document's own two files and the temporary and backup names a save of them
// makes (".<name>.<pid>.<counter>.tmp" / ".bak", as PendingFile makes them).
// A journal that names anything else, holds a separator, is itself a link,
// names a link, a folder or a device, is malformed, cut short or oversized is
// never acted on. Because its names are relative, a folder that was moved or
// copied recovers in place. Each new file is known by its size and content
// hash, not by where it lies on the disk, and a text file that is neither the
// saved one nor the old one (edited by hand since) is kept.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SaveJournalEntry {
  std::string target;  // the file replaced: a bare name in the journal's folder
  std::string temp;    // the finished new file, renamed onto `target`
  std::string backup;  // a second name of the old file (empty: there was none)
  uint64_t newSize = 0, newHash = 0;  // the new file's size and ContentHash
  // The old file's, for the text file: an edit made in place since (which
  // changes the backup too, a second name of the same file) tells from it.
  bool oldKnown = false;
  uint64_t oldSize = 0, oldHash = 0;
};

// The journal of a save of `textFile` (its final path): ".<name>.journal"
// beside it.
std::string SaveJournalPath(const std::string& textFile);

// Writes the journal at `path` in place of whatever stands there (a link is
// replaced, never followed) and flushes it and its folder to disk; 1 done.
int WriteSaveJournal(const std::string& path, const std::vector<SaveJournalEntry>& entries);

// The most bytes a journal of the two files of a document can take.
constexpr size_t kSaveJournalMaxBytes = 4096;

// The names a journal may act on: those of one document.
struct SaveJournalScope {
  std::string folder;   // where the journal and both files lie
  std::string journal;  // the journal's bare name (".w.ini.journal")
  std::string text;     // the text file's bare name, as the save resolves it ("w.ini")
  std::string binary;   // the binary file's ("w.dat", or "W.DAT" when that is the one replaced)
};

// What a pending journal means, and what recovering it does.
enum SaveRecovery {
  SAVE_RECOVERY_NONE = 0,   // no journal
  SAVE_RECOVERY_COMPLETE,   // every new file goes into place
  SAVE_RECOVERY_UNDO,       // a new file is gone: every old file comes back
  SAVE_RECOVERY_KEEP_TEXT,  // the text file was changed since (or the old one is gone):
                            // it is kept as it is, the binary file is rebuilt at the next save
  SAVE_RECOVERY_UNCHECKED,  // the journal cannot be trusted: nothing is done, it stays
  SAVE_RECOVERY_UNFINISHED, // a rename it needed failed (a folder that takes no change): it stays
};

// What recovering the journal of `scope` would do; reads files, changes none.
SaveRecovery PlanSaveRecovery(const SaveJournalScope& scope);

// Recovers the journal of `scope` (the caller holds the document's save
// lock): completes, undoes or keeps as planned, then removes the journal and
// the save's temporary and backup files. Nothing but the document's own
// names is ever renamed or removed; an unchecked journal changes nothing.
SaveRecovery RecoverSaveJournal(const SaveJournalScope& scope);
