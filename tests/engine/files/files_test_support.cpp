/*
 * Shared helpers for the file tests. A process-wide list collects every formatted trace message
 * through a hook, and Traced and TraceCount look up exact matches in it. BuildCatalog assembles
 * little-endian catalog images in memory from entries and extensions. SetUp moves into a fresh
 * temporary directory, clears injected faults, sets the UTF-8 code page, empties the trace list
 * and installs the hook, then initializes the File Manager before publishing it in g_pFileManager;
 * TearDown resets faults and the code page, deinitializes, and removes the pointer and the hook.
 */
#include "files_test_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "engine/kernel/dbg_trace.h"
#include "platform/plat_file.h"
#include "platform/testing/plat_faults.h"
#include "platform/plat_mbcs.h"

namespace files_test {

std::vector<std::string>& Traces() {
  // A function-local static, so the list exists before the first trace arrives and is shared by
  // every test in the process.
  static std::vector<std::string> traces;
  return traces;
}

namespace {
void Capture(const char* format, va_list args) {
  va_list again;
  // The first vsnprintf, run with a null buffer, only measures the length. It consumes its
  // va_list, so it is given a copy and args stays usable for the real formatting.
  va_copy(again, args);
  int length = std::vsnprintf(nullptr, 0, format, again);
  va_end(again);
  // A negative length from a format error yields an empty message. The size + 1 passed to
  // vsnprintf covers the terminator, which std::string keeps at data()[size()].
  std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, args);
  Traces().push_back(text);
}
}  // namespace

bool Traced(const std::string& message) { return TraceCount(message) > 0; }

int TraceCount(const std::string& message) {
  int n = 0;
  for (const std::string& t : Traces()) n += t == message;
  return n;
}

std::string Int32(int32_t value) {
  std::string s(4, '\0');
  // Lowest byte first, through uint32_t so negative values shift without sign trouble. For
  // example, 0x01020304 becomes the bytes 04 03 02 01.
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
  return s;
}

std::string BuildCatalog(const std::vector<CatalogEntry>& files, const std::vector<std::string>& extensions,
                         const char* magic) {
  std::string header(16, '\0');
  // The magic is zero-padded to 16 bytes, and a longer magic is cut at 16.
  for (size_t i = 0; magic[i] && i < 16; ++i) header[i] = magic[i];
  size_t tables = 0;
  for (const CatalogEntry& f : files) tables += 8 + f.name.size();
  for (const std::string& e : extensions) tables += 4 + e.size();
  // Layout: a 16-byte magic and three 4-byte counts make 28 bytes, then 8 + name bytes per entry,
  // 4 + text bytes per extension, then the contents. For one entry "a.ini" with extension "ini",
  // the tables are 13 + 7 = 20 bytes, the data starts at 48, and the image is 49 bytes long.
  int32_t offset = static_cast<int32_t>(28 + tables);
  int32_t dataSize = 0;
  for (const CatalogEntry& f : files) dataSize += static_cast<int32_t>(f.contents.size());
  std::string out = header + Int32(static_cast<int32_t>(files.size())) +
                    Int32(static_cast<int32_t>(extensions.size())) + Int32(dataSize);
  std::string data;
  for (const CatalogEntry& f : files) {
    // Offsets count from the image start; each entry begins where the previous entry's contents
    // ended.
    out += Int32(offset + static_cast<int32_t>(data.size())) + Int32(static_cast<int32_t>(f.name.size())) + f.name;
    data += f.contents;
  }
  for (const std::string& e : extensions) out += Int32(static_cast<int32_t>(e.size())) + e;
  return out + data;
}

void FilesTest::SetUp() {
  ASSERT_FALSE(temp_.path().empty());
  dir_ = temp_.path();
  // Tests pass bare names and expect them to resolve inside the temporary directory.
  ASSERT_EQ(::chdir(dir_.c_str()), 0);
  platFaultClear();
  platSetCodePage(PLAT_CP_UTF8);
  Traces().clear();
  dbgSetTraceHook(Capture);
  fm_ = fmgGetFileManager();
  // Initialize comes before g_pFileManager is set, so the pointer is published only once the
  // manager is ready.
  fm_->Initialize();
  g_pFileManager = fm_;
}

void FilesTest::TearDown() {
  // The fault and code-page state is reset here too, so a test that changes it and fails midway
  // cannot leave it to the next test.
  platFaultClear();
  platSetCodePage(PLAT_CP_UTF8);
  fm_->Deinitialize();
  g_pFileManager = nullptr;
  dbgSetTraceHook(nullptr);
}

}  // namespace files_test
