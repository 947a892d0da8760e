/*
 * Formats what the batch commands write beside their results: error lines on standard error, a
 * flush check of standard output, JSON string literals, terminal-safe text and the parsed --format
 * option. The functions share no state.
 */
#include "document/batch_output.h"

#include <cstdio>
#include <cstring>

#include "platform/utf8_text.h"

void batchError(const char* program, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", program, text.c_str());
}

bool batchStandardOutputWritten(const char* program) {
  // Flushing pushes out any buffered bytes so a full disk or closed pipe shows up now, and ferror
  // also catches a fault from an earlier write.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  batchError(program, "unable to write to standard output");
  return false;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t n = c < 0x80 ? 1 : Utf8SequenceLength(std::string_view(text).substr(i));
    if (n > 1) {
      out.append(text, i, n);
      i += n;
      continue;
    }
    char escaped[8];
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  return out + "\"";
}

std::string TerminalText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  char escaped[8];
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // A C1 control is C2 followed by 80 to 9F; both bytes are escaped, so C2 9B becomes \xc2\x9b,
    // and the ++i consumes the second.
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

int batchFormatOption(int argc, char** argv, int* i, bool* seen, bool* json) {
  if (std::strcmp(argv[*i], "--format") != 0) return -1;
  if (*i + 1 >= argc || *seen) return 0;
  *seen = true;
  const char* f = argv[++*i];
  if (std::strcmp(f, "json") == 0) *json = true;
  else if (std::strcmp(f, "text") != 0) return 0;
  return 1;
}
