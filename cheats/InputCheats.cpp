/*
 * Polls the keyboard once a frame and turns each cheat key into calls on the wallet, player level,
 * player speed or pets it finds at that moment. It keeps no state of its own, so a target may
 * appear or go between two frames.
 */
#include "cheats/InputCheats.h"

#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/ui/UiEventSystem.h"
#include "gameplay/Wallet.h"
#include "gameplay/player/PlayerLevel.h"
#include "gameplay/player/PlayerSpeed.h"
#include "pets/PetsInventoryWorld.h"
#include "pets/PetsManager.h"

namespace Zipwell::Scripts {

namespace {

using engine::Input;
using engine::Key;
using Player::PlayerLevel;
using Player::PlayerSpeed;

// The name is drawn from the same manager that then creates the pet.
void CreateRandomPet() {
    if (PetsManager* manager = PetsManager::instance.Get()) {
        manager->CreatePet(manager->GetRandomPetName());
    }
}

}  // namespace

void InputCheats::OnFrame() {
    if (engine::UiEventSystem::Focused() != nullptr) {
        return;
    }
    const engine::World& world = GetWorld();
    if (Input::KeyDown(Key::KeypadPlus)) {
        if (PlayerSpeed* speed = world.FindFirst<PlayerSpeed>()) {
            speed->AddEnergy(kSpeedEnergy);
        }
        if (Wallet* wallet = world.FindFirst<Wallet>()) {
            wallet->AddCoins(kCoins);
        }
    }
    // Separate tests, not an else chain: with space and R in one frame, the experience is added
    // first and then reset.
    if (Input::KeyDown(Key::Space)) {
        if (PlayerLevel* level = world.FindFirst<PlayerLevel>()) {
            level->AddExperience(kExperience);
        }
    }
    if (Input::KeyDown(Key::R)) {
        // The whole reset is one commit: a kill leaves all the progress or none of it.
        engine::PreferenceStore::Transaction reset(engine::PreferenceStore::Current());
        // The resets have to stay inside this block, since the transaction above spans them only
        // until its closing brace.
        if (PlayerLevel* level = world.FindFirst<PlayerLevel>()) {
            level->ResetLevel();
        }
        if (Wallet* wallet = world.FindFirst<Wallet>()) {
            wallet->ResetWallet();
        }
        if (PlayerSpeed* speed = world.FindFirst<PlayerSpeed>()) {
            speed->ResetSpeed();
        }
        // The room is switched off while closed; it is still the scene's one room.
        if (PetsInventoryWorld* room = world.FindFirst<PetsInventoryWorld>(true)) {
            room->Reset();
        }
    }
    if (Input::KeyDown(Key::C)) {
        CreateRandomPet();
    }
    if (Input::KeyDown(Key::I)) {
        // The search takes in a switched-off room as the reset does; otherwise this key could
        // close the room but not find it again to open it.
        if (PetsInventoryWorld* room = world.FindFirst<PetsInventoryWorld>(true)) {
            room->ToggleInventory();
        }
    }
}

}  // namespace Zipwell::Scripts
