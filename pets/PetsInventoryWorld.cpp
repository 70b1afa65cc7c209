#include "pets/PetsInventoryWorld.h"

#include <algorithm>

#include "core/fx/FxsManager.h"
#include "core/input/InputManager.h"
#include "engine/base/Callback.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/RecordJson.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialTweens.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/GlobalVariables.h"
#include "gameplay/Wallet.h"
#include "pets/Pet.h"
#include "pets/PetSelectable.h"
#include "pets/PetWorldSlot.h"
#include "pets/PetsInventory.h"
#include "pets/PetsManager.h"
#include "pets/PlayerActivePets.h"
#include "tutorial/state/TutorialManagerState.h"

template <>
struct engine::RecordFields<Zipwell::Scripts::PetsInventoryWorld::SavePetData> {
    using Data = Zipwell::Scripts::PetsInventoryWorld::SavePetData;
    static auto Fields() {
        return std::make_tuple(Field("actives", &Data::actives),
                               Field("inventory", &Data::inventory));
    }
};

namespace Zipwell::Scripts {

namespace {

constexpr float kMergeGrow = 1.25f;
constexpr float kMergeGrowDuration = 1.0f;
constexpr float kMergeShrinkDuration = 0.2f;
constexpr float kFxLifeTime = 1.0f;
constexpr float kLinesPulseDuration = 1.0f;
constexpr engine::Color kLinesPulseColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
// Read back when the stored value is not a string, which GetString cannot tell otherwise.
constexpr const char* kNotAString = "\x01not a string";

bool IsListOfStrings(const nlohmann::json& json) {
    return json.is_array() && std::all_of(json.begin(), json.end(),
                                          [](const nlohmann::json& e) { return e.is_string(); });
}

PetsManager* Manager() {
    return PetsManager::instance.Get();
}

}  // namespace

bool PetsInventoryWorld::SavePetData::Parse(std::string_view text, SavePetData& data,
                                            std::string& error) {
    nlohmann::json json;
    if (!engine::record_json::Parse(text, json, error)) {
        return false;
    }
    if (!json.is_object()) {
        error = "the record is not a JSON object";
        return false;
    }
    for (const char* member : {"actives", "inventory"}) {
        const auto found = json.find(member);
        if (found != json.end() && !IsListOfStrings(*found)) {
            error = std::string("\"") + member + "\" is not a list of kind names";
            return false;
        }
    }
    const engine::RecordParse<SavePetData> parsed = engine::FromRecordJson<SavePetData>(text);
    data = parsed.value;
    return parsed.ok;
}

std::string PetsInventoryWorld::SavePetData::ToJson() const {
    return engine::ToRecordJson(*this);
}

void PetsInventoryWorld::OnFirstFrame() {
    if (auto* camera = Object().GetBehaviourInChildren<engine::Camera>(/*includeInactive=*/true)) {
        cameraGo = &camera->Object();
    } else {
        engine::Log::Error(
            "PetsInventoryWorld: no camera among the room's children; it cannot open");
    }
    LoadPets();
    CreateAllViews();
}

void PetsInventoryWorld::OnDisable() {
    // The touch input survives the scene: it must not stay switched off after the room goes
    // (this runs before destruction too).
    if (controlsTaken) {
        SetGameplayControls(false);
    }
}

void PetsInventoryWorld::SavePets() {
    // Loading writes once, when it is done: a record holding fewer pets than the one read
    // must never be stored.
    if (loading) {
        return;
    }
    SavePetData data;
    if (activePets != nullptr) {
        for (const PetSlot& slot : activePets->petSlot) {
            data.actives.push_back(slot.petInstance != nullptr ? slot.petInstance->Object().Name()
                                                               : std::string());
        }
    }
    if (petsInventory != nullptr) {
        for (const Pet* pet : petsInventory->slots) {
            data.inventory.push_back(pet != nullptr ? pet->Object().Name() : std::string());
        }
    }
    for (const KeptEntry& entry : kept) {
        std::vector<std::string>& list = entry.active ? data.actives : data.inventory;
        const auto index = static_cast<std::size_t>(entry.index);
        if (index < list.size() && list[index].empty()) {
            list[index] = entry.name;
        } else {
            list.push_back(entry.name);
        }
    }
    engine::PreferenceStore::Current().SetString(PETS_INVENTORY_KEY, data.ToJson());
}

void PetsInventoryWorld::LoadPets() {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    if (!store.HasKey(PETS_INVENTORY_KEY)) {
        return;
    }
    const std::string text = store.GetString(PETS_INVENTORY_KEY, kNotAString);
    if (text == kNotAString) {
        engine::Log::Error(
            "PetsInventoryWorld: the saved pets are not a text; starting without pets");
        return;
    }
    if (text.empty()) {
        return;
    }
    SavePetData data;
    std::string error;
    if (!SavePetData::Parse(text, data, error)) {
        // Kept before any save can overwrite it, so the pets can still be recovered by hand;
        // an earlier unreadable record keeps its own key.
        std::string key = PETS_INVENTORY_UNREADABLE_KEY;
        for (int n = 2; store.HasKey(key) && store.GetString(key) != text; ++n) {
            key = PETS_INVENTORY_UNREADABLE_KEY + std::to_string(n);
        }
        engine::Log::Error("PetsInventoryWorld: the saved pets cannot be read (" + error +
                           "); starting without pets, the record is kept under " + key);
        store.SetString(key, text);
        return;
    }
    loading = true;
    // Entries with an anchor first, so that the others, which go to the first free place,
    // never take a place the record gives to a later entry.
    for (const bool withAnchor : {true, false}) {
        for (const bool active : {true, false}) {
            const std::vector<std::string>& list = active ? data.actives : data.inventory;
            const std::size_t anchors = active ? activeSlots.size() : slots.size();
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (!list[i].empty() && (i < anchors) == withAnchor) {
                    PlaceLoaded(list[i], static_cast<int>(i), active);
                }
            }
        }
    }
    loading = false;
    SavePets();
}

