// The File Manager: plain files before catalogs, the order of catalogs,
// handles on archived files, the directory stack, and handles that outlive
// their catalog.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>

#include "engine/files/file_manager.h"
#include "files_test_support.h"

using namespace files_test;

namespace {

class FileManagerTest : public FilesTest {
 protected:
  // Requests at most the 4096-byte buffer per call, whatever chunk asks for, and appends each
  // positive count. The first Read that returns zero or a negative value ends the loop, so end of
  // file and a failure both end the text the same way.
  std::string ReadHandle(int id, size_t chunk = 4096) {
    std::string out;
    char buf[4096];
    for (;;) {
      long n = fm_->Read(id, buf, chunk < sizeof buf ? chunk : sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }
  // Mode 0 is the plain open used throughout these tests. A failed open becomes the string "<not
  // found>", so one string comparison covers both outcomes. The handle is closed before returning
  // so later open-file counts are not disturbed.
  std::string ReadName(const char* name) {
    int id = fm_->Open(name, 0);
    if (id == -1) return "<not found>";
    std::string text = ReadHandle(id);
    fm_->Close(id);
    return text;
  }
};

}  // namespace

TEST_F(FileManagerTest, BareNamesGoBehindTheDataDirectoryAndPathsAreUsedAsGiven) {
  ::mkdir(Path("data").c_str(), 0755);
  WriteBytes(Path("ship.ini"), "here");
  WriteBytes(Path("data/ship.ini"), "in data");
  EXPECT_EQ(ReadName("ship.ini"), "here");
  fm_->SetDataDirectory("data");
  EXPECT_STREQ(fm_->DataDirectory(), "data");
  // Once a data directory is set, a bare name is looked up there first, so the copy in data
  // shadows the one in the working directory.
  EXPECT_EQ(ReadName("ship.ini"), "in data");
  // dir_ is absolute and is joined here with a backslash, so the backslash is taken as a folder
  // separator when the name is resolved.
  EXPECT_EQ(ReadName((dir_ + "\\ship.ini").c_str()), "here") << "a name with a separator ignores the data directory";
  EXPECT_EQ(ReadName(".\\ship.ini"), "here");
  // The file on disk is lower case, so only a case-blind match can reach data/ship.ini.
  EXPECT_EQ(ReadName("SHIP.INI"), "in data") << "an existing file is matched without case";
  // An empty data directory is not kept as empty: DataDirectory then reports ".\\".
  fm_->SetDataDirectory("");
  EXPECT_STREQ(fm_->DataDirectory(), ".\\");
}

TEST_F(FileManagerTest, MissingFileAndEmptyOrOverlongNamesAreRefused) {
  EXPECT_EQ(fm_->Open("nothing.ini", 0), -1);
  EXPECT_TRUE(Traced("File nothing.ini not found!"));
  // The trace list is cleared first so the check after the empty-name open shows that this refusal
  // leaves no message.
  Traces().clear();
  EXPECT_EQ(fm_->Open("", 0), -1);
  EXPECT_TRUE(Traces().empty());
  // 5000 characters is over the accepted name length, and both Open and Create refuse it; the
  // trace repeats the whole name.
  std::string longName(5000, 'a');
  EXPECT_EQ(fm_->Open(longName.c_str(), 0), -1);
  EXPECT_TRUE(Traced("File name " + longName + " is too long!"));
  EXPECT_EQ(fm_->Create(longName.c_str()), -1);
  EXPECT_EQ(fm_->OpenFileCount(), 0);
}

TEST_F(FileManagerTest, PlainFilesComeBeforeCatalogsAndTheFirstOpenedCatalogWins) {
  WriteBytes(Path("one.cat"), BuildCatalog({{"ship.ini", "cat one"}, {"plane.ini", "plane one"}}, {"INI"}));
  WriteBytes(Path("two.cat"), BuildCatalog({{"plane.ini", "plane two"}, {"boat.ini", "boat two"}}, {"ini"}));
  WriteBytes(Path("three.cat"), BuildCatalog({{"car.ini", "car"}}, {"txt"}));
  ASSERT_EQ(fm_->OpenCatalog("one.cat"), 1);
  EXPECT_TRUE(Traced("Catalog file one.cat opened successfully."));
  ASSERT_EQ(fm_->OpenCatalog("two.cat"), 1);
  ASSERT_EQ(fm_->OpenCatalog("three.cat"), 1);
  // The plain file is written after all three catalogs were opened and still takes precedence over
  // one.cat's ship.ini.
  WriteBytes(Path("ship.ini"), "plain");

  EXPECT_EQ(ReadName("ship.ini"), "plain");
  // plane.ini is in both one.cat and two.cat, and the copy from the catalog opened first is
  // served.
  EXPECT_EQ(ReadName("plane.ini"), "plane one");
  EXPECT_EQ(ReadName("sub\\BOAT.INI"), "boat two") << "the directory part plays no role in catalogs";
  // one.cat lists "INI" and two.cat lists "ini", and both serve .ini names, so the extension list
  // is compared without case. three.cat lists only "txt".
  EXPECT_EQ(ReadName("car.ini"), "<not found>") << "INI is not listed by three.cat";
  EXPECT_EQ(fm_->Exists("boat.ini", 0), 1);
  // With 1 as the second argument, a file held only in a catalog is not reported as existing.
  EXPECT_EQ(fm_->Exists("boat.ini", 1), 0);
  // The sizes are the stored byte counts: "boat two" has 8 bytes and "plain" has 5. A missing name
  // gives 0, the same as an empty file would.
  EXPECT_EQ(fm_->GetSize("boat.ini"), 8);
  EXPECT_EQ(fm_->GetSize("ship.ini"), 5);
  EXPECT_EQ(fm_->GetSize("none.ini"), 0);
  EXPECT_EQ(fm_->Exists("none.ini", 0), 0);
}

TEST_F(FileManagerTest, ArchivedFilesReadToTheirEndAndInterleaveThroughOneDescriptor) {
  std::string thirty(30, 'x');
  // The three entries' bytes lie back to back in the image in the order a, b, t. A 100-byte
  // request on the 30-byte t.ini returns 30, and the next request returns 0.
  WriteBytes(Path("c.cat"), BuildCatalog({{"a.ini", "AAAAAAAAAA"}, {"b.ini", "bbbbbbbbbb"}, {"t.ini", thirty}}, {"ini"}));
  ASSERT_EQ(fm_->OpenCatalog("c.cat"), 1);
  int t = fm_->Open("t.ini", 0);
  ASSERT_NE(t, -1);
  char buf[100];
  EXPECT_EQ(fm_->Read(t, buf, 100), 30);
  EXPECT_EQ(fm_->Read(t, buf, 100), 0);
  fm_->Close(t);

  int a = fm_->Open("a.ini", 0);
  int b = fm_->Open("b.ini", 0);
  ASSERT_NE(a, -1);
  ASSERT_NE(b, -1);
  EXPECT_NE(a, b);
  std::string ra, rb;
  // Five rounds of 2-byte reads alternate between the two handles. Each handle keeps its own
  // position, so each string gets exactly its own ten bytes even though both entries come from one
  // catalog.
  for (int i = 0; i < 5; ++i) {
    long n = fm_->Read(a, buf, 2);
    ra.append(buf, static_cast<size_t>(n));
    n = fm_->Read(b, buf, 2);
    rb.append(buf, static_cast<size_t>(n));
  }
  EXPECT_EQ(ra, "AAAAAAAAAA");
  EXPECT_EQ(rb, "bbbbbbbbbb");
  // Origin 0 counts from the entry's start and origin 2 from its end, as SEEK_SET and SEEK_END do.
  // The end is the entry's 10 bytes, not the catalog's, and a read from there returns 0.
  EXPECT_EQ(fm_->Seek(a, 3, 0), 3);
  EXPECT_EQ(fm_->Seek(a, 0, 2), 10);
  EXPECT_EQ(fm_->Read(a, buf, 10), 0);
  EXPECT_EQ(fm_->Write(a, "zz", 2), -1) << "archived files are never written";
  EXPECT_EQ(fm_->CatalogAt(0)->OpenFileCount(), 2);
  // Mode 1 on an archived name returns the catalog's own descriptor. It makes no handle, so the
  // catalog's count of open files stays 2.
  int desc = fm_->Open("a.ini", 1);
  EXPECT_EQ(desc, fm_->CatalogAt(0)->Descriptor()) << "the catalog's own descriptor, no handle made";
  EXPECT_EQ(fm_->CatalogAt(0)->OpenFileCount(), 2);
  fm_->Close(a);
  fm_->Close(b);
  EXPECT_EQ(fm_->CatalogAt(0)->OpenFileCount(), 0);
  // After Close, the id refers to nothing: Read gives 0 and Seek gives -1.
  EXPECT_EQ(fm_->Read(a, buf, 2), 0) << "a closed id reads nothing";
  EXPECT_EQ(fm_->Seek(a, 0, 0), -1);
}

TEST_F(FileManagerTest, CatalogOpenedTwiceNeedsTwoCloses) {
  WriteBytes(Path("c.cat"), BuildCatalog({{"a.ini", "A"}}, {"ini"}));
  ASSERT_EQ(fm_->OpenCatalog("c.cat"), 1);
  // Catalog names match without case, so the second open only raises a use count: CatalogCount
  // stays 1.
  ASSERT_EQ(fm_->OpenCatalog("C.CAT"), 1);
  EXPECT_TRUE(Traced("Catalog file C.CAT already opened..."));
  EXPECT_EQ(fm_->CatalogCount(), 1);
  // The first close only lowers the use count and traces that the catalog is still in use. Its
  // files stay reachable until the second close.
  fm_->CloseCatalog("c.cat");
  EXPECT_TRUE(Traced("Catalog file c.cat still in use..."));
  EXPECT_EQ(ReadName("a.ini"), "A");
  fm_->CloseCatalog("c.cat");
  EXPECT_EQ(fm_->CatalogCount(), 0);
  EXPECT_EQ(ReadName("a.ini"), "<not found>");
}

TEST_F(FileManagerTest, CatalogThatCannotBeReadIsNotKept) {
  // A readable file without the catalog layout produces two traces and returns 0. A missing file
  // produces a different trace, and neither file is kept.
  WriteBytes(Path("bad.cat"), "not a catalog at all, just text");
  EXPECT_EQ(fm_->OpenCatalog("bad.cat"), 0);
  EXPECT_TRUE(Traced("bad.cat is not a catalog file!"));
  EXPECT_TRUE(Traced("Error opening catalog file bad.cat!"));
  EXPECT_EQ(fm_->OpenCatalog("missing.cat"), 0);
  EXPECT_TRUE(Traced("Unable to open catalog file missing.cat!"));
  EXPECT_EQ(fm_->CatalogCount(), 0);
}

TEST_F(FileManagerTest, ClosingACatalogClosesTheHandlesOnItsFiles) {
  WriteBytes(Path("c.cat"), BuildCatalog({{"a.ini", "AAAA"}}, {"ini"}));
  WriteBytes(Path("plain.ini"), "plain");
  ASSERT_EQ(fm_->OpenCatalog("c.cat"), 1);
  int a = fm_->Open("a.ini", 0);
  int p = fm_->Open("plain.ini", 0);
  ASSERT_NE(a, -1);
  // The catalog is closed although a.ini is still open; the trace gives the count of open files.
  // The archived handle then reads 0, seeks -1, and its Close does nothing.
  fm_->CloseCatalog("c.cat");
  EXPECT_TRUE(Traced("Catalog file c.cat is still in use! (OpenFileCount = 1)"));
  char buf[8];
  EXPECT_EQ(fm_->Read(a, buf, 4), 0);
  EXPECT_EQ(fm_->Seek(a, 0, 0), -1);
  fm_->Close(a);  // nothing left to close
  // Only the archived handle went away; the plain handle p is unaffected and still reads its whole
  // text.
  EXPECT_EQ(fm_->OpenFileCount(), 1) << "the plain handle stays";
  EXPECT_EQ(ReadHandle(p), "plain");

  ASSERT_EQ(fm_->OpenCatalog("c.cat"), 1);
  int b = fm_->Open("a.ini", 0);
  ASSERT_NE(b, -1);
  // CloseAllCatalogs ends the archived handle b in the same way, again leaving only the plain
  // handle counted.
  fm_->CloseAllCatalogs();
  EXPECT_EQ(fm_->Read(b, buf, 4), 0);
  EXPECT_EQ(fm_->OpenFileCount(), 1);
  fm_->Close(p);
}

TEST_F(FileManagerTest, ArchivedIdsSkipZeroAndIdsInUse) {
  WriteBytes(Path("c.cat"), BuildCatalog({{"a.ini", "A"}}, {"ini"}));
  ASSERT_EQ(fm_->OpenCatalog("c.cat"), 1);
  // An archived id is the serial shifted left by 16 bits, so serial 1 gives 1 << 16 = 65536.
  CatalogFile::SetNextSerial(1);
  int first = fm_->Open("a.ini", 0);
  EXPECT_EQ(first, 65536);
  CatalogFile::SetNextSerial(1);
  // With the serial reset to 1, 65536 is still in use, so the next serial is taken: 2 << 16 =
  // 131072.
  int second = fm_->Open("a.ini", 0);
  EXPECT_EQ(second, 131072) << "65536 is still open";
  CatalogFile::SetNextSerial(0x10000);  // its low 16 bits give id 0
  int third = fm_->Open("a.ini", 0);
  // Serial 0x10000 gives 0 in the low 16 bits, and id 0 is skipped. Serials 1 and 2 are taken, so
  // 3 << 16 = 196608 is given.
  EXPECT_EQ(third, 65536 * 3) << "0 and the two open ids are skipped";
  CatalogFile::SetNextSerial(0xFFFF);  // 0xFFFF << 16 is -65536, a valid id
  int fourth = fm_->Open("a.ini", 0);
  EXPECT_EQ(fourth, static_cast<int>(0xFFFF0000u));
  char buf[2];
  // The id is negative as an int, and Read still returns the one byte of a.ini's contents "A".
  EXPECT_EQ(fm_->Read(fourth, buf, 2), 1);
  for (int id : {first, second, third, fourth}) fm_->Close(id);
  EXPECT_EQ(fm_->OpenFileCount(), 0);
}

TEST_F(FileManagerTest, CreateWritesPlainFilesOnly) {
  // Create makes a plain file that can be written; the bytes are on disk once the handle is
  // closed.
  int id = fm_->Create("out.bin");
  ASSERT_NE(id, -1);
  EXPECT_EQ(fm_->Write(id, "abc", 3), 3);
  fm_->Close(id);
  EXPECT_EQ(ReadBytes(Path("out.bin")), "abc");
  ::mkdir(Path("taken").c_str(), 0755);
  // A directory already holds the name, so Create fails and traces the name. An empty name gives
  // -1, and so does a Write on an id that was never issued.
  EXPECT_EQ(fm_->Create("taken"), -1);
  EXPECT_TRUE(Traced("Unable to create file taken!"));
  EXPECT_EQ(fm_->Create(""), -1);
  EXPECT_EQ(fm_->Write(12345, "x", 1), -1);
}

TEST_F(FileManagerTest, DirectoryStackReturnsToTheDirectoryOfTheLastPush) {
  ::mkdir(Path("one").c_str(), 0755);
  ::mkdir(Path("two").c_str(), 0755);
  char cwd[4096];
  // Trace of the stack: in one, push saves one; in two, push saves two; then in dir_. The first
  // pop returns to two and the second to one. "..\\two" shows that a backslash path is accepted.
  ASSERT_EQ(fm_->ChangeDirectory("one"), 1);
  ASSERT_EQ(fm_->PushDirectory(), 1);
  ASSERT_EQ(fm_->ChangeDirectory("..\\two"), 1);
  ASSERT_EQ(fm_->PushDirectory(), 1);
  ASSERT_EQ(fm_->ChangeDirectory(dir_.c_str()), 1);
  fm_->PopDirectory();
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(std::string(cwd), dir_ + "/two");
  fm_->PopDirectory();
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(std::string(cwd), dir_ + "/one");
  // A pop on the empty stack leaves the directory and the count unchanged. An empty name or a
  // missing directory makes ChangeDirectory return 0.
  fm_->PopDirectory();  // empty: nothing happens
  EXPECT_EQ(fm_->DirectoryStackCount(), 0);
  EXPECT_EQ(fm_->ChangeDirectory(""), 0);
  EXPECT_EQ(fm_->ChangeDirectory("no such dir"), 0);
}

TEST_F(FileManagerTest, DirectoryStackHoldsAtMostSixteenThousandEntries) {
  // All 16384 pushes succeed. The next push returns 0, traces the current directory, and leaves
  // the count at 16384.
  for (int i = 0; i < 16384; ++i) ASSERT_EQ(fm_->PushDirectory(), 1) << i;
  EXPECT_EQ(fm_->PushDirectory(), 0);
  EXPECT_TRUE(Traced("Error PushDirectory - unable to push directory " + dir_));
  EXPECT_EQ(fm_->DirectoryStackCount(), 16384);
}

TEST_F(FileManagerTest, SameFileHasOneIdentityWhateverNameReachedIt) {
  WriteBytes(Path("a.ini"), "x");
  ::symlink("a.ini", Path("alias.ini").c_str());
  WriteBytes(Path("c.cat"), BuildCatalog({{"p.ini", "1"}, {"q.ini", "2"}}, {"ini"}));
  ASSERT_EQ(fm_->OpenCatalog("c.cat"), 1);
  // The five handles are: a plain file, a symlink to it under another case, one catalog entry by
  // two names (the second with a folder part and upper case), and a different entry.
  int ids[5] = {fm_->Open("a.ini", 0), fm_->Open("ALIAS.INI", 0), fm_->Open("p.ini", 0), fm_->Open("sub\\P.INI", 0),
                fm_->Open("q.ini", 0)};
  FileIdentity id[5];
  for (int i = 0; i < 5; ++i) ASSERT_EQ(fm_->GetFileIdentity(ids[i], &id[i]), 1) << i;
  // The symlink and its target share one identity, and so do the two names of p.ini. Different
  // entries differ, and a plain file differs from an archived one.
  EXPECT_TRUE(id[0] == id[1]);
  EXPECT_TRUE(id[2] == id[3]);
  EXPECT_FALSE(id[2] == id[4]);
  EXPECT_FALSE(id[0] == id[2]);
  for (int h : ids) fm_->Close(h);
}
