// Letter case of names: Unicode simple case folding over UTF-8 text.
#include "platform/case_fold.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/utf8_text.h"

namespace {

// A run of code points first ... last in which every stride-th one, counted from first, folds by
// adding delta. upper_bound below needs the table sorted by first, and stride must not be zero.
struct FoldRun {
  char32_t first, last;
  int32_t delta;
  uint32_t stride;
};

constexpr FoldRun kFoldRuns[] = {
#include "platform/case_fold_table.inc"
};

// Only A-Z change here; every other byte below 0x80 stays as it is.
char32_t FoldAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

}  // namespace

char32_t FoldCase(char32_t cp) {
  const FoldRun* end = std::end(kFoldRuns);
  // upper_bound finds the first run that starts after cp, so only the run before it can hold cp.
  // With a run first = 100, last = 110, stride = 2, the value 104 folds and 105 does not.
  const FoldRun* run = std::upper_bound(std::begin(kFoldRuns), end, cp,
                                        [](char32_t c, const FoldRun& r) { return c < r.first; });
  if (run == std::begin(kFoldRuns)) return cp;
  --run;
  if (cp > run->last || (cp - run->first) % run->stride != 0) return cp;
  return static_cast<char32_t>(static_cast<int32_t>(cp) + run->delta);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  // Stops when either text runs out; texts of different code point counts then fail the check
  // below.
  while (i < a.size() && j < b.size()) {
    if (FoldCase(NextCodePoint(a, i)) != FoldCase(NextCodePoint(b, j))) return false;
  }
  return i == a.size() && j == b.size();
}

namespace {

// Calls fn with each code point of `text` folded, ASCII without the table
// (most names are ASCII).
template <class Fn>
void ForEachFolded(std::string_view text, Fn fn) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Bytes below 0x80 take the quick path without the table search; anything else is decoded
    // first.
    if (c < 0x80) {
      fn(FoldAscii(c));
      ++i;
    } else {
      fn(FoldCase(NextCodePoint(text, i)));
    }
  }
}

}  // namespace

std::string FoldedText(std::string_view text) {
  std::string out;
  // The input length is only a first guess: folding can change a character's UTF-8 length.
  out.reserve(text.size());
  ForEachFolded(text, [&](char32_t cp) { AppendUtf8(out, cp); });
  return out;
}

std::u32string FoldedName(std::string_view name) {
  std::u32string folded;
  folded.reserve(name.size());
  ForEachFolded(name, [&](char32_t cp) { folded.push_back(cp); });
  return folded;
}
