// Letter case of names: Unicode simple case folding over UTF-8 text.
#include <algorithm>
#include <iterator>

#include "platform/dialog/dialog_text.h"

namespace dlg {

namespace {

struct FoldRun {
  char32_t first, last;
  int32_t delta;
  uint32_t stride;
};

constexpr FoldRun kFoldRuns[] = {
#include "platform/dialog/case_fold_table.inc"
};

// The code point that starts at `p` and its length in bytes; an invalid
// sequence is one byte standing for itself (above every code point, so that
// it never equals a character).
char32_t NextCodePoint(std::string_view text, size_t& i) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + i;
  const size_t n = Utf8SequenceLength(text.substr(i));
  if (n == 0) {
    ++i;
    return 0x110000 + p[0];
  }
  i += n;
  if (n == 1) return p[0];
  char32_t cp = p[0] & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (p[k] & 0x3F);
  return cp;
}

}  // namespace

char32_t FoldCase(char32_t cp) {
  const FoldRun* end = std::end(kFoldRuns);
  const FoldRun* run = std::upper_bound(std::begin(kFoldRuns), end, cp,
                                        [](char32_t c, const FoldRun& r) { return c < r.first; });
  if (run == std::begin(kFoldRuns)) return cp;
  --run;
  if (cp > run->last || (cp - run->first) % run->stride != 0) return cp;
  return static_cast<char32_t>(static_cast<int32_t>(cp) + run->delta);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (FoldCase(NextCodePoint(a, i)) != FoldCase(NextCodePoint(b, j))) return false;
  }
  return i == a.size() && j == b.size();
}

}  // namespace dlg
