#include "gun_editor/data/gun_batch.h"

int GunBatchKind::Read(const char* path, BatchReadResult* result) {
  Discard();
  GunReadReport report;
  const DocumentTextRead read = ScanGunSections(ini_, path, &report, [&](const char* section) {
    kept_.emplace_back(section);
    return true;
  });
  result->records = static_cast<int>(kept_.size());
  result->notRead.clear();
  for (const GunReadReport::Skipped& s : report.skipped) result->notRead.push_back(s.name + " (" + s.why + ")");
  return read != DOCUMENT_READ_FAILED ? 1 : 0;
}

GunWalk GunBatchKind::Records() {
  return [this](const std::function<void(GunData*)>& body) {
    for (const std::string& section : kept_) {
      GunData record{};
      ReadGunRecord(ini_, section.c_str(), &record);
      body(&record);
    }
  };
}

int GunBatchKind::WriteBinary(const char* binaryPath, BatchMessageFn message) {
  MessageFunctionSink sink(message);
  return WriteDocumentBinaryFile(
      binaryPath, [&](PendingFile& out) { return WriteGunImages(out, static_cast<int>(kept_.size()), Records()); },
      &sink);
}

int GunBatchKind::WriteBoth(const char* textPath, BatchMessageFn message) {
  MessageFunctionSink sink(message);
  return WriteDocumentFiles(
      textPath,
      [&](PendingFile& binary, SectionStream& text) {
        return WriteGunDocument(binary, text, static_cast<int>(kept_.size()), Records());
      },
      &sink);
}

void GunBatchKind::Discard() {
  ini_.iniClose();
  kept_.clear();
}
