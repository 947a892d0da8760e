// A third record kind, made only for this test: a record of two fields, its
// key table, its traits, its edit dialog and its editor traits, and nothing
// else. It is read, written, batch-converted and edited in a list window
// through the generic code the two editors use.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "document/batch_convert.h"
#include "document/record_batch_kind.h"
#include "editor_shell/app_engine.h"
#include "editor_shell/record_list_dlg.h"
#include "tests/editor_shell/list_window_support.h"

namespace {

// ---- the kind -----------------------------------------------------------------------

struct PartData {
  // The name is held in 16 bytes. A longer text is cut on reading: "A name too long for it" reads
  // as its first 15 characters, "A name too long".
  char TypeName[16];
  int32_t Count;  // 0 ... 99
};

// The writer puts keys in the order of this table, so the saved text has TypeName before Count
// even when the input had them the other way round. Count is clamped on reading: 140 becomes 99.
constexpr RecordKey kPartKeys[] = {
    TextKey("TypeName", RECORD_FIELD(PartData, TypeName)).Label("Name").Required(),
    IntKey("Count", RECORD_FIELD(PartData, Count)).Range(0, 99, kClampOnRead).Label("Count"),
};

// The traits the generic list, reader, writer and batch code take. The static_assert below checks
// them against RecordKind.
struct PartKind {
  using Record = PartData;
  // Sections are PartData001, PartData002 and so on. With 003 missing, the reader reports
  // PartData004 as skipped "after a gap".
  static constexpr const char* kSectionFormat = "PartData%03d";
  static constexpr DocumentKindNames kNames{"PartData", "part"};
  static constexpr size_t kLargestImage = sizeof(PartData);
  static RecordKeys Keys() { return kPartKeys; }
  // There is one record type, so every section is given type 0 here.
  static bool Classify(OptionIniFile&, const char*, int32_t* type, std::string*) {
    *type = 0;
    return true;
  }
  static int32_t TypeOf(const PartData&) { return 0; }
  static void SetType(PartData&, int32_t) {}
  static size_t Size(const PartData&) { return sizeof(PartData); }
  // The block is zeroed only when memAllocate gave one; a failed allocation returns null.
  static PartData* Create(int32_t) {
    void* block = memAllocate(sizeof(PartData));
    if (block != nullptr) std::memset(block, 0, sizeof(PartData));
    return static_cast<PartData*>(block);
  }
  // Destroy accepts null.
  static void Destroy(PartData* r) {
    if (r != nullptr) memRelease(r);
  }
  static PartData* Copy(const PartData* r) { return CopyRecordNamed(r, sizeof(PartData)); }
  static void Finish(PartData*) {}
  static void BeforeSave(PartData*) {}
  static bool HasImage(const PartData&) { return true; }
  // The image is the 16 name bytes exactly as the record holds them, trailing blanks included
  // ("Nut  "), then Count as a little-endian 32-bit number. Image() below builds the same layout.
  static void PutImage(BinaryChunks& chunks, PartData* r) {
    chunks.Bytes(reinterpret_cast<const uint8_t*>(r->TypeName), sizeof r->TypeName);
    chunks.Int32LE(r->Count);
    chunks.EndRecord();
  }
};
static_assert(RecordKind<PartKind>);

using PartList = RecordList<PartKind>;
using PartListOwner = RecordListOwner<PartKind>;

// ---- its dialog and editor traits -------------------------------------------------------

// Its edit dialog: two fields bound to the keys, one line each.
class CPartDlg : public FieldDialog {
 public:
  enum { IDC_NAME = 1001, IDC_COUNT = 1002 };
  // The dialog gets its template, the record size, the shared placement memory and IDOK as its
  // default button.
  CPartDlg() : FieldDialog(MakeTemplate(), sizeof(PartData), s_place, dlg::IDOK) {}
  // Fields are bound by key name to kPartKeys. At(row, column) puts each field on its own line.
  static FieldTemplate MakeTemplate() {
    FieldTemplate t("Edit Part", 160, 60, kPartKeys, 0);
    t.Field(IDC_NAME, "TypeName").At(0, 0);
    t.Field(IDC_COUNT, "Count").At(1, 0);
    t.Add(dlg::Button(dlg::IDOK, "OK").Default().Footer());
    t.Add(dlg::Button(dlg::IDCANCEL, "Cancel").Footer());
    return t;
  }
  // One placement memory is shared by every CPartDlg.
  static inline dlg::PlacementMemory s_place;
};

struct PartEditor {
  using Kind = PartKind;
  // The profile has four columns, the last two without a heading. RowTexts must give the same
  // count of texts.
  static const ListWindowProfile& Profile() {
    static const ListWindowProfile profile{
        "Partmaster", "Test", ".\\Partmaster.ini", "New Part", "Edit Part", "Copy Part", "Delete Part",
        {{"Name", dlg::Align::Left, 125},
         {"Count", dlg::Align::Center, 90},
         {"", dlg::Align::Center, 90},
         {"", dlg::Align::Center, 90}},
        "Part Files (*.ini)\0*.ini\0", "ini", dlg::Icon{}, "part", "parts"};
    return profile;
  }
  static std::vector<std::string> RowTexts(const PartData& r) {
    return {FixedText(r.TypeName), std::to_string(r.Count), "", ""};
  }
  // "%s" takes the typed name. The test expects "bolt" to be refused while "Bolt" exists.
  static void NewRecord(RecordCommandHost<PartKind>& host) {
    CPartDlg dialog;
    NewRecordCommand(host, dialog, "Part %s already exists!");
  }
  static void EditRecord(RecordCommandHost<PartKind>& host) {
    RecordId id = kNoRecord;
    const PartData* record = SelectedRecord(host, &id);
    CPartDlg dialog;
    EditRecordCommand(host, dialog, id, record);
  }
};
using CPartListDlg = CRecordListDlg<PartEditor>;

// ---- the stories ----------------------------------------------------------------------------

using namespace shelltest;

// The binary image of parts: the count, then each name's 16 bytes and its count.
std::string Image(const std::vector<std::pair<std::string, int32_t>>& parts) {
  // This writes the lowest byte first: 99 becomes 0x63 followed by three zero bytes.
  auto le = [](int32_t v) {
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return b;
  };
  std::string bytes = le(static_cast<int32_t>(parts.size()));
  // Each name is padded with zero bytes to 16, so names must not be longer than 16 characters.
  for (const auto& [name, count] : parts) bytes += name + std::string(16 - name.size(), '\0') + le(count);
  return bytes;
}

// Each part of this input hits one rule. There are blanks around "Bolt", a count of 140 above the
// range, keys out of order, a name too long, a gap before PartData004, a PartData004 with no blank
// line before [Other], and a section [Other] that is not a part.
const std::string kInput = CrLf({"[PartData001]", "TypeName= Bolt ", "Count=140", "", "[PartData002]",
                                 "Count=7", "TypeName=A name too long for it", "", "[PartData004]",
                                 "TypeName=Lost", "[Other]", "x=1"});
// This is the input after reading and writing: the name is trimmed, the count clamped, the keys in
// table order and the long name cut to 15 characters.
const std::string kSaved = CrLf({"[PartData001]", "TypeName=Bolt", "Count=99", "", "[PartData002]",
                                 "TypeName=A name too long", "Count=7", ""});
const std::string kImage = Image({{"Bolt", 99}, {"A name too long", 7}});

class ThirdKindTest : public ListWindowTest {};

TEST_F(ThirdKindTest, ReadWrittenAndBatchConvertedThroughTheGenericCode) {
  WriteBytes(Data("parts.ini"), kInput);

  PartListOwner owner;
  RecordReadReport report;
  // The read succeeds (returns 1) even though sections were skipped. The skipped ones are listed
  // in the report.
  ASSERT_EQ(ReadRecordFile(owner, Data("parts.ini").c_str(), &report), 1);
  ASSERT_EQ(owner.list.Count(), 2);
  EXPECT_STREQ(owner.list.At(0)->TypeName, "Bolt");
  EXPECT_EQ(owner.list.At(0)->Count, 99);  // limited on reading
  EXPECT_STREQ(owner.list.At(1)->TypeName, "A name too long");
  ASSERT_EQ(report.skipped.size(), 2u);
  EXPECT_EQ(report.skipped[0].name, "PartData004");
  EXPECT_EQ(report.skipped[0].why, "after a gap");
  EXPECT_EQ(report.skipped[1].why, "not a part record");

  // Writing parts.ini also writes parts.dat beside it, with the same base name.
  ASSERT_EQ(WriteRecordFile(owner.list, Data("saved.ini").c_str(), nullptr), 1);
  EXPECT_EQ(ReadBytes(Data("saved.ini")), kSaved);
  EXPECT_EQ(ReadBytes(Data("saved.dat")), kImage);
  owner.list.Clear();

  // The batch conversion brings the engine up and down itself.
  appStopEngine();
  RecordBatchKind<PartKind> batch("Partmaster");
  // With an output name, the conversion writes converted.ini and converted.dat. Without one, it
  // writes parts.dat only, and parts.ini is left byte for byte as it was.
  EXPECT_EQ(batchConvert(batch, appBatchShell(), Data("parts.ini").c_str(), Data("converted.ini").c_str()), 0);
  EXPECT_EQ(batchConvert(batch, appBatchShell(), Data("parts.ini").c_str(), nullptr), 0);
  ASSERT_TRUE(appStartEngine());
  EXPECT_EQ(ReadBytes(Data("converted.ini")), kSaved);
  EXPECT_EQ(ReadBytes(Data("converted.dat")), kImage);
  EXPECT_EQ(ReadBytes(Data("parts.dat")), kImage);
  EXPECT_EQ(ReadBytes(Data("parts.ini")), kInput);
}

TEST_F(ThirdKindTest, AListWindowOfItsOwnOpensEditsCopiesAndSaves) {
  WriteBytes(Data("parts.ini"), kSaved);
  dlg::GTestHost host;
  CPartListDlg window;
  host.OnDialog("Partmaster", [&](dlg::DialogDriver& d) {
    d.Click(CListWindowDlg::IDC_FILE_OPEN);
    EXPECT_EQ(d.Row(CListWindowDlg::IDC_LIST, 0), (Names{"Bolt", "99", "", ""}));
    d.Click(CListWindowDlg::IDC_NEW_RECORD);   // "bolt" is refused: Bolt is there
    d.Click(CListWindowDlg::IDC_NEW_RECORD);   // "Nut  " is added as typed
    // This edits row 0, Bolt. The third queued Edit Part dialog below answers it.
    d.ClickRow(CListWindowDlg::IDC_LIST, 0).Click(CListWindowDlg::IDC_EDIT_RECORD);
    // The copy is taken after the edit, so "Copy of Bolt" carries Count 12 and becomes
    // PartData004.
    d.Click(CListWindowDlg::IDC_COPY_RECORD);
    d.Click(CListWindowDlg::IDC_FILE_SAVE);
    d.Press(dlg::Key::Escape);
  });
  // This is the file chosen for Open.
  host.PickFile(Data("parts.ini"));
  // The first Edit Part dialog answers the first New.
  host.OnDialog("Edit Part", [](dlg::DialogDriver& d) { d.Type(CPartDlg::IDC_NAME, "bolt").Click(dlg::IDOK); });
  host.ExpectBox("Part bolt already exists!", dlg::IDOK);
  host.OnDialog("Edit Part", [](dlg::DialogDriver& d) {
    d.Type(CPartDlg::IDC_NAME, "Nut  ").Type(CPartDlg::IDC_COUNT, "3").Click(dlg::IDOK);
  });
  host.OnDialog("Edit Part", [](dlg::DialogDriver& d) {
    EXPECT_EQ(d.Text(CPartDlg::IDC_NAME), "Bolt");
    EXPECT_EQ(d.Text(CPartDlg::IDC_COUNT), "99");
    d.Type(CPartDlg::IDC_COUNT, "140").Click(dlg::IDOK);  // beyond what the dialog offers: refused
    // After the refusal, focus goes back to the field that failed.
    EXPECT_EQ(d.FocusId(), CPartDlg::IDC_COUNT);
    d.Type(CPartDlg::IDC_COUNT, "12").Click(dlg::IDOK);
  });
  host.ExpectBox("Count: enter a whole number from 0 to 99.", dlg::IDOK);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
  // "Nut  " is written to the text file as "Nut". The sections are numbered in list order.
  EXPECT_EQ(ReadBytes(Data("parts.ini")),
            CrLf({"[PartData001]", "TypeName=Bolt", "Count=12", "", "[PartData002]", "TypeName=A name too long",
                  "Count=7", "", "[PartData003]", "TypeName=Nut", "Count=3", "", "[PartData004]",
                  "TypeName=Copy of Bolt", "Count=12", ""}));
  // The text file writes a text without its end blanks, the binary file as
  // the record holds it.
  EXPECT_EQ(ReadBytes(Data("parts.dat")), Image({{"Bolt", 12}, {"A name too long", 7}, {"Nut  ", 3},
                                                 {"Copy of Bolt", 12}}));
}

}  // namespace
