// SectionStream: a text data file written one section at a time. The keys
// of each section are set in a model that holds that one section (with the
// INI model's own setters, so every value takes the form one model of all
// sections would give it); the section is then written out and the model
// emptied. The file holds exactly the bytes one model of all the sections
// would write, provided each section is set once (names of sections are not
// compared across the stream), while only one section is ever in memory.
#pragma once
#include <string>

#include "engine/files/option_ini_file.h"

class PendingFile;

class SectionStream {
 public:
  explicit SectionStream(PendingFile& out);
  SectionStream(const SectionStream&) = delete;
  SectionStream& operator=(const SectionStream&) = delete;

  // The model of the next section: set its keys, then EndSection.
  OptionIniFile& Model() { return model_; }
  // Writes what the model holds after what was written before and empties
  // the model. False once any write failed.
  bool EndSection();
  // Writes what is still held; true when every write succeeded.
  bool Finish();

 private:
  static constexpr size_t kChunk = 1 << 16;
  PendingFile& out_;
  OptionIniFile model_;
  std::string text_;
  bool ok_ = true;
};
