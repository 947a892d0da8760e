// Reading an INI file into the model: lines cut in place in the text pool,
// sections and keys with the duplicate rules, #include directives read depth
// first after the file, within one read's budget.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/files/file_manager.h"
#include "engine/files/option_ini_impl.h"
#include "engine/kernel/dbg_trace.h"
#include "engine/kernel/str_util.h"

using namespace ini_detail;

// One read of a document: the top file and its includes share one budget and
// one report, and each folder is scanned at most once for names that only
// match without regard to case.
//
// Each file is read at most once per read, whatever name reaches it: a
// second read of a file would add no record (every section of it, and of its
// includes, is dropped as a duplicate of the first), only empty-named
// sections and duplicate notes. So an include of a file already read is
// skipped, which also ends every include cycle; and the includes are walked
// with a stack of their own, so that a long chain of files cannot exhaust
// the program's stack.
int OptionIniFile::Impl::ReadFile(const char* name) {
  PlatNameCacheScope names;
  report = IniReadReport();
  directivesMet = 0;
  textRead = 0;
  filesRead.clear();
  namesRead.clear();

  std::vector<IncludingFile> walk;
  walk.emplace_back();
  if (!ReadOne(name, nullptr, IniSource{}, &walk.back())) return 0;
  while (!walk.empty() && report.stop == INI_READ_COMPLETE) {
    IncludingFile& file = walk.back();
    if (file.next == file.includes.size()) {
      walk.pop_back();
      continue;
    }
    // Includes in the order of their directives, each with its own includes
    // read when it is done (depth first); their results do not matter.
    const auto [include, line] = file.includes[file.next++];
    const IniSource directive{file.index, static_cast<int>(line)};
    const char* includer = file.name;
    if (++directivesMet > budget.directives) {
      Stop(INI_READ_TOO_MANY_INCLUDES, include);
      break;
    }
    IncludingFile read;
    if (ReadOne(include, includer, directive, &read) && !read.includes.empty()) walk.push_back(std::move(read));
  }
  return report.stop == INI_READ_COMPLETE ? 1 : 0;
}

void OptionIniFile::Impl::Stop(IniReadStop why, const char* name) {
  if (report.stop != INI_READ_COMPLETE) return;
  report.stop = why;
  if (why == INI_READ_TOO_MANY_INCLUDES) {
    dbgTrace("Stopped reading at #include %s: more than %d includes!", name, budget.directives);
  } else {
    dbgTrace("Stopped reading %s: more than %llu bytes of text!", name,
             static_cast<unsigned long long>(budget.textBytes));
  }
}

// Opens an included file: a regular file only. What is not read is noted for
// the user.
int OptionIniFile::Impl::OpenInclude(FileManager* fm, const char* name, const char* includer, IniSource directive) {
  int notRegular = 0;
  const int id = fm->OpenRegular(name, &notRegular);
  if (id == -1) {
    report.includes.push_back({name, includer,
                               notRegular ? IniIncludeNote::kNotRegular : IniIncludeNote::kNotFound,
                               directive.file, directive.line});
  }
  return id;
}

void OptionIniFile::Impl::MarkRead(const char* name, bool known, const FileIdentity& identity) {
  if (known) filesRead.insert(identity);
  namesRead.insert(name);
}

