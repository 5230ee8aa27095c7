#include "game/app/Wallet.h"

#include "engine/platform/SavedSettings.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"

namespace {

int Read(const char* key) {
    return Settings().getIntegerForKey(key);
}

void Add(const char* key, int amount, int& mirror) {
    Settings().setIntegerForKey(key, Read(key) + amount);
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
    Settings().setIntegerForKey("TotalLife", lives);
    TotalLife = Lives();
}

void Reload() {
    TotalCoin = Coins();
    TotalDiamond = Diamonds();
    TotalLife = Lives();
}

}  // namespace Wallet
