/*
 * Compares two record documents read into DiffSide values and turns the result into text or JSON.
 * DiffDocuments pairs records by folded name. It marks as moved those outside the longest
 * increasing run of paired new positions, and calls KeyChanges for key differences and, with form,
 * layout differences. RawLine supplies the file lines that the layout comparison quotes. The
 * document_diff_detail helpers serve the header's templates when they build records and keys.
 */
#include "document/document_diff.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "document/batch_output.h"
#include "engine/kernel/fmg_name.h"
#include "platform/case_fold.h"

// Lines are cut from the file on disk once per source-file index and kept in lines_, so later
// calls for the same file cost only a lookup. A file that cannot be found caches an empty list,
// and every later call for it returns false. `at.line` counts from 1.
bool DiffSide::RawLine(IniSource at, std::string* text) const {
  if (at.line <= 0 || path.empty() || !ini || at.file >= ini->SourceFileCount()) return false;
  auto it = lines_.find(at.file);
  if (it == lines_.end()) {
    // The top file as the read completed its name; an include in the top
    // file's folder, where the reader looked for it.
    std::string name = at.file == 0 && ini->FileName() != nullptr ? ini->FileName() : "";
    if (at.file > 0 && ini->SourceFile(at.file) != nullptr) {
      name = ini->SourceFile(at.file);
      // A relative include name is joined to the folder of `path`; a name starting with a
      // separator is used as it stands.
      if (!name.empty() && !fmgIsSeparator(name[0])) {
        std::string folder = DocumentFolder(path.c_str());
        if (!folder.empty() && !fmgIsSeparator(folder.back())) folder += '/';
        name = folder + name;
      }
    }
    std::vector<std::string> lines;
    std::error_code error;
    if (!name.empty() && std::filesystem::is_regular_file(name, error)) {
      std::ifstream in(name, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // As the reader cuts lines: at LF, CR LF, a lone CR or a zero byte.
      size_t begin = 0;
      for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\n' && c != '\r' && c != '\0') continue;
        lines.push_back(bytes.substr(begin, i - begin));
        // A CR followed by LF ends one line, not two: "a\r\nb\rc" gives a, b and c.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        begin = i + 1;
      }
      // Text after the last line end is a line of its own; a final line end adds no empty line.
      if (begin < bytes.size()) lines.push_back(bytes.substr(begin));
    }
    it = lines_.emplace(at.file, std::move(lines)).first;
  }
  if (static_cast<size_t>(at.line) > it->second.size()) return false;
  *text = it->second[static_cast<size_t>(at.line) - 1];
  return true;
}

