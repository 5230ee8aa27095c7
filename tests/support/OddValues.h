#pragma once
// Odd stored values: the ends of the int range, -1, 0 and one past a key's range. The saved settings
// are the player's file; a restored backup, an older build or a hand edit can leave any of them.

#include <random>
#include <string>
#include <vector>

namespace testsupport {

// A saved int key the game reads and the value just past its range.
struct OddKey {
    std::string key;
    int pastRange;
};

// Every int key a first run writes, and the numbered families the game reads later.
std::vector<OddKey> OddSavedKeys();

// A start for the random-input net: every key at an odd value picked by the run's seed, then a
// restart, so the launch and whatever scene is played read them.
void SeedOddValues(std::mt19937_64& random, std::vector<std::string>& lines);

}  // namespace testsupport
