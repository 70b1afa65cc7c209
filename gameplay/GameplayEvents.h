#pragma once

#include <string_view>

#include "engine/base/CallbackList.h"

namespace Zipwell::Scripts {

class SpeedOrb;
namespace Player {
class PlayerLevel;
}

// The gameplay event hub: the lists through which gameplay announces what happened without
// knowing who listens. The gameplay root makes one per load of the gameplay scene; the new
// hub replaces the old one, and every handler on the old hub goes with it.
class GameplayEvents {
public:
    // Makes the new hub the current instance.
    GameplayEvents();
    ~GameplayEvents();
    GameplayEvents(const GameplayEvents&) = delete;
    GameplayEvents& operator=(const GameplayEvents&) = delete;

    // The live hub; null once its gameplay root is gone and before the next one is made.
    static GameplayEvents* instance;
    // The live hub for a behaviour that joins it on creation. Null, with an error naming
    // `who`, when the behaviour was created before the gameplay root (a scene order fault).
    static GameplayEvents* ForJoining(std::string_view who);

    // An orb was run into; hearers read its EnergyAmount.
    engine::CallbackList<SpeedOrb&> OnSpeedOrbCollected;
    // The amount passed to AddExperience, before the cap.
    engine::CallbackList<float> OnPlayerExperienceAdded;
    engine::CallbackList<Player::PlayerLevel&> OnPlayerLevelUp;
    // Coins added, and coins removed.
    engine::CallbackList<int> OnCoinCollected;
    engine::CallbackList<int> OnCoinConsumed;
    // True when the inventory room has just opened, false when it has just closed.
    engine::CallbackList<bool> OnInventoryOpened;
    engine::CallbackList<> OnPetBought;
    engine::CallbackList<> OnMergePets;
    // Raised at the moment the player enters a portal, before the player is moved.
    engine::CallbackList<> OnWarp;
    // The runner walked into a portal that its level does not open yet.
    engine::CallbackList<> OnLockedPortal;
    // One pet's income tick (a second's worth), after it was paid.
    engine::CallbackList<> OnPetIncome;
    // A shop refused to sell; the text it shows ("Not Enough Energy!", "Inventory Full!").
    engine::CallbackList<std::string_view> OnPurchaseRefused;
    // Pets were sold from the inventory room: how many.
    engine::CallbackList<int> OnPetsSold;
};

}  // namespace Zipwell::Scripts
