/*
 * Loads shared libraries through dlopen, finds symbols in them and unloads them, after resolving
 * the name with platResolveExisting. Each thread keeps its own last error text, and every load
 * clears it first.
 */
#include "platform/plat_library.h"

#include <dlfcn.h>

#include <string>

#include "platform/plat_file.h"

namespace {
thread_local std::string t_lastError;
}

PlatModule platLoadLibrary(const char* name) {
  t_lastError.clear();
  std::string path;
  // platResolveExisting fails only on a null or too-long name; a file that does not exist passes
  // through, and dlopen then reports the failure.
  if (!name || !*name || !platResolveExisting(name, &path)) {
    t_lastError = "invalid or too long library name";
    return nullptr;
  }
  // dlopen searches the system's library path for a name without a slash.
  if (path.find('/') == std::string::npos) path = "./" + path;
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* err = ::dlerror();
    t_lastError = err ? err : "unknown loader error";
  }
  return module;
}

void* platGetProcAddress(PlatModule module, const char* symbol) {
  if (!module || !symbol) return nullptr;
  return ::dlsym(module, symbol);
}

int platFreeLibrary(PlatModule module) {
  if (!module) return 0;
  // dlclose returns 0 on success, which is mapped to 1 here.
  return ::dlclose(module) == 0 ? 1 : 0;
}

int platDisableThreadLibraryCalls(PlatModule module) { return module ? 1 : 0; }

const char* platLibraryError() { return t_lastError.c_str(); }
