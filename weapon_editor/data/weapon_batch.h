// The weapon document kind of the batch mode: the batch conversion of
// `Stowmaster` reads and writes through the same reader and writer as the
// list window.
#pragma once
#include "editor_shell/batch_convert.h"
#include "weapon_editor/data/weapon_file.h"

class WeaponBatchKind : public BatchDocumentKind {
 public:
  const char* ProgramName() const override { return "Stowmaster"; }
  int Read(const char* path, BatchReadResult* result) override;
  int WriteBinary(const char* binaryPath, const char* input, BatchMessageFn message) override;
  int WriteBoth(const char* textPath, const char* input, BatchMessageFn message) override;
  void Discard() override { owner_.list.Clear(); }

 private:
  WeaponListOwner owner_;
};
