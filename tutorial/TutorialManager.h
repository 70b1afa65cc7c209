// tutorial: the tutorials: the first-run walk-through and its launcher, the level-up
// tutorial, the typing popup, the merge step's pointing hand, the tutorial's platforms and the
// world markers. state/ holds what the layers below read of the first-run tutorial (its seen
// flag, its steps); it sits below pets.
// Depends on: gameplay, pets, tutorial/state, core/timing.
// Start here (the walk-through, step by step), then TutorialData.h (its messages),
// TutorialLauncher.h, LevelUpTutorial.h and state/TutorialManagerState.h.

#pragma once

#include <string>
#include <vector>

#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "tutorial/state/TutorialManagerState.h"

class LevelTeleport;
class TutorialArrow;

namespace Zipwell::Scripts {

class BuyPetsShop;
class PetSelectable;
class PetsInventoryWorld;
class Pointer;
class SpeedOrb;
class TutorialPopup;

// The first-run tutorial: message by message, from the launcher platform through one orb,
// three pets of one kind bought at the tutorial's own shop, the inventory room and their
// merge, back out and through the portal to the first world, which marks it seen. It locks,
// shows and hides parts of the game as it goes.
//
// A rerun (the game was left before the last warp) counts what the player already owns: the
// buying steps buy only the pets of the shop's first kind still missing for a merge, and the
// buying and merging steps are left out when the collection cannot take those pets; the
// inventory button and the portal are then given at once. No rerun can be stuck. The orb pays
// for the three pets once: from the rerun after it was taken on, it yields what any orb does.
//
// Content: one per gameplay scene, after the pets (it reads their manager and room). All
// references below are set by the designer.
class TutorialManager : public TutorialManagerState {
public:
    // The pets of one kind a merge takes.
    static constexpr int kMergeCount = 3;
    static constexpr float kShopScaleDuration = 1.0f;
    static constexpr float kHintScale = 1.2f;
    static constexpr float kHintScaleDuration = 0.4f;
    static constexpr float kHandBobDuration = 1.0f;
    static constexpr glm::vec3 kPointerOffset{0.0f, 0.8f, -1.0f};
    static constexpr glm::vec3 kPointerDirection{0.0f, 0.0f, 0.5f};
    // Int, 1 once the tutorial's orb has paid its value.
    static constexpr const char* TUTORIAL_ORB_PAID_KEY = "TutorialOrbPaid";

    // The live first-run tutorial, or null.
    static TutorialManager* Current();

    engine::Template pointingHandUI;
    engine::Template ring;
    TutorialPopup* tutorialPopup = nullptr;
    SpeedOrb* orb = nullptr;
    BuyPetsShop* petShop = nullptr;
    engine::SceneObject* inventoryButton = nullptr;
    engine::SceneObject* inventoryBackButton = nullptr;
    // The room, whose selection the merge step locks; it asks inventoryTutorialStep back.
    PetsInventoryWorld* inventoryWorld = nullptr;
    engine::SceneObject* tutorialLauncher = nullptr;
    TutorialArrow* tutorialArrow = nullptr;
    engine::SceneObject* world1 = nullptr;
    LevelTeleport* level1Teleport = nullptr;
    engine::Template pointerPrefab;

    bool pickUpOrb = false;
    // Pets of the shop's first kind owned, counted afresh at every purchase.
    int buyPetCounter = 0;
    bool inventoryOpened = false;
    bool waitForMerge = false;
    bool waitForWarp = false;
    float inventoryButtonOriginalScale = 1.0f;
    float inventoryBackButtonOriginalScale = 1.0f;

    // Raises OnStart, then shows the first message. Called by the launcher.
    void StartTutorial();

    // The room's pointing hand while the merge step runs, else null.
    Pointer* RoomPointer() const { return pointer.Get(); }
    // The screen hand and ring of the current button hint, else null.
    engine::SceneObject* PointerUI() const { return pointerUI.Get(); }
    engine::SceneObject* RingUI() const { return ringUI.Get(); }

    void OnCreate() override;
    void OnDestroyed() override;

private:
    // Messages 2 to 12, in the order the script reaches them.
    void OrbStep();
    void OnOrbStart();
    void OnOrbCollected(SpeedOrb& collected);
    void OnOrbComplete();
    void BuyingSteps();
    void OnShopStart();
    void OnPetBought();
    void OnBuyingComplete();
    void MergeSteps();
    void OnInventoryStepStart();
    void OnInventoryOpenedHeard(bool isOpened);
    void OnInventoryStepComplete();
    void OnMergeStepStart();
    void PointerToggle();
    void OnMergeHeard();
    void OnMergeStepComplete();
    void OnBackStepStart();
    void OnInventoryClosedHeard(bool isOpened);
    void OnBackStepComplete();
    void ExploreStep();
    void OnExploreStart();
    void OnWarpHeard();
    void OnExploreComplete();

    // The shop's first kind, "" without one.
    std::string TutorialKind() const;
    int OwnedOfKind(const std::string& kind) const;
    // Free active slots and grid cells.
    int FreePlaces() const;
    // The pets of the tutorial's kind still to buy fit into the collection.
    bool CanTakeMissingPets() const;
    // Views of the tutorial's kind for the merge, active slots first.
    std::vector<PetSelectable*> MergeViews() const;

    void StartButtonHint(engine::SceneObject& button, float scale);
    void EndButtonHint(engine::SceneObject& button, float scale);
    void DestroyHintMarkers();
    void SetBackButtonInteractable(bool interactable);
    void SetSelectionLocked(bool locked);

    engine::ObjectRef<engine::SceneObject> pointerUI;
    engine::ObjectRef<engine::SceneObject> ringUI;
    engine::ObjectRef<Pointer> pointer;
    std::vector<engine::ObjectRef<PetSelectable>> views;
    bool pointerToggleRunning = false;
};

}  // namespace Zipwell::Scripts