void PetsInventoryWorld::PlaceLoaded(const std::string& name, int index, bool active) {
    PetsManager* manager = Manager();
    const PetDefinition* definition = nullptr;
    if (manager == nullptr || !manager->GetPetDefinition(name, definition)) {
        engine::Log::Warning("PetsInventoryWorld: the saved kind " + name +
                             " is not in the catalogue; it stays in the record");
        kept.push_back({active, index, name});
        return;
    }
    const std::optional<PetsManager::PetMap> map = manager->CreatePet(name);
    if (!map) {
        engine::Log::Warning("PetsInventoryWorld: no room for the saved " + name +
                             "; it stays in the record");
        kept.push_back({active, index, name});
        return;
    }
    const std::vector<PetWorldSlot*>& anchors = active ? activeSlots : slots;
    const auto at = static_cast<std::size_t>(index);
    if (at < anchors.size() && anchors[at] != nullptr &&
        ChangePetSlot(*map->petView, *anchors[at])) {
        anchors[at]->AddPet(*map->petView);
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
    if (engine::SceneObject* view = manager->GetView(petsInventory->slots[index])) {
        slots[index]->AddPet(*view);
    }
}

bool PetsInventoryWorld::ChangePetSlot(engine::SceneObject& petView, PetWorldSlot& petWorldSlot) {
    PetsManager* manager = Manager();
    Pet* pet = manager != nullptr ? manager->GetPetLogic(&petView) : nullptr;
    if (pet == nullptr || activePets == nullptr || petsInventory == nullptr) {
        return false;
    }
    const auto active = std::find(activeSlots.begin(), activeSlots.end(), &petWorldSlot);
    const auto cell = std::find(slots.begin(), slots.end(), &petWorldSlot);
    if (active != activeSlots.end()) {
        const auto k = static_cast<std::size_t>(active - activeSlots.begin());
        if (k >= activePets->petSlot.size() || activePets->petSlot[k].petInstance != nullptr) {
            return false;
        }
        activePets->Remove(pet);
        petsInventory->RemovePet(pet);
        activePets->SetPet(*pet, activePets->petSlot[k]);
    } else if (cell != slots.end()) {
        const auto k = static_cast<std::size_t>(cell - slots.begin());
        if (k >= petsInventory->slots.size() || petsInventory->slots[k] != nullptr) {
            return false;
        }
        activePets->Remove(pet);
        petsInventory->RemovePet(pet);
        petsInventory->SetPetAt(pet, static_cast<int>(k));
        pet->Object().SetActive(false);
    } else {
        return false;
    }
    SavePets();
    return true;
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
    controlsTaken = open;
}

void PetsInventoryWorld::ToggleInventory() {
    if (cameraGo == nullptr) {
        engine::Log::Error("PetsInventoryWorld: the room has no camera; it cannot open");
        return;
    }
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
    TutorialManagerState* tutorial = TutorialManagerState::instance.Get();
    const bool tutorialStep = tutorial != nullptr && tutorial->isRunningInventoryTutorialStep;
    if (sellButton != nullptr) {
        sellButton->SetActive(!tutorialStep);
    }
    if (open && tutorialStep && equippedLines != nullptr) {
        engine::Tweens::Kill(equippedLinesTween);
        equippedLinesTween =
            engine::TweenMaterialColor(*equippedLines, 0, kLinesPulseColor, kLinesPulseDuration)
                .SetLoops(-1, engine::LoopType::Yoyo);
        if (GameplayEvents::instance != nullptr) {
            const auto handler = engine::Bind(this, &PetsInventoryWorld::OnMergeDuringTutorial);
            GameplayEvents::instance->OnMergePets.Remove(handler);
            GameplayEvents::instance->OnMergePets.Add(handler);
        }
    }
}

void PetsInventoryWorld::OnMergeDuringTutorial() {
    engine::Tweens::Kill(equippedLinesTween, /*complete=*/true);
    if (equippedLines != nullptr) {
        equippedLines->SetColor(engine::Color::White());
    }
}

void PetsInventoryWorld::SetSellCaption() {
    if (sellText != nullptr) {
        sellText->SetText(engine::Format(
            SELL_FOR, static_cast<int>(selectedPets.size()) * GlobalVariables::sellPetPrice));
    }
}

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
    SetSellCaption();
}

