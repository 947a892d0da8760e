/*
 * Defines the engine globals, each null or 0 until engine bring-up sets it.
 */
#include "engine/kernel/engine_globals.h"

IInterfaceManager* g_pInterfaceManager = nullptr;
DebugSystem* g_pDebugSystem = nullptr;
MemoryManager* g_pMemoryManager = nullptr;
DllLibraryManager* g_pDllManager = nullptr;
RandomTable* g_pRandom = nullptr;
int g_bDebugSystemUp = 0;
int g_bMemoryManagerUp = 0;