namespace document_diff_detail {

DiffPlace PlaceOf(const DiffSide& side, IniSource at, const char* section) {
  DiffPlace place;
  place.section = section;
  // File and line are filled only for a positive line and a read that has source files; otherwise
  // they stay empty and 0, which Place turns into no location.
  if (at.line > 0 && side.ini->SourceFileCount() > 0) {
    place.file = SourceFileShown(*side.ini, at.file, side.fileName);
    place.line = at.line;
  }
  return place;
}

std::unordered_map<std::string, std::string> WrittenKeyTexts(const std::string& written) {
  std::unordered_map<std::string, std::string> texts;
  // The first line, the section header, is skipped. Each later line splits at its first '=', so a
  // value may hold '=' itself. Lines with no '=' are dropped, and emplace keeps the first value of
  // a repeated key. "[Record]\nMass=227.000000\n" gives {Mass: 227.000000}; a buffer with no line
  // end gives an empty map.
  size_t at = written.find('\n');  // after the section's line
  while (at != std::string::npos && at + 1 < written.size()) {
    const size_t begin = at + 1;
    at = written.find('\n', begin);
    std::string line = written.substr(begin, at == std::string::npos ? std::string::npos : at - begin);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t equals = line.find('=');
    if (equals != std::string::npos) texts.emplace(line.substr(0, equals), line.substr(equals + 1));
  }
  return texts;
}

namespace {

template <typename T>
T Get(const void* record, size_t offset) {
  T v;
  // Reading through memcpy lets an unaligned offset inside the record be read without breaking
  // alignment or aliasing rules.
  std::memcpy(&v, static_cast<const uint8_t*>(record) + offset, sizeof v);
  return v;
}

}  // namespace

void KeyValueBytes(const RecordKey& key, const char* name, const void* record, DiffKey* out) {
  // A counted key's name is parsed with the key's own name as the scanf format to find its index n
  // from 1; if the parse fails, n stays 1. The value then sits n - 1 elements of key.size bytes
  // past key.offset.
  int n = 1;
  if (key.IsCounted()) std::sscanf(name, key.name, &n);
  const size_t offset = key.offset + static_cast<size_t>(key.IsCounted() ? n - 1 : 0) * key.size;
  switch (key.form) {
    case KeyForm::kText:
    case KeyForm::kTokenSet:
    case KeyForm::kToken: return;  // the text is the whole value
    // A flag compares only the bits it masks, so other bits sharing the word don't make it differ.
    case KeyForm::kFlag: out->bytes = (Get<uint32_t>(record, offset) & key.bits) != 0 ? "1" : "0"; return;
    default: break;
  }
  out->bytes.assign(static_cast<const char*>(record) + offset, key.size);
  const bool floats = key.form == KeyForm::kFloat || key.form == KeyForm::kVector || key.form == KeyForm::kAngles ||
                      key.form == KeyForm::kColor;
  if (!floats) return;
  char part[32];
  // Each float of the value is printed with %.9g, enough digits for a float to read back exactly,
  // and the parts are joined by commas. A 12-byte vector gives three parts such as
  // "1,2.5,0.100000001". The exact text is filled for every float key but shown only when the two
  // texts match.
  for (size_t i = 0; i * sizeof(float) < key.size; ++i) {
    std::snprintf(part, sizeof part, "%.9g", static_cast<double>(Get<float>(record, offset + i * sizeof(float))));
    out->exact += (i == 0 ? "" : ",") + std::string(part);
  }
}

}  // namespace document_diff_detail

