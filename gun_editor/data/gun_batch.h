// The gun document kind of the batch mode: the batch conversion of
// `Bolttrace` reads and writes through the same reader and writer as the
// list window.
#pragma once
#include "editor_shell/batch_convert.h"
#include "gun_editor/data/gun_file.h"

class GunBatchKind : public BatchDocumentKind {
 public:
  const char* ProgramName() const override { return "Bolttrace"; }
  int Read(const char* path, BatchReadResult* result) override;
  int WriteBinary(const char* binaryPath, const char* input, BatchMessageFn message) override;
  int WriteBoth(const char* textPath, const char* input, BatchMessageFn message) override;
  void Discard() override { owner_.list.Clear(); }

 private:
  GunListOwner owner_;
};
