// A small extension library for the DLL Library Manager tests. On load it
// registers "EXT" with its module handle as owner tag; on unload it
// unregisters it again. It reaches the registry only through its table.
#include <cstdint>

#include "engine/kernel/interface_manager.h"

namespace {
IInterfaceManager* g_registry = nullptr;
int g_service = 42;
}  // namespace

extern "C" int InitDLL(void* module, IInterfaceManager* registry) {
  g_registry = registry;
  if (registry) registry->RegisterInterface("EXT", &g_service, reinterpret_cast<std::uintptr_t>(module));
  return 1;
}

extern "C" int ExitDLL() {
  if (g_registry) g_registry->UnregisterInterface("EXT");
  g_registry = nullptr;
  return 1;
}
