#pragma once

#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"

class PlayerActivePets;
class PetWorldSlot;

namespace Zipwell::Scripts {

class Pet;
class PetSelectable;
class PetsInventory;

// The inventory room, the view of the player's pets and its controls: shows every owned pet's
// view on the anchor of its slot or cell, swaps the gameplay camera and screen controls for its
// own, and turns drags, taps and the sell button into moves of PetsManager, which holds the
// collection and its saved record. When some saved pets could not be read or placed (and were
// kept, see PetsRecord), its notice says so.
//
// Content: put it on the room's root, away from the worlds and beyond the gameplay camera's
// far clip, with the room's camera (object named "InventoryCamera", inactive) among its
// children. activePets, petsInventory; activeSlots and slots = the anchors, one per active
// slot and per cell, in index order; gameplayCamera = the gameplay camera's object; sellText
// and sellButton (a RaycastButton whose OnClick calls SellPets); mergeParticle; the HUD's
// InventoryButton (active) and BackToWorldButton (inactive), whose clicks call
// ToggleInventory; equippedLines; speedBar = the HUD speed bar object; keptNotice = a label,
// inactive; ShowView added to PetsManager::OnPetPlaced; inventoryTutorialStep = whether the
// tutorial's inventory step runs (unset: never).
// While the room is open the touch input's object is switched off: no joystick, and the
// steering keys go quiet with it (NewJoystick::KeysSteer); it comes back when the room closes,
// is disabled or goes.
class PetsInventoryWorld : public engine::Behaviour {
public:
    static constexpr const char* SELL = "SELL";
    static constexpr const char* SELL_FOR = "SELL FOR {0}";
    // On infoText: the selected pets' kind and what one of them pays, and a refused drop.
    static constexpr const char* PET_INFO = "{0}  +{1}/sec";
    static constexpr const char* PLACE_TAKEN = "That place is taken!";
    static constexpr float kTakenSeconds = 1.5f;

    PlayerActivePets* activePets = nullptr;
    PetsInventory* petsInventory = nullptr;
    std::vector<PetWorldSlot*> activeSlots;
    std::vector<PetWorldSlot*> slots;
    engine::SceneObject* cameraGo = nullptr;
    engine::SceneObject* gameplayCamera = nullptr;
    std::vector<PetSelectable*> selectedPets;
    engine::TextLabel3D* sellText = nullptr;
    engine::SceneObject* sellButton = nullptr;
    engine::Template mergeParticle;
    engine::SceneObject* InventoryButton = nullptr;
    engine::SceneObject* BackToWorldButton = nullptr;
    engine::MeshRenderer* equippedLines = nullptr;
    engine::SceneObject* speedBar = nullptr;
    bool selectionLocked = false;
    engine::TextLabel3D* keptNotice = nullptr;
    // Optional: a label that names the selected kind and its income, or says a drop was refused.
    engine::TextLabel3D* infoText = nullptr;
    engine::Callback<bool()> inventoryTutorialStep;

    bool IsOpen() const { return cameraGo != nullptr && cameraGo->ActiveSelf(); }

    // Puts a new pet's view on the anchor of its slot or cell.
    void ShowView(Pet& pet);
    void CreateAllViews();
    void CreateActiveView(int index);
    void CreateInventoryView(int index);
    bool ChangePetSlot(engine::SceneObject& petView, PetWorldSlot& petWorldSlot);
    bool IsActivePetSlot(const PetWorldSlot& petWorldSlot) const;
    bool IsInventoryPetSlot(const PetWorldSlot& petWorldSlot) const;
    void ToggleInventory();
    void SelectPet(PetSelectable& pet);
    void DeselectPets();
    void MergePerts();
    void SellPets();
    void Reset();

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    void ShowInfo(const std::string& text, double seconds);
    void ShowSelectionInfo();
    void SetGameplayControls(bool open);
    void OnMergeDuringTutorial();
    void SetSellCaption();

    bool controlsTaken = false;
    // When a timed info text goes; 0 while none is timed.
    double infoUntil = 0.0;
    engine::Tween equippedLinesTween;
};

}  // namespace Zipwell::Scripts
