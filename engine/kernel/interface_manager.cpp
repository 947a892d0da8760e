// The registry of named services. Entries and their name copies come from
// the engine heap; every operation holds the registry's lock.
#include "engine/kernel/interface_manager.h"

#include <new>

#include "engine/kernel/dbg_trace.h"
#include "engine/kernel/mem_alloc.h"
#include "engine/kernel/str_util.h"
#include "platform/plat_sync.h"

namespace {

// One registered service: a heap copy of its name, the service pointer (never freed here), the
// owning library's tag (0 for none) and the count of references handed out by GetInterface.
struct InterfaceEntry {
  char* name;
  void* iface;
  std::uintptr_t ownerTag;
  PlatAtomic references;
};

// Key accessor that lets the list's name search read each entry's name.
const char* EntryName(const void* item) { return static_cast<const InterfaceEntry*>(item)->name; }

// Names as trace arguments: a null name prints as empty.
const char* Shown(const char* name) { return name ? name : ""; }

class InterfaceManager final : public IInterfaceManager {
 public:
  int RegisterInterface(const char* name, void* iface, std::uintptr_t ownerTag) override;
  int UnregisterInterface(const char* name) override;
  int GetInterface(const char* name, void** out) override;
  int ReleaseInterface(const char* name, void** inOut) override;
  int IsOwnerUnreferenced(std::uintptr_t ownerTag) override;

  void Initialize();
  void Deinitialize();

 private:
  // The list's cursor is left on the match, which UnregisterInterface relies on when it calls
  // RemoveCurrent.
  InterfaceEntry* Find(const char* name) {
    return static_cast<InterfaceEntry*>(entries_.FindByName(name, EntryName, true));
  }
  // Entries are built by placement new on engine heap memory, so the atomic's destructor is run by
  // hand before the block goes back.
  static void FreeEntry(InterfaceEntry* e) {
    strFree(&e->name);
    e->references.~PlatAtomic();
    engFree(e);
  }

  EngineLock lock_;
  CursorList entries_;
};

InterfaceManager g_registry;

int InterfaceManager::RegisterInterface(const char* name, void* iface, std::uintptr_t ownerTag) {
  EngineLockGuard guard(lock_);
  // The duplicate check is skipped for an empty list and for a null or empty name, so such names
  // can be registered more than once; a null name is stored as an empty one.
  if (!entries_.IsEmpty() && !strIsEmpty(name) && Find(name)) {
    dbgTrace("Interface %s already registered.", name);
    return 0;
  }
  void* raw = engAlloc(sizeof(InterfaceEntry));
  InterfaceEntry* e = raw ? new (raw) InterfaceEntry{nullptr, iface, ownerTag, {0}} : nullptr;
  if (e) e->name = strDuplicate(Shown(name));
  // Any failed step frees what was built, so a failed registration leaves the list unchanged.
  if (!e || !e->name || !entries_.Append(e)) {
    if (e) FreeEntry(e);
    dbgTrace("Unable to register Interface %s!", Shown(name));
    return 0;
  }
  dbgTrace("Interface %s successfully registered.", Shown(name));
  return 1;
}

int InterfaceManager::UnregisterInterface(const char* name) {
  EngineLockGuard guard(lock_);
  InterfaceEntry* e = Find(name);
  if (!e) {
    dbgTrace("Unable to unregister Interface %s.", Shown(name));
    return 0;
  }
  // Outstanding references only produce a trace; the entry is removed and freed anyway.
  int32_t count = e->references.load();
  if (count != 0) dbgTrace("Register count for Interface %s is non-zero (%d)!", name, count);
  entries_.RemoveCurrent();
  FreeEntry(e);
  dbgTrace("Interface %s successfully unregistered.", name);
  return 1;
}

int InterfaceManager::GetInterface(const char* name, void** out) {
  EngineLockGuard guard(lock_);
  // Without a place for the pointer a reference could never be given back.
  InterfaceEntry* e = out ? Find(name) : nullptr;
  if (!e) {
    dbgTrace("Unable to get Interface %s!", Shown(name));
    return 0;
  }
  platInterlockedIncrement(&e->references);
  *out = e->iface;
  return 1;
}

int InterfaceManager::ReleaseInterface(const char* name, void** inOut) {
  if (!inOut || !*inOut) return 0;
  EngineLockGuard guard(lock_);
  InterfaceEntry* e = Find(name);
  if (!e) {
    dbgTrace("Unable to release Interface %s!", Shown(name));
    return 0;
  }
  // Clearing the caller's pointer makes a second release through the same variable return 0 at the
  // null check above.
  platInterlockedDecrement(&e->references);
  *inOut = nullptr;
  return 1;
}

int InterfaceManager::IsOwnerUnreferenced(std::uintptr_t ownerTag) {
  EngineLockGuard guard(lock_);
  for (void* item = entries_.First(); item; item = entries_.Next()) {
    InterfaceEntry* e = static_cast<InterfaceEntry*>(item);
    // Tag 0 marks services with no owning library and is never matched, so asking about tag 0
    // always returns 1.
    if (e->ownerTag != 0 && e->ownerTag == ownerTag && e->references.load() > 0) return 0;
  }
  return 1;
}

void InterfaceManager::Initialize() {
  // The lock is reinitialised before it is taken, so a new run starts with depth 0 and no owner.
  lock_.Init(10);
  EngineLockGuard guard(lock_);
  // Nodes left from an earlier run went with that run's heap.
  entries_.Abandon();
  dbgTrace("Interface Manager initialized...");
}

void InterfaceManager::Deinitialize() {
  EngineLockGuard guard(lock_);
  for (void* item = entries_.First(); item; item = entries_.Next()) {
    InterfaceEntry* e = static_cast<InterfaceEntry*>(item);
    int32_t count = e->references.load();
    if (count > 0) dbgTrace("...Interface %s has reference count of %d.", e->name, count);
    // Entries are freed while the cursor walks them, and RemoveAll drops the nodes afterwards;
    // leftover references are only reported.
    FreeEntry(e);
  }
  entries_.RemoveAll();
  dbgTrace("Interface Manager deinitialized...");
}

}  // namespace

IInterfaceManager* ifmInitialize() {
  g_registry.Initialize();
  return &g_registry;
}

void ifmDeinitialize() { g_registry.Deinitialize(); }
