#include "engine/base/Random.h"

#include <limits>

namespace engine {

void Random::seed(uint64_t seed) {
    engine_.seed(seed);
}

int Random::nextInt(int lo, int hi) {
    if (hi <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Draws at or above the last whole multiple of span are redrawn, so every value is equally likely.
    uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % span;
    uint64_t draw = engine_();
    while (draw >= limit)
        draw = engine_();
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(draw % span));
}

float Random::nextFloat() {
    // The top 24 bits fill a float's mantissa exactly, so the result never rounds up to 1.
    return static_cast<float>(engine_() >> 40) * (1.0f / 16777216.0f);
}

int Random::rand() {
    return static_cast<int>(engine_() >> 33);
}

}  // namespace engine
