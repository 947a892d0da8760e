// Catalog archives: the format, the lengths, lookups by name and extension,
// handles, and damaged catalogs that must fail cleanly.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/files/catalog_file.h"
#include "files_test_support.h"

using namespace files_test;

namespace {

// Write puts the bytes under a test path and returns that path.
class CatalogTest : public FilesTest {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    std::string path = Path(name);
    WriteBytes(path, bytes);
    return path;
  }
};

// A raw catalog with explicit offsets and data size, for the length rules.
std::string RawCatalog(const std::vector<std::pair<int32_t, std::string>>& entries, int32_t dataSize,
                       const std::vector<std::string>& extensions, size_t totalSize) {
  // The first 16 bytes of the header hold "CAT" followed by zeros. Then come the file count (byte
  // 16), extension count (20) and data size (24), then each entry's offset, name length and name,
  // then each extension's length and text.
  std::string out(16, '\0');
  std::memcpy(&out[0], "CAT", 3);
  out += Int32(static_cast<int32_t>(entries.size())) + Int32(static_cast<int32_t>(extensions.size())) +
         Int32(dataSize);
  for (const auto& e : entries) out += Int32(e.first) + Int32(static_cast<int32_t>(e.second.size())) + e.second;
  for (const std::string& e : extensions) out += Int32(static_cast<int32_t>(e.size())) + e;
  // Padding with 'd' bytes gives the file the size its offsets point into.
  if (out.size() < totalSize) out.resize(totalSize, 'd');
  return out;
}

}  // namespace

TEST_F(CatalogTest, LengthsRunToTheNextOffsetAndTheLastToTheDataSize) {
  // Lengths are the gaps between offsets: 150−100=50 and 180−150=30. The last is 190−180=10, where
  // 190 is both the file size and 100 plus the data size of 90.
  std::string path = Write("len.cat", RawCatalog({{100, "A.INI"}, {150, "B.INI"}, {180, "C.INI"}}, 90, {"INI"}, 190));
  CatalogFile cat;
  ASSERT_EQ(cat.catRead(path.c_str()), 1);
  ASSERT_EQ(cat.FileCount(), 3);
  EXPECT_EQ(cat.File(0)->length, 50);
  EXPECT_EQ(cat.File(1)->length, 30);
  EXPECT_EQ(cat.File(2)->length, 10);
}

TEST_F(CatalogTest, MagicIsComparedWithoutCaseAndAnythingElseIsRefused) {
  struct Case {
    const char* magic;
    int result;
  } cases[] = {{"CAT", 1}, {"cat", 1}, {"CaT", 1}, {"DOG", 0}, {"CATS", 0}, {"", 0}};
  for (const Case& c : cases) {
    Traces().clear();
    std::string path = Write("m.cat", BuildCatalog({{"a.ini", "x"}}, {"ini"}, c.magic));
    CatalogFile cat;
    EXPECT_EQ(cat.catRead(path.c_str()), c.result) << c.magic;
    // Every refusal leaves a trace and no open descriptor.
    if (!c.result) {
      EXPECT_TRUE(Traced(path + " is not a catalog file!")) << c.magic;
      EXPECT_EQ(cat.Descriptor(), -1);
    }
  }
}

TEST_F(CatalogTest, NamesAreFoundWithoutCaseOnlyWhenTheExtensionIsListed) {
  std::string path =
      Write("n.cat", BuildCatalog({{"ship.ini", "S"}, {std::string("plane.ini\0", 10), "P"}, {"x.txt", "T"}},
                                  {"ini"}));
  CatalogFile cat;
  ASSERT_EQ(cat.catRead(path.c_str()), 1);
  // Names are upper-cased on reading.
  EXPECT_STREQ(cat.File(0)->name, "SHIP.INI");
  EXPECT_STREQ(cat.File(1)->name, "PLANE.INI") << "a stored terminating zero ends the name";
  EXPECT_EQ(cat.catFindFile("SHIP.INI", "INI"), 1);
  EXPECT_EQ(cat.catFindFile("Ship.Ini", "ini"), 1);
  EXPECT_EQ(cat.catFindFile("plane.ini", "INI"), 1);
  // FoundIndex holds the entry's index after a hit and -1 after a miss.
  EXPECT_EQ(cat.FoundIndex(), 1);
  EXPECT_EQ(cat.catFindFile("X.TXT", "TXT"), 0) << "TXT is not in the extension table";
  EXPECT_EQ(cat.catFindFile("NONE.INI", "INI"), 0);
  EXPECT_EQ(cat.FoundIndex(), -1);
  // A lookup with an extension that is not in the table finds nothing.
  EXPECT_EQ(cat.catFindFile("SHIP.INI", ""), 0);
}

TEST_F(CatalogTest, EmptyCatalogOpensAndHoldsNothing) {
  std::string path = Write("e.cat", BuildCatalog({}, {}));
  CatalogFile cat;
  ASSERT_EQ(cat.catRead(path.c_str()), 1);
  EXPECT_EQ(cat.FileCount(), 0);
  EXPECT_EQ(cat.catFindFile("A.INI", "INI"), 0);
}

