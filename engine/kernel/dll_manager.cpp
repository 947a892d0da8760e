/*
 * Loads dynamic libraries by name from a library directory and reference-counts them. Each entry
 * in a CursorList holds the module handle, a copy of the name and an atomic use count. LoadDll
 * either counts up an entry found by name or loads the module, appends an entry and calls its
 * optional InitDLL with the registry. FreeDll counts down, and at zero, when the registry no
 * longer refers to the module, calls the optional ExitDLL, frees the module and removes the entry.
 * Each public method holds the manager's lock.
 */
#include "engine/kernel/dll_manager.h"

#include <cstring>
#include <new>

#include "engine/kernel/dbg_trace.h"
#include "engine/kernel/fmg_name.h"
#include "engine/kernel/interface_manager.h"
#include "engine/kernel/mem_alloc.h"
#include "engine/kernel/str_util.h"

struct DllLibraryManager::DllEntry {
  PlatModule module;
  char* name;
  PlatAtomic useCount;
};

namespace {
const char* Shown(const char* name) { return name ? name : ""; }
}  // namespace

DllLibraryManager::DllEntry* DllLibraryManager::Find(const char* name) {
  // Matching is case-sensitive. A hit leaves the list cursor on the entry, which lets RemoveEntry
  // skip its walk.
  if (libraries_.IsEmpty() || strIsEmpty(name)) return nullptr;
  return static_cast<DllEntry*>(libraries_.FindByName(
      name, [](const void* item) -> const char* { return static_cast<const DllEntry*>(item)->name; },
      true));
}

bool DllLibraryManager::Unreferenced(const DllEntry* entry) {
  // Without a registry, every library counts as unreferenced.
  return !registry_ || registry_->IsOwnerUnreferenced(dlmOwnerTag(entry->module)) != 0;
}

void DllLibraryManager::Unload(DllEntry* entry) {
  if (auto exitProc = reinterpret_cast<DllExitProc>(platGetProcAddress(entry->module, "ExitDLL")))
    exitProc();
  platFreeLibrary(entry->module);
  entry->module = nullptr;
}

// Removes the entry's node (the cursor moves to the following entry, or the
// preceding one when it was the last) and frees the entry.
void DllLibraryManager::RemoveEntry(DllEntry* entry) {
  // Walks from the head only when the cursor is elsewhere; a walk that misses leaves the cursor on
  // none, and the node is not unlinked.
  if (libraries_.Current() != entry) {
    for (void* item = libraries_.First(); item && item != entry; item = libraries_.Next()) {
    }
  }
  if (libraries_.Current() == entry) libraries_.RemoveCurrent();
  strFree(&entry->name);
  // Entries are built by placement new in engine memory, so the atomic's destructor is run by hand
  // before engFree.
  entry->useCount.~PlatAtomic();
  engFree(entry);
}

void DllLibraryManager::Initialize(IInterfaceManager* registry) {
  lock_.Init(10);
  EngineLockGuard guard(lock_);
  fileName_[0] = '\0';
  // The default library directory is the current directory.
  std::strcpy(libraryPath_, ".\\");
  // Entries left from an earlier run went with that run's heap.
  libraries_.Abandon();
  registry_ = registry;
}

void DllLibraryManager::SetLibraryPath(const char* directory) {
  EngineLockGuard guard(lock_);
  if (strIsEmpty(directory)) {
    std::strcpy(libraryPath_, ".\\");
  } else if (std::strlen(directory) >= sizeof libraryPath_) {
    // A cut path would load another library: the path is refused.
    dbgTrace("DLL library path %s is too long!", directory);
    return;
  } else {
    std::strcpy(libraryPath_, directory);
  }
  dbgTrace("DLL library path set to %s.", libraryPath_);
}

const char* DllLibraryManager::GetLibraryPath() {
  EngineLockGuard guard(lock_);
  return libraryPath_;
}

