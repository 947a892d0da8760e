// The Interface Manager: the engine's registry of named services with
// counted references. One static instance, handed out by ifmInitialize.
#pragma once
#include <cstdint>
#include "engine/kernel/cursor_list.h"
#include "engine/kernel/engine_lock.h"

// Operations in the order of the registry's table.
class IInterfaceManager {
 public:
  virtual int RegisterInterface(const char* name, void* iface, std::uintptr_t ownerTag) = 0;  // 0
  virtual int UnregisterInterface(const char* name) = 0;                                      // 1
  virtual int GetInterface(const char* name, void** out) = 0;                                 // 2
  virtual int ReleaseInterface(const char* name, void** inOut) = 0;                           // 3
  virtual int IsOwnerUnreferenced(std::uintptr_t ownerTag) = 0;                               // 4
 protected:
  ~IInterfaceManager() = default;
};

IInterfaceManager* ifmInitialize();
void ifmDeinitialize();

// Typed helpers over GetInterface / ReleaseInterface.
template <typename T>
int ifmGet(IInterfaceManager* ifm, const char* name, T** out) {
  void* p = nullptr;
  int r = ifm->GetInterface(name, &p);
  if (r) *out = static_cast<T*>(p);
  return r;
}
template <typename T>
int ifmRelease(IInterfaceManager* ifm, const char* name, T** inOut) {
  void* p = *inOut;
  int r = ifm->ReleaseInterface(name, &p);
  *inOut = static_cast<T*>(p);
  return r;
}
