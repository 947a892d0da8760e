// The two files of a weapon document: the text data file (one section
// "WeaponData%03d" per record) and the binary data file (extension "dat", the
// records' byte images), with the reader and the writer the list window, the
// batch conversion and the tests share.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/files/document_files.h"
#include "weapon_editor/data/weapon_data.h"

class PendingFile;

// The name of the section of record n (from 1).
constexpr const char* kWeaponSectionFormat = "WeaponData%03d";

// What the reader needs of the document that owns the list: the list itself
// and the two row operations of the list view.
class WeaponFileOwner {
 public:
  virtual ~WeaponFileOwner() = default;
  virtual WeaponList& Weapons() = 0;
  // Destroys every record of Weapons() and removes every row.
  virtual void ClearWeaponList() = 0;
  // Shows one record as a row at that index.
  virtual void AddWeaponRow(int row, WeaponData* record) = 0;
};

// An owner that keeps only the list (batch mode, tests, benchmarks).
class WeaponListOwner : public WeaponFileOwner {
 public:
  WeaponList& Weapons() override { return list; }
  void ClearWeaponList() override { list.Clear(); }
  void AddWeaponRow(int, WeaponData*) override {}
  WeaponList list;
};

// Where the writer shows the messages a user must see (a message box in the
// list window, standard error in batch mode).
using WeaponFileMessages = DocumentFileMessages;

// A section that looked like a record but was not read.
enum WeaponSkipReason {
  WEAPON_SKIP_AFTER_GAP = 0,     // outside the gap-free run from WeaponData001
  WEAPON_SKIP_MISC_STORE = 1,    // WeaponDataType 4
  WEAPON_SKIP_UNKNOWN_TYPE = 2,  // WeaponDataType outside 0-6
  WEAPON_SKIP_NO_MEMORY = 3,     // the record could not be allocated
  WEAPON_SKIP_FOREIGN = 4,       // a section that is no weapon record at all
};
struct WeaponSkippedSection {
  std::string name;
  WeaponSkipReason reason;
  int32_t type;  // the section's WeaponDataType (0 after a gap)
};
// "after a gap", "type 4", "unknown type 9", "out of memory", "not a weapon record".
std::string WeaponSkipText(const WeaponSkippedSection& skipped);

struct WeaponReadReport : DocumentReadNotes {
  int records = 0;
  // In file order: the counted sections that were skipped, then every other
  // section, those whose name begins with "WeaponData" (without regard to
  // case) as after a gap, the rest as foreign. The notes' `notKept` names the
  // same sections.
  std::vector<WeaponSkippedSection> skipped;
};

// Reads the text data file at `path` (completed as the INI model completes
// it: ".INI" added to a name without extension). Returns 1 when the file was
// opened and read, a readable empty file included: the owner's list and rows
// are then replaced (ClearWeaponList, then AddWeaponRow for each record in
// file order; the cursor ends on the last record). Returns 0 when the file
// cannot be opened, a read fails or the file is refused (the report's
// `refusal` says why: not text, no weapon records, a "dat" name, a read over
// its budget): the list and the rows stay as they were.
int ReadWeaponFile(WeaponFileOwner& owner, const char* path, WeaponReadReport* report = nullptr);

// Saves the list as both files: the text file at `path` (completed like the
// reader's name) and the binary file beside it with the extension "dat",
// whose records are the ones the text reads back as. Both are written
// completely to temporary files, then renamed into place, the binary file
// first; either both files change or neither does. Returns 1 on success; on
// failure shows "Unable to create %s for writing!" (caption "ERROR!") naming
// the file that failed and returns 0. A text file whose extension is "dat" is
// refused. AeroCoefficients are recomputed for every record first.
// `inputPath`: the file a conversion read, which the save never overwrites.
int WriteWeaponFile(WeaponList& list, const char* path, WeaponFileMessages* messages, const char* inputPath = nullptr);

// Makes a record what its keys in the text data file read back as, the
// record a conversion of its saved text gives: texts without blanks at their
// ends, numbers as their six decimals keep them, what the text does not hold
// (export values of a store that is not exported, positions beyond the count,
// eject vectors without ejection, a pod's effect class) cleared, no
// attachment group read as every group. Applied after a confirmed dialog.
void WeaponRecordAsText(WeaponData* record);

// Writes only the binary data file at `binaryPath` (the batch conversion
// without an output name): the records as they are, as read from its input.
int WriteWeaponBinaryFile(WeaponList& list, const char* binaryPath, WeaponFileMessages* messages,
                        const char* inputPath = nullptr);

// The binary file's content, into a pending file: the record count, then per
// record its type word and its image. 1 when every write succeeded.
int WriteWeaponBinary(WeaponList& list, PendingFile& out);

// ---- records one at a time (the batch conversion) --------------------------------

// Reads the text data file at `path` into `ini` as ReadWeaponFile does and
// calls `onRecord(section, type)` for each counted section that holds a
// record, in order; the others go to the report, in file order (with those
// for which onRecord returned false: no record could be made), then every
// section after the gap. The result is ReadDocumentText's.
DocumentTextRead ScanWeaponSections(OptionIniFile& ini, const char* path, WeaponReadReport* report,
                                    const std::function<bool(const char* section, int32_t type)>& onRecord);
// The keys of `section` read into `record` (zero-filled, its WeaponDataType
// set) and its type's finishing rule applied, as ReadWeaponFile reads them.
void ReadWeaponRecord(OptionIniFile& ini, const char* section, WeaponData* record);

// Walks records in order, calling `body` with each.
using WeaponWalk = std::function<void(const std::function<void(WeaponData*)>& body)>;
// The binary file's content for the records of `walk` (`count` of them have a
// type with an image). 1 when every write succeeded.
int WriteWeaponImages(PendingFile& out, int count, const WeaponWalk& walk);
// Both files' content in one pass over the records of `walk`, as
// WriteWeaponFile writes them; true when every key was set.
bool WriteWeaponDocument(PendingFile& binary, SectionStream& text, int count, const WeaponWalk& walk);

// The little-endian byte image of a record (WeaponRecordSize of its type
// bytes) into `image`; the number of bytes, 0 for a type outside 0-6.
size_t WeaponImage(const WeaponData& record, uint8_t* image);
// Reverses the byte order of every number of an image of that type in place
// (texts and reserved bytes stay): how a big-endian host makes the image
// little-endian.
void SwapWeaponImageBytes(uint8_t* image, int32_t type);

// The message of a failed save, as shown.
std::string WeaponWriteErrorText(const char* fileName);
