// The batch mode of both programs: the command-line dispatch and the
// conversion of a text data file into its binary data file (or into a
// normalised text file and its binary file), without any window.
//
//   PROGRAM                          start the window
//   PROGRAM FILE                     start the window (FILE is for the window)
//   PROGRAM --convert INPUT [OUTPUT] convert, exit 0 / 1
//   PROGRAM --check INPUT [OPTIONS]  check, exit 0 / 3 / 1 (batch_check.h)
//   PROGRAM --help                   usage on standard output, exit 0
//   anything else                    usage on standard error, exit 2
#pragma once
#include <string>
#include <vector>

#include "editor_shell/document_check.h"
#include "engine/files/document_read_notes.h"

// Receives a message that the window would show in a message box.
using BatchMessageFn = void (*)(const char* caption, const char* text);

struct BatchReadResult {
  int records = 0;
  // Why the file was refused, the sections a save does not keep and the
  // includes not read.
  DocumentReadNotes notes;
};

// One document kind (weapons, guns): its reader and writers. Paths are
// absolute or relative to the current directory.
class BatchDocumentKind {
 public:
  virtual ~BatchDocumentKind() = default;
  virtual const char* ProgramName() const = 0;  // "Stowmaster"
  // Reads the text data file with the reader that Open uses; 1 when read.
  virtual int Read(const char* path, BatchReadResult* result) = 0;
  // Writes only the binary data file with the writer that Save uses; never
  // over the file `input` that was read.
  virtual int WriteBinary(const char* binaryPath, const char* input, BatchMessageFn message) = 0;
  // Writes the text data file and its binary data file as one save; neither
  // over the file `input` that was read.
  virtual int WriteBoth(const char* textPath, const char* input, BatchMessageFn message) = 0;
  // Destroys the records read (before the engine goes down).
  virtual void Discard() = 0;
  // Checks the text data file at `path` (document_check.h); false when it
  // cannot be read (`failure` says why).
  virtual bool Check(const char* path, const DocumentCheckOptions& options, CheckReport* report,
                     std::string* failure) = 0;
  // The other document whose names the records refer to (the gun file of
  // Stowmaster): the option that names it ("--guns"), the settings key that
  // remembers it ("GunFile"), and the reading of its names. Null when the
  // kind refers to no other document.
  struct Referenced {
    const char* option;
    const char* settingsKey;
    bool (*readNames)(const char* path, const std::string& fileName, CheckNameSet* names, std::string* failure);
  };
  virtual const Referenced* ReferencedDocument() const { return nullptr; }
};

// What the program should do with its arguments.
constexpr int BATCH_START_WINDOW = -1;
// Handles every argument form except the window's: returns BATCH_START_WINDOW
// for no argument or one FILE, otherwise the exit status after doing what the
// arguments ask.
int batchDispatch(int argc, char** argv, BatchDocumentKind& kind);

// The conversion itself (the engine is brought up and taken down here).
// `output` may be null. Returns the exit status: 0 done, 1 failed.
int batchConvert(BatchDocumentKind& kind, const char* input, const char* output);

// The name relative to the start directory made absolute; false when the
// result would not fit a path buffer (a cut path would name another file).
bool batchAbsolutePath(const std::string& startDir, const char* name, std::string* out);

// The usage text of a program.
// `referencedOption`: the check's option for the other document ("--guns"), or null.
std::string batchUsage(const char* programName, const char* referencedOption = nullptr);
