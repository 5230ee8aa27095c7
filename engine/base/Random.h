#pragma once
// The game's one source of randomness: a seedable 64-bit Mersenne Twister with our own range
// mapping, so that a seed plays the same game with every compiler and standard library.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    // The largest value rand() returns (glibc's RAND_MAX), for code written as rand() % n.
    static constexpr int kRandMax = 0x7fffffff;

    explicit Random(uint64_t seed = 1) { this->seed(seed); }

    void seed(uint64_t seed);
    // Uniform in [lo, hi], both included; lo when hi < lo.
    int nextInt(int lo, int hi);
    // Uniform in [0, 1).
    float nextFloat();
    // Uniform in [0, kRandMax].
    int rand();

private:
    // std::mt19937_64's output sequence is fixed by the standard; its distributions are not.
    std::mt19937_64 engine_{1};
};

}  // namespace engine
