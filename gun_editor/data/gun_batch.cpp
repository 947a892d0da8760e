#include "gun_editor/data/gun_batch.h"

int GunBatchKind::Read(const char* path, BatchReadResult* result) {
  GunReadReport report;
  const int ok = ReadGunFile(owner_, path, &report);
  result->records = report.records;
  result->notes = report;
  return ok;
}

int GunBatchKind::WriteBinary(const char* binaryPath, const char* input, BatchMessageFn message) {
  MessageFunctionSink sink(message);
  return WriteGunBinaryFile(owner_.list, binaryPath, &sink, input);
}

int GunBatchKind::WriteBoth(const char* textPath, const char* input, BatchMessageFn message) {
  MessageFunctionSink sink(message);
  return WriteGunFile(owner_.list, textPath, &sink, input);
}
