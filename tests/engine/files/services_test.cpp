// The "FMG" and "OPT" services: bring-up and shutdown through the registry,
// and the shared OptionIniFile with its reference count.
#include <gtest/gtest.h>

#include "engine/files/engine_files_services.h"
#include "engine/files/option_ini_file.h"
#include "engine/files/option_ini_model.h"
#include "engine/files/option_ini_service.h"
#include "engine/kernel/interface_manager.h"
#include "platform/testing/plat_faults.h"
#include "files_test_support.h"

using namespace files_test;

namespace {

// Each test gets a fresh interface manager on top of FilesTest's setup, and TearDown takes it down
// before FilesTest's own teardown, the reverse of SetUp's order.
class ServicesTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    ifm_ = ifmInitialize();
  }
  void TearDown() override {
    ifmDeinitialize();
    FilesTest::TearDown();
  }
  // The registry the FMG and OPT services register with and are fetched from by name; it stays
  // nullptr until SetUp runs.
  IInterfaceManager* ifm_ = nullptr;
};

}  // namespace

// The file manager is fetched through the registry, then left with a catalog and a file still
// open; after fmgStopService the object from fmgGetFileManager still answers, with no catalogs and
// no open files, so stopping the service closes what the test left open.
TEST_F(ServicesTest, FileManagerServiceRegistersAndComesDown) {
  ASSERT_EQ(fmgStartService(ifm_), 1);
  EXPECT_TRUE(Traced("FileManager initialized..."));
  FileManager* fm = nullptr;
  ASSERT_EQ(ifmGet(ifm_, "FMG", &fm), 1);
  EXPECT_EQ(fm, fmgGetFileManager());
  EXPECT_STREQ(fm->DataDirectory(), ".\\");
  WriteBytes(Path("c.cat"), BuildCatalog({{"a.ini", "A"}}, {"ini"}));
  ASSERT_EQ(fm->OpenCatalog("c.cat"), 1);
  // Open reports failure as -1, so this shows a.ini was found through the catalog just opened.
  ASSERT_NE(fm->Open("a.ini", 0), -1);
  ASSERT_EQ(ifmRelease(ifm_, "FMG", &fm), 1);
  fmgStopService(ifm_);
  EXPECT_TRUE(Traced("File Manager deinitialized..."));
  EXPECT_TRUE(Traced("Interface FMG successfully unregistered."));
  EXPECT_EQ(fmgGetFileManager()->CatalogCount(), 0);
  EXPECT_EQ(fmgGetFileManager()->OpenFileCount(), 0);
}

TEST_F(ServicesTest, SharedModelIsCountedAndSavedAndReopened) {
  ASSERT_EQ(iniStartService(ifm_), 1);
  OptionIniFileInterface* service = nullptr;
  ASSERT_EQ(ifmGet(ifm_, "OPT", &service), 1);
  ASSERT_EQ(service, iniGetService());

  // A non-null value that iniServiceGet would have to overwrite, so the check below can tell
  // whether a Get with no model wrote to the pointer.
  OptionIniFile* model = reinterpret_cast<OptionIniFile*>(0x1);
  EXPECT_EQ(service->iniServiceGet(&model), 0) << "no model yet";
  EXPECT_EQ(model, reinterpret_cast<OptionIniFile*>(0x1)) << "the pointer is left alone";
  EXPECT_EQ(service->iniServiceReload(), 0);

  WriteBytes(Path("shared.ini"), "[S]\r\nk=1\r\n");
  // The name goes without ".ini"; the file read here, and written by the save below, is the
  // shared.ini written just above.
  service->iniServiceOpen("shared");
  OptionIniFile* a = nullptr;
  OptionIniFile* b = nullptr;
  ASSERT_EQ(service->iniServiceGet(&a), 1);
  ASSERT_EQ(service->iniServiceGet(&b), 1);
  EXPECT_EQ(service->ReferenceCount(), 2);
  EXPECT_EQ(a->iniGetInteger("S", "new", 7), 7) << "the shared model adds missing keys";

  // A pointer that is not the model still lowers the count, from 2 to 1, besides tracing the
  // complaint.
  OptionIniFile* wrong = nullptr;
  service->iniServiceRelease(&wrong);
  EXPECT_TRUE(Traced("Invalid pOptionsIniFile!!"));
  EXPECT_EQ(service->ReferenceCount(), 1);

  ASSERT_EQ(service->iniServiceSaveAndRelease(&a), 1);
  EXPECT_EQ(a, nullptr);
  // The key added by the defaulted get above is written after the existing one, with CRLF line
  // ends and a blank line closing the section.
  EXPECT_EQ(ReadBytes(Path("shared.ini")), "[S]\r\nk=1\r\nnew=7\r\n\r\n");
  EXPECT_EQ(service->ReferenceCount(), 0);
  // Re-opened from the file just written: the key read back is a text again.
  OptionIniFile* now = service->Model();
  // The key was set as an integer; finding it as text shows the save reloaded the model from disk.
  EXPECT_EQ(iniKeyKind(now->iniFindKey(now->iniFindSection("S"), "new")), INI_KIND_TEXT);

  Traces().clear();
  // b still points at the model from before the save; a release at a count of 0 only traces and
  // clears the pointer.
  service->iniServiceRelease(&b);
  EXPECT_TRUE(Traced("Unable to release OptionIniFile, reference count already at 0!"));
  EXPECT_EQ(b, nullptr);
  OptionIniFile* c = nullptr;
  EXPECT_EQ(service->iniServiceSaveAndRelease(&c), 0) << "nothing written at a count of 0";

  // Two gets leave the count at 2 when the service stops; the stop traces that count and still
  // drops the model and zeroes the count.
  ASSERT_EQ(service->iniServiceGet(&c), 1);
  ASSERT_EQ(service->iniServiceGet(&c), 1);
  ASSERT_EQ(ifmRelease(ifm_, "OPT", &service), 1);
  iniStopService(ifm_);
  EXPECT_TRUE(Traced("Reference count for OptionIniFile is 2!"));
  EXPECT_TRUE(Traced("Interface OPT successfully unregistered."));
  EXPECT_EQ(iniGetService()->Model(), nullptr);
  EXPECT_EQ(iniGetService()->ReferenceCount(), 0);
}

TEST_F(ServicesTest, SaveThatFailsKeepsTheModelAndReportsZero) {
  iniStartService(ifm_);
  OptionIniFileInterface* service = iniGetService();
  WriteBytes(Path("keep.ini"), "[S]\r\nk=1\r\n");
  service->iniServiceOpen("keep");
  OptionIniFile* m = nullptr;
  ASSERT_EQ(service->iniServiceGet(&m), 1);
  m->iniSetInteger("S", "k", 2);
  OptionIniFile* held = m;
  // The first rename fails; the save then returns 0, keeps the same model object and leaves the
  // file on disk as it was.
  platFaultFailNth(PLAT_FAULT_RENAME, 1);
  EXPECT_EQ(service->iniServiceSaveAndRelease(&m), 0);
  EXPECT_EQ(service->Model(), held) << "not re-opened after a failed write";
  EXPECT_EQ(ReadBytes(Path("keep.ini")), "[S]\r\nk=1\r\n");
  iniStopService(ifm_);
}
