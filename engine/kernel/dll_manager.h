// The DLL Library Manager: loads extension libraries by name, counts their
// uses, and unloads them when the last user lets go and none of the
// interfaces they registered is still referenced. A library may export
// InitDLL (called once after loading with its module handle and the
// registry) and ExitDLL (called just before unloading).
#pragma once
#include <cstdint>

#include "engine/kernel/cursor_list.h"
#include "engine/kernel/engine_lock.h"
#include "platform/plat_file.h"
#include "platform/plat_library.h"

class IInterfaceManager;

// The optional exports of an extension library (results are ignored).
using DllInitProc = int (*)(void* module, IInterfaceManager* registry);
using DllExitProc = int (*)();

// The owner tag under which a library registers its interfaces.
inline std::uintptr_t dlmOwnerTag(PlatModule module) {
  return reinterpret_cast<std::uintptr_t>(module);
}

class DllLibraryManager {
 public:
  DllLibraryManager() = default;
  DllLibraryManager(const DllLibraryManager&) = delete;
  DllLibraryManager& operator=(const DllLibraryManager&) = delete;

  // Operations in the order of the manager's table.
  virtual void SetLibraryPath(const char* directory);  // 0
  virtual const char* GetLibraryPath();                // 1
  virtual int LoadDll(const char* name);               // 2: 1 loaded (or already), 0 failed
  virtual int FreeDll(const char* name);               // 3: 1 freed or still in use, 0 failed
  virtual int FreeAllDlls();                           // 4: 0

  // Library path ".\", no libraries; the registry is asked before unloading.
  void Initialize(IInterfaceManager* registry);

  // ---- inspection ----
  int LibraryCount();
  // Use count of the library loaded under this exact name; -1 when none.
  int UseCount(const char* name);
  // Module of the library loaded under this exact name; null when none.
  PlatModule Module(const char* name);

 private:
  struct DllEntry;
  DllEntry* Find(const char* name);
  void Unload(DllEntry* entry);
  void RemoveEntry(DllEntry* entry);
  bool Unreferenced(const DllEntry* entry);

  char libraryPath_[PLAT_MAX_PATH] = ".\\";
  char fileName_[PLAT_MAX_PATH] = {};
  EngineLock lock_;
  CursorList libraries_;
  IInterfaceManager* registry_ = nullptr;
};

// Lifecycle: initialise, register "DLL", trace; and trace, free every
// library, unregister "DLL".
int dlmInitialize(IInterfaceManager* registry);
void dlmDeinitialize(IInterfaceManager* registry);
DllLibraryManager* dlmGetManager();  // the one static object
