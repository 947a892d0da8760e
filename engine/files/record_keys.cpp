/*
 * Converts a record's bytes to the keys of its text section and back, driven by a key table. Walk
 * goes through the table once per record, expands each run of consecutive counted keys that share
 * one count field into numbered names taken n by n, and passes each name and byte offset to
 * ReadKey or WriteKey, which switch on the key's form. A key is visited only when its type mask
 * and its condition allow it. Counts and condition fields are taken from the record as it stands,
 * so when reading, a key sees only the fields filled by keys earlier in table order.
 */
#include "engine/files/record_keys.h"

#include <cstdio>
#include <cstring>

#include "engine/files/record_bytes.h"
#include "engine/files/section_io.h"
#include "engine/kernel/num_convert.h"
#include "engine/kernel/str_util.h"

namespace {

constexpr size_t kWorkText = 260;  // token lists, tokens and angles are read up to 259 bytes

using record_bytes::Get;
using record_bytes::GetInteger;
using record_bytes::Put;

float* Floats(void* record, size_t offset) {
  return reinterpret_cast<float*>(static_cast<uint8_t*>(record) + offset);
}
const float* Floats(const void* record, size_t offset) {
  return reinterpret_cast<const float*>(static_cast<const uint8_t*>(record) + offset);
}

// Splits `text` in place at every comma and passes each trimmed piece: "a, b" gives "a" and "b". A
// text without commas, an empty one included, gives one piece.
template <typename Fn>
void ForEachPiece(char* text, Fn fn) {
  char* piece = text;
  while (piece != nullptr) {
    char* comma = const_cast<char*>(strFindChar(piece, ','));
    if (comma != nullptr) *comma = '\0';
    fn(strTrim(piece));
    piece = comma != nullptr ? comma + 1 : nullptr;
  }
}

// The first choice whose label matches the token without regard to case, or null when none does.
const KeyChoice* ChoiceByToken(const RecordKey& key, const char* token) {
  for (const KeyChoice& c : key.ChoiceList()) {
    if (strEqual(token, c.label, 0)) return &c;
  }
  return nullptr;
}

// ---- one key, read ----

void ReadAngles(SectionReader& in, const char* name, float* v) {
  char text[kWorkText];
  in.Text(name, text, sizeof text);
  v[0] = v[1] = v[2] = 0.0f;
  char* second = const_cast<char*>(strFindChar(text, ','));
  // With fewer than two commas, as in "90,10", the three angles stay zero.
  if (second == nullptr) return;
  *second++ = '\0';
  char* third = const_cast<char*>(strFindChar(second, ','));
  if (third == nullptr) return;
  *third++ = '\0';
  // In double precision, as written, so that a saved angle reads back to the
  // very radians it was saved from.
  v[1] = static_cast<float>(numStrtod(text) * kRadiansPerDegree);
  v[0] = static_cast<float>(numStrtod(second) * kRadiansPerDegree);
  v[2] = static_cast<float>(numStrtod(third) * kRadiansPerDegree);
}

void ReadKey(const RecordKey& key, const char* name, size_t offset, SectionReader& in, void* r) {
  switch (key.form) {
    case KeyForm::kInt: {
      int32_t v = in.Int(name);
      // Only a range marked kClampOnRead limits the value. With min 0 and max 8, a file's 12 reads
      // as 8. Counts use this, so a count is limited before its counted keys are read.
      if (key.Limits(kClampOnRead)) {
        if (v < key.min) v = static_cast<int32_t>(key.min);
        if (v > key.max) v = static_cast<int32_t>(key.max);
      }
      Put<int32_t>(r, offset, v);
      break;
    }
    case KeyForm::kShort: Put<int16_t>(r, offset, in.Short(name)); break;
    case KeyForm::kFloat: Put<float>(r, offset, in.Float(name)); break;
    case KeyForm::kBool:
      // The field's width decides the store, so a 16-bit bool never overwrites the 2 bytes after
      // it.
      if (key.size == sizeof(int16_t)) Put<int16_t>(r, offset, in.Bool(name) ? 1 : 0);
      else Put<int32_t>(r, offset, in.Bool(name) ? 1 : 0);
      break;
    case KeyForm::kFlag: {
      // The word is read first so that in.Flag changes only key.bits, keeping bits that other flag
      // keys sharing the field have already set.
      uint32_t flags = Get<uint32_t>(r, offset);
      in.Flag(name, key.bits, flags);
      Put<uint32_t>(r, offset, flags);
      break;
    }
    case KeyForm::kHex: Put<uint32_t>(r, offset, in.Hex(name)); break;
    case KeyForm::kText: in.Text(name, static_cast<char*>(r) + offset, key.size); break;
    case KeyForm::kVector: {
      float v[3];
      in.Vector(name, v);
      std::memcpy(Floats(r, offset), v, sizeof v);
      break;
    }
    case KeyForm::kAngles: ReadAngles(in, name, Floats(r, offset)); break;
    case KeyForm::kColor: {
      float rgb[3];
      // The current values go in first, so a text without three parts leaves the field as it was.
      std::memcpy(rgb, Floats(r, offset), sizeof rgb);
      in.Color(name, rgb);
      std::memcpy(Floats(r, offset), rgb, sizeof rgb);
      break;
    }
    case KeyForm::kTokenSet: {
      char text[kWorkText];
      in.Text(name, text, sizeof text);
      uint32_t bits = 0;
      bool matched = false;
      ForEachPiece(text, [&](const char* piece) {
        for (const KeyChoice& c : key.ChoiceList()) {
          if (strEqual(piece, c.label, 0)) {
            bits |= c.value;
            matched = true;
          }
        }
      });
      // Bits are OR-ed into the field. With choices A=1 and B=2 and bits 3, "b, x" adds 2, while
      // "" or "x" alone adds 3.
      Put<uint32_t>(r, offset, Get<uint32_t>(r, offset) | (matched ? bits : key.bits));
      break;
    }
    case KeyForm::kToken: {
      char text[kWorkText];
      in.Text(name, text, sizeof text);
      const KeyChoice* c = ChoiceByToken(key, text);
      // A token that is none of the choices stores 0.
      Put<uint32_t>(r, offset, c != nullptr ? c->value : 0);
      break;
    }
  }
}

// ---- one key, written ----

void WriteKey(const RecordKey& key, const char* name, size_t offset, SectionWriter& out, const void* r) {
  switch (key.form) {
    case KeyForm::kInt: out.Int(name, Get<int32_t>(r, offset)); break;
    case KeyForm::kShort: out.Int(name, Get<int16_t>(r, offset)); break;
    case KeyForm::kFloat: out.Float(name, Get<float>(r, offset)); break;
    // GetInteger reads 2 or 4 bytes according to key.size, which matches how ReadKey stored the
    // bool.
    case KeyForm::kBool: out.Bool(name, GetInteger(r, offset, key.size) != 0); break;
    case KeyForm::kFlag: out.Flag(name, Get<uint32_t>(r, offset), key.bits); break;
    case KeyForm::kHex: out.Hex(name, Get<uint32_t>(r, offset)); break;
    case KeyForm::kText: out.Text(name, static_cast<const char*>(r) + offset, key.size); break;
    case KeyForm::kVector: {
      float v[3];
      std::memcpy(v, Floats(r, offset), sizeof v);
      out.Vector(name, v);
      break;
    }
    case KeyForm::kAngles: {
      const float* v = Floats(r, offset);
      char text[512];
      // The degrees are written in the order yaw, pitch, roll, which is the order ReadAngles
      // expects.
      numFormatFixedTriple(v[1] * kDegreesPerRadian, v[0] * kDegreesPerRadian, v[2] * kDegreesPerRadian, text,
                           sizeof text);
      out.String(name, text);
      break;
    }
    case KeyForm::kColor: {
      const float* c = Floats(r, offset);
      char text[160];
      numFormatFixedTriple(c[0], c[1], c[2], text, sizeof text);
      out.String(name, text);
      break;
    }
    case KeyForm::kTokenSet: {
      const uint32_t flags = Get<uint32_t>(r, offset);
      std::string text;
      // When every bit of key.bits is set, an empty text is written, and the reader turns it back
      // into key.bits. For example, with bits 3, flags 3 write "" and flags 1 write "A".
      if ((flags & key.bits) != key.bits) {
        for (const KeyChoice& c : key.ChoiceList()) {
          if ((flags & c.value) == 0) continue;
          if (!text.empty()) text += ',';
          text += c.label;
        }
      }
      out.String(name, text.c_str());
      break;
    }
    case KeyForm::kToken: {
      const uint32_t value = Get<uint32_t>(r, offset);
      // When no choice holds the value, no String call is made, so the key is not written.
      for (const KeyChoice& c : key.ChoiceList()) {
        if (c.value == value) {
          out.String(name, c.label);
          break;
        }
      }
      break;
    }
  }
}

// Consecutive counted keys with the same count field form one group.
bool SameCount(const RecordKey& a, const RecordKey& b) { return a.IsCounted() && a.countOffset == b.countOffset; }

// Walks the table for one record: each plain key once, each group of counted
// keys n by n. `take(key)` says whether the key is present at all.
template <typename Take, typename Visit>
void Walk(RecordKeys keys, const void* record, Take take, Visit visit) {
  for (size_t i = 0; i < keys.size();) {
    const RecordKey& key = keys[i];
    if (!key.IsCounted()) {
      if (take(key)) visit(key, key.name, static_cast<size_t>(key.offset));
      ++i;
      continue;
    }
    size_t end = i + 1;
    bool taken = take(key);
    // A group is walked if any member is taken. Its count is read once, from the record as already
    // filled.
    for (; end < keys.size() && SameCount(key, keys[end]); ++end) taken = taken || take(keys[end]);
    const int count = taken ? RecordKeyCount(key, record) : 0;
    char name[64];
    for (int n = 1; n <= count; ++n) {
      for (size_t j = i; j < end; ++j) {
        const RecordKey& member = keys[j];
        if (!take(member)) continue;
        // The key's name is a format string. For example, "Rocket%02dPosition" with n = 3 gives
        // "Rocket03Position", and its offset is member.offset + 2 * member.size.
        std::snprintf(name, sizeof name, member.name, n);
        visit(member, static_cast<const char*>(name), member.offset + static_cast<size_t>(n - 1) * member.size);
      }
    }
    i = end;
  }
}

}  // namespace

