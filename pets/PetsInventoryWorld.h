#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"

class PlayerActivePets;
class PetWorldSlot;

namespace Zipwell::Scripts {

class PetSelectable;
class PetsInventory;

// The inventory room: shows every owned pet's view on the anchor of its slot or cell, swaps
// the gameplay camera and screen controls for its own, moves, selects, merges and sells pets,
// and owns the saved pets record under "PetsInventory". Every change of the collection is
// saved at once, and loading writes once, when it is done, so a kill at any moment loses no
// pet. A record that cannot be read is kept under "PetsInventoryUnreadable" before anything
// overwrites it (when that key holds an earlier one, under "PetsInventoryUnreadable2", ...);
// saved kinds the catalogue lacks, and entries beyond the room's anchors, stay in the record.
//
// Content: put it on the room's root, away from the worlds and beyond the gameplay camera's
// far clip, with the room's camera (object named "InventoryCamera", inactive) among its
// children. activePets, petsInventory; activeSlots and slots = the anchors, one per active
// slot and per cell, in index order; gameplayCamera = the gameplay camera's object; sellText
// and sellButton (a RaycastButton whose OnClick calls SellPets); mergeParticle; the HUD's
// InventoryButton (active) and BackToWorldButton (inactive), whose clicks call
// ToggleInventory; equippedLines; speedBar = the HUD speed bar object.
// While the room is open the touch input's object is switched off: no joystick, and the
// steering keys go quiet with it (NewJoystick::KeysSteer); it comes back when the room closes,
// is disabled or goes.
class PetsInventoryWorld : public engine::Behaviour {
public:
    // The saved pets: the kind in each active slot and each cell, "" for an empty one.
    struct SavePetData {
        std::vector<std::string> actives;
        std::vector<std::string> inventory;

        // Record JSON; false with the reason when the text is not an object whose members
        // actives and inventory (each optional) are arrays of strings.
        static bool Parse(std::string_view text, SavePetData& data, std::string& error);
        std::string ToJson() const;
    };

    static constexpr const char* PETS_INVENTORY_KEY = "PetsInventory";
    static constexpr const char* PETS_INVENTORY_UNREADABLE_KEY = "PetsInventoryUnreadable";
    static constexpr const char* SELL = "SELL";
    static constexpr const char* SELL_FOR = "SELL FOR {0}";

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

    bool IsOpen() const { return cameraGo != nullptr && cameraGo->ActiveSelf(); }

    void SavePets();
    void LoadPets();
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
    void OnDisable() override;

private:
    // A saved entry that has no place in the room now: its kind is not in the catalogue, or its
    // index has no anchor. It goes back into the record at every save.
    struct KeptEntry {
        bool active;
        int index;
        std::string name;
    };

    void RemovePetFromInventory(PetSelectable& pet);
    void PlaceLoaded(const std::string& name, int index, bool active);
    void SetGameplayControls(bool open);
    void OnMergeDuringTutorial();
    void SetSellCaption();

    std::vector<KeptEntry> kept;
    bool loading = false;
    bool controlsTaken = false;
    engine::Tween equippedLinesTween;
};

}  // namespace Zipwell::Scripts
