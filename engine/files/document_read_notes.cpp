/*
 * Builds the texts that tell the user what reading a text data file found: names shortened for
 * messages, single notes on includes, duplicates, stray keys and zero bytes, why a read stopped,
 * what became of an interrupted save, and the combined warning shown after an Open. Every name
 * goes through NoteName, which cuts by characters rather than bytes using the platform code page,
 * so a multibyte character is never split. DocumentNotesWarning joins the filled fields of
 * DocumentReadNotes into paragraphs and uses CountedLines to cap each list.
 */
#include "engine/files/document_read_notes.h"

#include "engine/kernel/fmg_name.h"
#include "platform/plat_file.h"
#include "platform/plat_mbcs.h"

namespace {

// Bytes taken by the first `chars` characters of a text (UTF-8 sequences and
// double-byte characters counted as one).
size_t BytesOfChars(const std::string& text, size_t chars) {
  // Any code page other than Shift-JIS is walked as UTF-8; Shift-JIS characters are stepped over
  // by platCharNext.
  const bool utf8 = platGetCodePage() != PLAT_CP_SHIFT_JIS;
  size_t i = 0;
  for (size_t n = 0; n < chars && i < text.size(); ++n) {
    if (utf8) {
      // Steps past the lead byte, then past every continuation byte (top bits 10). For "é" (C3
      // A9), i moves from 0 to 1, and A9 & C0 is 80, so i ends at 2.
      ++i;
      while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    } else {
      i = static_cast<size_t>(platCharNext(text.c_str() + i) - text.c_str());
    }
  }
  // A byte count that never exceeds the text's size, so a text shorter than `chars` characters
  // gives its whole length.
  return i;
}

// Writes at most `shown` lines, each after a newline, then one count of the rest plus `unlisted`.
// With 13 lines, `shown` 10 and `unlisted` 2, it writes ten lines and "...and 5 more."
std::string CountedLines(const std::vector<std::string>& lines, size_t shown, size_t unlisted = 0) {
  std::string text;
  for (size_t i = 0; i < lines.size() && i < shown; ++i) text += "\n" + lines[i];
  const size_t more = (lines.size() > shown ? lines.size() - shown : 0) + unlisted;
  if (more > 0) text += "\n...and " + std::to_string(more) + " more.";
  return text;
}

}  // namespace

std::string NoteName(const std::string& name) {
  const size_t keep = BytesOfChars(name, kNoteNameChars);
  // A name of at most kNoteNameChars characters comes back unchanged, with no "..." added.
  if (keep >= name.size()) return name;
  return name.substr(0, keep) + "...";
}

std::string NoteFileName(const char* path) {
  char name[PLAT_MAX_PATH];
  // A null path is treated as an empty one.
  fmgRemoveFilePath(path != nullptr ? path : "", name, sizeof name);
  return NoteName(name);
}

std::string IncludeNoteText(const IniIncludeNote& note) {
  std::string text = "#include " + NoteName(note.name) + " in " + NoteFileName(note.includer.c_str()) +
                     " was not read: ";
  switch (note.reason) {
    case IniIncludeNote::kNotFound: return text + "no such file.";
    case IniIncludeNote::kNotRegular: return text + "it is not a regular file.";
  }
  // Any reason other than the two named above is reported as a refusal.
  return text + "it was refused.";
}

std::string DuplicateNoteText(const IniDuplicateNote& note, const std::string& file) {
  const std::string where = " (line " + std::to_string(note.line) + " of " + NoteFileName(file.c_str()) + ")";
  const std::string section = "[" + NoteName(note.section) + "]";
  // An empty key means the duplicate is the section header itself.
  return note.key.empty() ? section + where : NoteName(note.key) + " in " + section + where;
}

std::string ZeroByteNoteText(const std::string& fileName, size_t offset) {
  return fileName + " holds zero bytes, the first at offset " + std::to_string(offset) +
         ": each was read as the end of a line, and saving this file writes it without them.";
}

std::string StrayKeyNoteText(const IniStrayKeyNote& note, const std::string& file) {
  const std::string where = "line " + std::to_string(note.line) + " of " + NoteFileName(file.c_str());
  // A directiveLine of 0 marks a key that comes before the first section.
  if (note.directiveLine == 0) return NoteName(note.key) + " (" + where + ", before the first section)";
  return NoteName(note.key) + " in [" + NoteName(note.section) + "] (" + where + ", after the # line on line " +
         std::to_string(note.directiveLine) + ")";
}

