// The two files of a document of one record kind, read and written through
// the kind's key table and traits: the reader (text data file -> records), the
// writer (records -> both files), and the same pieces one record at a time
// for the batch conversion. Every editor's data files are these templates
// over its kind.
//
// A record kind is a traits type (see the RecordKind concept below), e.g.
//
//   struct FooKind {
//     using Record = FooData;                          // a plain record, TypeName[N] first
//     static constexpr const char* kSectionFormat = "FooData%03d";
//     static constexpr DocumentKindNames kNames{"FooData", "foo"};
//     static constexpr size_t kLargestImage = sizeof(FooData);
//     static RecordKeys Keys() { return kFooKeys; }    // record_keys.h
//     // The type of the record a counted section holds; false (and why) when
//     // the section holds none the program keeps.
//     static bool Classify(OptionIniFile&, const char* section, int32_t* type, std::string* why);
//     static int32_t TypeOf(const FooData&);  static void SetType(FooData&, int32_t);
//     static size_t Size(const FooData&);              // bytes of its image (as allocated)
//     static FooData* Create(int32_t type);  static void Destroy(FooData*);
//     static FooData* Copy(const FooData*);            // "Copy of " + name
//     static void Finish(FooData*);                    // the derived fields, after a read or a dialog
//     static void BeforeSave(FooData*);                // what a save refreshes in the list's records
//     static bool HasImage(const FooData&);            // counted and written in the binary file
//     static void PutImage(BinaryChunks&, FooData*);   // its entry of the binary file
//   };
#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/files/document_save.h"
#include "engine/files/record_keys.h"
#include "engine/files/record_list.h"

class PendingFile;

template <typename K>
concept RecordKind = requires(typename K::Record& r, const typename K::Record& c, OptionIniFile& ini,
                              BinaryChunks& chunks, int32_t type, std::string why) {
  { K::kSectionFormat } -> std::convertible_to<const char*>;
  { K::kNames } -> std::convertible_to<DocumentKindNames>;
  { K::kLargestImage } -> std::convertible_to<size_t>;
  { K::Keys() } -> std::convertible_to<RecordKeys>;
  { K::Classify(ini, "", &type, &why) } -> std::same_as<bool>;
  { K::TypeOf(c) } -> std::convertible_to<int32_t>;
  K::SetType(r, type);
  { K::Size(c) } -> std::convertible_to<size_t>;
  { K::Create(type) } -> std::same_as<typename K::Record*>;
  K::Destroy(&r);
  { K::Copy(&c) } -> std::same_as<typename K::Record*>;
  K::Finish(&r);
  K::BeforeSave(&r);
  { K::HasImage(c) } -> std::same_as<bool>;
  K::PutImage(chunks, &r);
};

// What the reader needs of the document that owns the list: the list itself
// and the two row operations of the list view.
template <typename Kind>
class RecordFileOwner {
 public:
  using Record = typename Kind::Record;
  virtual ~RecordFileOwner() = default;
  virtual RecordList<Kind>& Records() = 0;
  // Destroys every record of Records() and removes every row.
  virtual void ClearRecords() = 0;
  // Shows one record as a row at that index.
  virtual void AddRecordRow(int row, Record* record) = 0;
};

// An owner that keeps only the list (batch mode, tests, benchmarks).
template <typename Kind>
class RecordListOwner : public RecordFileOwner<Kind> {
 public:
  RecordList<Kind>& Records() override { return list; }
  void ClearRecords() override { list.Clear(); }
  void AddRecordRow(int, typename Kind::Record*) override {}
  RecordList<Kind> list;
};

// A section that looked like a record but was not read, and why: "after a
// gap", "not a <noun> record", "out of memory", or the kind's own reason
// ("type 4", "unknown type 9").
struct SkippedSection {
  std::string name;
  std::string why;
};

struct RecordReadReport : DocumentReadNotes {
  int records = 0;
  // In file order: the counted sections that were not read, then every other
  // section, those whose name begins with the kind's prefix (without regard to
  // case) as after a gap, the rest as foreign. The notes' `notKept` names
  // the same sections.
  std::vector<SkippedSection> skipped;
};

