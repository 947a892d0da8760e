// The weapon document kind of the batch mode: the batch conversion of
// `Stowmaster` reads and writes through the same reader and writer as the
// list window, but makes the records one at a time as it writes them, so that
// a conversion never holds the whole document as records beside its text.
#pragma once
#include <vector>

#include "editor_shell/batch_convert.h"
#include "engine/files/option_ini_file.h"
#include "weapon_editor/data/weapon_file.h"

class WeaponBatchKind : public BatchDocumentKind {
 public:
  const char* ProgramName() const override { return "Stowmaster"; }
  int Read(const char* path, BatchReadResult* result) override;
  int WriteBinary(const char* binaryPath, const char* input, BatchMessageFn message) override;
  int WriteBoth(const char* textPath, const char* input, BatchMessageFn message) override;
  void Discard() override;

 private:
  // The records of the text file read, each made when it is written.
  WeaponWalk Records();

  struct Kept {
    int number;  // of its section
    int32_t type;
  };
  OptionIniFile ini_;
  std::vector<Kept> kept_;  // the sections that hold a record, in order
};
