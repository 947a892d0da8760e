// What one read of a document may spend (the top file and every file it
// includes, directly or not), and what that read met: includes it did not
// follow, duplicates it dropped, the limit that stopped it, and whether the
// top file held text.
//
// The budget keeps hostile or broken includes from hanging the program or
// eating its memory. Each file is read once per read, so the work of
// branching includes grows with their directives, which the budget bounds.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/files/text_check.h"

struct IniReadBudget {
  static constexpr int kDirectives = 1000000;        // #include directives met in all
  static constexpr uint64_t kTextBytes = 1ull << 30;  // 1 GiB of text in all
  static constexpr int kDuplicateNotes = 10000;      // duplicates noted one by one; the rest counted
  static constexpr int kStrayKeyNotes = 10000;       // stray keys noted one by one; the rest counted

  int directives = kDirectives;
  uint64_t textBytes = kTextBytes;
  int duplicateNotes = kDuplicateNotes;
  int strayKeyNotes = kStrayKeyNotes;
};

// An #include that was not read. Reading goes on without it.
struct IniIncludeNote {
  enum Reason {
    kNotFound = 0,    // neither a file nor an archived file of that name
    kNotRegular = 1,  // a FIFO, a device, a folder: never read as an include
  };
  std::string name;      // as the directive writes it
  std::string includer;  // the name of the file that holds the directive
  Reason reason = kNotFound;
  // Where the directive is: the includer's index among the files the read
  // took in (OptionIniFile::SourceFile) and its line.
  int includerFile = 0;
  int line = 0;
};

// A section or key that the read dropped because one of the same name
// (letter case ignored) came before it in the same section, or for a section
// anywhere before it: the first one is kept. A dropped section is dropped
// with its keys.
struct IniDuplicateNote {
  std::string section;  // as the dropped header or the kept section writes it
  std::string key;      // "" for a section
  // Where the dropped one is and where the kept one is (IniSource::file, line).
  int file = 0;
  int line = 0;
  int keptFile = 0;
  int keptLine = 0;
};

// A key line that no section takes, which the read ignores: one after a #
// line (a comment or an #include) that ended its section's keys, or one
// before the first section of its file.
struct IniStrayKeyNote {
  std::string key;      // the name before its '=', blanks trimmed
  std::string section;  // the section whose keys the # line ended; "" before the first section
  int file = 0;         // where the key line is (IniSource::file, line)
  int line = 0;
  int directiveLine = 0;  // the # line that ended the section's keys; 0 before the first section
};

enum IniReadStop {
  INI_READ_COMPLETE = 0,
  INI_READ_TOO_MANY_INCLUDES = 1,  // the files hold more than `directives` #include directives
  INI_READ_TOO_MUCH_TEXT = 2,      // the files hold more than `textBytes` bytes
};

struct IniReadReport {
  IniReadStop stop = INI_READ_COMPLETE;
  std::vector<IniIncludeNote> includes;  // in the order the directives were met
  // In the order they were met, the first `duplicateNotes` of the budget;
  // how many more there were.
  std::vector<IniDuplicateNote> duplicates;
  int duplicatesNotNoted = 0;
  // The key lines that no section took, in the order met, the first
  // `strayKeyNotes` of the budget; how many more there were.
  std::vector<IniStrayKeyNote> strayKeys;
  int strayKeysNotNoted = 0;
  // Lines outside every section that are neither blank, ';' comments nor #
  // lines (stray keys and any other text: a file that is not an INI file).
  int strayLines = 0;
  TextCheck topFile;                     // what the top file's bytes are
};
