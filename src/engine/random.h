#pragma once
// The one source of randomness, seedable so a run can be repeated.

#include <cstdint>
#include <random>
#include <string>

namespace lumera {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    void Seed(std::uint64_t seed) { gen_.seed(seed); }
    // An integer in [min, max).
    int Range(int min, int maxExclusive);
    // A float in [min, max].
    float Range(float min, float max);
    double Value();  // [0, 1)
    // A random GUID in its usual text form. GUIDs name records that outlive the run, so they come
    // from a source of their own, never repeated by the seed: a game started again with the same
    // seed on the same profile must not make the ids of the last one again.
    std::string Guid();
    std::mt19937_64& generator() { return gen_; }

  private:
    static std::mt19937_64 IdSource();
    std::mt19937_64 gen_;
    std::mt19937_64 ids_ = IdSource();
};

}  // namespace lumera
