#pragma once

#include "engine/scene/Behaviour.h"

namespace Zipwell::Scripts {

class SpeedOrb;

// The player's energy coins, the one currency of the game. The balance lives in the
// preference store and is read from there at every access, never cached. Every change is
// stored before it is announced on the hub, so hearers read the new balance.
class Wallet : public engine::Behaviour {
public:
    static constexpr const char* PLAYER_COINS_KEY = "PlayerEnergyCoins";

    // The stored balance, 0 when nothing is stored. Writing stores at once, with no callback.
    int EnergyCoins() const;
    void SetEnergyCoins(int coins);

    // Adds the amount, then raises the hub's OnCoinCollected with it (also for 0).
    void AddCoins(int orbsCoinsAmount);
    // Removes the amount without looking at the balance (callers ask CanAfford first), then
    // raises the hub's OnCoinConsumed with it.
    void RemoveCoins(int amount);
    bool CanAfford(int amount) const;
    // Empties the wallet and reports the old balance as consumed.
    void ResetWallet();

    void OnCreate() override;

private:
    void OnSpeedOrbCollected(SpeedOrb& orb);
};

}  // namespace Zipwell::Scripts
