// The gun record and its data files: derived values, the reader's rules, the
// exact saved layout, failed saves and round trips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "gun_editor/data/gun_data.h"
#include "gun_editor/data/gun_kind.h"
#include "platform/testing/plat_faults.h"
#include "tests/support/engine_test.h"

namespace {

using datatest::CrLf;
using datatest::EngineTest;
using datatest::ReadBytes;
using datatest::WriteBytes;
using Messages = datatest::CapturedMessages<DocumentFileMessages>;

// Gives the reader a list to fill and logs ClearRecords and AddRecordRow in call order, so tests
// can check that a read clears once and then adds one row per record, numbered from 0.
class RecordingOwner : public GunFileOwner {
 public:
  GunList& Records() override { return list; }
  void ClearRecords() override {
    calls.push_back("clear");
    list.Clear();
  }
  void AddRecordRow(int row, GunData* r) override { calls.push_back("row " + std::to_string(row) + " " + r->TypeName); }
  GunList list;
  std::vector<std::string> calls;
};

// strcpy relies on the name fitting in TypeName; callers pass short literals.
GunData* Named(const char* name) {
  GunData* g = CreateGunData();
  std::strcpy(g->TypeName, name);
  return g;
}

class GunDataTest : public EngineTest {};

// FireInterval is 60/ROF (60/600 = 0.1) and InverseMuzzleVel is 1/MuzzleVel (1/1000 = 0.001).
// FinishGunData also sets the reserved pairs to -1 and Reserved556 to 0.
TEST_F(GunDataTest, DerivedValues) {
  GunData* g = CreateGunData();
  g->Caliber = 20, g->ROF = 600, g->MuzzleVel = 1000, g->WarheadWt = 0.1f;
  g->Reserved468 = 0;
  FinishGunData(g);
  EXPECT_NEAR(g->CaliberTerm, -0.0004f, 1e-9);
  EXPECT_NEAR(g->FireInterval, 0.1f, 1e-7);
  EXPECT_NEAR(g->InverseMuzzleVel, 0.001f, 1e-9);
  EXPECT_NEAR(g->ExplosiveScale, 5.3836f, 1e-4);
  EXPECT_EQ(g->Reserved236[0], -1);
  EXPECT_EQ(g->Reserved236[1], -1);
  EXPECT_EQ(g->Reserved372[0], -1);
  EXPECT_EQ(g->Reserved372[1], -1);
  EXPECT_EQ(g->Reserved556, 0);
  // With zero rate and speed the divisions give infinity rather than failing.
  g->ROF = 0, g->MuzzleVel = 0;
  FinishGunData(g);
  EXPECT_EQ(g->FireInterval, std::numeric_limits<float>::infinity());
  EXPECT_EQ(g->InverseMuzzleVel, std::numeric_limits<float>::infinity());
  DestroyGunData(g);
}

// A copy's name gets the prefix "Copy of " and is cut to 63 characters. A source name with no
// terminator in its field still copies, giving 8 + 55 characters.
TEST_F(GunDataTest, CopyAndList) {
  GunData* g = Named("Cannon C-20A");
  g->Caliber = 20;
  GunData* c = CopyGunData(g);
  EXPECT_STREQ(c->TypeName, "Copy of Cannon C-20A");
  EXPECT_EQ(c->Caliber, 20.0f);
  std::memset(g->TypeName, 'X', sizeof g->TypeName);  // not terminated within its field
  GunData* c2 = CopyGunData(g);
  EXPECT_EQ(std::string(c2->TypeName), "Copy of " + std::string(55, 'X'));

  GunList list;
  list.Append(g);
  list.Append(c);
  list.Append(c2);
  // Append leaves the cursor on the item just added, here index 2.
  EXPECT_EQ(list.CursorIndex(), 2);
  // Moving index 2 to 0 returns 1, and the cursor follows the moved item to 0.
  EXPECT_EQ(list.Move(2, 0), 1);
  EXPECT_EQ(list.At(0), c2);
  EXPECT_EQ(list.CursorIndex(), 0);
  list.GoTo(2);
  // Removing the last item moves the cursor to the new last index, 1. Clearing sets it to -1.
  list.RemoveCurrent();
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.CursorIndex(), 1);
  list.Clear();
  EXPECT_EQ(list.CursorIndex(), -1);
}