// Reads one file into the model: its text whole into one pool block, its
// lines cut in place (every name and value points into that block), and the
// names of the files it includes, with their directives' lines, into `out`.
// `includer` is null for the top file. 1 when the file's text was read; 0
// when it was not (it could not be opened or read, or it was already read).
int OptionIniFile::Impl::ReadOne(const char* name, const char* includer, IniSource directive, IncludingFile* out) {
  FileManager* fm = g_pFileManager;
  if (!fm || !name || !*name || report.stop != INI_READ_COMPLETE) return 0;
  // A name already read costs no system call: it names the same file for the
  // whole read (includes are found in the data directory and the catalogs,
  // whichever file names them).
  if (namesRead.count(name) != 0) {
    dbgTrace("Skipping #include %s: the file is read already!", name);
    return 0;
  }
  const int id = includer ? OpenInclude(fm, name, includer, directive) : fm->Open(name, 0);
  if (id == -1) return 0;

  FileIdentity identity;
  const bool known = fm->GetFileIdentity(id, &identity) != 0;
  if (known && filesRead.count(identity) != 0) {
    dbgTrace("Skipping #include %s: the file is read already!", name);
    namesRead.insert(name);
    fm->Close(id);
    return 0;
  }

  // Room for the whole file, one byte more (so that the end of the file is
  // seen without growing) and its terminating zero, in one block; never more
  // text than the budget has left (a file without a size, such as a pipe, is
  // read up to one byte beyond it).
  const uint64_t left = budget.textBytes > textRead ? budget.textBytes - textRead : 0;
  long size = fm->Seek(id, 0, 2);
  if (fm->Seek(id, 0, 0) != 0) size = -1;
  if (size < 0) size = 0;
  if (static_cast<uint64_t>(size) > left) {
    Stop(INI_READ_TOO_MUCH_TEXT, name);
    fm->Close(id);
    return 0;
  }
  StringPool* pool = Pool();
  if (!pool || pool->FreeSpace() < static_cast<size_t>(size) + 2) pool = AddPool(static_cast<size_t>(size) + 1);
  if (!pool) {
    fm->Close(id);
    return 0;
  }
  char* start = pool->WritePosition();
  size_t got = 0;
  for (;;) {
    if (got > left) {
      std::memset(start, 0, got);
      pool->Truncate(start);
      Stop(INI_READ_TOO_MUCH_TEXT, name);
      fm->Close(id);
      return 0;
    }
    size_t room = pool->FreeSpace() - 1 - got;
    if (room > left + 1 - got) room = static_cast<size_t>(left + 1 - got);
    if (room == 0) {
      // The file is longer than it said: move the part read so far (nothing
      // points into it yet) to a block twice as large.
      uint64_t want = 2 * (static_cast<uint64_t>(got) + 1);
      if (want > left + 2) want = left + 2;
      StringPool* bigger = AddPool(static_cast<size_t>(want));
      if (!bigger) {
        pool->Truncate(start);
        fm->Close(id);
        return 0;
      }
      std::memcpy(bigger->WritePosition(), start, got);
      pool->Truncate(start);
      pool = bigger;
      start = pool->WritePosition();
      continue;
    }
    long n = fm->Read(id, start + got, room);
    if (n < 0) {
      // A read error leaves the model as it was.
      std::memset(start, 0, got);
      fm->Close(id);
      return 0;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  fm->Close(id);
  // The file's text is read (an empty file's too): it is not read again.
  MarkRead(name, known, identity);
  if (got == 0) return 0;
  textRead += got;
  if (!includer) report.topFile = CheckText(start, got);
  pool->Advance(got + 1);
  char* end = start + got;

  char* p = start;
  if (got >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) p += 3;  // UTF-8 byte-order mark

  // Every key and section remembers this file's index and its line (LF, CR
  // LF and a lone CR each end one line).
  const uint16_t fileIndex = static_cast<uint16_t>(sourceFiles.size() < 0xFFFF ? sourceFiles.size() : 0xFFFF);
  sourceFiles.emplace_back(name);
  out->name = name;
  out->index = fileIndex;
  uint32_t lineNumber = 0;
  OptionIniSection* current = nullptr;  // the section whose key run is being read
  // Outside a key run: the section a # line ended and that line (key lines
  // after it are ignored); or a section dropped with its keys.
  const OptionIniSection* ended = nullptr;
  uint32_t endedAt = 0;
  bool inDropped = false;
  while (p < end) {
    // A line runs to the first CR, LF or zero byte, which becomes its end
    // (neither can be the second byte of a double-byte character); the text
    // is cut into lines as it is read, in one pass.
    char* line = p;
    char* cut = p + std::strcspn(p, "\r\n");  // at the end of the text: its terminating zero
    const char ending = *cut;
    *cut = '\0';
    p = cut + 1;
    if (ending == '\r' && p < end && *p == '\n') ++p;
    ++lineNumber;
    size_t length = static_cast<size_t>(cut - line);
    if (length == 0) continue;
    if (current) {
      if (line[0] != '[' && line[0] != '#') {
        ParseKeyLine(current, line, length, name, lineNumber);
        continue;
      }
      if (line[0] == '#') {
        ended = current;
        endedAt = lineNumber;
      }
      current = nullptr;
    }
    length = TrimRight(line, length);
    if (line[0] == '[') {
      ended = nullptr;
      inDropped = true;  // until the section is made
      char* sectionName = line + 1;
      const char* last = LastChar(sectionName);
      if (last && *last == ']' && last[1] == '\0') *const_cast<char*>(last) = '\0';
      if (sections.Count() > 0 && *sectionName) {
        if (const OptionIniSection* kept = sections.Find(sectionName)) {
          dbgTrace("Deleting duplicate section %s from %s...", sectionName, name);
          NoteDuplicate(sectionName, "", fileIndex, lineNumber, kept->file, kept->line);
          continue;
        }
      }
      current = NewSection(sectionName);
      if (!current) {
        dbgTrace("Unable to append section %s to the list, file %s!", sectionName, name);
        continue;
      }
      inDropped = false;
      current->file = fileIndex;
      current->line = lineNumber;
      sections.Append(current);
      keySet.Bind(&current->keys);
    } else if (line[0] == '#') {
      char* space = std::strchr(line, ' ');
      if (!space) continue;
      *space = '\0';
      bool include = platCompareNoCase(line + 1, "include") == 0;
      *space = ' ';
      if (!include) continue;
      char* argument = space + 1;
      char* file;
      if (argument[0] == '"') {
        file = argument + 1;
        char* quote = std::strchr(file, '"');
        if (quote) *quote = '\0';
      } else {
        file = argument;
        char* blank = std::strchr(file, ' ');
        if (blank) *blank = '\0';
      }
      out->includes.emplace_back(file, lineNumber);
    } else if (!inDropped) {
      NoteStrayLine(line, length, ended, endedAt, fileIndex, lineNumber);
    }
  }
  return 1;
}

void OptionIniFile::Impl::ParseKeyLine(OptionIniSection* section, char* line, size_t length, const char* fileName,
                                       uint32_t lineNumber) {
  if (line[0] == ';') return;
  char* equals = static_cast<char*>(std::memchr(line, '=', length));
  if (!equals) return;
  *equals = '\0';
  OptionIniKey key = NewKey(TrimBoth(line, static_cast<size_t>(equals - line)));
  char* value = equals + 1;
  const size_t valueLength = length - static_cast<size_t>(value - line);
  if (valueLength > 0) key.value.text = TrimBoth(value, valueLength);
  const uint32_t below = lineNumber - section->line;
  key.linesAfterSection = below < OptionIniKey::kFarLine ? static_cast<uint16_t>(below) : OptionIniKey::kFarLine;
  bool duplicate = false;
  // A key that cannot be stored is dropped; reading goes on.
  OptionIniKey* made = AddKey(section, key, &duplicate);
  if (duplicate) {
    dbgTrace("Deleting duplicate key %s from %s...", key.name, fileName);
    NoteDuplicate(section->name, key.name, section->file, lineNumber, section->file, KeyLine(section, made));
  } else if (made && key.linesAfterSection == OptionIniKey::kFarLine) {
    farKeyLines[made] = lineNumber;
  }
}

void OptionIniFile::Impl::NoteStrayLine(const char* line, size_t length, const OptionIniSection* ended,
                                         uint32_t endedAt, int file, uint32_t lineNumber) {
  size_t first = 0;
  while (first < length && IsBlank(line[first])) ++first;
  if (first == length || line[first] == ';') return;  // blank, or a comment
  ++report.strayLines;
  const char* equals = static_cast<const char*>(std::memchr(line, '=', length));
  if (equals == nullptr) return;  // not a key line
  size_t nameEnd = static_cast<size_t>(equals - line);
  while (nameEnd > first && IsBlank(line[nameEnd - 1])) --nameEnd;
  if (nameEnd == first) return;  // no name
  if (static_cast<int>(report.strayKeys.size()) >= budget.strayKeyNotes) {
    ++report.strayKeysNotNoted;
    return;
  }
  report.strayKeys.push_back({std::string(line + first, nameEnd - first), ended != nullptr ? ended->name : "", file,
                              static_cast<int>(lineNumber), ended != nullptr ? static_cast<int>(endedAt) : 0});
}

void OptionIniFile::Impl::NoteDuplicate(const char* section, const char* key, int file, uint32_t line, int keptFile,
                                        uint32_t keptLine) {
  if (static_cast<int>(report.duplicates.size()) >= budget.duplicateNotes) {
    ++report.duplicatesNotNoted;
    return;
  }
  report.duplicates.push_back(
      {section, key, file, static_cast<int>(line), keptFile, static_cast<int>(keptLine)});
}

char* OptionIniFile::Impl::KeyNameCopy(const char* name, NameHash* hash) {
  const char* begin = OrEmpty(name);
  while (IsBlank(*begin)) ++begin;
  const size_t whole = std::strlen(begin);
  size_t length = whole;
  while (length > 0 && IsBlank(begin[length - 1])) --length;
  const bool asGiven = begin == OrEmpty(name) && length == whole;
  if ((keyNameCount + 1) * 2 > keyNames.size()) {
    std::vector<char*> old(keyNames.empty() ? 64 : keyNames.size() * 2, nullptr);
    old.swap(keyNames);
    for (char* held : old) {
      if (!held) continue;
      size_t i = iniHashName(held) & (keyNames.size() - 1);
      while (keyNames[i]) i = (i + 1) & (keyNames.size() - 1);
      keyNames[i] = held;
    }
  }
  const size_t mask = keyNames.size() - 1;
  size_t i = (asGiven && hash->known ? hash->value : iniHashName(begin, length)) & mask;
  for (; keyNames[i]; i = (i + 1) & mask) {
    if (std::strncmp(keyNames[i], begin, length) == 0 && keyNames[i][length] == '\0') return keyNames[i];
  }
  char* copy = AppendString(begin, length);
  if (copy) {
    keyNames[i] = copy;
    ++keyNameCount;
  }
  return copy;
}
