// Saving a record document as its two files, the text data file and the
// binary data file beside it (extension "dat"), both or neither, and where the
// save's messages go. A save first completes one cut short (save_recovery.h).
#pragma once
#include <cstdio>
#include <functional>
#include <string>

#include "engine/files/binary_image.h"
#include "engine/files/save_journal.h"
#include "engine/files/save_lock.h"
#include "engine/files/save_recovery.h"
#include "engine/files/section_io.h"
#include "engine/files/section_stream.h"

class PendingFile;

// Where a save shows the messages a user must see (a message box in the list
// window, standard error in batch mode).
class DocumentFileMessages {
 public:
  virtual ~DocumentFileMessages() = default;
  virtual void ShowMessage(const char* caption, const char* text) = 0;
};

// Passes each message on to a plain function; a null function shows nothing.
class MessageFunctionSink : public DocumentFileMessages {
 public:
  using Fn = void (*)(const char* caption, const char* text);
  explicit MessageFunctionSink(Fn fn) : fn_(fn) {}
  void ShowMessage(const char* caption, const char* text) override {
    if (fn_ != nullptr) fn_(caption, text);
  }

 private:
  Fn fn_;
};

// "Unable to create <fileName> for writing!" and, when `error` (an errno
// value) is not 0, the system's reason on a second line ("No space left on
// device").
std::string DocumentWriteErrorText(const char* fileName, int error = 0);

// The binary file's content into a pending file; 1 when every write succeeded.
using BinaryWriter = std::function<int(PendingFile& out)>;
// Both files' content in one pass over the records: the binary file's bytes
// into `binary` (all of them written before the call returns), each record's
// section into `text`. True when every key was set.
using DocumentWriter = std::function<bool(PendingFile& binary, SectionStream& text)>;

// Saves a document as both files: the text file at `path` (an existing file
// of exactly that name, else the name completed as the reader completes it)
// and the binary file beside it with the extension "dat", both written from
// the records as they are (the text keeps six decimals of a number, the
// binary file every bit of it). Both are written
// completely to temporary files (the text a section at a time:
// SectionStream), then renamed into place, the binary file first, with a
// journal that lets an interrupted save be completed or undone
// (RecoverInterruptedSave): either both files change or neither does. The
// whole save holds the document's save lock (save_lock.h) and first clears
// what interrupted saves left. 1 on success; on failure shows a message
// (caption "ERROR!") naming the file that failed and returns 0. Refused: a
// text file whose extension is "dat", a text and a binary file that are one
// file (symbolic links followed), either of them being `inputPath` (the file
// a conversion reads), another save of the document still in progress, a
// lock file that is a link or no regular file, and a text or binary file that
// is a symbolic link to a file outside the text file's folder (the message
// names the link and its target).
int WriteDocumentFiles(const char* path, const DocumentWriter& write, DocumentFileMessages* messages,
                       const char* inputPath = nullptr);

// Writes only the binary data file at `binaryPath`, under the same lock;
// refused when it is `inputPath` or a link out of its folder.
int WriteDocumentBinaryFile(const char* binaryPath, const BinaryWriter& binary, DocumentFileMessages* messages,
                            const char* inputPath = nullptr);

// Both files' content in one pass over the records `walk(body)` hands to
// `body`: each record's section ("...%03d" from 1) set by writeKeys, and the
// record's entry of the binary file, putImage(chunks, record), after the
// record count. True when every key was set.
template <typename Record, typename Walk, typename PutImage, typename WriteKeys>
bool WriteDocumentRecords(PendingFile& binary, SectionStream& text, size_t recordRoom, int count, const char* format,
                          Walk walk, PutImage putImage, WriteKeys writeKeys) {
  BinaryChunks chunks(binary, recordRoom);
  chunks.Int32LE(count);
  bool keysSet = true;
  int number = 0;
  char section[32];
  walk([&](Record* r) {
    std::snprintf(section, sizeof section, format, ++number);
    SectionWriter out(text.Model(), section);
    writeKeys(out, r);
    keysSet = out.Ok() && keysSet;
    if (chunks.Ok()) putImage(chunks, r);
    text.EndSection();
  });
  chunks.Finish();
  return keysSet;
}
