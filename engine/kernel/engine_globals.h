// The engine globals: set while the engine is up (between bring-up and
// shutdown), null or 0 before and after.
#pragma once

class IInterfaceManager;
class DebugSystem;
class MemoryManager;
class DllLibraryManager;
class RandomTable;

extern IInterfaceManager* g_pInterfaceManager;
extern DebugSystem* g_pDebugSystem;
extern MemoryManager* g_pMemoryManager;  // while null, allocation falls back to the C runtime
extern DllLibraryManager* g_pDllManager;
extern RandomTable* g_pRandom;
extern int g_bDebugSystemUp;
extern int g_bMemoryManagerUp;
