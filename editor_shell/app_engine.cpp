#include "editor_shell/app_engine.h"

#include "editor_shell/application_state.h"
#include "engine/kernel/clock.h"
#include "engine/kernel/dbg_trace.h"
#include "engine/kernel/debug_system.h"
#include "engine/kernel/dll_manager.h"
#include "engine/kernel/engine_globals.h"
#include "engine/kernel/interface_manager.h"
#include "engine/kernel/memory_manager.h"
#include "engine/kernel/random_table.h"
#include "engine/files/engine_files_services.h"
#include "engine/files/file_manager.h"

PlatWindow g_hMainWnd = nullptr;
PlatInstance g_hInstance = nullptr;

int appStartEngine() {
  // 1. Debug System.
  dbgInitialize();
  // 2. Memory Manager: every later engine allocation comes from its heap.
  memInitialize();
  // 3. Interface Manager.
  g_pInterfaceManager = ifmInitialize();
  if (!g_pInterfaceManager) {
    dbgTrace("Unable to Initialize Interface Manager!");
    return 0;
  }
  IInterfaceManager* ifm = g_pInterfaceManager;
  // 4, 5. The log and the heap are registered once the registry exists.
  dbgRegisterInterface(ifm);
  memRegisterInterface(ifm);
  // 6. DLL Library Manager ("DLL").
  dlmInitialize(ifm);
  // 7. File Manager ("FMG").
  fmgStartService(ifm);
  // 8. Random numbers ("RND").
  rndInitialize(ifm);
  // 9. Clock ("CLK").
  clkInitialize(ifm);
  // 10. OptionIniFile service ("OPT").
  iniStartService(ifm);
  // 11. ApplicationState ("APP"), then the services the shell keeps.
  ApplicationState* app = appGetApplicationState();
  app->Initialize();
  ifm->RegisterInterface("APP", app, 0);
  appAcquireServices();
  return 1;
}

void appStopEngine() {
  if (IInterfaceManager* ifm = g_pInterfaceManager) {
    // 1. ApplicationState: handles cleared, services given back, "APP" gone.
    ApplicationState* app = appGetApplicationState();
    app->SetMainWindow(nullptr);
    app->SetInstance(nullptr);
    appReleaseServices();
    ifm->UnregisterInterface("APP");
    // 2. OptionIniFile service.
    iniStopService(ifm);
    // 3. Clock.
    clkDeinitialize(ifm);
    // 4. Random numbers.
    rndDeinitialize(ifm);
    // 5. File Manager.
    fmgStopService(ifm);
    // 6. DLL Library Manager (frees every library still loaded).
    dlmDeinitialize(ifm);
    // 7, 8. The heap and the log leave the registry before it is emptied.
    memUnregisterInterface(ifm);
    dbgUnregisterInterface(ifm);
    // 9. Interface Manager: reports anything still referenced.
    ifmDeinitialize();
    g_pInterfaceManager = nullptr;
  }
  // 10. Memory Manager: the heap goes, and with it every block still in it.
  memDeinitialize();
  // 11. Debug System.
  dbgDeinitialize();
}

void appAcquireServices() {
  IInterfaceManager* ifm = g_pInterfaceManager;
  if (!ifm) return;
  ifmGet(ifm, "DLL", &g_pDllManager);
  ifmGet(ifm, "FMG", &g_pFileManager);
  ifmGet(ifm, "RND", &g_pRandom);
}

void appReleaseServices() {
  IInterfaceManager* ifm = g_pInterfaceManager;
  if (ifm) {
    ifmRelease(ifm, "RND", &g_pRandom);
    ifmRelease(ifm, "FMG", &g_pFileManager);
    if (g_pDllManager) g_pDllManager->FreeAllDlls();
    ifmRelease(ifm, "DLL", &g_pDllManager);
  }
  // The globals are null after shutdown whatever the registry said.
  g_pRandom = nullptr;
  g_pFileManager = nullptr;
  g_pDllManager = nullptr;
}

void appSetMainWindow() {
  ApplicationState* app = appGetApplicationState();
  app->SetMainWindow(g_hMainWnd);
  app->SetInstance(g_hInstance);
}

const BatchShell& appBatchShell() {
  static const BatchShell shell{appStartEngine, appStopEngine,
                                [] { return appGetApplicationState()->GetStartDirectory(); }};
  return shell;
}
