/*
 * Seeds the platform generator, fills the 4096-entry table with its draws scaled by 1/32768 and
 * clamped to [0, 1], then answers each request from the next entry in turn, wrapping after 4096
 * draws; the one static instance is registered as "RND".
 */
#include "engine/kernel/random_table.h"

#include "engine/kernel/interface_manager.h"
#include "engine/kernel/num_convert.h"
#include "platform/plat_rand.h"

void RandomTable::Seed(int32_t seed) {
  drawCount_ = 0;
  seed_ = seed;
  platSrand(static_cast<unsigned int>(seed));
  for (float& v : table_) {
    float x = static_cast<float>(platRand()) * (1.0f / 32768.0f);
    v = x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
  }
}

int32_t RandomTable::GetSeed() { return seed_; }

float RandomTable::RandomFloat(float scale) { return scale * Draw(); }

int RandomTable::RandomIntScaled(int n) {
  return numTruncToInt32(static_cast<double>(n) * static_cast<double>(Draw()));
}

// A draw of 0.5 gives 16383, since 16383.5 is cut toward zero.
int RandomTable::RandomInt() { return numTruncToInt32(static_cast<double>(Draw()) * 32767.0); }

RandomTable* rndGetRandomTable() {
  static RandomTable table;
  return &table;
}

int rndInitialize(IInterfaceManager* registry) {
  RandomTable* t = rndGetRandomTable();
  t->Seed(1);
  return registry ? registry->RegisterInterface("RND", t, 0) : 0;
}

void rndDeinitialize(IInterfaceManager* registry) {
  if (registry) registry->UnregisterInterface("RND");
}
