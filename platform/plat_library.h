// Loading shared libraries (dlopen). Library names are paths like any other:
// '\' is translated to '/', and a name that does not exist as given is
// matched without regard to case. A bare name is taken relative to the
// working directory, never searched for on the system's library path.
#pragma once

using PlatModule = void*;

// The module, or null when it cannot be loaded (platLibraryError says why).
PlatModule platLoadLibrary(const char* name);
// The exported symbol, or null.
void* platGetProcAddress(PlatModule module, const char* symbol);
// 1 unloaded, 0 failed.
int platFreeLibrary(PlatModule module);
// Per-thread attach notifications do not exist here: succeeds and does nothing.
int platDisableThreadLibraryCalls(PlatModule module);
// The last loader error text of the calling thread ("" when none).
const char* platLibraryError();
