#include "gun_editor/data/gun_batch.h"

#include <cstdio>

int GunBatchKind::Read(const char* path, BatchReadResult* result) {
  Discard();
  GunReadReport report;
  const DocumentTextRead read = ScanGunSections(ini_, path, &report, [&](const char*) {
    ++records_;
    return true;
  });
  result->records = records_;
  result->notRead.clear();
  for (const GunReadReport::Skipped& s : report.skipped) result->notRead.push_back(s.name + " (" + s.why + ")");
  return read != DOCUMENT_READ_FAILED ? 1 : 0;
}

GunWalk GunBatchKind::Records() {
  return [this](const std::function<void(GunData*)>& body) {
    char section[32];
    for (int number = 1; number <= records_; ++number) {
      std::snprintf(section, sizeof section, kGunSectionFormat, number);
      GunData record{};
      ReadGunRecord(ini_, section, &record);
      body(&record);
    }
  };
}

int GunBatchKind::WriteBinary(const char* binaryPath, BatchMessageFn message) {
  MessageFunctionSink sink(message);
  return WriteDocumentBinaryFile(
      binaryPath, [&](PendingFile& out) { return WriteGunImages(out, records_, Records()); },
      &sink);
}

int GunBatchKind::WriteBoth(const char* textPath, BatchMessageFn message) {
  MessageFunctionSink sink(message);
  return WriteDocumentFiles(
      textPath,
      [&](PendingFile& binary, SectionStream& text) {
        return WriteGunDocument(binary, text, records_, Records());
      },
      &sink);
}

void GunBatchKind::Discard() {
  ini_.iniClose();
  records_ = 0;
}
