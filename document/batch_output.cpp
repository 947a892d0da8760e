#include "document/batch_output.h"

#include <cstdio>

void batchError(const char* program, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", program, text.c_str());
}

bool batchStandardOutputWritten(const char* program) {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  batchError(program, "unable to write to standard output");
  return false;
}

// A text for a terminal: its control characters (ESC and the rest of C0, DEL,
// and the C1 controls as UTF-8 writes them) as "\x1b" escapes, so that no
// name in a file can move the cursor, retitle the window or hide a line.
std::string batchTerminalText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  char escaped[8];
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (c < 0x20 || c == 0x7F) {
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else if (c1) {
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(text[++i]));
      out += std::string("\\xc2") + escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}