TEST_F(CatalogTest, DamagedCatalogsFailWithAMessageAndNeverReadOutside) {
  const std::string good = BuildCatalog({{"a.ini", "hello"}, {"b.ini", "world!"}}, {"ini"});
  // The first entry's offset field starts at byte 28, its name length at 32.
  auto patched = [&](size_t at, int32_t value) {
    std::string s = good;
    std::string v = Int32(value);
    std::memcpy(&s[at], v.data(), 4);
    return s;
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;  // %1 stands for the path
  } cases[] = {
      {"short header", good.substr(0, 20), "Error reading CatalogHeader for %1!"},
      {"negative file count", patched(16, -1), "Error while reading catalog %1: invalid header!"},
      {"negative extension count", patched(20, -5), "Error while reading catalog %1: invalid header!"},
      {"negative data size", patched(24, -100), "Error while reading catalog %1: invalid header!"},
      {"count beyond the file", patched(16, 1000000), "Error while reading catalog %1: invalid header!"},
      {"name length 260", patched(32, 260), "Error while reading catalog %1: invalid filename length 260!"},
      {"negative name length", patched(32, -7), "Error while reading catalog %1: invalid filename length -7!"},
      {"name cut short", patched(32, 200), "Error while reading catalog %1: unable to read filename 0!"},
      {"offset beyond the end", patched(28, 1 << 30), "Error while reading catalog %1: invalid offset 1073741824 of file 0!"},
      {"negative offset", patched(28, -4), "Error while reading catalog %1: invalid offset -4 of file 0!"},
      {"offsets out of order", patched(28, static_cast<int32_t>(good.size()) - 1),
       "Error while reading catalog %1: invalid length of file 0!"},
      {"table cut short", good.substr(0, 40), "Error while reading catalog %1: invalid header!"},
  };
  for (const Case& c : cases) {
    Traces().clear();
    std::string path = Write("bad.cat", c.bytes);
    CatalogFile cat;
    EXPECT_EQ(cat.catRead(path.c_str()), 0) << c.what;
    EXPECT_EQ(cat.Descriptor(), -1) << c.what;
    std::string expected = c.message;
    // The expected message has %1 replaced by this case's path.
    expected.replace(expected.find("%1"), 2, path);
    // On failure, the last trace is shown next to the case's name.
    EXPECT_TRUE(Traced(expected)) << c.what << ": " << (Traces().empty() ? "" : Traces().back());
  }
}

TEST_F(CatalogTest, DataSizeBeyondTheFileIsLimitedToWhatTheFileHolds) {
  std::string bytes = BuildCatalog({{"a.ini", "abc"}, {"b.ini", "defg"}}, {"ini"});
  std::string v = Int32(1 << 30);
  // This sets the data size to 1<<30, far past the file's end. B.INI, the last entry, still gets
  // the 4 bytes the file holds.
  std::memcpy(&bytes[24], v.data(), 4);
  std::string path = Write("big.cat", bytes);
  CatalogFile cat;
  ASSERT_EQ(cat.catRead(path.c_str()), 1);
  EXPECT_EQ(cat.File(1)->length, 4);
  ASSERT_EQ(cat.catFindFile("B.INI", "INI"), 1);
  // Opening with null arguments opens the file found by the last catFindFile.
  FileHandle* h = cat.catOpenFile(nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  char buf[64];
  EXPECT_EQ(cat.catReadFile(h, buf, sizeof buf), 4);
  EXPECT_EQ(std::string(buf, 4), "defg");
  // At the end of the archived file, a read gives 0.
  EXPECT_EQ(cat.catReadFile(h, buf, sizeof buf), 0);
  cat.catCloseFile(h);
  // The handle is closed first and only then freed.
  CatalogFile::catFreeHandle(h);
}

TEST_F(CatalogTest, SixtyFiveThousandFilesCannotBeOpened) {
  std::vector<CatalogEntry> files(65535);
  for (size_t i = 0; i < files.size(); ++i) files[i].name = "f";
  std::string path = Write("huge.cat", BuildCatalog(files, {"ini"}));
  CatalogFile cat;
  EXPECT_EQ(cat.catRead(path.c_str()), 0);
  EXPECT_TRUE(Traced("Unable to append new file header to the header list!"));
  // Reading stops with a trace once the table reaches 32768 entries, so the whole catalog is
  // refused.
  EXPECT_EQ(cat.FileCount(), 32768) << "the growable table stops at 32,768 entries";
}

TEST_F(CatalogTest, SeekFromTheEndThenReadGivesNothing) {
  std::string path = Write("s.cat", BuildCatalog({{"a.ini", "0123456789"}}, {"ini"}));
  CatalogFile cat;
  ASSERT_EQ(cat.catRead(path.c_str()), 1);
  ASSERT_EQ(cat.catFindFile("A.INI", "INI"), 1);
  FileHandle* h = cat.catOpenFile(nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  char buf[16];
  struct Step {
    long offset;
    int origin;
    long position;
    const char* next;  // the next 2 bytes read
  } steps[] = {{0, 2, 10, ""}, {3, 0, 3, "34"}, {2, 1, 7, "78"}, {-4, 2, 6, "67"}, {5, 2, 15, ""}};
  for (const Step& s : steps) {
    EXPECT_EQ(cat.catSeekFile(h, s.offset, s.origin), s.position) << s.offset << "/" << s.origin;
    long n = cat.catReadFile(h, buf, 2);
    EXPECT_EQ(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0), s.next);
  }
  // Both a position before the start and an unknown origin give -1.
  EXPECT_EQ(cat.catSeekFile(h, -1, 0), -1) << "no position before the archived file";
  EXPECT_EQ(cat.catSeekFile(h, 0, 7), -1);
  cat.catCloseFile(h);
  CatalogFile::catFreeHandle(h);
}
