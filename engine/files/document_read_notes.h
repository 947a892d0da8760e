// What the reading of a text data file must tell the user: why a file is not
// opened at all, which sections a save will not keep, and which includes
// were not read. Both editors' readers fill these notes; the list window
// shows them in message boxes and the batch mode on standard error.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/files/ini_read_budget.h"
#include "engine/files/save_journal.h"

struct DocumentReadNotes {
  // Set when the file is refused (nothing is read into the document): why,
  // naming the file, e.g. "guns.ini holds no gun records (its first section
  // is [WeaponData001])."
  std::string refusal;
  // Sections that a save will not keep, in file order, each "NAME (why)".
  std::vector<std::string> notKept;
  // Includes that were not read, each a sentence of its own.
  std::vector<std::string> includes;
  // Sections and keys written again, which the read dropped (a save loses
  // them), in file order, each "KEY in [SECTION] (line N of FILE)" or
  // "[SECTION] (line N of FILE)"; and how many more there were than listed.
  std::vector<std::string> duplicates;
  size_t duplicatesNotListed = 0;
  // Set when the file holds a zero byte but was read: where the first one is
  // and what the read made of it (ZeroByteNoteText).
  std::string zeroByte;
  // Key lines the read ignored: after a # line that ended their section's
  // keys, or before the first section; in file order, each "KEY in [SECTION]
  // (line N of FILE, after the # line on line M)" or "KEY (line N of FILE,
  // before the first section)"; and how many more there were.
  std::vector<std::string> ignoredKeys;
  size_t ignoredKeysNotListed = 0;
  // A save of the document that was cut short: what the read found (and, for
  // Open and a conversion, did), and what the user must be told of it ("" when
  // nothing: a save completed or undone as it should be is not worth a word).
  SaveRecovery interruptedSave = SAVE_RECOVERY_NONE;
  std::string interruptedSaveText;
};

// The most characters of any one name that a message shows; a longer name is
// cut there (never inside a character) and followed by "...".
constexpr size_t kNoteNameChars = 200;
std::string NoteName(const std::string& name);
// The file name without its directory, as a note shows it.
std::string NoteFileName(const char* path);

// "#include NAME in FILE was not read: why."
std::string IncludeNoteText(const IniIncludeNote& note);
// One duplicate the read dropped, as `duplicates` lists it; `file` names the
// file it is in.
std::string DuplicateNoteText(const IniDuplicateNote& note, const std::string& file);
// "weapons.ini holds zero bytes, the first at offset 1234: ..." (a file read
// with its zero bytes taken as line ends; a save writes it without them).
std::string ZeroByteNoteText(const std::string& fileName, size_t offset);
// Why a read stopped, after the file's name: "cannot be read: ...".
std::string ReadStopText(IniReadStop stop, const IniReadBudget& budget);
// One ignored key, as `ignoredKeys` lists it; `file` names the file it is in.
std::string StrayKeyNoteText(const IniStrayKeyNote& note, const std::string& file);
// What the user is told of an interrupted save of the text file `textName`
// (its binary file `binaryName`): when `done`, what Open or a conversion did
// ("" for a save completed or undone); otherwise what Open would do (the
// check's message).
std::string SaveRecoveryText(SaveRecovery what, const std::string& textName, const std::string& binaryName, bool done);

// The notes as the list window shows them after an Open: what became of an
// interrupted save, the zero bytes read as line ends, the sections a save
// will not keep, the includes not read, the duplicates dropped and the keys
// ignored, at most `shown` lines of each list followed by how many more there
// are. Empty when there is nothing to say.
std::string DocumentNotesWarning(const DocumentReadNotes& notes, const std::string& fileName, size_t shown = 10);