int RecordKeyCount(const RecordKey& key, const void* record) {
  if (!key.IsCounted()) return 1;
  const int32_t count = Get<int32_t>(record, static_cast<size_t>(key.countOffset));
  // A count of -2 gives 0. A count of 10 with countMax 8 gives 8, so the walk never reaches past
  // the array.
  return count < 0 ? 0 : (count > key.countMax ? key.countMax : count);
}

bool KeyCondition::Holds(const void* record) const {
  // Without a condition, the key is always present.
  if (offset < 0) return true;
  const uint32_t v = static_cast<uint32_t>(GetInteger(record, static_cast<size_t>(offset), size));
  switch (test) {
    case kNonZero: return v != 0;
    case kEquals: return v == value;
    case kNotEquals: return v != value;
    case kAnyBit: return (v & value) != 0;
    // The mask from IfOneOf({1, 3}) is 0b1010, so a value of 3 holds. A value of 32 or more fails
    // without shifting.
    case kOneOf: return v < 32 && (value & (1u << v)) != 0;
  }
  return true;
}

bool RecordKeyPresent(const RecordKey& key, const void* record, bool reading) {
  // Only a condition whose scope includes reading, or writing, can hide the key in that direction.
  if (!key.when.Governs(reading ? KeyCondition::kReading : KeyCondition::kWriting)) return true;
  return key.when.Holds(record);
}

