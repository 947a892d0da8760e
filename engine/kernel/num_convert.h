// Number conversions as the original platform's C library did them: `long`
// had 32 bits and saturated on overflow. Leading blanks are skipped and the
// conversion stops at the first unusable character.
#pragma once
#include <cstddef>
#include <cstdint>
#include <numbers>

// Degrees and radians: angles are degrees in the files and radians in memory.
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;
static_assert(kRadiansPerDegree == std::numbers::pi / 180.0 && kDegreesPerRadian == 180.0 / std::numbers::pi);

int32_t numAtol(const char* text);                     // atol, saturating at the 32-bit limits
uint32_t numStrtoul(const char* text, int base);       // strtoul, saturating at 0xFFFFFFFF
double numStrtod(const char* text);                    // strtod in the "C" locale
int32_t numTruncToInt32(double value);                 // toward zero, saturating; NaN gives 0
// "%f" in the "C" locale (six decimals, no exponent) into `out`, cut to fit
// `size` with its terminator; returns the length written.
size_t numFormatFixed(double value, char* out, size_t size);
// "%f,%f,%f" likewise.
size_t numFormatFixedTriple(double a, double b, double c, char* out, size_t size);
