// srand/rand with values 0 to 32767: the C standard's sample generator, so
// that sequences are the same everywhere.
#pragma once

constexpr int PLAT_RAND_MAX = 32767;

void platSrand(unsigned int seed);
int platRand();
