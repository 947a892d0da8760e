// The Debug System: the engine's log. It formats a message, puts a level name
// in front and appends it as one line to its file. It starts switched off
// (threshold OFF, not enabled); Enable switches it on.
#pragma once
#include <cstdarg>
#include <cstdio>

#include "platform/plat_file.h"

class IInterfaceManager;

enum DbgLevel { DBG_TRC = 0, DBG_MSG = 1, DBG_WRN = 2, DBG_ERR = 3, DBG_OFF = 4 };

class DebugSystem {
 public:
  explicit DebugSystem(const char* fileName = "debug.out");
  ~DebugSystem();  // closes the log
  DebugSystem(const DebugSystem&) = delete;
  DebugSystem& operator=(const DebugSystem&) = delete;

  // Operations in the order of the log's table.
  virtual void Log(int level, const char* format, ...);                                 // 0
  virtual void LogTagged(const char* tag, int level, const char* format, va_list args);  // 1
  virtual void LogV(int level, const char* format, va_list args);                       // 2
  virtual void SetLevel(int level);                                                     // 3
  virtual void SetMode(int mode);                                                       // 4

  // Switches the log on: in mode 1 each line opens the file itself; in any
  // other mode the file is opened for appending now. 1 on, 0 when the file
  // cannot be opened (the log stays off).
  int Enable();
  // Closes the stream and switches the log off.
  void Close();
  // Back to the state after construction with this file name. A name that
  // does not fit in a path buffer is refused (traced): no file is written.
  void Reset(const char* fileName);

  int IsEnabled() const { return enabled_; }
  int Level() const { return threshold_; }
  int Mode() const { return mode_; }
  bool IsStreamOpen() const { return stream_ != nullptr; }
  const char* FileName() const { return fileName_; }

  static const char* LevelName(int level);  // "TRC" ... "OFF"; null outside 0 to 4

 private:
  int enabled_ = 0;
  std::FILE* stream_ = nullptr;
  char fileName_[PLAT_MAX_PATH] = {};
  int threshold_ = DBG_OFF;
  int mode_ = 0;
};

// Lifecycle of the program's Debug System (engine bring-up and shutdown).
void dbgInitialize();
int dbgRegisterInterface(IInterfaceManager* registry);
int dbgUnregisterInterface(IInterfaceManager* registry);
void dbgDeinitialize();
DebugSystem* dbgGetDebugSystem();  // the one static object
