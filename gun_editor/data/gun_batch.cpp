/*
 * Converts a gun document without holding a record list: Read only counts the sections the scan
 * accepts and keeps the parsed text in ini_, and each write rebuilds the records one by one from
 * that text through Records(). Read must come first.
 */
#include "gun_editor/data/gun_batch.h"

#include <cstdio>

int GunBatchKind::Read(const char* path, BatchReadResult* result) {
  // Drops any earlier document, so a failed read leaves no stale count.
  Discard();
  GunReadReport report;
  const DocumentTextRead read = ScanGunSections(ini_, path, &report, [&](const char*) {
    ++records_;
    return true;
  });
  result->records = records_;
  result->notes = report;
  // An empty document also counts as read, with zero records.
  return read == DOCUMENT_READ_DONE || read == DOCUMENT_READ_EMPTY ? 1 : 0;
}

GunWalk GunBatchKind::Records() {
  return [this](const std::function<void(GunData*)>& body) {
    char section[32];
    for (int number = 1; number <= records_; ++number) {
      // Record 7 reads section GunData007; the scan counts only the gap-free run from 1.
      std::snprintf(section, sizeof section, kGunSectionFormat, number);
      // The record lives only while body runs, so body must not keep the pointer.
      GunData record{};
      ReadGunRecord(ini_, section, &record);
      body(&record);
    }
  };
}

int GunBatchKind::WriteBinary(const char* binaryPath, const char* input, BatchMessageFn message) {
  MessageFunctionSink sink(message);
  return WriteDocumentBinaryFile(
      binaryPath, [&](PendingFile& out) { return WriteGunImages(out, records_, Records()); },
      &sink, input);
}

int GunBatchKind::WriteBoth(const char* textPath, const char* input, BatchMessageFn message) {
  MessageFunctionSink sink(message);
  return WriteDocumentFiles(
      textPath,
      [&](PendingFile& binary, SectionStream& text) {
        return WriteGunDocument(binary, text, records_, Records());
      },
      &sink, input);
}

void GunBatchKind::Discard() {
  ini_.iniClose();
  records_ = 0;
}
