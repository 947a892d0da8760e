// Reading and writing a value at a byte offset of a record, for the code
// that walks a record by its key table (record_keys, record_fields): a
// record's fields are reached by the offsets the table holds, and copied so
// that no alignment is assumed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace record_bytes {

template <typename T>
T Get(const void* record, size_t offset) {
  T value;
  std::memcpy(&value, static_cast<const uint8_t*>(record) + offset, sizeof value);
  return value;
}

template <typename T>
void Put(void* record, size_t offset, T value) {
  std::memcpy(static_cast<uint8_t*>(record) + offset, &value, sizeof value);
}

// An int16_t or int32_t field (by its size) widened with sign.
inline int32_t GetInteger(const void* record, size_t offset, size_t size) {
  return size == sizeof(int16_t) ? Get<int16_t>(record, offset) : Get<int32_t>(record, offset);
}

// The same field given a value: a 16-bit field keeps its low 16 bits.
inline void PutInteger(void* record, size_t offset, size_t size, int32_t value) {
  if (size == sizeof(int16_t)) Put<int16_t>(record, offset, static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)));
  else Put<int32_t>(record, offset, value);
}

}  // namespace record_bytes
