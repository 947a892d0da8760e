#include "weapon_editor/data/weapon_batch.h"

int WeaponBatchKind::Read(const char* path, BatchReadResult* result) {
  WeaponReadReport report;
  const int ok = ReadWeaponFile(owner_, path, &report);
  result->records = report.records;
  result->notes = report;
  return ok;
}

int WeaponBatchKind::WriteBinary(const char* binaryPath, const char* input, BatchMessageFn message) {
  MessageFunctionSink sink(message);
  return WriteWeaponBinaryFile(owner_.list, binaryPath, &sink, input);
}

int WeaponBatchKind::WriteBoth(const char* textPath, const char* input, BatchMessageFn message) {
  MessageFunctionSink sink(message);
  return WriteWeaponFile(owner_.list, textPath, &sink, input);
}