void ReadRecordKey(const RecordKey& key, const char* name, int element, SectionReader& in, void* record) {
  // The element's offset is computed the same way Walk computes it, so a lone key reads the same
  // bytes a full read would.
  ReadKey(key, name, key.offset + static_cast<size_t>(element) * key.size, in, record);
}

void WriteRecordKey(const RecordKey& key, const char* name, int element, SectionWriter& out, const void* record) {
  WriteKey(key, name, key.offset + static_cast<size_t>(element) * key.size, out, record);
}

const RecordKey* FindRecordKey(RecordKeys keys, const char* name, int type) {
  for (const RecordKey& key : keys) {
    // A negative type matches every key. The first match in table order wins.
    if ((type < 0 || key.HeldBy(type)) && strEqual(key.name, name, 0)) return &key;
  }
  return nullptr;
}

void ReadRecordKeys(RecordKeys keys, SectionReader& in, void* record, int type) {
  // Reading filters by readTypes, which can cover more types than `types`, so a record may take
  // keys its own type never writes.
  Walk(
      keys, record, [&](const RecordKey& k) { return k.ReadInto(type) && RecordKeyPresent(k, record, true); },
      [&](const RecordKey& k, const char* name, size_t offset) { ReadKey(k, name, offset, in, record); });
}

void WriteRecordKeys(RecordKeys keys, SectionWriter& out, const void* record, int type) {
  Walk(
      keys, record, [&](const RecordKey& k) { return k.HeldBy(type) && RecordKeyPresent(k, record, false); },
      [&](const RecordKey& k, const char* name, size_t offset) { WriteKey(k, name, offset, out, record); });
}

// Uses the same filter and walk as ReadRecordKeys, so the names and the order match the keys that
// the read took.
void ForEachKeyRead(RecordKeys keys, const void* record, int type,
                    const std::function<void(const RecordKey& key, const char* name)>& visit) {
  Walk(
      keys, record, [&](const RecordKey& k) { return k.ReadInto(type) && RecordKeyPresent(k, record, true); },
      [&](const RecordKey& k, const char* name, size_t) { visit(k, name); });
}
