/*
 * Gathers the text of each ended section and writes it to the pending file in chunks of at least
 * kChunk bytes; Finish writes the rest.
 */
#include "engine/files/section_stream.h"

#include "engine/files/pending_file.h"

SectionStream::SectionStream(PendingFile& out) : out_(out) {
  model_.iniOpen(nullptr, 0, 1);
  text_.reserve(kChunk);
}

bool SectionStream::EndSection() {
  model_.iniAppendToBuffer(&text_);
  model_.iniClear();
  if (text_.size() >= kChunk) {
    // After one failed write, later chunks are not written.
    ok_ = ok_ && out_.Write(text_.data(), text_.size()) != 0;
    text_.clear();
  }
  return ok_;
}

bool SectionStream::Finish() {
  if (ok_ && !text_.empty()) ok_ = out_.Write(text_.data(), text_.size()) != 0;
  text_.clear();
  return ok_;
}