namespace {

// The positions (in `sequence`) of one longest strictly increasing
// subsequence of `sequence`: O(n log n).
std::vector<bool> LongestIncreasing(const std::vector<size_t>& sequence) {
  std::vector<size_t> tails;  // index into sequence of the smallest tail of each length
  std::vector<ptrdiff_t> previous(sequence.size(), -1);
  for (size_t i = 0; i < sequence.size(); ++i) {
    // lower_bound finds the first tail not below the value, so an equal value never extends a run
    // and the result is strictly increasing.
    auto it = std::lower_bound(tails.begin(), tails.end(), sequence[i],
                               [&](size_t t, size_t value) { return sequence[t] < value; });
    // previous links each element to the tail it extends, so the run can be walked back from the
    // last tail.
    if (it != tails.begin()) previous[i] = static_cast<ptrdiff_t>(*(it - 1));
    if (it == tails.end()) tails.push_back(i);
    else *it = i;
  }
  std::vector<bool> in(sequence.size(), false);
  // For [2, 0, 1, 3] the tails end as indices 1, 2, 3; walking back from 3 marks positions 1 to 3
  // and leaves position 0 out. An empty input gives an empty result.
  for (ptrdiff_t i = tails.empty() ? -1 : static_cast<ptrdiff_t>(tails.back()); i >= 0; i = previous[i]) {
    in[static_cast<size_t>(i)] = true;
  }
  return in;
}

// Text keys have empty bytes, so they compare by text alone; float keys with equal text but
// different bytes still differ.
bool SameValue(const DiffKey& a, const DiffKey& b) { return a.text == b.text && a.bytes == b.bytes; }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The changed keys of a pair: the new record's keys in order, then those
// only the old one reads. With `form`, also the keys whose values are alike
// but whose lines are written otherwise, and the key order.
void KeyChanges(const DiffSide& before, size_t oldIndex, const DiffSide& after, size_t newIndex, bool form,
                std::vector<DiffChange>* out) {
  // keys() rebuilds each list from the record's bytes on every call.
  const std::vector<DiffKey> oldKeys = before.keys(oldIndex), newKeys = after.keys(newIndex);
  const DiffRecord& oldRecord = before.records[oldIndex];
  const DiffRecord& newRecord = after.records[newIndex];
  std::vector<bool> oldSeen(oldKeys.size(), false);
  auto add = [&](const DiffKey* o, const DiffKey* n) {
    DiffChange c;
    c.kind = DiffChange::kChanged;
    c.record = newRecord.name;
    c.key = n != nullptr ? n->name : o->name;
    // A key on one side only shows "(absent)" on the other side and points at that side's record
    // line.
    c.oldText = o != nullptr ? o->text : "(absent)";
    c.newText = n != nullptr ? n->text : "(absent)";
    // Six decimals that read alike but are not: the exact values.
    if (o != nullptr && n != nullptr && o->text == n->text && !o->exact.empty()) {
      c.oldText += " (" + o->exact + ")";
      c.newText += " (" + n->exact + ")";
    }
    c.oldAt = o != nullptr ? o->at : oldRecord.at;
    c.newAt = n != nullptr ? n->at : newRecord.at;
    out->push_back(std::move(c));
  };
  // The key's line as written: quoted, "(absent)" when the file leaves it out.
  auto written = [](const DiffSide& side, const DiffKey& k) {
    std::string raw;
    return side.RawLine(k.source, &raw) ? Quoted(raw) : std::string("(absent)");
  };
  std::vector<std::pair<IniSource, std::string>> oldOrder, newOrder;  // keys in both files, by line
  for (const DiffKey& n : newKeys) {
    const DiffKey* match = nullptr;
    // Each new key takes the first old key not yet taken whose name iniNamesEqual accepts, so
    // repeated names pair in order. The scan is quadratic in the key count.
    for (size_t i = 0; i < oldKeys.size(); ++i) {
      if (!oldSeen[i] && iniNamesEqual(oldKeys[i].name.c_str(), n.name.c_str())) {
        oldSeen[i] = true;
        match = &oldKeys[i];
        break;
      }
    }
    if (match == nullptr || !SameValue(*match, n)) {
      add(match, &n);
      continue;
    }
    // Only keys with equal values reach the form checks, so a changed key is never also reported
    // for its writing or its order.
    if (!form) continue;
    const std::string o = written(before, *match), w = written(after, n);
    if (o != w) {
      DiffChange c;
      c.kind = DiffChange::kForm;
      c.record = newRecord.name;
      c.key = n.name;
      c.oldText = o;
      c.newText = w;
      c.oldAt = match->at;
      c.newAt = n.at;
      out->push_back(std::move(c));
    }
    // Only keys that have a line in both files take part in the order check.
    if (match->source.line > 0 && n.source.line > 0) {
      // Both lists hold the new key's name, so a key whose name differs only in letter case
      // doesn't count as reordered.
      oldOrder.emplace_back(match->source, n.name);
      newOrder.emplace_back(n.source, n.name);
    }
  }
  for (size_t i = 0; i < oldKeys.size(); ++i) {
    if (!oldSeen[i]) add(&oldKeys[i], nullptr);
  }
  if (!form) return;
  auto byLine = [](const std::pair<IniSource, std::string>& a, const std::pair<IniSource, std::string>& b) {
    return a.first.file != b.first.file ? a.first.file < b.first.file : a.first.line < b.first.line;
  };
  // Sorting by file index, then by line, gives the order in which the keys stand in the files.
  std::stable_sort(oldOrder.begin(), oldOrder.end(), byLine);
  std::stable_sort(newOrder.begin(), newOrder.end(), byLine);
  auto names = [](const std::vector<std::pair<IniSource, std::string>>& order) {
    std::string list;
    for (const auto& k : order) list += (list.empty() ? "" : ", ") + k.second;
    return list;
  };
  const std::string oldList = names(oldOrder), newList = names(newOrder);
  if (oldList != newList) {
    DiffChange c;
    c.kind = DiffChange::kForm;
    c.record = newRecord.name;
    c.oldText = oldList;
    c.newText = newList;
    c.oldAt = oldRecord.at;
    c.newAt = newRecord.at;
    out->push_back(std::move(c));
  }
}

std::string Place(const DiffPlace& at) {
  return at.line > 0 ? at.file + ":" + std::to_string(at.line) : std::string();
}

std::string PlaceJson(const DiffPlace& at) {
  return "{\"file\":" + JsonString(at.file) + ",\"line\":" + std::to_string(at.line) +
         ",\"section\":" + JsonString(at.section) + "}";
}

}  // namespace

