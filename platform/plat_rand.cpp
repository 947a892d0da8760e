#include "platform/plat_rand.h"

#include <cstdint>

namespace {
uint32_t g_next = 1;  // as the C runtime: one sequence per process
}

void platSrand(unsigned int seed) { g_next = seed; }

int platRand() {
  g_next = g_next * 1103515245u + 12345u;
  return static_cast<int>((g_next / 65536u) % 32768u);
}