// Walks records in order, calling `body` with each.
template <typename Kind>
using RecordWalk = std::function<void(const std::function<void(typename Kind::Record*)>& body)>;

// ---- one record ----------------------------------------------------------------------

// The keys of `section` read into `record` (zero-filled, its type set) and the
// kind's finishing rule applied.
template <RecordKind Kind>
void ReadRecordSection(OptionIniFile& ini, const char* section, typename Kind::Record* record) {
  SectionReader in(ini, section);
  ReadRecordKeys(Kind::Keys(), in, record, Kind::TypeOf(*record));
  Kind::Finish(record);
}

template <RecordKind Kind>
void WriteRecordSection(SectionWriter& out, const typename Kind::Record* record) {
  WriteRecordKeys(Kind::Keys(), out, record, Kind::TypeOf(*record));
}

// ---- reading ----------------------------------------------------------------------------

// Reads the text data file at `path` into `ini` (ReadDocumentText, with its
// refusals and notes) and calls `onRecord(section, type)` for each counted
// section that holds a record, in order; the others go to the report, in
// file order (with those for which onRecord returned false: no record could
// be made), then every section after the gap. ForEachDocumentSection's
// result: a file with a zero byte is refused when it yields no record.
template <RecordKind Kind, typename OnRecord>
DocumentTextRead ScanRecordSections(OptionIniFile& ini, const char* path, RecordReadReport* report, OnRecord onRecord,
                                    const DocumentReadOptions& options = {}) {
  const DocumentTextRead read = ForEachDocumentSection(
      ini, path, Kind::kSectionFormat, Kind::kNames, report,
      [&](const char* section) {
        int32_t type = 0;
        std::string why;
        if (!Kind::Classify(ini, section, &type, &why)) {
          report->skipped.push_back({section, why});
          return false;
        }
        if (!onRecord(section, type)) {
          report->skipped.push_back({section, "out of memory"});
          return false;
        }
        return true;
      },
      [&](const char* name, bool foreign) {
        report->skipped.push_back(
            {name, foreign ? std::string("not a ") + Kind::kNames.noun + " record" : std::string("after a gap")});
      },
      options);
  for (const SkippedSection& s : report->skipped) report->notKept.push_back(NoteName(s.name) + " (" + s.why + ")");
  return read;
}

// Reads the text data file at `path` (".INI" added to a name without
// extension) as Open does (`options`: kOpenReadOptions, see section_io.h).
// Returns 1 when the file was opened and read, a readable empty
// file included: the owner's list and rows are then replaced (ClearRecords,
// then AddRecordRow for each record in file order; the cursor ends on the last
// record). Returns 0 when the file cannot be opened, a read fails or the file
// is refused (the report's `refusal` says why: not text, none of the kind's
// records, a "dat" name, a read over its budget): the list and the rows stay
// as they were.
template <RecordKind Kind>
int ReadRecordFile(RecordFileOwner<Kind>& owner, const char* path, RecordReadReport* report = nullptr,
                   const DocumentReadOptions& options = kOpenReadOptions) {
  RecordReadReport local;
  RecordReadReport& rep = report != nullptr ? *report : local;
  rep = RecordReadReport();

  OptionIniFile ini;
  RecordList<Kind> fresh;
  const DocumentTextRead read = ScanRecordSections<Kind>(
      ini, path, &rep,
      [&](const char* section, int32_t type) {
        typename Kind::Record* r = Kind::Create(type);
        if (r == nullptr) return false;
        ReadRecordSection<Kind>(ini, section, r);
        if (fresh.Append(r)) return true;
        Kind::Destroy(r);
        return false;
      },
      options);
  switch (read) {
    case DOCUMENT_READ_FAILED:
    case DOCUMENT_READ_REFUSED: return 0;
    case DOCUMENT_READ_EMPTY: owner.ClearRecords(); return 1;
    case DOCUMENT_READ_DONE: break;
  }
  ini.iniClose();

  rep.records = HandOverRecords(
      fresh, [&] { owner.ClearRecords(); }, [&]() -> RecordList<Kind>& { return owner.Records(); },
      [&](int row, typename Kind::Record* r) { owner.AddRecordRow(row, r); });
  return 1;
}

