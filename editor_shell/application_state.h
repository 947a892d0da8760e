// ApplicationState: the shell's service registered as "APP". It keeps the
// main window and instance handles, the start directory and the saved mouse
// cursor, and acts on the main window through the platform window manager.
#pragma once
#include <cstddef>

#include "platform/plat_file.h"
#include "platform/window_manager.h"

class ApplicationState {
 public:
  static constexpr size_t kAppStringSize = 1024;

  ApplicationState() = default;
  ApplicationState(const ApplicationState&) = delete;
  ApplicationState& operator=(const ApplicationState&) = delete;

  // Operations in the order of the service's table.
  virtual int PumpMessages();                                      // 0
  virtual int IsActive();                                          // 1
  virtual void SetActive(int active);                              // 2
  virtual const char* GetStartDirectory();                         // 3
  virtual void SetWindowed(int windowed);                          // 4
  virtual int IsWindowed();                                        // 5
  virtual void ShowMainWindow();                                   // 6
  virtual void SetMainWindowPos(int x, int y, int width, int height);  // 7
  virtual void GetMainWindowRect(PlatRect* rect);                  // 8
  virtual void MinimizeMainWindow();                               // 9
  virtual void ShowMouseCursor(int show);                          // 10
  virtual void SetAppString(const char* text);                     // 11
  virtual int HasAppString();                                      // 12
  virtual void SetMainWindow(PlatWindow window);                   // 13
  virtual PlatWindow GetMainWindow();                              // 14
  virtual void SetInstance(PlatInstance instance);                 // 15
  virtual PlatInstance GetInstance();                              // 16
  virtual void Reserved17();                                       // 17: no operation
  virtual void Reserved18();                                       // 18: no operation

  // The fields at the engine's bring-up: flags 0, no handles, the current
  // directory as start directory, the current cursor saved, no string.
  void Initialize();
  const char* AppString() const { return appString_; }

 private:
  int active_ = 0;
  int windowed_ = 0;
  int appStringSet_ = 0;
  PlatWindow mainWindow_ = nullptr;
  PlatInstance instance_ = nullptr;
  char startDirectory_[PLAT_MAX_PATH] = {};
  PlatCursor savedCursor_ = nullptr;
  char appString_[kAppStringSize] = {};
};

ApplicationState* appGetApplicationState();  // the one static object

// A program whose main window always shows maximised (the gun editor).
void appSetShowAlwaysMaximized(int always);
