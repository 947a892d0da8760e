/*
 * Gathers record bytes in a buffer and hands them to the pending file in whole chunks. Finish
 * writes what is left and reports whether the writes succeeded.
 */
#include "engine/files/binary_image.h"

#include "engine/files/pending_file.h"

BinaryChunks::BinaryChunks(PendingFile& out, size_t recordRoom) : out_(out), room_(recordRoom) {
  buffer_.reserve(kChunk);
}

void BinaryChunks::Int32LE(int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                            static_cast<uint8_t>(v >> 24)};
  Bytes(bytes, 4);
}

void BinaryChunks::EndRecord() {
  // Flushes once fewer than room_ bytes are left, so the next record still fits. With room 1000
  // that is from 64536 buffered bytes.
  if (buffer_.size() >= kChunk - room_) {
    ok_ = out_.Write(buffer_.data(), buffer_.size()) != 0;
    buffer_.clear();
  }
}

int BinaryChunks::Finish() {
  if (ok_ && !buffer_.empty()) ok_ = out_.Write(buffer_.data(), buffer_.size()) != 0;
  return ok_ ? 1 : 0;
}
