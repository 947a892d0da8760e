// A generated weapon document for the benchmarks that run a list window: made
// once per process in a temporary folder that is removed at exit. Starts and
// stops the engine around the writing, so call it while the engine is down.
#pragma once
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "documents.h"
#include "editor_shell/app_engine.h"

inline const std::string& TemporaryWeaponDocument(int count) {
  static const std::string* path = [count] {
    char pattern[] = "/tmp/bench-document-XXXXXX";
    const char* made = mkdtemp(pattern);
    static const std::string dir = made != nullptr ? made : "/tmp";
    std::atexit([] {
      std::error_code ignored;
      if (dir != "/tmp") std::filesystem::remove_all(dir, ignored);
    });
    auto* name = new std::string(dir + "/weapons.ini");
    appStartEngine();
    WriteGeneratedDocument(true, count, name->c_str());
    appStopEngine();
    return name;
  }();
  return *path;
}
