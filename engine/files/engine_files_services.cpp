/*
 * Starts and stops the File Manager and the option INI service: a start readies the service before
 * registering it under its interface name, and a stop takes it down before unregistering it.
 */
#include "engine/files/engine_files_services.h"

#include "engine/files/file_manager.h"
#include "engine/files/option_ini_service.h"
#include "engine/kernel/dbg_trace.h"
#include "engine/kernel/interface_manager.h"

int fmgStartService(IInterfaceManager* ifm) {
  FileManager* fm = fmgGetFileManager();
  fm->Initialize();
  // Without an interface manager the service is still started, but the result is 0.
  int registered = ifm ? ifm->RegisterInterface("FMG", fm, 0) : 0;
  dbgTrace("FileManager initialized...");
  return registered;
}

void fmgStopService(IInterfaceManager* ifm) {
  dbgTrace("File Manager deinitialized...");
  fmgGetFileManager()->Deinitialize();
  if (ifm) ifm->UnregisterInterface("FMG");
}

int iniStartService(IInterfaceManager* ifm) {
  OptionIniFileInterface* service = iniGetService();
  service->Startup();
  return ifm ? ifm->RegisterInterface("OPT", service, 0) : 0;
}

void iniStopService(IInterfaceManager* ifm) {
  iniGetService()->Shutdown();
  if (ifm) ifm->UnregisterInterface("OPT");
}
