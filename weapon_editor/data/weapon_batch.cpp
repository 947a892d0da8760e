/*
 * Converts a weapon text file in two steps: Read scans it once, keeping only each record section's
 * number and data type, and the write methods walk those entries, re-reading each record from the
 * still-open ini_ just before the writer takes it, so writes must come after Read and before
 * Discard.
 */
#include "weapon_editor/data/weapon_batch.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int WeaponBatchKind::Read(const char* path, BatchReadResult* result) {
  // Clears any earlier document so a repeated Read starts empty.
  Discard();
  WeaponReadReport report;
  const DocumentTextRead read = ScanWeaponSections(ini_, path, &report, [&](const char* section, int32_t type) {
    // The number is read from the section name's first digit on, so "WeaponData001" keeps 1.
    kept_.push_back({std::atoi(section + std::strcspn(section, "0123456789")), type});
    return true;
  });
  result->records = static_cast<int>(kept_.size());
  result->notes = report;
  return read == DOCUMENT_READ_DONE || read == DOCUMENT_READ_EMPTY ? 1 : 0;
}

WeaponWalk WeaponBatchKind::Records() {
  return [this](const std::function<void(WeaponData*)>& body) {
    char section[32];
    for (const Kept& k : kept_) {
      std::snprintf(section, sizeof section, kWeaponSectionFormat, k.number);
      // One full-size record per section, made fresh for each and valid only while body runs.
      WeaponData record{};
      record.WeaponDataType = k.type;
      ReadWeaponRecord(ini_, section, &record);
      body(&record);
    }
  };
}

int WeaponBatchKind::WriteBinary(const char* binaryPath, const char* input, BatchMessageFn message) {
  MessageFunctionSink sink(message);
  return WriteDocumentBinaryFile(
      binaryPath, [&](PendingFile& out) { return WriteWeaponImages(out, static_cast<int>(kept_.size()), Records()); },
      &sink, input);
}

int WeaponBatchKind::WriteBoth(const char* textPath, const char* input, BatchMessageFn message) {
  MessageFunctionSink sink(message);
  return WriteDocumentFiles(
      textPath,
      [&](PendingFile& binary, SectionStream& text) {
        return WriteWeaponDocument(binary, text, static_cast<int>(kept_.size()), Records());
      },
      &sink, input);
}

void WeaponBatchKind::Discard() {
  ini_.iniClose();
  kept_.clear();
}
