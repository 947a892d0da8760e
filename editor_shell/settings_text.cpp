#include "editor_shell/settings_text.h"

#include <cstring>
#include <vector>

#include "engine/files/pending_file.h"
#include "platform/plat_file.h"

namespace {

// One line of the text: where it starts, its length without its line end,
// and where the next one starts.
struct Line {
  size_t start, length, next;
};

std::vector<Line> Lines(const std::string& text) {
  std::vector<Line> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back({at, text.size() - at, text.size()});
      break;
    }
    const size_t next = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? end + 2 : end + 1;
    lines.push_back({at, end - at, next});
    at = next;
  }
  return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trimmed(const std::string& text, size_t start, size_t length) {
  while (length > 0 && IsBlank(text[start])) ++start, --length;
  while (length > 0 && IsBlank(text[start + length - 1])) --length;
  return text.substr(start, length);
}

// The section a header line names, as the reader takes it; false when the
// line is no header.
bool HeaderName(const std::string& text, const Line& l, std::string* name) {
  if (l.length == 0 || text[l.start] != '[') return false;
  std::string inner = text.substr(l.start + 1, l.length - 1);
  while (!inner.empty() && IsBlank(inner.back())) inner.pop_back();
  if (!inner.empty() && inner.back() == ']') inner.pop_back();
  *name = inner;
  return true;
}

// The first header of `section` in the text, as an index into `lines`;
// lines.size() when there is none.
size_t SectionHeader(const std::string& text, const std::vector<Line>& lines, const char* section) {
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string name;
    if (HeaderName(text, lines[i], &name) && iniNamesEqual(name.c_str(), section)) return i;
  }
  return lines.size();
}

// Whether line `l` is a key line (not a comment, with an '='); `equals` gets
// the place of its '='.
bool IsKeyLine(const std::string& text, const Line& l, size_t* equals) {
  if (l.length == 0 || text[l.start] == ';') return false;
  *equals = text.find('=', l.start);
  return *equals != std::string::npos && *equals < l.start + l.length;
}

// Whether line `l` is the key line of `key`.
bool IsKeyLineOf(const std::string& text, const Line& l, const char* key, size_t* equals) {
  return IsKeyLine(text, l, equals) && iniNamesEqual(Trimmed(text, l.start, *equals - l.start).c_str(), key);
}

// Whether the key run of a section ends at line `l`: at the next header or # line.
bool EndsKeyRun(const std::string& text, const Line& l) {
  return l.length > 0 && (text[l.start] == '[' || text[l.start] == '#');
}

}  // namespace

void ReadSettings(OptionIniFile& ini, const char* path) {
  const int fd = platOpen(path, PLAT_OPEN_READ_REGULAR);  // never waits on a FIFO
  if (fd >= 0) platClose(fd);
  ini.iniOpen(path, 0, fd >= 0 ? 0 : 1);
}

bool SettingsText::Load(const std::string& path) {
  path_ = path;
  text_.clear();
  usable_ = false;
  read_.iniOpen(path.c_str(), 0, 1);
  PlatFileStatus status;
  if (platStat(path.c_str(), &status) != 0) {  // none yet
    usable_ = true;
    loaded_.clear();
    return true;
  }
  const int fd = platOpen(path.c_str(), PLAT_OPEN_READ_REGULAR);
  if (fd < 0) return false;
  char chunk[4096];
  long n;
  while ((n = platRead(fd, chunk, sizeof chunk)) > 0) text_.append(chunk, static_cast<size_t>(n));
  platClose(fd);
  if (n < 0 || text_.find('\0') != std::string::npos) return false;
  loaded_ = text_;
  usable_ = true;
  read_.iniReadFile(path.c_str());
  return true;
}

bool SettingsText::Has(const char* section, const char* key) {
  return read_.iniFindKey(read_.iniFindSection(section), key) != nullptr;
}

void SettingsText::Set(const char* section, const char* key, const std::string& value) {
  if (!usable_ || value.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) return;
  const std::vector<Line> lines = Lines(text_);
  // The file's own line end, CR LF in a new file.
  std::string eol = "\r\n";
  if (!lines.empty() && lines[0].next > lines[0].start + lines[0].length)
    eol = text_.substr(lines[0].start + lines[0].length, lines[0].next - lines[0].start - lines[0].length);
  const size_t i = SectionHeader(text_, lines, section);
  if (i < lines.size()) {
    // Its keys run to the next header or # line, as the reader reads them.
    size_t insertAt = lines[i].next;
    for (size_t k = i + 1; k < lines.size() && !EndsKeyRun(text_, lines[k]); ++k) {
      const Line& l = lines[k];
      size_t equals = 0;
      if (!IsKeyLine(text_, l, &equals)) continue;
      if (IsKeyLineOf(text_, l, key, &equals)) {
        size_t from = equals + 1;  // the blanks after '=' stay as they were
        while (from < l.start + l.length && IsBlank(text_[from])) ++from;
        text_.replace(from, l.start + l.length - from, value);
        return;
      }
      insertAt = l.next;
    }
    if (insertAt == text_.size() && text_.back() != '\n' && text_.back() != '\r') {
      text_ += eol;  // the last line ends before a new one follows it
      insertAt = text_.size();
    }
    text_.insert(insertAt, std::string(key) + "=" + value + eol);
    return;
  }
  // A section of its own at the end, as the writer lays one out.
  if (!text_.empty() && text_.back() != '\n' && text_.back() != '\r') text_ += eol;
  text_ += "[" + std::string(section) + "]" + eol + key + "=" + value + eol + eol;
}

void SettingsText::Remove(const char* section, const char* key) {
  if (!usable_) return;
  const std::vector<Line> lines = Lines(text_);
  const size_t i = SectionHeader(text_, lines, section);
  if (i == lines.size()) return;
  size_t end = i + 1, gone = lines.size();
  bool others = false;
  for (; end < lines.size() && !EndsKeyRun(text_, lines[end]); ++end) {
    size_t equals = 0;
    if (lines[end].length == 0) continue;
    if (gone == lines.size() && IsKeyLineOf(text_, lines[end], key, &equals)) gone = end;
    else others = true;
  }
  if (gone == lines.size()) return;
  if (others) {
    text_.erase(lines[gone].start, lines[gone].next - lines[gone].start);
    return;
  }
  // Nothing else in the section: its header and its blank lines go too.
  const size_t to = end < lines.size() ? lines[end].start : text_.size();
  text_.erase(lines[i].start, to - lines[i].start);
}

int SettingsText::Save() {
  if (!usable_) return 0;
  if (text_ == loaded_) return 1;
  std::string final;
  if (!PendingFile::ResolveTarget(path_.c_str(), &final) || PendingFile::LeavesFolder(path_.c_str(), final)) return 0;
  PendingFile out;
  if (!out.Begin(path_.c_str()) || !out.Write(text_.data(), text_.size()) || !out.Finish()) return 0;
  if (!out.Commit()) return 0;
  loaded_ = text_;
  return 1;
}