std::vector<DiffChange> DiffDocuments(const DiffSide& before, const DiffSide& after, bool form) {
  // The new records of each name, in order; each old record takes the first
  // one left.
  std::unordered_map<std::u32string, std::deque<size_t>> byName;
  byName.reserve(after.records.size());
  // Names are folded with FoldedName before the lookup, so two names that fold alike pair.
  for (size_t i = 0; i < after.records.size(); ++i) byName[FoldedName(after.records[i].name)].push_back(i);
  constexpr size_t kNone = static_cast<size_t>(-1);
  std::vector<size_t> oldOf(after.records.size(), kNone);
  std::vector<size_t> pairedNew;  // in old order, the new index of each paired old record
  std::vector<size_t> pairedOld;
  std::vector<DiffChange> changes;
  // Old records are walked in order, so with duplicate names the first old record takes the first
  // new one. An old record left without a partner is reported as removed at once, which puts all
  // removals ahead of the other changes.
  for (size_t i = 0; i < before.records.size(); ++i) {
    auto it = byName.find(FoldedName(before.records[i].name));
    if (it == byName.end() || it->second.empty()) {
      DiffChange c;
      c.kind = DiffChange::kRemoved;
      c.record = before.records[i].name;
      c.typeLabel = before.records[i].typeLabel;
      c.oldAt = before.records[i].at;
      changes.push_back(std::move(c));
      continue;
    }
    const size_t n = it->second.front();
    it->second.pop_front();
    // oldOf maps a new index back to its old partner; kNone marks an added record.
    oldOf[n] = i;
    pairedNew.push_back(n);
    pairedOld.push_back(i);
  }
  // Those outside the longest common subsequence of the two orders moved.
  const std::vector<bool> inOrder = LongestIncreasing(pairedNew);
  std::vector<bool> moved(after.records.size(), false);
  for (size_t k = 0; k < pairedNew.size(); ++k) moved[pairedNew[k]] = !inOrder[k];

  for (size_t n = 0; n < after.records.size(); ++n) {
    const DiffRecord& record = after.records[n];
    if (oldOf[n] == kNone) {
      DiffChange c;
      c.kind = DiffChange::kAdded;
      c.record = record.name;
      c.typeLabel = record.typeLabel;
      c.newAt = record.at;
      changes.push_back(std::move(c));
      continue;
    }
    const size_t o = oldOf[n];
    if (moved[n]) {
      DiffChange c;
      c.kind = DiffChange::kMoved;
      c.record = record.name;
      // from and to are positions counted from 1 in each side's record list, not section numbers.
      c.from = static_cast<int>(o) + 1;
      c.to = static_cast<int>(n) + 1;
      c.oldAt = before.records[o].at;
      c.newAt = record.at;
      changes.push_back(std::move(c));
    }
    // Records read alike byte for byte have no key that differs.
    if (form || before.records[o].bytes != record.bytes) KeyChanges(before, o, after, n, form, &changes);
  }
  return changes;
}