// In the image, Caliber's float 0x41F00000 has its top byte at 195, and the 16-bit AddLight has
// its low byte at 382. Swapping reverses each numeric field in place, moving those bytes to 192
// and 383, and leaves text alone. Swapping twice restores the image.
TEST_F(GunDataTest, ImageSwapTouchesOnlyNumbers) {
  GunData* g = Named("Cannon K-30");
  g->AddLight = 1;
  g->Caliber = 30;  // 0x41F00000
  uint8_t image[GUN_RECORD_SIZE], swapped[GUN_RECORD_SIZE];
  GunImage(*g, image);
  EXPECT_EQ(image[382], 1);
  EXPECT_EQ(image[195], 0x41);
  std::memcpy(swapped, image, sizeof image);
  SwapGunImageBytes(swapped);
  EXPECT_EQ(swapped[383], 1);
  EXPECT_EQ(swapped[192], 0x41);
  EXPECT_EQ(std::memcmp(swapped, "Cannon K-30", 7), 0);
  SwapGunImageBytes(swapped);
  EXPECT_EQ(std::memcmp(swapped, image, sizeof image), 0);
  DestroyGunData(g);
}

// Builds a header numbered with three digits, such as [GunData007], followed by the body and a
// blank line.
std::string Section(int n, const std::string& body) {
  char name[32];
  std::snprintf(name, sizeof name, "[GunData%03d]\n", n);
  return name + body + "\n";
}

// Each case gives file text, the expected record count and an optional check of the records and
// the skip report.
TEST_F(GunDataTest, ReaderRules) {
  const struct {
    const char* what;
    std::string text;
    int records;
    std::function<void(GunList&, const RecordReadReport&)> check;
  } cases[] = {
      {"sections after a gap", Section(1, "TypeName=a\n") + Section(3, "TypeName=c\n"), 1,
       [](GunList& l, const RecordReadReport& rep) {
         EXPECT_STREQ(l.At(0)->TypeName, "a");
         // Numbering stops at the first missing section, so GunData003 after a gap is reported as
         // skipped, not loaded.
         ASSERT_EQ(rep.skipped.size(), 1u);
         EXPECT_EQ(rep.skipped[0].name, "GunData003");
         EXPECT_EQ(rep.skipped[0].why, "after a gap");
       }},
      {"derived values after reading",
       Section(1, "Caliber=20\nROF=600\nMuzzleVel=1000\nWarheadWt=0.1\n"), 1,
       [](GunList& l, const RecordReadReport&) {
         EXPECT_NEAR(l.At(0)->CaliberTerm, -0.0004f, 1e-9);
         EXPECT_NEAR(l.At(0)->FireInterval, 0.1f, 1e-7);
         EXPECT_EQ(l.At(0)->Reserved372[1], -1);
       }},
      {"booleans", Section(1, "AddLight=1\n") + Section(2, "AddLight=true\n") + Section(3, "AddLight=no\n"), 3,
       [](GunList& l, const RecordReadReport&) {
         // Both "1" and "true" read as set; "no" reads as clear.
         EXPECT_EQ(l.At(0)->AddLight, 1);
         EXPECT_EQ(l.At(1)->AddLight, 1);
         EXPECT_EQ(l.At(2)->AddLight, 0);
       }},
      {"colours", Section(1, "FireColor=1,0.5\n") + Section(2, "FireColor=0.5,2,-1\n") + Section(3, "FireColor=x,y,z\n"),
       3,
       [](GunList& l, const RecordReadReport&) {
         // A colour with fewer than three parts or with non-numbers becomes all zeros. Components
         // are clamped to 0..1, so 2 becomes 1 and -1 becomes 0.
         for (float c : l.At(0)->FireColor) EXPECT_EQ(c, 0.0f);
         EXPECT_EQ(l.At(1)->FireColor[0], 0.5f);
         EXPECT_EQ(l.At(1)->FireColor[1], 1.0f);
         EXPECT_EQ(l.At(1)->FireColor[2], 0.0f);
         for (float c : l.At(2)->FireColor) EXPECT_EQ(c, 0.0f);
       }},
      {"duplicate names both load", Section(1, "TypeName=Same\n") + Section(2, "TypeName=same\n"), 2, nullptr},
      {"long texts are cut without splitting a character",
       Section(1, "TypeName=" + std::string(62, 'T') + "\xC3\xA9\nFullName=" + std::string(200, 'F') + "\n"), 1,
       [](GunList& l, const RecordReadReport&) {
         // TypeName keeps 63 characters at most. Taking the two-byte character after 62 Ts would
         // exceed that, so it is dropped whole. FullName keeps 127.
         EXPECT_EQ(std::string(l.At(0)->TypeName), std::string(62, 'T'));
         EXPECT_EQ(std::string(l.At(0)->FullName), std::string(127, 'F'));
       }},
      {"a header with blanks after it is found", "[GunData001]  \nTypeName=x\n", 1, nullptr},
  };
  // Each case starts with an "old" record, so the reader's clear shows up. The calls must be
  // "clear" followed by "row i name" for each record in file order.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(dir_ / "g.ini", c.text);
    RecordingOwner owner;
    owner.list.Append(Named("old"));
    RecordReadReport report;
    ASSERT_EQ(ReadRecordFile(owner, (dir_ / "g.ini").c_str(), &report), 1);
    ASSERT_EQ(owner.list.Count(), c.records);
    EXPECT_EQ(report.records, c.records);
    ASSERT_EQ(owner.calls.size(), static_cast<size_t>(c.records) + 1);
    EXPECT_EQ(owner.calls[0], "clear");
    for (int i = 0; i < c.records; ++i) {
      EXPECT_EQ(owner.calls[i + 1], "row " + std::to_string(i) + " " + owner.list.At(i)->TypeName);
    }
    if (c.check) c.check(owner.list, report);
  }
}

