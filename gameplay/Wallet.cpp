/*
 * Keeps the coin balance in the preference store and turns collected orbs into coins. An orb
 * announced on the hub passes through OnSpeedOrbCollected to AddCoins, which stores the new sum
 * and then raises its own event for the displays.
 */
#include "gameplay/Wallet.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/base/Callback.h"
#include "engine/prefs/PreferenceStore.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/SpeedOrb.h"

namespace Zipwell::Scripts {

namespace {

// A corrupt or huge stored balance must not overflow: sums stop at the ends of int.
int SaturatingSum(int balance, std::int64_t change) {
    // Added in 64 bits, where two int-sized values cannot overflow: 2147483647 + 1 is formed
    // exactly, then clamped back to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(balance) + change;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

int Wallet::EnergyCoins() const {
    return engine::PreferenceStore::Current().GetInt(PLAYER_COINS_KEY, 0);
}

void Wallet::SetEnergyCoins(int coins) {
    engine::PreferenceStore::Current().SetInt(PLAYER_COINS_KEY, coins);
}

void Wallet::AddCoins(int orbsCoinsAmount) {
    SetEnergyCoins(SaturatingSum(EnergyCoins(), orbsCoinsAmount));
    if (GameplayEvents::instance != nullptr) {
        GameplayEvents::instance->OnCoinCollected.Raise(orbsCoinsAmount);
    }
}

void Wallet::RemoveCoins(int amount) {
    // Widened before the minus sign, since negating the lowest int would overflow. A balance of 3
    // less 5 is stored as -2.
    SetEnergyCoins(SaturatingSum(EnergyCoins(), -static_cast<std::int64_t>(amount)));
    if (GameplayEvents::instance != nullptr) {
        GameplayEvents::instance->OnCoinConsumed.Raise(amount);
    }
}

bool Wallet::CanAfford(int amount) const {
    return EnergyCoins() >= amount;
}

void Wallet::ResetWallet() {
    // Must be read before the zero is stored, or the event would report 0 coins.
    const int oldBalance = EnergyCoins();
    SetEnergyCoins(0);
    if (GameplayEvents::instance != nullptr) {
        GameplayEvents::instance->OnCoinConsumed.Raise(oldBalance);
    }
}

void Wallet::OnCreate() {
    if (GameplayEvents* hub = GameplayEvents::ForJoining("Wallet")) {
        hub->OnSpeedOrbCollected.Add(engine::Bind(this, &Wallet::OnSpeedOrbCollected));
    }
}

void Wallet::OnSpeedOrbCollected(SpeedOrb& orb) {
    AddCoins(orb.EnergyAmount());
}

}  // namespace Zipwell::Scripts
