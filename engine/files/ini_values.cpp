// The typed getters and setters of the INI model: each getter records the
// kind it read a key as, each setter stores a value in the form the writer
// writes.
#include <cstdio>
#include <cstring>

#include "engine/files/option_ini_impl.h"
#include "engine/kernel/dbg_trace.h"
#include "engine/kernel/num_convert.h"
#include "engine/kernel/str_util.h"

using namespace ini_detail;

// ---- typed setters ----

// Stores a key's value: an existing key takes it in place, a new key is made
// on a pool copy of its name and added at the end of its section.
int OptionIniFile::Impl::StoreValue(const char* section, const char* key, NameMessage message,
                                    void (*assign)(OptionIniKey*, void*), void* value, bool trimText) {
  OptionIniSection* s = sections.Find(section);
  NameHash hash;
  if (s) {
    if (OptionIniKey* found = FindKey(s, key, &hash, true)) {
      assign(found, value);
      return 1;
    }
  }
  char* copy = KeyNameCopy(key, &hash);
  if (!copy) {
    if (message == NameMessage::kText) {
      dbgTrace("Unable to append string key name %s to the buffer!", OrEmpty(key));
    } else {
      dbgTrace("Unable to append string %s to the buffer!", OrEmpty(key));
    }
    return 0;
  }
  OptionIniKey made = NewKey(copy);
  assign(&made, value);
  if (trimText && made.Text()) made.value.text = TrimBoth(made.Text());
  // The section was just searched for a key of this very name: it holds
  // none, so the key goes to its end at once (as adding it would, and with
  // the cursor where adding would leave it).
  if (s && std::strcmp(made.name, OrEmpty(key)) == 0) return AppendKey(s, made, &hash) ? 1 : 0;
  return AddKeyToSection(section, made);
}

int OptionIniFile::iniSetInteger(const char* section, const char* key, int32_t value) {
  if (!impl_) return 0;
  return impl_->StoreValue(
      section, key, NameMessage::kNumber,
      [](OptionIniKey* k, void* v) {
        k->kind = INI_KIND_INTEGER;
        k->value.integer = *static_cast<int32_t*>(v);
        k->numbers = OptionIniKey::kNumbersInteger;
      },
      &value, false);
}

int OptionIniFile::iniSetFloat(const char* section, const char* key, float value) {
  if (!impl_) return 0;
  return impl_->StoreValue(
      section, key, NameMessage::kNumber,
      [](OptionIniKey* k, void* v) {
        k->kind = INI_KIND_FLOAT;
        k->value.flt = *static_cast<float*>(v);
        k->numbers = OptionIniKey::kNumbersFloat;
      },
      &value, false);
}

int OptionIniFile::iniSetString(const char* section, const char* key, const char* text) {
  if (!impl_) return 0;
  char* copy = nullptr;
  if (text && *text) {
    copy = impl_->AppendString(text);
    if (!copy) {
      dbgTrace("Unable to append string %s to the buffer!", text);
      return 0;
    }
  }
  return impl_->StoreValue(
      section, key, NameMessage::kText,
      [](OptionIniKey* k, void* v) { SetTextValue(k, static_cast<char*>(v)); }, copy, true);
}

int OptionIniFile::iniSetBoolean(const char* section, const char* key, int value) {
  if (!impl_) return 0;
  return impl_->StoreValue(
      section, key, NameMessage::kText,
      [](OptionIniKey* k, void* v) { SetTextWithoutNumbers(k, static_cast<char*>(v)); },
      value ? impl_->trueText : impl_->falseText, false);
}

int OptionIniFile::iniSetHex(const char* section, const char* key, uint32_t value) {
  if (!impl_) return 0;
  char text[kWorkBuffer];
  std::snprintf(text, sizeof text, "0x%08lx", static_cast<unsigned long>(value));
  char* copy = impl_->AppendString(text);
  if (!copy) {
    dbgTrace("Unable to append string %s to the buffer!", text);
    return 0;
  }
  return impl_->StoreValue(
      section, key, NameMessage::kText,
      // The C library of the files' origin reads no hexadecimal in atol or
      // strtod: both number forms of this text are 0.
      [](OptionIniKey* k, void* v) { SetTextWithoutNumbers(k, static_cast<char*>(v)); }, copy, false);
}

int OptionIniFile::iniSetVector(const char* section, const char* key, IniVector v) {
  char text[kWorkBuffer];
  numFormatFixedTriple(v.x, v.y, v.z, text, sizeof text);
  return iniSetString(section, key, text);
}

int OptionIniFile::iniSetAngles(const char* section, const char* key, IniVector radians) {
  char text[kWorkBuffer];
  // In single precision, as the angles are held: pi radians write as 180.000000.
  const float toDegrees = static_cast<float>(kDegreesPerRadian);
  numFormatFixedTriple(radians.y * toDegrees, radians.x * toDegrees, radians.z * toDegrees, text, sizeof text);
  return iniSetString(section, key, text);
}

