// The document kind of the batch mode for a record kind: the conversion reads
// and writes through the same reader and writer as the list window
// (record_file.h), but makes the records one at a time as it writes them, so
// that a conversion never holds the whole document as records beside its
// text: it keeps only the number and type of each section it will write.
#pragma once
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "document/batch_document_kind.h"
#include "document/document_check.h"
#include "document/document_diff.h"
#include "engine/files/record_file.h"

template <RecordKind Kind>
class RecordBatchKind : public BatchDocumentKind {
 public:
  // `programName`: "Stowmaster", as the messages name the program.
  explicit RecordBatchKind(const char* programName) : programName_(programName) {}

  const char* ProgramName() const override { return programName_; }

  int Read(const char* path, BatchReadResult* result) override {
    Discard();
    RecordReadReport report;
    // As Open reads (a save cut short completed first), but a pipe the user
    // names is read too.
    const DocumentTextRead read = ScanRecordSections<Kind>(
        ini_, path, &report,
        [&](const char* section, int32_t type) {
          kept_.push_back({std::atoi(section + std::strcspn(section, "0123456789")), type});
          return true;
        },
        DocumentReadOptions{true, false});
    result->records = static_cast<int>(kept_.size());
    result->notes = report;
    return read == DOCUMENT_READ_DONE || read == DOCUMENT_READ_EMPTY ? 1 : 0;
  }

  int WriteBinary(const char* binaryPath, const char* input, BatchMessageFn message) override {
    MessageFunctionSink sink(message);
    return WriteDocumentBinaryFile(
        binaryPath, [&](PendingFile& out) { return WriteRecordImages<Kind>(out, Count(), Records()); }, &sink,
        input);
  }

  int WriteBoth(const char* textPath, const char* input, BatchMessageFn message) override {
    MessageFunctionSink sink(message);
    return WriteDocumentFiles(
        textPath,
        [&](PendingFile& binary, SectionStream& text) {
          return WriteRecordDocument<Kind>(binary, text, Count(), Records());
        },
        &sink, input);
  }

  bool Check(const char* path, const DocumentCheckOptions& options, CheckReport* report,
             std::string* failure) override {
    return CheckRecordFile<Kind>(path, options, report, failure);
  }

  bool ReadForDiff(const char* path, const std::string& fileName, DiffSide* side, std::string* failure) override {
    return ReadDiffSide<Kind>(path, fileName, side, failure);
  }

  // The other document the records refer to (Stowmaster: the gun file).
  void SetReferenced(const Referenced& referenced) { referenced_ = referenced; }
  const Referenced* ReferencedDocument() const override {
    return referenced_.readNames != nullptr ? &referenced_ : nullptr;
  }

  void Discard() override {
    ini_.iniClose();
    kept_.clear();
    imported_.list.Clear();
  }

  bool CsvTypeNamed(const std::string& name, int* type) const override {
    if constexpr (requires { Kind::TypeLabel(0); }) {
      // Letters and digits only, letter case ignored: "rocket-pod" is "Rocket Pod".
      auto squeeze = [](const std::string& text) {
        std::string out;
        for (const char c : text) {
          if (std::isalnum(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return out;
      };
      const std::string wanted = squeeze(name);
      for (int t = 0; t < 32; ++t) {
        const char* label = Kind::TypeLabel(t);
        if (label == nullptr) break;
        if (wanted == squeeze(label) || wanted == std::to_string(t)) {
          *type = t;
          return true;
        }
      }
    }
    (void)name;
    (void)type;
    return false;
  }

  std::string ExportCsv(int type) override {
    auto walk = Records();
    return ExportRecordsCsv(Kind::Keys(), type, [&](const std::function<void(const void*, int)>& body) {
      walk([&](typename Kind::Record* r) { body(r, Kind::TypeOf(*r)); });
    });
  }

  bool ImportCsv(const CsvTable& table, const CsvImportOptions& options, CsvImportPlan* plan) override {
    imported_.list.Clear();
    auto walk = Records();
    bool made = true;
    walk([&](typename Kind::Record* r) {
      typename Kind::Record* copy = Kind::Create(Kind::TypeOf(*r));
      if (copy == nullptr || !imported_.list.Append(copy)) {
        if (copy != nullptr) Kind::Destroy(copy);
        made = false;
        return;
      }
      std::memcpy(static_cast<void*>(copy), r, Kind::Size(*r));
    });
    if (!made) return false;
    std::vector<const typename Kind::Record*> records;
    ForEachRecord(imported_.list, [&](typename Kind::Record* r) { records.push_back(r); });
    *plan = CsvImportPlanner<Kind>::Plan(records, table, options);
    return !plan->errors.empty() || ApplyCsvImportPlan<Kind>(imported_.list, *plan);
  }

  int WriteImported(const char* textPath, const char* input, BatchMessageFn message) override {
    MessageFunctionSink sink(message);
    return WriteRecordFile<Kind>(imported_.list, textPath, &sink, input);
  }

 private:
  int Count() const { return static_cast<int>(kept_.size()); }

  // The records of the text file read, each made when it is written.
  RecordWalk<Kind> Records() {
    return [this](const std::function<void(typename Kind::Record*)>& body) {
      char section[32];
      for (const Kept& k : kept_) {
        std::snprintf(section, sizeof section, Kind::kSectionFormat, k.number);
        typename Kind::Record record{};
        Kind::SetType(record, k.type);
        ReadRecordSection<Kind>(ini_, section, &record);
        body(&record);
      }
    };
  }

  struct Kept {
    int number;  // of its section
    int32_t type;
  };
  const char* programName_;
  Referenced referenced_{nullptr, nullptr, nullptr};
  OptionIniFile ini_;
  std::vector<Kept> kept_;  // the sections that hold a record, in order
  RecordListOwner<Kind> imported_;  // the records of an import, made from the sections read
};