int DllLibraryManager::LoadDll(const char* name) {
  EngineLockGuard guard(lock_);
  dbgTrace("Loading DLL library %s...", Shown(name));
  // A repeated load only counts up, so each name's module is loaded once.
  if (DllEntry* e = Find(name)) {
    int32_t count = platInterlockedIncrement(&e->useCount);
    dbgTrace("...DLL library %s already loaded (%d).", name, count);
    return 1;
  }
  if (!fmgCheckFilename(libraryPath_, name, "DLL", fileName_, sizeof fileName_)) {
    if (!strIsEmpty(name)) dbgTrace("...file name of DLL library %s is too long!", name);
    dbgTrace("...unable to load DLL library %s!", Shown(name));
    return 0;
  }
  PlatModule module = platLoadLibrary(fileName_);
  if (!module) {
    dbgTrace("...unable to load DLL library %s!", name);
    return 0;
  }
  platDisableThreadLibraryCalls(module);

  void* raw = engAlloc(sizeof(DllEntry));
  // The use count starts at 0 and reaches 1 only at the end, after InitDLL has run.
  DllEntry* e = raw ? new (raw) DllEntry{nullptr, nullptr, {0}} : nullptr;
  if (e) e->name = strDuplicate(name);
  if (!e || !e->name) {
    if (e) {
      e->useCount.~PlatAtomic();
      engFree(e);
    }
    dbgTrace("...unable to allocate memory for DLL library %s!", name);
    platFreeLibrary(module);
    dbgTrace("...unable to load DLL library %s!", name);
    return 0;
  }
  // Append also puts the list cursor on the new entry.
  if (!libraries_.Append(e)) {
    dbgTrace("...unable to append DLL library %s to the list!", name);
    strFree(&e->name);
    e->useCount.~PlatAtomic();
    engFree(e);
    platFreeLibrary(module);
    dbgTrace("...unable to load DLL library %s!", name);
    return 0;
  }
  e->module = module;
  // InitDLL runs only after the entry is listed and holds the module.
  if (auto initProc = reinterpret_cast<DllInitProc>(platGetProcAddress(module, "InitDLL")))
    initProc(module, registry_);
  platInterlockedIncrement(&e->useCount);
  return 1;
}

int DllLibraryManager::FreeDll(const char* name) {
  EngineLockGuard guard(lock_);
  dbgTrace("Freeing DLL library %s...", Shown(name));
  DllEntry* e = Find(name);
  if (!e) {
    dbgTrace("...unable to free DLL library %s.", Shown(name));
    return 0;
  }
  int32_t count = platInterlockedDecrement(&e->useCount);
  // Above zero, the library stays loaded and the call still succeeds.
  if (count > 0) {
    dbgTrace("...DLL library %s still in use (%d).", name, count);
    return 1;
  }
  // At zero but still referenced through the registry, nothing is unloaded and 0 is returned, with
  // the count left at 0.
  if (!Unreferenced(e)) {
    dbgTrace("...unable to free DLL library %s.", name);
    return 0;
  }
  Unload(e);
  RemoveEntry(e);
  return 1;
}

int DllLibraryManager::FreeAllDlls() {
  EngineLockGuard guard(lock_);
  void* item = libraries_.First();
  while (item) {
    DllEntry* e = static_cast<DllEntry*>(item);
    if (!Unreferenced(e)) {
      dbgTrace("...unable to free DLL library %s.", e->name);
      // Unreferenced() walked the registry, not this list: the cursor is
      // still on e.
      item = libraries_.Next();
      continue;
    }
    dbgTrace("Freeing DLL library %s.", e->name);
    Unload(e);
    // When the tail goes, RemoveCurrent moves the cursor back to the preceding entry, so the loop
    // would revisit it; wasLast ends the walk instead. For example, with 3 entries and the cursor
    // at index 2, wasLast is true and the loop stops.
    bool wasLast = libraries_.CursorIndex() == libraries_.Count() - 1;
    RemoveEntry(e);
    item = wasLast ? nullptr : libraries_.Current();
  }
  return 0;
}

int DllLibraryManager::LibraryCount() {
  EngineLockGuard guard(lock_);
  return libraries_.Count();
}

int DllLibraryManager::UseCount(const char* name) {
  EngineLockGuard guard(lock_);
  for (int i = 0; i < libraries_.Count(); ++i) {
    auto* e = static_cast<DllEntry*>(libraries_.ItemAt(i));
    // A linear walk through ItemAt, which, unlike Find, leaves the cursor where it is.
    if (name && e->name && std::strcmp(e->name, name) == 0) return e->useCount.load();
  }
  return -1;
}

PlatModule DllLibraryManager::Module(const char* name) {
  EngineLockGuard guard(lock_);
  for (int i = 0; i < libraries_.Count(); ++i) {
    auto* e = static_cast<DllEntry*>(libraries_.ItemAt(i));
    if (name && e->name && std::strcmp(e->name, name) == 0) return e->module;
  }
  return nullptr;
}

DllLibraryManager* dlmGetManager() {
  static DllLibraryManager manager;
  return &manager;
}

int dlmInitialize(IInterfaceManager* registry) {
  DllLibraryManager* m = dlmGetManager();
  m->Initialize(registry);
  int r = registry ? registry->RegisterInterface("DLL", m, 0) : 0;
  dbgTrace("DLL Library Manager initialized...");
  return r;
}

void dlmDeinitialize(IInterfaceManager* registry) {
  dbgTrace("DLL Library Manager deinitialized...");
  DllLibraryManager* m = dlmGetManager();
  m->FreeAllDlls();
  if (registry) registry->UnregisterInterface("DLL");
}
