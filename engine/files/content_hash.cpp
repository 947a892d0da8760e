/*
 * Hashes bytes as 8-byte little-endian words. Add mixes each whole word into the state and holds
 * up to 7 leftover bytes. Value pads a copy's leftovers with zeros, mixes them, and folds in the
 * byte count. HashFile feeds a file through it in 64 KiB reads.
 */
#include "engine/files/content_hash.h"

#include <bit>
#include <cstring>

#include "platform/plat_file.h"

namespace {

constexpr uint64_t kPrime1 = 0x9E3779B97F4A7C15ull;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ull;

// Eight bytes as a little-endian number, on any machine.
uint64_t Word(const unsigned char* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  // Swapped on big-endian hosts, so the same file gives the same hash on every machine.
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}

}  // namespace

void ContentHash::Mix(uint64_t word) {
  state_ ^= std::rotl(word * kPrime2, 31) * kPrime1;
  state_ = std::rotl(state_, 27) * kPrime1 + kPrime3;
}

void ContentHash::Add(const void* data, size_t count) {
  const auto* p = static_cast<const unsigned char*>(data);
  size_ += count;
  // Held bytes are completed first. With 3 held and 10 added, 5 finish a word, which is mixed, and
  // the last 5 are held.
  if (tailLength_ > 0) {
    const size_t take = count < 8 - tailLength_ ? count : 8 - tailLength_;
    std::memcpy(tail_ + tailLength_, p, take);
    tailLength_ += take;
    p += take;
    count -= take;
    if (tailLength_ < 8) return;
    Mix(Word(tail_));
    tailLength_ = 0;
  }
  for (; count >= 8; p += 8, count -= 8) Mix(Word(p));
  std::memcpy(tail_, p, count);
  tailLength_ = count;
}

uint64_t ContentHash::Value() const {
  // Works on a copy, so bytes can still be added after Value. The byte count folded in below tells
  // zero padding apart from real zero bytes.
  ContentHash last = *this;
  if (last.tailLength_ > 0) {
    std::memset(last.tail_ + last.tailLength_, 0, 8 - last.tailLength_);
    last.Mix(Word(last.tail_));
  }
  uint64_t h = last.state_ ^ size_;
  h ^= h >> 33;
  h *= kPrime2;
  h ^= h >> 29;
  h *= kPrime3;
  h ^= h >> 32;
  return h;
}

bool HashFile(const std::string& path, uint64_t* size, uint64_t* hash) {
  const int fd = platOpen(path.c_str(), PLAT_OPEN_READ_NO_LINK);
  if (fd < 0) return false;
  ContentHash h;
  static thread_local unsigned char buffer[1 << 16];
  long n;
  while ((n = platRead(fd, buffer, sizeof buffer)) > 0) h.Add(buffer, static_cast<size_t>(n));
  platClose(fd);
  // A failed read ends the loop with a negative n, and the partial hash is discarded.
  if (n < 0) return false;
  *size = h.Size();
  *hash = h.Value();
  return true;
}