// A missing file or a directory returns 0 without touching the owner. An empty but readable file
// returns 1 and leaves the list cleared.
TEST_F(GunDataTest, UnreadableFileLeavesTheDocumentAlone) {
  std::filesystem::create_directory(dir_ / "dir.ini");
  WriteBytes(dir_ / "empty.ini", "");
  for (const std::string& path : {dir_ / "missing.ini", dir_ / "dir.ini"}) {
    RecordingOwner owner;
    owner.list.Append(Named("kept"));
    EXPECT_EQ(ReadRecordFile(owner, path.c_str()), 0);
    EXPECT_TRUE(owner.calls.empty());
    ASSERT_EQ(owner.list.Count(), 1);
  }
  RecordingOwner owner;
  owner.list.Append(Named("gone"));
  EXPECT_EQ(ReadRecordFile(owner, (dir_ / "empty.ini").c_str()), 1);  // readable and empty
  EXPECT_EQ(owner.calls, std::vector<std::string>{"clear"});
  EXPECT_EQ(owner.list.Count(), 0);
}

// A save to base path "guns" writes guns.INI and guns.dat and nothing else. The text uses CRLF
// line ends, %f with six decimals, TRUE or FALSE for AddLight and comma-separated colours.
TEST_F(GunDataTest, SavesTheExactLayout) {
  GunList list;
  GunData* g = Named("Cannon C-20A");
  std::strcpy(g->FullName, "Cannon C-20 Whirlwind");
  g->Caliber = 20, g->ROF = 6000, g->MuzzleVel = 1050, g->AmmoWt = 0.25f, g->WarheadWt = 0.1f;
  g->Reliability = 0.99f, g->Accuracy = 0.5f, g->AddLight = 1, g->MaxLightRange = 30;
  g->FireColor[0] = 1, g->FireColor[1] = 0.75f, g->FireColor[2] = 0.25f;
  std::strcpy(g->GunFireEffect, "MuzzleFlash");
  std::strcpy(g->GunFireSound, "Whirlwind");
  std::strcpy(g->EffectClassName, "GunHit");
  g->EffectTime = 0.05f;
  std::strcpy(g->TracerTexture, "tracer");
  g->TracerSize = 0.5f, g->TracerDistFactor = 2, g->TracerLength = 12, g->MaxVisibleDist = 3000;
  g->MaxStreakVisibleDist = 1500;
  FinishGunData(g);
  list.Append(g);
  list.Append(Named("Empty"));
  list.Append(Named("Third"));
  ASSERT_EQ(WriteRecordFile(list, (dir_ / "guns").c_str(), nullptr), 1);
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"guns.INI", "guns.dat"}));
  const std::string first = CrLf({
      "[GunData001]", "TypeName=Cannon C-20A", "FullName=Cannon C-20 Whirlwind", "Caliber=20.000000", "ROF=6000.000000",
      "MuzzleVel=1050.000000", "AmmoWt=0.250000", "WarheadWt=0.100000", "Reliability=0.990000",
      "Accuracy=0.500000", "AddLight=TRUE", "MaxLightRange=30.000000", "FireColor=1.000000,0.750000,0.250000",
      "GunFireEffect=MuzzleFlash", "GunFireSound=Whirlwind", "EffectClassName=GunHit", "EffectTime=0.050000",
      "TracerTexture=tracer", "TracerSize=0.500000", "TracerDistFactor=2.000000", "TracerLength=12.000000",
      "MaxVisibleDist=3000.000000", "MaxStreakVisibleDist=1500.000000", ""});
  const std::string text = ReadBytes(dir_ / "guns.INI");
  EXPECT_EQ(text.substr(0, first.size()), first);
  EXPECT_NE(text.find("[GunData002]\r\nTypeName=Empty\r\nFullName=\r\nCaliber=0.000000\r\n"), std::string::npos);
  EXPECT_NE(text.find("AddLight=FALSE\r\n"), std::string::npos);
  EXPECT_NE(text.find("[GunData003]"), std::string::npos);

  const std::string bin = ReadBytes(dir_ / "guns.dat");
  // 1684 bytes is a 4-byte little-endian count of 3 followed by three raw records, so
  // GUN_RECORD_SIZE is 560.
  ASSERT_EQ(bin.size(), 1684u);
  EXPECT_EQ(std::memcmp(bin.data(), "\x03\x00\x00\x00", 4), 0);
  EXPECT_EQ(std::memcmp(bin.data() + 4, g, GUN_RECORD_SIZE), 0);
  // The derived values as they stand: the third record was never finished.
  EXPECT_EQ(std::memcmp(bin.data() + 4 + 2 * GUN_RECORD_SIZE, list.At(2), GUN_RECORD_SIZE), 0);
}