// ---- writing ----------------------------------------------------------------------------

// The binary file's content for the records of `walk` (`count` of them have
// an image). 1 when every write succeeded.
template <RecordKind Kind>
int WriteRecordImages(PendingFile& out, int count, const RecordWalk<Kind>& walk) {
  BinaryChunks chunks(out, Kind::kLargestImage);
  chunks.Int32LE(count);
  walk([&](typename Kind::Record* r) { PutRecordImage<Kind>(chunks, r); });
  return chunks.Finish();
}

// A record's entry of the binary file: its full byte image as the record
// holds it (the kind's PutImage), for every record that has one. Every save
// writes the binary file through this: the window's Save and Save As and
// both forms of the batch conversion.
template <RecordKind Kind>
void PutRecordImage(BinaryChunks& chunks, typename Kind::Record* r) {
  if (chunks.Ok() && Kind::HasImage(*r)) Kind::PutImage(chunks, r);
}

// Both files' content in one pass over the records of `walk` (`count` of them
// have an image), as WriteRecordFile writes them; true when every key was set.
template <RecordKind Kind>
bool WriteRecordDocument(PendingFile& binary, SectionStream& text, int count, const RecordWalk<Kind>& walk) {
  return WriteDocumentRecords<typename Kind::Record>(
      binary, text, Kind::kLargestImage, count, Kind::kSectionFormat, walk, PutRecordImage<Kind>,
      [](SectionWriter& out, const typename Kind::Record* r) { WriteRecordSection<Kind>(out, r); });
}

template <RecordKind Kind>
int CountRecordImages(RecordList<Kind>& list) {
  int count = 0;
  ForEachRecord(list, [&](typename Kind::Record* r) {
    if (Kind::HasImage(*r)) ++count;
  });
  return count;
}

template <RecordKind Kind>
RecordWalk<Kind> WalkRecords(RecordList<Kind>& list) {
  return [&list](const std::function<void(typename Kind::Record*)>& body) { ForEachRecord(list, body); };
}

// The binary file's content for a list, into a pending file. 1 when every
// write succeeded.
template <RecordKind Kind>
int WriteRecordBinary(RecordList<Kind>& list, PendingFile& out) {
  return WriteRecordImages<Kind>(out, CountRecordImages(list), WalkRecords(list));
}

// Saves the list as both files: the text file at `path` (completed like the
// reader's name) and the binary file beside it with the extension "dat",
// each record's full byte image as the record holds it (WriteDocumentFiles:
// both or neither change). The kind's BeforeSave runs over every record
// first. 1 on success; on failure shows "Unable to create %s for writing!"
// (caption "ERROR!") naming the file that failed and returns 0.
// `inputPath`: the file a conversion read, which the save never overwrites.
template <RecordKind Kind>
int WriteRecordFile(RecordList<Kind>& list, const char* path, DocumentFileMessages* messages,
                    const char* inputPath = nullptr) {
  ForEachRecord(list, [](typename Kind::Record* r) { Kind::BeforeSave(r); });
  return WriteDocumentFiles(
      path,
      [&](PendingFile& binary, SectionStream& text) {
        return WriteRecordDocument<Kind>(binary, text, CountRecordImages(list), WalkRecords(list));
      },
      messages, inputPath);
}

// Writes only the binary data file at `binaryPath`: the records as they are.
template <RecordKind Kind>
int WriteRecordBinaryFile(RecordList<Kind>& list, const char* binaryPath, DocumentFileMessages* messages,
                          const char* inputPath = nullptr) {
  return WriteDocumentBinaryFile(binaryPath, [&](PendingFile& out) { return WriteRecordBinary(list, out); },
                                 messages, inputPath);
}
