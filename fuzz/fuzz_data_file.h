// What both data-file reader targets share: a private temporary directory
// (in memory where possible), the engine brought up once, and each input
// served as a real text file with its directive lines turned into comments:
// an #include would reach real files of the machine (the INI parser's own
// fuzz target covers includes through an in-memory file table).
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/files/file_manager.h"
#include "engine/files/record_file.h"
#include "engine/kernel/memory_manager.h"

namespace fuzz_data_file {

inline std::string g_dir;

inline std::string WithoutDirectives(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '#' && (i == 0 || text[i - 1] == '\n' || text[i - 1] == '\r' || text[i - 1] == '\0')) text[i] = ';';
  }
  return text;
}

// Makes the directory "fuzz-<kind>-XXXXXX" (removed at exit) and starts the
// engine's memory and file manager.
inline void Initialize(const char* kind) {
  // In memory where possible: replacing a file by rename is slow on some disks.
  std::string pattern =
      std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/fuzz-" + kind + "-XXXXXX";
  g_dir = mkdtemp(pattern.data());
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(g_dir, ignored);
  });
  memInitialize();
  g_pFileManager = fmgGetFileManager();
  g_pFileManager->Initialize();
}

// Writes the input as the text data file; its path.
inline std::string WriteInput(const uint8_t* data, size_t size) {
  const std::string path = g_dir + "/w.ini";
  const std::string text = WithoutDirectives(data, size);
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  return path;
}

// Where the target saves what it read.
inline std::string OutputPath() { return g_dir + "/out.ini"; }

// One input as a data file of `Owner`'s kind: read it and, when it was
// read, run check(owner) over the records and save them.
template <typename Owner, typename Check>
int ReadThenSave(const uint8_t* data, size_t size, Check check) {
  const std::string path = WriteInput(data, size);
  Owner owner;
  RecordReadReport report;
  if (ReadRecordFile(owner, path.c_str(), &report)) {
    check(owner);
    WriteRecordFile(owner.list, OutputPath().c_str(), nullptr);
  }
  owner.list.Clear();
  return 0;
}

}  // namespace fuzz_data_file