// For each fault kind, the nth operation of that kind fails, with n raised until the save
// succeeds. Every failed attempt must leave both old files and no extra file, and show one ERROR!
// message. Its first line names the file that failed and its second gives the system's reason.
// Stopping at 20 guards against a loop that never ends.
TEST_F(GunDataTest, FailedSavesChangeNothingAndSaySo) {
  const std::string text = dir_ / "g.ini", binary = dir_ / "g.dat";
  for (PlatFaultKind kind : {PLAT_FAULT_OPEN, PLAT_FAULT_WRITE, PLAT_FAULT_CLOSE, PLAT_FAULT_RENAME}) {
    for (int n = 1;; ++n) {
      SCOPED_TRACE(::testing::Message() << "fault " << kind << " #" << n);
      ASSERT_LT(n, 20);
      WriteBytes(text, "old text");
      WriteBytes(binary, "old binary");
      GunList list;
      list.Append(Named("a"));
      Messages messages;
      platFaultFailNth(kind, n);
      const int result = WriteRecordFile(list, text.c_str(), &messages);
      platFaultClear();
      if (result == 1) break;
      EXPECT_EQ(ReadBytes(text), "old text");
      EXPECT_EQ(ReadBytes(binary), "old binary");
      EXPECT_EQ(dir_.Names().size(), 2u);
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].first, "ERROR!");
      const std::string& said = messages.shown[0].second;
      const std::string firstLine = said.substr(0, said.find('\n'));
      EXPECT_EQ(said, firstLine + "\nInput/output error");  // the system's reason
      EXPECT_TRUE(firstLine == DocumentWriteErrorText(text.c_str()) || firstLine == DocumentWriteErrorText(binary.c_str()))
          << said;
      // The save's lock beside the binary file, then the binary file, then the text file.
      if (kind == PLAT_FAULT_OPEN && n <= 2) {
        EXPECT_EQ(firstLine, DocumentWriteErrorText(binary.c_str()));
      }
      if (kind == PLAT_FAULT_OPEN && n == 3) {
        EXPECT_EQ(firstLine, DocumentWriteErrorText(text.c_str()));
      }
    }
  }
  // An empty list saved to a path ending in upper-case .DAT fails with one message and leaves
  // g.dat as it was.
  WriteBytes(binary, "old binary");
  GunList list;
  Messages messages;
  EXPECT_EQ(WriteRecordFile(list, (dir_ / "g.DAT").c_str(), &messages), 0);
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(ReadBytes(binary), "old binary");
}