// ---- typed getters ----

int32_t OptionIniFile::iniGetInteger(const char* section, const char* key, int32_t def) {
  if (!impl_) return def;
  if (OptionIniKey* k = impl_->Lookup(section, key)) {
    k->kind = INI_KIND_INTEGER;
    return k->Integer();
  }
  if (impl_->addMissing) iniSetInteger(section, key, def);
  return def;
}

float OptionIniFile::iniGetFloat(const char* section, const char* key, float def) {
  if (!impl_) return def;
  if (OptionIniKey* k = impl_->Lookup(section, key)) {
    k->kind = INI_KIND_FLOAT;
    return k->Float();
  }
  if (impl_->addMissing) iniSetFloat(section, key, def);
  return def;
}

void OptionIniFile::iniGetString(const char* section, const char* key, const char* def, char* dst, size_t size,
                                 int caseOption) {
  if (!dst) return;
  if (impl_) {
    if (OptionIniKey* k = impl_->Lookup(section, key)) {
      k->kind = INI_KIND_TEXT;
      strCopy(dst, OrEmpty(k->Text()), size);
      if (caseOption == INI_CASE_UPPER) {
        strUpper(dst);
      } else if (caseOption == INI_CASE_LOWER) {
        strLower(dst);
      }
      return;
    }
    if (impl_->addMissing) iniSetString(section, key, def);
  }
  strCopy(dst, OrEmpty(def), size);
}

int OptionIniFile::iniGetBoolean(const char* section, const char* key, int def) {
  if (!impl_) return def;
  int result = def;
  if (OptionIniKey* k = impl_->Lookup(section, key)) {
    k->kind = INI_KIND_TEXT;
    char text[kWorkBuffer];
    strCopy(text, OrEmpty(k->Text()), sizeof text);
    if (platCompareNoCase(text, "TRUE") == 0) return 1;
    if (platCompareNoCase(text, "FALSE") == 0) return 0;
    k->kind = INI_KIND_INTEGER;
    result = k->Integer() != 0 ? 1 : 0;
  }
  if (impl_->addMissing) iniSetString(section, key, result ? "TRUE" : "FALSE");
  return result;
}

uint32_t OptionIniFile::iniGetHex(const char* section, const char* key, uint32_t def) {
  if (!impl_) return def;
  if (OptionIniKey* k = impl_->Lookup(section, key)) {
    k->kind = INI_KIND_TEXT;
    char text[kWorkBuffer];
    strCopy(text, OrEmpty(k->Text()), sizeof text);
    return numStrtoul(text, 0);
  }
  if (impl_->addMissing) iniSetHex(section, key, def);
  return def;
}

namespace {

// Cuts a text at its first comma; returns what follows it, or null.
char* CutAtComma(char* text) {
  char* comma = std::strchr(text, ',');
  if (!comma) return nullptr;
  *comma = '\0';
  return comma + 1;
}

}  // namespace

IniVector OptionIniFile::iniGetVector(const char* section, const char* key) {
  IniVector v = {0.0f, 0.0f, 0.0f};
  char text[kWorkBuffer];
  iniGetString(section, key, "", text, sizeof text, INI_CASE_KEEP);
  char* second = CutAtComma(text);
  if (!second) return v;
  char* third = CutAtComma(second);
  v.x = iniToFloat(numStrtod(text));
  v.y = iniToFloat(numStrtod(second));
  if (third) v.z = iniToFloat(numStrtod(third));
  return v;
}

IniVector OptionIniFile::iniGetAngles(const char* section, const char* key) {
  IniVector v = {0.0f, 0.0f, 0.0f};
  char text[kWorkBuffer];
  iniGetString(section, key, "", text, sizeof text, INI_CASE_KEEP);
  char* second = CutAtComma(text);
  char* third = second ? CutAtComma(second) : nullptr;
  if (!third) return v;
  // Degrees in the order y, x, z.
  const float toRadians = static_cast<float>(kRadiansPerDegree);
  v.y = iniToFloat(numStrtod(text)) * toRadians;
  v.x = iniToFloat(numStrtod(second)) * toRadians;
  v.z = iniToFloat(numStrtod(third)) * toRadians;
  return v;
}

int OptionIniFile::iniGetColor(const char* section, const char* key, float rgb[3]) {
  char text[kWorkBuffer];
  iniGetString(section, key, "", text, sizeof text, INI_CASE_KEEP);
  char* second = CutAtComma(text);
  char* third = second ? CutAtComma(second) : nullptr;
  if (!third || !rgb) return 0;
  const char* parts[3] = {text, second, third};
  for (int i = 0; i < 3; ++i) {
    double c = numStrtod(parts[i]);
    // Limited to 0 ... 1; a value that is no number at all gives 0.
    rgb[i] = !(c > 0.0) ? 0.0f : c >= 1.0 ? 1.0f : iniToFloat(c);
  }
  return 1;
}
