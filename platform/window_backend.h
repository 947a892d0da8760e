// The windows of a program: the Qt backend, a module beside the program that
// is loaded only when the program opens its window. Without a window (the
// batch mode) the program never loads Qt and its libraries.
#pragma once

class WindowBackend {
 public:
  WindowBackend() = default;
  ~WindowBackend();  // ends the backend (after the windows that used it)
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  // Loads the module and starts the backend: Qt up, "C" numbers, its dialog
  // host and window manager installed (see platform/qt/qt_app.h). False, with
  // the reason on standard error, when the module cannot be loaded.
  bool Start(int& argc, char** argv);
  // The program's exit status: `code`, or the backend's own failure status.
  int Finish(int code);

  // The module's file name, beside the program.
  static const char* ModuleName() { return "editors_windows.so"; }

 private:
  void* app_ = nullptr;
  int (*finish_)(void*, int) = nullptr;
  void (*end_)(void*) = nullptr;
};
