/*
 * Runs the pet room: it places pet views on their anchors, opens and closes the room, and turns a
 * selection into a merge or a sale. PetsManager owns the link between a view and its logic pet, so
 * moves, merges and sales go through it, while this class keeps the selected views and the texts.
 * Selecting a third view of one kind starts a merge at once. Selection pointers are dropped before
 * the manager is asked to remove pets, and the sell caption and info line are refreshed after a
 * selection changes.
 */
#include "pets/PetsInventoryWorld.h"

#include <algorithm>

#include "core/fx/FxsManager.h"
#include "core/input/InputManager.h"
#include "engine/base/Callback.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialTweens.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/GlobalVariables.h"
#include "pets/GiveEnergyOverTime.h"
#include "pets/Pet.h"
#include "pets/PetSelectable.h"
#include "pets/PetWorldSlot.h"
#include "pets/PetsInventory.h"
#include "pets/PetsManager.h"
#include "pets/PlayerActivePets.h"

namespace Zipwell::Scripts {

namespace {

constexpr float kMergeGrow = 1.25f;
constexpr float kMergeGrowDuration = 1.0f;
constexpr float kMergeShrinkDuration = 0.2f;
constexpr float kFxLifeTime = 1.0f;
constexpr float kLinesPulseDuration = 1.0f;
constexpr engine::Color kLinesPulseColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
PetsManager* Manager() {
    return PetsManager::instance.Get();
}

}  // namespace

void PetsInventoryWorld::OnFirstFrame() {
    if (auto* camera = Object().GetBehaviourInChildren<engine::Camera>(/*includeInactive=*/true)) {
        cameraGo = &camera->Object();
    } else {
        engine::Log::Error(
            "PetsInventoryWorld: no camera among the room's children; it cannot open");
    }
    // Loading comes before the views are created, because they are built from what the slots and
    // cells hold; the record's problem text is read after loading too.
    PetsManager* manager = Manager();
    if (manager != nullptr) {
        manager->LoadPets();
    }
    CreateAllViews();
    if (keptNotice != nullptr) {
        const std::string problem = manager != nullptr ? manager->record.Problem() : std::string();
        keptNotice->SetText(problem);
        // An empty text, also the result when there is no manager, hides the notice.
        keptNotice->Object().SetActive(!problem.empty());
    }
}

void PetsInventoryWorld::OnDisable() {
    // The touch input survives the scene: it must not stay switched off after the room goes
    // (this runs before destruction too).
    if (controlsTaken) {
        SetGameplayControls(false);
    }
}

// Looks for the pet in the active slots first and then in the grid, and places its view at the
// matching anchor. A pet found in neither changes nothing.
void PetsInventoryWorld::ShowView(Pet& pet) {
    if (activePets != nullptr) {
        for (std::size_t i = 0; i < activePets->petSlot.size(); ++i) {
            if (activePets->petSlot[i].petInstance == &pet) {
                CreateActiveView(static_cast<int>(i));
                return;
            }
        }
    }
    if (petsInventory != nullptr) {
        const auto cell = std::find(petsInventory->slots.begin(), petsInventory->slots.end(), &pet);
        if (cell != petsInventory->slots.end()) {
            CreateInventoryView(static_cast<int>(cell - petsInventory->slots.begin()));
        }
    }
}

void PetsInventoryWorld::CreateAllViews() {
    const int actives = activePets != nullptr ? static_cast<int>(activePets->petSlot.size()) : 0;
    for (int i = 0; i < actives; ++i) {
        CreateActiveView(i);
    }
    const int cells = petsInventory != nullptr ? static_cast<int>(petsInventory->slots.size()) : 0;
    for (int i = 0; i < cells; ++i) {
        CreateInventoryView(i);
    }
}

void PetsInventoryWorld::CreateActiveView(int index) {
    PetsManager* manager = Manager();
    // The index must fit both the pet data and the anchor list, whose lengths are set separately.
    // With 4 pet slots and 3 anchors, index 3 is skipped.
    if (manager == nullptr || activePets == nullptr || index < 0 ||
        index >= static_cast<int>(activePets->petSlot.size()) ||
        index >= static_cast<int>(activeSlots.size()) || activeSlots[index] == nullptr) {
        return;
    }
    if (engine::SceneObject* view = manager->GetView(activePets->petSlot[index].petInstance)) {
        activeSlots[index]->AddPet(*view);
    }
}

void PetsInventoryWorld::CreateInventoryView(int index) {
    PetsManager* manager = Manager();
    if (manager == nullptr || petsInventory == nullptr || index < 0 ||
        index >= static_cast<int>(petsInventory->slots.size()) ||
        index >= static_cast<int>(slots.size()) || slots[index] == nullptr) {
        return;
    }
    // An empty cell passes a null pet here; the anchor is used only if a view comes back.
    if (engine::SceneObject* view = manager->GetView(petsInventory->slots[index])) {
        slots[index]->AddPet(*view);
    }
}

// Translates the anchor into an active slot or cell index by its position in the two lists and
// leaves the move to the manager. Returns false when the view has no logic pet, the anchor is in
// neither list or the manager refuses.
bool PetsInventoryWorld::ChangePetSlot(engine::SceneObject& petView, PetWorldSlot& petWorldSlot) {
    PetsManager* manager = Manager();
    Pet* pet = manager != nullptr ? manager->GetPetLogic(&petView) : nullptr;
    if (pet == nullptr) {
        return false;
    }
    // Who stands there now: a drop on another pet is refused, and says so.
    const Pet* occupant = nullptr;
    bool moved = false;
    const auto active = std::find(activeSlots.begin(), activeSlots.end(), &petWorldSlot);
    const auto cell = std::find(slots.begin(), slots.end(), &petWorldSlot);
    if (active != activeSlots.end()) {
        const auto index = static_cast<std::size_t>(active - activeSlots.begin());
        if (manager->activePets != nullptr && index < manager->activePets->petSlot.size()) {
            // Read before MovePet, which may change who stands in the slot.
            occupant = manager->activePets->petSlot[index].petInstance;
        }
        moved = manager->MovePet(*pet, true, static_cast<int>(index));
    } else if (cell != slots.end()) {
        const auto index = static_cast<std::size_t>(cell - slots.begin());
        if (manager->petsInventory != nullptr && index < manager->petsInventory->slots.size()) {
            occupant = manager->petsInventory->slots[index];
        }
        moved = manager->MovePet(*pet, false, static_cast<int>(index));
    }
    // The notice is for a refused drop on another pet. A pet dropped back on its own place, or a
    // refusal at an empty one, shows nothing.
    if (!moved && occupant != nullptr && occupant != pet) {
        ShowInfo(PLACE_TAKEN, kTakenSeconds);
    }
    return moved;
}

bool PetsInventoryWorld::IsActivePetSlot(const PetWorldSlot& petWorldSlot) const {
    return std::find(activeSlots.begin(), activeSlots.end(), &petWorldSlot) != activeSlots.end();
}

bool PetsInventoryWorld::IsInventoryPetSlot(const PetWorldSlot& petWorldSlot) const {
    return std::find(slots.begin(), slots.end(), &petWorldSlot) != slots.end();
}

void PetsInventoryWorld::SetGameplayControls(bool open) {
    // The steering keys listen only while the touch input is on, so this stops the runner.
    if (InputManager* input = InputManager::Instance.Get()) {
        input->Object().SetActive(!open);
    }
    // Remembered even without an input manager; OnDisable uses it to decide whether the controls
    // must be given back.
    controlsTaken = open;
}

void PetsInventoryWorld::ToggleInventory() {
    if (cameraGo == nullptr) {
        engine::Log::Error("PetsInventoryWorld: the room has no camera; it cannot open");
        return;
    }
    // The camera object's own active flag is the room's open state, so no second flag can disagree
    // with it. If it is off, open becomes true: the camera and back button go on, and the
    // inventory button, speed bar, gameplay camera and touch input go off.
    const bool open = !cameraGo->ActiveSelf();
    cameraGo->SetActive(open);
    SetGameplayControls(open);
    if (GameplayEvents::instance != nullptr) {
        GameplayEvents::instance->OnInventoryOpened.Raise(open);
    }
    for (const auto& [object, shown] :
         {std::pair{BackToWorldButton, open}, std::pair{InventoryButton, !open},
          std::pair{speedBar, !open}, std::pair{gameplayCamera, !open}}) {
        if (object != nullptr) {
            object->SetActive(shown);
        }
    }
    const bool tutorialStep = inventoryTutorialStep();
    if (sellButton != nullptr) {
        sellButton->SetActive(!tutorialStep);
    }
    if (open && tutorialStep && equippedLines != nullptr) {
        // The pulse loops without end, so reopening the room must stop the earlier one before
        // starting another on the same material.
        engine::Tweens::Kill(equippedLinesTween);
        equippedLinesTween =
            engine::TweenMaterialColor(*equippedLines, 0, kLinesPulseColor, kLinesPulseDuration)
                .SetLoops(-1, engine::LoopType::Yoyo);
        if (GameplayEvents::instance != nullptr) {
            const auto handler = engine::Bind(this, &PetsInventoryWorld::OnMergeDuringTutorial);
            // Removing first keeps a single registration however often the room is opened during
            // this step.
            GameplayEvents::instance->OnMergePets.Remove(handler);
            GameplayEvents::instance->OnMergePets.Add(handler);
        }
    }
}

void PetsInventoryWorld::OnMergeDuringTutorial() {
    engine::Tweens::Kill(equippedLinesTween, /*complete=*/true);
    if (equippedLines != nullptr) {
        // Set after the tween is stopped, so the lines end white whichever colour the pulse had
        // reached.
        equippedLines->SetColor(engine::Color::White());
    }
}

void PetsInventoryWorld::SetSellCaption() {
    // With nothing selected (after a merge or a sale) there is nothing to sell for.
    if (sellText != nullptr) {
        // Two selected pets at a price of 50 give a caption for 100.
        sellText->SetText(selectedPets.empty()
                              ? std::string(SELL)
                              : engine::Format(SELL_FOR, static_cast<int>(selectedPets.size()) *
                                                             GlobalVariables::sellPetPrice));
    }
    ShowSelectionInfo();
}

void PetsInventoryWorld::ShowInfo(const std::string& text, double seconds) {
    if (infoText == nullptr) {
        return;
    }
    infoText->SetText(text);
    infoText->Object().SetActive(!text.empty());
    // 0 means the text stays until it is replaced; a positive duration stores the time at which
    // OnFrame puts the selection info back.
    infoUntil = seconds > 0.0 ? engine::Time::Now() + seconds : 0.0;
}

void PetsInventoryWorld::ShowSelectionInfo() {
    PetsManager* manager = Manager();
    // The first view can speak for the whole selection, since SelectPet keeps it to one kind. With
    // nothing selected, or no income behaviour on the pet, the line becomes empty and is hidden.
    const Pet* pet = manager != nullptr && !selectedPets.empty()
                         ? manager->GetPetLogic(&selectedPets.front()->Object())
                         : nullptr;
    const auto* income =
        pet != nullptr ? pet->Object().GetBehaviour<GiveEnergyOverTime>() : nullptr;
    ShowInfo(income != nullptr
                 ? engine::Format(PET_INFO, pet->Object().Name(), income->energyPerSecond())
                 : std::string(),
             0.0);
}

void PetsInventoryWorld::OnFrame() {
    // ShowSelectionInfo passes 0 seconds, which resets infoUntil, so an expired notice is replaced
    // once and not on every frame.
    if (infoUntil > 0.0 && engine::Time::Now() >= infoUntil) {
        ShowSelectionInfo();
    }
}

// Adds a view to the selection unless selection is locked or the view is already in it. Kinds are
// compared by the view objects' names: with two Bunny views selected, picking a Jackalope drops
// both and leaves the Jackalope alone.
void PetsInventoryWorld::SelectPet(PetSelectable& pet) {
    if (selectionLocked || pet.IsSelected() ||
        std::find(selectedPets.begin(), selectedPets.end(), &pet) != selectedPets.end()) {
        return;
    }
    const std::string& kind = pet.Object().Name();
    if (std::any_of(selectedPets.begin(), selectedPets.end(),
                    [&kind](const PetSelectable* s) { return s->Object().Name() != kind; })) {
        DeselectPets();
    }
    selectedPets.push_back(&pet);
    pet.SetSelected(true);
    if (selectedPets.size() == 3) {
        MergePerts();
    }
    // Comes after the possible merge, which empties the selection, so the caption matches what is
    // left.
    SetSellCaption();
}

void PetsInventoryWorld::DeselectPets() {
    for (PetSelectable* pet : selectedPets) {
        pet->SetSelected(false);
    }
    selectedPets.clear();
    SetSellCaption();
}

// Merges exactly three views of one kind. All checks come before anything is removed, and a failed
// check just clears the selection and leaves the pets as they were.
void PetsInventoryWorld::MergePerts() {
    PetsManager* manager = Manager();
    if (selectedPets.size() != 3 || manager == nullptr) {
        DeselectPets();
        return;
    }
    const Pet* first = manager->GetPetLogic(&selectedPets.front()->Object());
    const std::string baseType = first != nullptr ? first->Object().Name() : std::string();
    // The logic pets' names are compared here because they are the catalogue keys. If the first
    // view has no logic pet, baseType is empty and this test fails on that same view.
    const bool sameKind =
        std::all_of(selectedPets.begin(), selectedPets.end(), [&](const PetSelectable* s) {
            const Pet* logic = manager->GetPetLogic(&s->Object());
            return logic != nullptr && logic->Object().Name() == baseType;
        });
    std::string mergeType;
    if (!sameKind || !manager->ExistMergePet(baseType, mergeType)) {
        DeselectPets();
        return;
    }
    const PetDefinition* evolved = nullptr;
    if (!manager->GetPetDefinition(mergeType, evolved)) {
        // The three pets would be destroyed for nothing.
        engine::Log::Error("PetsInventoryWorld: " + baseType + " evolves into " + mergeType +
                           ", which the catalogue cannot create; nothing is merged");
        DeselectPets();
        return;
    }
    // The manager works on a copy and the member is emptied first, so selectedPets holds no
    // pointers to views that the merge destroys.
    const std::vector<PetSelectable*> merged = selectedPets;
    selectedPets.clear();
    const std::optional<PetsManager::PetMap> map = manager->MergePets(merged, mergeType);
    // Without a new pet there is no view to animate, and OnMergePets is not raised.
    if (!map) {
        return;
    }
    engine::SceneObject& view = *map->petView;
    // The new view may be gone before the growth ends, so the callback holds a reference it can
    // test instead of a raw pointer.
    const engine::ObjectRef<engine::SceneObject> grown(view);
    engine::Tweens::ScaleTo(view, view.LocalScale() * kMergeGrow, kMergeGrowDuration)
        .SetEase(engine::Ease::OutElastic)
        .OnComplete([grown] {
            if (engine::SceneObject* v = grown.Get()) {
                engine::Tweens::ScaleTo(*v, v->LocalScale() / kMergeGrow, kMergeShrinkDuration);
            }
        });
    if (mergeParticle && FxsManagerSystem::FxsManager::Instance) {
        FxsManagerSystem::FxsManager::Instance->GetFx(mergeParticle, kFxLifeTime)
            .SetPosition(view.Position());
    }
    if (GameplayEvents::instance != nullptr) {
        GameplayEvents::instance->OnMergePets.Raise();
    }
}

void PetsInventoryWorld::SellPets() {
    // Copied before clearing because the views go to the manager and their number is needed again
    // for the event, after the sale.
    const std::vector<PetSelectable*> sold = selectedPets;
    selectedPets.clear();
    if (PetsManager* manager = Manager()) {
        manager->SellPets(sold, GlobalVariables::sellPetPrice);
    }
    SetSellCaption();
    // A sale with nothing selected raises no event.
    if (!sold.empty() && GameplayEvents::instance != nullptr) {
        GameplayEvents::instance->OnPetsSold.Raise(static_cast<int>(sold.size()));
    }
}

void PetsInventoryWorld::Reset() {
    // Cleared without shrinking the views back, since all pets are removed next and the pointers
    // must not outlive them.
    selectedPets.clear();
    if (PetsManager* manager = Manager()) {
        manager->RemoveAllPets();
    }
}

}  // namespace Zipwell::Scripts
