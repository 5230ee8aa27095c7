/*
 * Reads and changes the three saved balances through shared helpers: Read clamps what the store
 * gives, and Add works on that clamped value, writes the clamped sum and reads it back into the
 * mirror global. A value put directly into a mirror is lost at the next refresh.
 */
#include "game/app/Wallet.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/platform/SavedSettings.h"
#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/app/SavedValues.h"
#include "game/app/Settings.h"

namespace {

// The highest balance of each key; none is below 0.
int Highest(const char* key) {
    return std::string_view(key) == "TotalLife" ? kMaxLives : kMaxSavedCount;
}

int Read(const char* key) {
    return std::clamp(Settings().getIntegerForKey(key), 0, Highest(key));
}

void Add(const char* key, int amount, int& mirror) {
    // The sum is 64-bit so that a large amount cannot overflow int before the clamp. 5 coins with
    // an amount of -8 give -3, saved as 0.
    const int64_t sum = int64_t{Read(key)} + amount;
    Settings().setIntegerForKey(key, static_cast<int>(std::clamp<int64_t>(sum, 0, Highest(key))));
    mirror = Read(key);
}

}  // namespace

namespace Wallet {

int Coins() {
    return Read("TotalCoin");
}

int Diamonds() {
    return Read("TotalDiamond");
}

int Lives() {
    return Read("TotalLife");
}

void AddCoins(int amount) {
    Add("TotalCoin", amount, TotalCoin);
}

void AddDiamonds(int amount) {
    Add("TotalDiamond", amount, TotalDiamond);
}

void AddLives(int amount) {
    Add("TotalLife", amount, TotalLife);
}

void SetLives(int lives) {
    Settings().setIntegerForKey("TotalLife", std::clamp(lives, 0, kMaxLives));
    TotalLife = Lives();
}

void Reload() {
    TotalCoin = Coins();
    TotalDiamond = Diamonds();
    TotalLife = Lives();
}

}  // namespace Wallet