// Numbers are whole multiples of 1/64 within ±4000 (256000 / 64), and six decimals print 1/64 =
// 0.015625 exactly. Colours are k/64 within 0..1, so clamping never changes them. Read records
// must therefore match the saved ones byte for byte, and a resave must give identical files. The
// fixed seed makes each run repeat.
TEST_F(GunDataTest, RoundTrips) {
  std::mt19937 rng(4242);
  auto exact = [&] { return static_cast<float>(std::uniform_int_distribution<int>(-256000, 256000)(rng)) / 64.0f; };
  auto text = [&](char* field, size_t size) {
    std::memset(field, 0, size);
    // The length goes up to size - 1, leaving room for the terminator, and the zeroed tail lets
    // whole-record memcmp match after reading.
    const size_t n = std::uniform_int_distribution<size_t>(0, size - 1)(rng);
    for (size_t i = 0; i < n; ++i) field[i] = "abcXYZ019_-.:/"[rng() % 14];
  };
  for (int round = 0; round < 30; ++round) {
    GunList saved;
    const int count = std::uniform_int_distribution<int>(1, 10)(rng);
    for (int i = 0; i < count; ++i) {
      GunData* g = CreateGunData();
      text(g->TypeName, sizeof g->TypeName);
      text(g->FullName, sizeof g->FullName);
      text(g->GunFireEffect, sizeof g->GunFireEffect);
      text(g->GunFireSound, sizeof g->GunFireSound);
      text(g->TracerTexture, sizeof g->TracerTexture);
      text(g->EffectClassName, sizeof g->EffectClassName);
      for (float* f : {&g->Caliber, &g->ROF, &g->MuzzleVel, &g->AmmoWt, &g->WarheadWt, &g->Accuracy,
                       &g->Reliability, &g->MaxLightRange, &g->EffectTime, &g->TracerSize, &g->TracerDistFactor,
                       &g->TracerLength, &g->MaxVisibleDist, &g->MaxStreakVisibleDist}) {
        *f = exact();
      }
      for (float& c : g->FireColor) c = static_cast<float>(rng() % 65) / 64.0f;
      g->AddLight = static_cast<int16_t>(rng() % 2);
      FinishGunData(g);
      saved.Append(g);
    }
    const std::string a = dir_ / "a.ini", b = dir_ / "b.ini";
    ASSERT_EQ(WriteRecordFile(saved, a.c_str(), nullptr), 1);
    GunListOwner read;
    ASSERT_EQ(ReadRecordFile(read, a.c_str()), 1);
    ASSERT_EQ(read.list.Count(), count);
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(std::memcmp(saved.At(i), read.list.At(i), GUN_RECORD_SIZE), 0) << "round " << round << " gun " << i;
    }
    ASSERT_EQ(WriteRecordFile(read.list, b.c_str(), nullptr), 1);
    EXPECT_EQ(ReadBytes(a), ReadBytes(b));
    EXPECT_EQ(ReadBytes(dir_ / "a.dat"), ReadBytes(dir_ / "b.dat"));
  }
}

}  // namespace
