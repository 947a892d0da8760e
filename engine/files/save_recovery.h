// Where a document's save stands before it is read or saved again: its two
// files as a save resolves them, the journal's scope over them, a save cut
// short completed or undone (or only planned, for the check), and the
// document's save lock taken for a read. Below both the reading of the text
// file (section_io.h) and the save (document_save.h), which use it.
#pragma once
#include <string>

#include "engine/files/save_journal.h"
#include "engine/files/save_lock.h"

// The two files of the document whose text file is `textName` (a name the
// reader has completed): each as named and as the save would replace it.
struct DocumentFiles {
  std::string binaryPath;              // the text name with the extension "dat"
  std::string textFinal, binaryFinal;  // PendingFile::ResolveTarget of each
};
// False when a name does not resolve (too long, a loop of links).
bool ResolveDocumentFiles(const char* textName, DocumentFiles* files);

// The journal's names for the document; false when either file leads out of
// the folder the text file is named in (then no journal there is its).
bool DocumentJournalScope(const char* textName, const DocumentFiles& files, SaveJournalScope* scope);

// When a save of the text file `textName` (and its binary file) was cut
// short between its renames, completes or undoes it under the save lock, or
// keeps a text file changed since (save_journal.h). Open and a conversion do
// this before they read; so does every save. What was done (NONE: nothing was
// pending, or the files lead out of the text file's folder).
SaveRecovery RecoverInterruptedSave(const char* textName);
// What RecoverInterruptedSave would do, without a lock and without changing
// anything (the check).
SaveRecovery PlanInterruptedSave(const char* textName);
// Takes the save lock of the document whose text file is `textName`, for a
// read (Open) or for a conversion from its read to its write; a save of it in
// this thread then shares the lock (save_lock.h).
SaveLock::Result LockDocument(const char* textName, SaveLock& lock);
