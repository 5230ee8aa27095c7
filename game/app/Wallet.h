#pragma once
// The player's coins, diamonds and lives. The saved "TotalCoin", "TotalDiamond" and "TotalLife"
// are the balance that counts; every change writes the saved value first and then refreshes its
// mirror global (TotalCoin, TotalDiamond, TotalLife) from what the store now holds.

namespace Wallet {

// The saved balances, clamped at the read: coins and diamonds 0..kMaxSavedCount, lives
// 0..kMaxLives, whatever the store holds. A change is clamped the same way before it is written.
int Coins();
int Diamonds();
int Lives();

// Adds `amount` (negative to spend) to the saved balance and refreshes the mirror.
void AddCoins(int amount);
void AddDiamonds(int amount);
void AddLives(int amount);
// Sets the saved lives and refreshes the mirror.
void SetLives(int lives);

// Refreshes all three mirrors from the saved balances (at launch, after a progress reset).
void Reload();

}  // namespace Wallet
