#include "engine/kernel/fmg_name.h"

#include <cstdint>
#include <cstring>

#include "engine/kernel/dbg_trace.h"
#include "engine/kernel/str_util.h"
#include "platform/plat_file.h"
#include "platform/plat_mbcs.h"

namespace {

struct Scan {
  const char* lastSep = nullptr;  // last separator character
  const char* lastDot = nullptr;  // last dot character
  const char* lastChar = nullptr; // start of the last character
};

// Walks the name character by character, so the second byte of a double-byte
// character is never taken for a separator or a dot.
Scan ScanName(const char* name) {
  Scan s;
  for (const char* p = name; *p;) {
    const char* next = platCharNext(p);
    if (next - p == 1) {
      if (fmgIsSeparator(*p)) s.lastSep = p;
      if (*p == '.') s.lastDot = p;
    }
    s.lastChar = p;
    p = next;
  }
  return s;
}

// The dot that starts the name's extension, or null.
const char* ExtensionDot(const char* name) {
  Scan s = ScanName(name);
  if (!s.lastDot || (s.lastSep && s.lastSep > s.lastDot)) return nullptr;
  return s.lastDot;
}

// Bounded output into a caller's buffer; remembers whether anything was cut.
class Output {
 public:
  Output(char* dst, size_t size) : dst_(dst), size_(size) { dst_[0] = '\0'; }
  void Add(const char* text, size_t n) {
    if (cut_) return;
    size_t room = size_ - 1 - len_;
    if (n > room) {
      n = strFitLength(text, room);
      cut_ = true;
    }
    std::memcpy(dst_ + len_, text, n);
    len_ += n;
    dst_[len_] = '\0';
  }
  void Add(const char* text) { Add(text, std::strlen(text)); }
  int Result() const { return cut_ ? 0 : 1; }
  const char* Text() const { return dst_; }

 private:
  char* dst_;
  size_t size_;
  size_t len_ = 0;
  bool cut_ = false;
};

bool Overlaps(const char* text, const char* dst, size_t size) {
  if (!text) return false;
  uintptr_t t = reinterpret_cast<uintptr_t>(text);
  uintptr_t d = reinterpret_cast<uintptr_t>(dst);
  return d < t + std::strlen(text) + 1 && t < d + size;
}

// Common argument checks of the six name functions: a missing name clears
// the destination and is reported; an unusable destination is refused.
bool CheckArgs(const char* function, const char* name, char* dst, size_t size) {
  if (!dst || size == 0) return false;
  if (!name || !*name) {
    dst[0] = '\0';
    dbgTrace("%s: NULL string passed in as argument, no action taken.", function);
    return false;
  }
  // The destination may not overlap the name.
  return !Overlaps(name, dst, size);
}

void AddDefaultExtension(Output* out, const char* ext) {
  if (!fmgHasExtension(ext)) out->Add(".");
  out->Add(ext);
}

int CheckFilePath(const char* dir, const char* name, Output* out) {
  if (ScanName(name).lastSep) {
    out->Add(name);
    return out->Result();
  }
  const char* start = dir ? dir : ".\\";
  if (*start) {
    out->Add(start);
    Scan s = ScanName(start);
    bool endsInSep = s.lastChar && s.lastChar == s.lastSep;
    // Join with the separator the directory already uses.
    if (!endsInSep) out->Add(s.lastSep && *s.lastSep == '/' ? "/" : "\\");
  }
  out->Add(name);
  return out->Result();
}

}  // namespace

bool fmgIsSeparator(char c) { return c == '\\' || c == '/'; }

bool fmgHasExtension(const char* name) { return name && ExtensionDot(name) != nullptr; }

int fmgCheckFilePath(const char* dir, const char* name, char* dst, size_t size) {
  if (!CheckArgs("fmgCheckFilePath", name, dst, size) || Overlaps(dir, dst, size)) return 0;
  Output out(dst, size);
  return CheckFilePath(dir, name, &out);
}

int fmgCheckFilename(const char* dir, const char* name, const char* defExt, char* dst,
                     size_t size) {
  if (!CheckArgs("fmgCheckFilename", name, dst, size) || Overlaps(dir, dst, size) ||
      Overlaps(defExt, dst, size)) {
    return 0;
  }
  Output out(dst, size);
  if (!CheckFilePath(dir, name, &out)) return 0;
  if (defExt && *defExt && !fmgHasExtension(out.Text())) AddDefaultExtension(&out, defExt);
  return out.Result();
}

int fmgGetFilePath(const char* name, char* dst, size_t size) {
  if (!CheckArgs("fmgGetFilePath", name, dst, size)) return 0;
  Output out(dst, size);
  const char* sep = ScanName(name).lastSep;
  if (!sep) {
    out.Add(".\\");
  } else if (sep == name) {
    out.Add(name, 1);  // the root directory keeps its separator
  } else {
    out.Add(name, static_cast<size_t>(sep - name));
  }
  return out.Result();
}

int fmgGetFileExtension(const char* name, char* dst, size_t size) {
  if (!CheckArgs("fmgGetFileExtension", name, dst, size)) return 0;
  Output out(dst, size);
  if (const char* dot = ExtensionDot(name)) out.Add(dot + 1);
  return out.Result();
}

int fmgRemoveFilePath(const char* name, char* dst, size_t size) {
  if (!CheckArgs("fmgRemoveFilePath", name, dst, size)) return 0;
  Output out(dst, size);
  const char* sep = ScanName(name).lastSep;
  out.Add(sep ? sep + 1 : name);
  return out.Result();
}

int fmgSetFileExtension(const char* name, const char* ext, char* dst, size_t size) {
  if (!CheckArgs("fmgSetFileExtension", name, dst, size) || Overlaps(ext, dst, size)) return 0;
  Output out(dst, size);
  const char* dot = ExtensionDot(name);
  out.Add(name, dot ? static_cast<size_t>(dot - name) : std::strlen(name));
  if (ext && *ext) AddDefaultExtension(&out, ext);
  return out.Result();
}

int fmgGetCurrentDirectory(char* buffer, size_t size) {
  if (!buffer || size == 0) return 0;
  if (platGetCwd(buffer, size) != 0) {
    buffer[0] = '\0';  // never a cut directory
    return 0;
  }
  return 1;
}

int fmgSetCurrentDirectory(const char* dir) {
  if (!dir || !*dir) return 0;
  return platChdir(dir) == 0 ? 1 : 0;
}
