// Bring-up and shutdown of the engine-files services, called by the shell in
// the engine's fixed order: the File Manager ("FMG") and the shared
// OptionIniFile service ("OPT").
#pragma once

class IInterfaceManager;

// Initialises the File Manager, registers it as "FMG" and traces
// "FileManager initialized...". Returns the registration's result.
int fmgStartService(IInterfaceManager* ifm);
// Traces "File Manager deinitialized...", deinitialises the File Manager and
// unregisters "FMG".
void fmgStopService(IInterfaceManager* ifm);
// Sets the OptionIniFile service's reference count to 0 and registers it as
// "OPT". Returns the registration's result.
int iniStartService(IInterfaceManager* ifm);
// Shuts the service down (reporting "Reference count for OptionIniFile is
// %d!" when references remain) and unregisters "OPT".
void iniStopService(IInterfaceManager* ifm);
