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
