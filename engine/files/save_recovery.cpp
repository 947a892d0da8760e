/*
 * Resolves a document's two files to the paths a save replaces, derives the journal's folder and
 * names from them, and completes or undoes an interrupted save under the document's save lock.
 * When this thread already holds that lock through LockDocument, the inner Acquire shares the hold
 * instead of waiting on itself.
 */
#include "engine/files/save_recovery.h"

#include <sys/stat.h>

#include <cerrno>

#include "engine/files/pending_file.h"
#include "engine/kernel/fmg_name.h"
#include "platform/plat_file.h"

namespace {

// The root stays "/" and a bare name gives ".": "/a" gives "/", "x/y" gives "x".
std::string DirOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool ResolveDocumentFiles(const char* textName, DocumentFiles* files) {
  char binaryPath[PLAT_MAX_PATH];
  if (!fmgSetFileExtension(textName, "dat", binaryPath, sizeof binaryPath)) return false;
  files->binaryPath = binaryPath;
  return PendingFile::ResolveTarget(textName, &files->textFinal) &&
         PendingFile::ResolveTarget(binaryPath, &files->binaryFinal);
}

bool DocumentJournalScope(const char* textName, const DocumentFiles& files, SaveJournalScope* scope) {
  if (PendingFile::LeavesFolder(textName, files.textFinal) ||
      PendingFile::LeavesFolder(files.binaryPath.c_str(), files.binaryFinal))
    return false;
  scope->folder = DirOf(files.textFinal);
  scope->text = BaseOf(files.textFinal);
  scope->binary = BaseOf(files.binaryFinal);
  scope->journal = BaseOf(SaveJournalPath(files.textFinal));
  return true;
}

SaveRecovery RecoverInterruptedSave(const char* textName) {
  DocumentFiles files;
  SaveJournalScope scope;
  if (textName == nullptr || !ResolveDocumentFiles(textName, &files) || !DocumentJournalScope(textName, files, &scope))
    return SAVE_RECOVERY_NONE;
  struct stat journal;
  // The journal is looked for before any lock is taken, so a document with nothing pending never
  // makes or locks a lock file.
  if (::lstat(SaveJournalPath(files.textFinal).c_str(), &journal) != 0) return SAVE_RECOVERY_NONE;
  SaveLock lock;
  // Without the lock (busy, failed or refused) nothing is changed: only the plan is reported, as
  // UNFINISHED unless it is UNCHECKED.
  if (lock.Acquire(SaveLockPath(files.binaryFinal), SaveLockWaitMs()) != SaveLock::kLocked)
    return PlanSaveRecovery(scope) == SAVE_RECOVERY_UNCHECKED ? SAVE_RECOVERY_UNCHECKED : SAVE_RECOVERY_UNFINISHED;
  // The lock is released only when it is destroyed at return, so the whole recovery runs under it.
  return RecoverSaveJournal(scope);
}

SaveRecovery PlanInterruptedSave(const char* textName) {
  DocumentFiles files;
  SaveJournalScope scope;
  if (textName == nullptr || !ResolveDocumentFiles(textName, &files) || !DocumentJournalScope(textName, files, &scope))
    return SAVE_RECOVERY_NONE;
  return PlanSaveRecovery(scope);
}

SaveLock::Result LockDocument(const char* textName, SaveLock& lock) {
  DocumentFiles files;
  if (textName == nullptr || !ResolveDocumentFiles(textName, &files)) {
    // Every resolve failure, a null name included, is reported as ENAMETOOLONG.
    errno = ENAMETOOLONG;
    return SaveLock::kFailed;
  }
  if (PendingFile::LeavesFolder(files.binaryPath.c_str(), files.binaryFinal)) {
    errno = EXDEV;  // a lock file there would lie outside the folder
    return SaveLock::kFailed;
  }
  return lock.Acquire(SaveLockPath(files.binaryFinal), SaveLockWaitMs());
}