std::string DiffChangeText(const DiffChange& c) {
  std::string line;
  switch (c.kind) {
    case DiffChange::kAdded: {
      const std::string at = Place(c.newAt);
      line = "+ " + (at.empty() ? std::string() : at + ": ") + "[" + c.newAt.section + "] " + c.record + " added" +
             (c.typeLabel.empty() ? std::string() : " (" + c.typeLabel + ")");
      break;
    }
    case DiffChange::kRemoved: {
      const std::string at = Place(c.oldAt);
      line = "- " + (at.empty() ? std::string() : at + ": ") + c.record + " removed";
      break;
    }
    case DiffChange::kChanged: {
      const std::string o = Place(c.oldAt), n = Place(c.newAt);
      std::string where = o;
      // The old place comes first, then the new one; either may be empty, and the parentheses are
      // left out when both are.
      if (!n.empty()) where += (where.empty() ? "" : ", ") + n;
      line = "~ " + c.record + ": " + c.key + " " + c.oldText + " -> " + c.newText +
             (where.empty() ? std::string() : " (" + where + ")");
      break;
    }
    case DiffChange::kMoved:
      line = "> " + c.record + " moved from " + std::to_string(c.from) + " to " + std::to_string(c.to);
      break;
    case DiffChange::kForm: {
      const std::string o = Place(c.oldAt), n = Place(c.newAt);
      std::string where = o;
      if (!n.empty()) where += (where.empty() ? "" : ", ") + n;
      // A kForm change with an empty key is the key-order change, such as "~ Hammer B-1: key order
      // Mass, Speed -> Speed, Mass".
      line = "~ " + c.record + ": " + (c.key.empty() ? std::string("key order") : c.key + " written") + " " +
             c.oldText + " -> " + c.newText + (where.empty() ? std::string() : " (" + where + ")");
      break;
    }
  }
  // TerminalText is applied to the whole line, so names and values taken from the files pass
  // through it too.
  return TerminalText(line);
}

std::string DiffChangeJson(const DiffChange& c) {
  // kKinds is indexed by the Kind value and must keep the enum's order.
  static const char* const kKinds[] = {"added", "removed", "changed", "moved", "form"};
  std::string oldValue = c.oldText, newValue = c.newText;
  // For a moved record, old and new carry the two positions; for an added or removed record, the
  // type label fills the side that has the record.
  if (c.kind == DiffChange::kMoved) {
    oldValue = std::to_string(c.from);
    newValue = std::to_string(c.to);
  } else if (c.kind == DiffChange::kAdded) {
    newValue = c.typeLabel;
  } else if (c.kind == DiffChange::kRemoved) {
    oldValue = c.typeLabel;
  }
  // An added record has no old place and a removed one has no new place; those sides are written
  // as null.
  const bool hasOld = c.kind != DiffChange::kAdded, hasNew = c.kind != DiffChange::kRemoved;
  return std::string("{\"kind\":\"") + kKinds[c.kind] + "\",\"record\":" + JsonString(c.record) +
         ",\"key\":" + JsonString(c.key) + ",\"old\":" + JsonString(oldValue) + ",\"new\":" + JsonString(newValue) +
         ",\"lines\":{\"old\":" + (hasOld ? PlaceJson(c.oldAt) : "null") +
         ",\"new\":" + (hasNew ? PlaceJson(c.newAt) : "null") + "}}";
}

// Calls side.keys for each record, so `keys` must be set, as ReadDiffSide and ListDiffSide do; an
// empty std::function throws std::bad_function_call.
std::string DumpDocumentText(const DiffSide& side) {
  std::string out;
  for (size_t i = 0; i < side.records.size(); ++i) {
    // The newline written before each later record follows the last key line's own newline, which
    // leaves one empty line between records.
    if (i > 0) out += '\n';
    const std::string name = TerminalText(side.records[i].name);
    for (const DiffKey& k : side.keys(i)) out += name + "." + k.name + " = " + TerminalText(k.text) + "\n";
  }
  return out;
}
