/*
 * Loads the windows module from the running program's own directory with dlopen, looks up its
 * start, finish and end entry points, and keeps the handle that the start entry returns. Finish
 * and the destructor pass that handle back to the module's finish and end entries, and do nothing
 * of the module's until Start has succeeded.
 */
#include "platform/window_backend.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// The directory of the running program, with its last slash.
std::string ProgramDirectory() {
  char self[4096];
  // readlink does not add a terminating zero, so the string is built from the returned length; on
  // failure the current directory is used.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "./";
  std::string path(self, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

WindowBackend::~WindowBackend() {
  if (app_ != nullptr && end_ != nullptr) end_(app_);
}

bool WindowBackend::Start(int& argc, char** argv) {
  const std::string path = ProgramDirectory() + ModuleName();
  // Never unloaded: Qt stays until the process ends.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    std::fprintf(stderr, "unable to load the windows (%s): %s\n", path.c_str(), dlerror());
    return false;
  }
  auto start = reinterpret_cast<void* (*)(int*, char**)>(dlsym(module, "editorsWindowsStart"));
  finish_ = reinterpret_cast<int (*)(void*, int)>(dlsym(module, "editorsWindowsFinish"));
  end_ = reinterpret_cast<void (*)(void*)>(dlsym(module, "editorsWindowsEnd"));
  // All three entry points are required; a file without any one of them is refused.
  if (start == nullptr || finish_ == nullptr || end_ == nullptr) {
    std::fprintf(stderr, "unable to load the windows (%s): not the windows module\n", path.c_str());
    return false;
  }
  app_ = start(&argc, argv);
  // A null handle from the module's start entry counts as a failed start.
  return app_ != nullptr;
}

int WindowBackend::Finish(int code) { return app_ != nullptr ? finish_(app_, code) : code; }
