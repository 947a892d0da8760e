// The gun document kind of the batch mode: the batch conversion of
// `Bolttrace` reads and writes through the same reader and writer as the
// list window, but makes the records one at a time as it writes them, so that
// a conversion never holds the whole document as records beside its text.
#pragma once

#include "editor_shell/batch_convert.h"
#include "engine/files/option_ini_file.h"
#include "gun_editor/data/gun_file.h"

class GunBatchKind : public BatchDocumentKind {
 public:
  const char* ProgramName() const override { return "Bolttrace"; }
  int Read(const char* path, BatchReadResult* result) override;
  int WriteBinary(const char* binaryPath, const char* input, BatchMessageFn message) override;
  int WriteBoth(const char* textPath, const char* input, BatchMessageFn message) override;
  void Discard() override;

 private:
  // The records of the text file read, each made when it is written.
  GunWalk Records();

  OptionIniFile ini_;
  int records_ = 0;  // every counted section holds a record
};