std::string SaveRecoveryText(SaveRecovery what, const std::string& textName, const std::string& binaryName, bool done) {
  const std::string text = NoteFileName(textName.c_str()), binary = NoteFileName(binaryName.c_str());
  // After recovery has run, only keeping the text, an unchecked journal or an unfinished recovery
  // is worth a message; any other outcome gives "".
  if (done) {
    switch (what) {
      case SAVE_RECOVERY_KEEP_TEXT:
        return text + " was changed after a save of it was cut short: it is kept as it is, and " + binary +
               " is written from it at the next save.";
      case SAVE_RECOVERY_UNCHECKED:
        return "An interrupted save of " + text + " could not be checked; the files were left as they are.";
      case SAVE_RECOVERY_UNFINISHED:
        return "An interrupted save of " + text + " could not be finished; the files were left as they are.";
      default: return std::string();
    }
  }
  const std::string cut = "a save of " + text + " was cut short";
  // Before Open acts, this describes what Open would do; SAVE_RECOVERY_NONE gives "".
  switch (what) {
    case SAVE_RECOVERY_COMPLETE:
      return cut + "; Open completes it (" + text + " and " + binary + " become the files it wrote)";
    case SAVE_RECOVERY_UNDO:
      return cut + "; Open undoes it (" + text + " and " + binary + " go back to what they were)";
    case SAVE_RECOVERY_KEEP_TEXT:
      return cut + " and " + text + " was changed since; Open keeps it as it is, and the next save writes " + binary +
             " from it";
    case SAVE_RECOVERY_UNCHECKED:
    case SAVE_RECOVERY_UNFINISHED:
      return cut + ", but its journal cannot be checked; Open leaves the files as they are";
    case SAVE_RECOVERY_NONE: break;
  }
  return std::string();
}

std::string ReadStopText(IniReadStop stop, const IniReadBudget& budget) {
  switch (stop) {
    case INI_READ_TOO_MANY_INCLUDES:
      return "cannot be read: with its includes it holds more than " + std::to_string(budget.directives) +
             " #include directives.";
    case INI_READ_TOO_MUCH_TEXT: {
      // The budget is shown in GiB only when it is a whole number of them: 2147483648 gives "2
      // GiB", while 1500000000 is shown in bytes.
      const bool gib = budget.textBytes % (1ull << 30) == 0;
      const std::string amount =
          gib ? std::to_string(budget.textBytes >> 30) + " GiB" : std::to_string(budget.textBytes) + " bytes";
      return "cannot be read: with its includes it holds more than " + amount + " of text.";
    }
    case INI_READ_COMPLETE: break;
  }
  // Any stop not handled above gets the bare sentence.
  return "cannot be read.";
}

std::string DocumentNotesWarning(const DocumentReadNotes& notes, const std::string& fileName, size_t shown) {
  // The paragraphs follow a fixed order: interrupted save, zero bytes, sections not kept,
  // includes, duplicates, ignored keys. Each is set off from the one before by a blank line only
  // when text already precedes it.
  std::string text = notes.interruptedSaveText;
  if (!notes.zeroByte.empty()) {
    if (!text.empty()) text += "\n\n";
    text += notes.zeroByte;
  }
  const size_t sections = notes.notKept.size();
  if (sections > 0) {
    if (!text.empty()) text += "\n\n";
    text += (sections == 1 ? "1 section of " + fileName + " was not read: saving this file will not keep it."
                          : std::to_string(sections) + " sections of " + fileName +
                                " were not read: saving this file will not keep them.") +
           CountedLines(notes.notKept, shown);
  }
  if (!notes.includes.empty()) {
    if (!text.empty()) text += "\n\n";
    const size_t n = notes.includes.size();
    text += (n == 1 ? std::string("1 include was not read:") : std::to_string(n) + " includes were not read:") +
            CountedLines(notes.includes, shown);
  }
  if (!notes.duplicates.empty()) {
    if (!text.empty()) text += "\n\n";
    // The count includes duplicates that were not listed, so the singular wording appears only
    // when there is exactly one duplicate in all.
    const size_t n = notes.duplicates.size() + notes.duplicatesNotListed;
    text += (n == 1 ? "1 section or key of " + fileName +
                          " is written twice: only the first was read, and saving this file will not keep the other."
                    : std::to_string(n) + " sections or keys of " + fileName +
                          " are written twice: only the first of each was read, and saving this file will not keep "
                          "the others.") +
            CountedLines(notes.duplicates, shown, notes.duplicatesNotListed);
  }
  if (!notes.ignoredKeys.empty()) {
    if (!text.empty()) text += "\n\n";
    // As with duplicates, keys not listed are counted here and reported again in the "more" line.
    const size_t n = notes.ignoredKeys.size() + notes.ignoredKeysNotListed;
    text += (n == 1 ? "1 key of " + fileName +
                          " follows a # line or comes before the first section: the read ignores it, and saving this "
                          "file will not keep it."
                    : std::to_string(n) + " keys of " + fileName +
                          " follow a # line or come before the first section: the read ignores them, and saving this "
                          "file will not keep them.") +
            CountedLines(notes.ignoredKeys, shown, notes.ignoredKeysNotListed);
  }
  return text;
}
