// The random-number service: 4096 precomputed floats in [0, 1] drawn in turn.
#pragma once
#include <cstdint>

class IInterfaceManager;

class RandomTable {
 public:
  static constexpr int kSize = 4096;

  RandomTable() = default;
  RandomTable(const RandomTable&) = delete;
  RandomTable& operator=(const RandomTable&) = delete;

  // Operations in the order of the service's table (no lock).
  virtual void Seed(int32_t seed);          // 0: refills the table
  virtual int32_t GetSeed();                // 1
  virtual float RandomFloat(float scale);   // 2: scale × v
  virtual int RandomIntScaled(int n);       // 3: n × v, toward zero
  virtual int RandomInt();                  // 4: v × 32767, toward zero

  uint32_t DrawCount() const { return drawCount_; }

 private:
  float Draw() { return table_[drawCount_++ % kSize]; }

  float table_[kSize] = {};
  uint32_t drawCount_ = 0;
  int32_t seed_ = 0;
};

int rndInitialize(IInterfaceManager* registry);     // seed 1, register "RND"
void rndDeinitialize(IInterfaceManager* registry);  // unregister "RND"
RandomTable* rndGetRandomTable();                   // the one static object
