// The two files of a gun document: the text data file (one section
// "GunData%03d" per record) and the binary data file (extension "dat": the
// record count, then each record's 560-byte image), with the reader and the
// writer the list window, the batch conversion and the tests share.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/files/document_files.h"
#include "gun_editor/data/gun_data.h"

class PendingFile;

// The name of the section of record n (from 1).
constexpr const char* kGunSectionFormat = "GunData%03d";

// What the reader needs of the document that owns the list: the list itself
// and the two row operations of the list view.
class GunFileOwner {
 public:
  virtual ~GunFileOwner() = default;
  virtual GunList& Guns() = 0;
  // Destroys every record of Guns() and removes every row.
  virtual void ClearGunList() = 0;
  // Shows one record as a row at that index.
  virtual void AddGunRow(int row, GunData* record) = 0;
};

// An owner that keeps only the list (batch mode, tests, benchmarks).
class GunListOwner : public GunFileOwner {
 public:
  GunList& Guns() override { return list; }
  void ClearGunList() override { list.Clear(); }
  void AddGunRow(int, GunData*) override {}
  GunList list;
};

// Where the writer shows the messages a user must see (a message box in the
// list window, standard error in batch mode).
using GunFileMessages = DocumentFileMessages;

struct GunReadReport : DocumentReadNotes {
  int records = 0;
  // Sections that were not read, in file order, each with why: "after a
  // gap" for every section named "GunData" + more (without regard to case)
  // outside the gap-free run from GunData001, "not a gun record" for every
  // other section, "out of memory" otherwise. The notes' `notKept` names the
  // same sections.
  struct Skipped {
    std::string name;
    std::string why;
  };
  std::vector<Skipped> skipped;
};

// Reads the text data file at `path` (".INI" added to a name without
// extension). Returns 1 when the file was opened and read, a readable empty
// file included: the owner's list and rows are then replaced (ClearGunList,
// then AddGunRow for each record in file order; the cursor ends on the last
// record). Returns 0 when the file cannot be opened, a read fails or the file
// is refused (the report's `refusal` says why: not text, no gun records, a
// "dat" name, a read over its budget): the list and the rows stay as they were.
int ReadGunFile(GunFileOwner& owner, const char* path, GunReadReport* report = nullptr);

// Saves the list as both files: the text file at `path` and the binary file
// beside it with the extension "dat", whose records are the ones the text
// reads back as; written completely to temporary files and renamed into
// place together, the binary file first. 1 on success; on
// failure shows "Unable to create %s for writing!" (caption "ERROR!") naming
// the file that failed and returns 0, both old files unchanged. A text file
// whose extension is "dat" is refused.
// `inputPath`: the file a conversion read, which the save never overwrites.
int WriteGunFile(GunList& list, const char* path, GunFileMessages* messages, const char* inputPath = nullptr);

// Makes a record what its keys in the text data file read back as, the
// record a conversion of its saved text gives (texts without blanks at their
// ends, numbers as their six decimals keep them). Applied after a confirmed
// dialog.
void GunRecordAsText(GunData* record);

// Writes only the binary data file at `binaryPath`: the records as they are.
int WriteGunBinaryFile(GunList& list, const char* binaryPath, GunFileMessages* messages,
                        const char* inputPath = nullptr);

// The binary file's content into a pending file. 1 when every write succeeded.
int WriteGunBinary(GunList& list, PendingFile& out);

// ---- records one at a time (the batch conversion) --------------------------------

// Reads the text data file at `path` into `ini` as ReadGunFile does and calls
// `onRecord(section)` for each counted section, in order; those for which it
// returns false (no record could be made) go to the report, then every
// section after the gap. The result is ReadDocumentText's.
DocumentTextRead ScanGunSections(OptionIniFile& ini, const char* path, GunReadReport* report,
                                 const std::function<bool(const char* section)>& onRecord);
// The keys of `section` read into a zero-filled record and FinishGunData
// applied, as ReadGunFile reads them.
void ReadGunRecord(OptionIniFile& ini, const char* section, GunData* record);

// Walks records in order, calling `body` with each.
using GunWalk = std::function<void(const std::function<void(GunData*)>& body)>;
// The binary file's content for the `count` records of `walk`.
int WriteGunImages(PendingFile& out, int count, const GunWalk& walk);
// Both files' content in one pass over the records of `walk`, as WriteGunFile
// writes them; true when every key was set.
bool WriteGunDocument(PendingFile& binary, SectionStream& text, int count, const GunWalk& walk);

// The little-endian 560-byte image of a record.
void GunImage(const GunData& record, uint8_t* image);
// Reverses the byte order of every number of a gun image in place.
void SwapGunImageBytes(uint8_t* image);

std::string GunWriteErrorText(const char* fileName);
