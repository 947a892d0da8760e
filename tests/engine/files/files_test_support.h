// Shared fixture of the engine-files tests: a fresh temporary directory as
// the working directory, the File Manager set up and reachable through
// g_pFileManager, a capturing trace hook, and no injected faults.
#pragma once
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "engine/files/file_manager.h"
#include "tests/support/temp_dir.h"

namespace files_test {

using ::Exists;
using ::ReadBytes;
using ::WriteBytes;

std::vector<std::string>& Traces();
// True when some trace message equals `message` exactly.
bool Traced(const std::string& message);
// Number of trace messages that equal `message`.
int TraceCount(const std::string& message);

// Little-endian catalog images.
struct CatalogEntry {
  std::string name;      // as stored (may include a terminating zero)
  std::string contents;  // the archived file's bytes
};
std::string BuildCatalog(const std::vector<CatalogEntry>& files, const std::vector<std::string>& extensions,
                         const char* magic = "CAT");
std::string Int32(int32_t value);

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Path of a file inside the temporary directory.
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  TempDir temp_{"files_test"};
  std::string dir_;
  FileManager* fm_ = nullptr;
};

}  // namespace files_test