void PetsInventoryWorld::DeselectPets() {
    for (PetSelectable* pet : selectedPets) {
        pet->SetSelected(false);
    }
    selectedPets.clear();
    if (sellText != nullptr) {
        sellText->SetText(SELL);
    }
}

void PetsInventoryWorld::MergePerts() {
    PetsManager* manager = Manager();
    if (selectedPets.size() != 3 || manager == nullptr) {
        DeselectPets();
        return;
    }
    const Pet* first = manager->GetPetLogic(&selectedPets.front()->Object());
    const std::string baseType = first != nullptr ? first->Object().Name() : std::string();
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
    const std::vector<PetSelectable*> merged = selectedPets;
    selectedPets.clear();
    for (PetSelectable* pet : merged) {
        RemovePetFromInventory(*pet);
    }
    const std::optional<PetsManager::PetMap> map = manager->CreatePet(mergeType);
    if (!map) {
        engine::Log::Error("PetsInventoryWorld: the merged " + mergeType + " found no place");
        SavePets();
        return;
    }
    engine::SceneObject& view = *map->petView;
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

void PetsInventoryWorld::RemovePetFromInventory(PetSelectable& pet) {
    PetsManager* manager = Manager();
    Pet* logic = manager != nullptr ? manager->GetPetLogic(&pet.Object()) : nullptr;
    if (activePets != nullptr) {
        activePets->Remove(logic);
    }
    if (petsInventory != nullptr) {
        petsInventory->RemovePet(logic);
    }
    if (logic != nullptr) {
        logic->Object().SetActive(false);
    }
    if (manager != nullptr) {
        manager->DestroyPet(logic, &pet);
    }
}

void PetsInventoryWorld::SellPets() {
    const std::vector<PetSelectable*> sold = selectedPets;
    selectedPets.clear();
    for (PetSelectable* pet : sold) {
        RemovePetFromInventory(*pet);
    }
    // The record goes before the coins: a kill in between must not leave both the coins and
    // the sold pets.
    SavePets();
    if (GameplayManager* root = GameplayManager::instance.Get(); root && root->wallet) {
        root->wallet->AddCoins(static_cast<int>(sold.size()) * GlobalVariables::sellPetPrice);
    }
    if (!sold.empty() && GameplayEvents::instance != nullptr) {
        GameplayEvents::instance->OnPetsSold.Raise(static_cast<int>(sold.size()));
    }
}

void PetsInventoryWorld::Reset() {
    std::vector<PetSelectable*> all;
    if (PetsManager* manager = Manager()) {
        for (const auto& [view, logic] : manager->viewPetsMap) {
            if (auto* selectable = view->GetBehaviour<PetSelectable>()) {
                all.push_back(selectable);
            }
        }
    }
    selectedPets.clear();
    for (PetSelectable* pet : all) {
        RemovePetFromInventory(*pet);
    }
    kept.clear();
    SavePets();
}

}  // namespace Zipwell::Scripts
