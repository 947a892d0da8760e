// Reading a record document's text file: its includes, nested ones too, are
// looked for in the document's own folder whatever the working directory,
// and the File Manager's data directory is as it was after the read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/files/section_io.h"
#include "files_test_support.h"

using namespace files_test;

namespace {

class DocumentReadTest : public FilesTest {};

TEST_F(DocumentReadTest, IncludesAreLookedForInTheDocumentsFolder) {
  ::mkdir(Path("doc").c_str(), 0755);
  ::mkdir(Path("doc/more").c_str(), 0755);
  WriteBytes(Path("doc/w.ini"), "[PartData001]\nk=1\n#include more/a.ini\n");
  WriteBytes(Path("doc/more/a.ini"), "[PartData002]\nk=2\n#include b.ini\n");
  WriteBytes(Path("doc/b.ini"), "[PartData003]\nk=3\n");
  WriteBytes(Path("doc/more/b.ini"), "[PartData003]\nk=-1\n");  // beside its includer: never read
  WriteBytes(Path("b.ini"), "[PartData003]\nk=-2\n");            // in the working directory: never read
  fm_->SetDataDirectory("elsewhere");
  OptionIniFile ini;
  DocumentReadNotes notes;
  ASSERT_EQ(ReadDocumentText(ini, Path("doc/w.ini").c_str(), DocumentKindNames{"PartData", "part"}, &notes),
            DOCUMENT_READ_DONE);
  EXPECT_EQ(ini.iniCountSections("PartData%03d"), 3);
  EXPECT_EQ(ini.iniGetInteger("PartData003", "k", 0), 3);
  EXPECT_TRUE(notes.includes.empty());
  EXPECT_STREQ(fm_->DataDirectory(), "elsewhere");

  EXPECT_EQ(DocumentFolder(Path("doc/w.ini").c_str()), Path("doc"));
  EXPECT_EQ(DocumentFolder("/w.ini"), "/");
}

}  // namespace
