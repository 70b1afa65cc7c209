/*
 * Walks a new player through a chain of popup messages: collect an orb, buy pets until a merge is
 * possible, merge them in the inventory room, leave through the portal. A step that waits gives
 * the popup a condition over a member flag or count; a listener on a gameplay event changes that
 * member, and the step's complete listener unsubscribes. The orb and buying steps queue what
 * follows once they complete, while the room's messages are queued together. Flags have to be
 * reset before their message is queued, or an old value would end it at once. A collection too
 * full for the merge skips from buying straight to the portal.
 */
#include "tutorial/TutorialManager.h"

#include <algorithm>

#include "core/timing/UpdateService.h"
#include "engine/base/Callback.h"
#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/GlobalVariables.h"
#include "gameplay/SpeedOrb.h"
#include "gameplay/SpeedOrbTutorial.h"
#include "gameplay/progression/LevelTeleport.h"
#include "pets/BuyPetsShop.h"
#include "pets/Pet.h"
#include "pets/PetSelectable.h"
#include "pets/PetsInventory.h"
#include "pets/PetsInventoryWorld.h"
#include "pets/PetsManager.h"
#include "pets/PlayerActivePets.h"
#include "tutorial/Pointer.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialPopup.h"

namespace Zipwell::Scripts {

namespace {

// Null when there is no hub; callers test the result and skip subscribing or unsubscribing.
GameplayEvents* Hub() {
    return GameplayEvents::instance;
}

}  // namespace

TutorialManager* TutorialManager::Current() {
    // The cast gives null both when there is no instance and when the instance is of another type.
    return dynamic_cast<TutorialManager*>(instance.Get());
}

void TutorialManager::OnCreate() {
    TutorialManagerState::OnCreate();
    const bool seen = TutorialHasSeen();
    if (tutorialLauncher != nullptr) {
        tutorialLauncher->SetActive(!seen);
    }
    // A new player cannot open the room before the tutorial shows the button.
    if (inventoryButton != nullptr) {
        inventoryButton->SetActive(seen);
        // Taken before a hint can pulse the button, so that EndButtonHint has the original size to
        // restore.
        inventoryButtonOriginalScale = inventoryButton->LocalScale().x;
    }
    if (inventoryBackButton != nullptr) {
        inventoryBackButtonOriginalScale = inventoryBackButton->LocalScale().x;
    }
    if (seen) {
        if (petShop != nullptr) {
            petShop->SetActive(false);
        }
        // Nothing to point at until the level-up tutorial asks for it.
        if (tutorialArrow != nullptr) {
            tutorialArrow->SetTarget(nullptr);
        }
        return;
    }
    if (tutorialArrow != nullptr && tutorialLauncher != nullptr) {
        tutorialArrow->SetTarget(tutorialLauncher);
    }
    // After every portal's own first-frame level check.
    if (UpdateService::Instance) {
        // The action runs a frame later, when this object may be gone; the reference then yields
        // null and nothing is touched.
        const engine::ObjectRef<TutorialManager> self(this);
        UpdateService::Instance->ExecuteActionAfterFrames(1, [self] {
            if (const TutorialManager* tutorial = self.Get()) {
                if (tutorial->level1Teleport != nullptr) {
                    tutorial->level1Teleport->SetLocked(true);
                }
                if (tutorial->petShop != nullptr) {
                    tutorial->petShop->SetActive(false);
                }
            }
        });
    }
}

void TutorialManager::OnDestroyed() {
    // The per-frame action is bound to this object, so one still registered would be called on a
    // destroyed manager.
    if (pointerToggleRunning && UpdateService::Instance) {
        UpdateService::Instance->CancelAction(engine::Bind(this, &TutorialManager::PointerToggle));
    }
}

void TutorialManager::StartTutorial() {
    if (tutorialPopup == nullptr) {
        engine::Log::Error("TutorialManager: no popup to talk through; the tutorial cannot start");
        return;
    }
    // Raised only once the popup is known to exist, so a start that cannot go on is not announced.
    RaiseStart();
    if (tutorialArrow != nullptr) {
        tutorialArrow->SetTarget(nullptr);
    }
    tutorialPopup->ShowText("You need to collect orbs to gain money, speed, and experience.")
        .OnCompleteAddListener(engine::Bind(this, &TutorialManager::OrbStep));
}

// --- the orb ------------------------------------------------------------------------------------

void TutorialManager::OrbStep() {
    pickUpOrb = false;
    // The condition is polled while the message is on screen, so it reads the member through this
    // instead of holding a copy.
    tutorialPopup->ShowText("Lets grab an orb!", [this] { return pickUpOrb; })
        .OnStartAddListener(engine::Bind(this, &TutorialManager::OnOrbStart))
        .OnCompleteAddListener(engine::Bind(this, &TutorialManager::OnOrbComplete));
}

void TutorialManager::OnOrbStart() {
    // Paid on an earlier run: this time it is an ordinary orb.
    auto* tutorialOrb = dynamic_cast<SpeedOrbTutorial*>(orb);
    // A player who collected the orb but left before finishing gets the tutorial again. The stored
    // 1 then replaces the orb's own value with orbExperience, so the special value is paid out
    // once.
    if (tutorialOrb != nullptr &&
        engine::PreferenceStore::Current().GetInt(TUTORIAL_ORB_PAID_KEY, 0) == 1) {
        tutorialOrb->value = GlobalVariables::orbExperience;
    }
    if (orb != nullptr) {
        orb->Object().SetActive(true);
        if (tutorialArrow != nullptr) {
            tutorialArrow->SetTarget(&orb->Object());
        }
    } else {
        // Without an orb nothing could set the flag later, so the step is let through at once.
        pickUpOrb = true;
    }
    if (GameplayEvents* hub = Hub()) {
        hub->OnSpeedOrbCollected.Add(engine::Bind(this, &TutorialManager::OnOrbCollected));
    }
}

void TutorialManager::OnOrbCollected(SpeedOrb& collected) {
    // An ordinary orb on the way changes nothing: the arrow keeps showing the tutorial's.
    if (&collected != orb) {
        return;
    }
    pickUpOrb = true;
    // The wallet heard the orb first (it joined the hub before this step began).
    engine::PreferenceStore::Current().SetInt(TUTORIAL_ORB_PAID_KEY, 1);
    if (tutorialArrow != nullptr) {
        tutorialArrow->SetTarget(nullptr);
    }
}

void TutorialManager::OnOrbComplete() {
    if (orb != nullptr) {
        orb->Object().SetActive(false);
    }
    if (GameplayEvents* hub = Hub()) {
        // Binding the same object and method again identifies the listener that OnOrbStart added.
        hub->OnSpeedOrbCollected.Remove(engine::Bind(this, &TutorialManager::OnOrbCollected));
    }
    // Three messages queue up in a row; only the last carries a listener, so buying starts after
    // the third has shrunk away.
    tutorialPopup->ShowText("Perfect!");
    tutorialPopup->ShowText("You can travel across worlds and get pets to help you!");
    tutorialPopup->ShowText("Pets will give you experience and money per second!")
        .OnCompleteAddListener(engine::Bind(this, &TutorialManager::BuyingSteps));
}

// --- buying -------------------------------------------------------------------------------------

std::string TutorialManager::TutorialKind() const {
    // The kind is the name of the shop's first pet. An empty result also tells callers that there
    // is no usable shop, so a non-empty kind guarantees that petShop is set.
    if (petShop == nullptr || petShop->pets.empty() || petShop->pets.front() == nullptr) {
        return {};
    }
    return petShop->pets.front()->name;
}

// Counts the pets in the active slots and in the inventory, matching by object name. An empty kind
// counts as none owned, so a missing shop pet cannot match unnamed objects.
int TutorialManager::OwnedOfKind(const std::string& kind) const {
    const PetsManager* manager = PetsManager::instance.Get();
    if (manager == nullptr || kind.empty()) {
        return 0;
    }
    const auto isKind = [&kind](const Pet* pet) {
        return pet != nullptr && pet->Object().Name() == kind;
    };
    int owned = 0;
    if (manager->activePets != nullptr) {
        for (const PetSlot& slot : manager->activePets->petSlot) {
            owned += isKind(slot.petInstance) ? 1 : 0;
        }
    }
    if (manager->petsInventory != nullptr) {
        owned += static_cast<int>(std::count_if(manager->petsInventory->slots.begin(),
                                                manager->petsInventory->slots.end(), isKind));
    }
    return owned;
}

int TutorialManager::FreePlaces() const {
    const PetsManager* manager = PetsManager::instance.Get();
    // No manager means no room, so the buying step is skipped instead of waiting for pets that
    // cannot be counted.
    return manager == nullptr ? 0 : manager->FreePlaces();
}

bool TutorialManager::CanTakeMissingPets() const {
    const std::string kind = TutorialKind();
    // For a merge of three with one pet owned, two are missing, so two free places are needed. The
    // min caps the owned count: five owned gives 3 - 3 = 0 missing, not -2, and needs no free
    // place.
    return !kind.empty() && FreePlaces() >= kMergeCount - std::min(OwnedOfKind(kind), kMergeCount);
}

// Picks the entry point from what is already owned, since an earlier run may have bought pets:
// enough of them go straight to the merge, one or two resume the buying, and none starts with a
// message for the first purchase.
void TutorialManager::BuyingSteps() {
    if (!CanTakeMissingPets()) {
        // The collection cannot take the pets a merge needs: the room and the portal are given
        // without the buying and merging steps.
        if (inventoryButton != nullptr) {
            inventoryButton->SetActive(true);
        }
        ExploreStep();
        return;
    }
    buyPetCounter = std::min(OwnedOfKind(TutorialKind()), kMergeCount);
    if (buyPetCounter >= kMergeCount) {
        MergeSteps();
        return;
    }
    // petShop is set from here on, because CanTakeMissingPets fails on an empty kind. The matching
    // ForcePet(false, 0) is in OnBuyingComplete.
    petShop->ForcePet(true, 0);
    // Buying stops once three are owned, or should the collection fill up with other pets
    // (from the lobby's own shop) before that.
    const auto boughtAll = [this] { return buyPetCounter >= kMergeCount || !CanTakeMissingPets(); };
    if (buyPetCounter == 1) {
        tutorialPopup->ShowText("Nice, now you have a pet! Let's go and buy 2 more!", boughtAll)
            .OnStartAddListener(engine::Bind(this, &TutorialManager::OnShopStart))
            .OnCompleteAddListener(engine::Bind(this, &TutorialManager::OnBuyingComplete));
        return;
    }
    if (buyPetCounter == 2) {
        tutorialPopup->ShowText("Lets buy a pet!", boughtAll)
            .OnStartAddListener(engine::Bind(this, &TutorialManager::OnShopStart))
            .OnCompleteAddListener(engine::Bind(this, &TutorialManager::OnBuyingComplete));
        return;
    }
    // None owned yet: the wait is split in two so that the text can change after the first
    // purchase.
    tutorialPopup
        ->ShowText("Lets buy a pet!",
                   [this] { return buyPetCounter >= 1 || !CanTakeMissingPets(); })
        .OnStartAddListener(engine::Bind(this, &TutorialManager::OnShopStart))
        .OnCompleteAddListener([this, boughtAll] {
            // More pets may have been bought, or the places used up, while the first message was
            // shrinking away; the second message is then left out.
            if (buyPetCounter >= kMergeCount || !CanTakeMissingPets()) {
                OnBuyingComplete();
                return;
            }
            // This message needs no start listener: the shop is already open and OnPetBought is
            // still subscribed from the first one.
            tutorialPopup->ShowText("Nice, now you have a pet! Let's go and buy 2 more!", boughtAll)
                .OnCompleteAddListener(engine::Bind(this, &TutorialManager::OnBuyingComplete));
        });
}

void TutorialManager::OnShopStart() {
    if (GameplayEvents* hub = Hub()) {
        hub->OnPetBought.Add(engine::Bind(this, &TutorialManager::OnPetBought));
    }
    if (tutorialArrow != nullptr) {
        tutorialArrow->SetTarget(&petShop->Object());
    }
    petShop->SetActive(true);
    if (petShop->collider != nullptr) {
        petShop->collider->SetEnabled(true);
    }
    engine::SceneObject& shop = petShop->Object();
    // Starts from nothing so that the tween shows the shop growing; MovePetsInsideTransform waits
    // until it has its full scale.
    shop.SetLocalScale(0.0f);
    engine::Tweens::ScaleTo(shop, 1.0f, kShopScaleDuration)
        .SetEase(engine::Ease::OutCircular)
        .OnComplete([this] { petShop->MovePetsInsideTransform(); });
}

void TutorialManager::OnPetBought() {
    // Recounted rather than incremented, so buying a pet of another kind does not advance the
    // step.
    buyPetCounter = OwnedOfKind(TutorialKind());
    if (tutorialArrow != nullptr) {
        tutorialArrow->SetTarget(nullptr);
    }
    // No fourth pet: the third closes the shop's trigger.
    if (buyPetCounter >= kMergeCount && petShop->collider != nullptr) {
        petShop->collider->SetEnabled(false);
    }
}

void TutorialManager::OnBuyingComplete() {
    if (GameplayEvents* hub = Hub()) {
        hub->OnPetBought.Remove(engine::Bind(this, &TutorialManager::OnPetBought));
    }
    if (tutorialArrow != nullptr) {
        tutorialArrow->SetTarget(nullptr);
    }
    // The shop is switched off only when the shrink ends; doing it now would hide the tween.
    engine::Tweens::ScaleTo(petShop->Object(), 0.0f, kShopScaleDuration)
        .SetEase(engine::Ease::OutCircular)
        .OnComplete([this] { petShop->SetActive(false); });
    petShop->ForcePet(false, 0);
    // Buying also ends when the places run out, so the count decides between the merge and going
    // straight to the portal.
    if (OwnedOfKind(TutorialKind()) >= kMergeCount) {
        MergeSteps();
        return;
    }
    if (inventoryButton != nullptr) {
        inventoryButton->SetActive(true);
    }
    ExploreStep();
}

// --- the room and the merge ---------------------------------------------------------------------

void TutorialManager::MergeSteps() {
    // Queues the whole room part in one go. The conditions are read later, against the members'
    // values at that time: the back message can wait for inventoryOpened to turn false because the
    // tap message has needed it to be true first.
    tutorialPopup->ShowText(
        "Now you have 3 pets, if you have 3 equals you can merge them and make it more powerful.");
    inventoryOpened = false;
    tutorialPopup
        ->ShowText("Tap the inventory button and merge them!", [this] { return inventoryOpened; })
        .OnStartAddListener(engine::Bind(this, &TutorialManager::OnInventoryStepStart))
        .OnCompleteAddListener(engine::Bind(this, &TutorialManager::OnInventoryStepComplete));
    waitForMerge = false;
    tutorialPopup->ShowText("Select 3 equal pets to evolve them!", [this] { return waitForMerge; })
        .OnStartAddListener(engine::Bind(this, &TutorialManager::OnMergeStepStart))
        .OnCompleteAddListener(engine::Bind(this, &TutorialManager::OnMergeStepComplete));
    tutorialPopup
        ->ShowText("Now you have an evolved pet! Lets go back!",
                   [this] { return !inventoryOpened; })
        .OnStartAddListener(engine::Bind(this, &TutorialManager::OnBackStepStart))
        .OnCompleteAddListener(engine::Bind(this, &TutorialManager::OnBackStepComplete));
    // Called now, not after the back message: the portal unlocks at once, while its message takes
    // its place at the end of the queue.
    ExploreStep();
}

void TutorialManager::SetBackButtonInteractable(bool interactable) {
    if (inventoryBackButton != nullptr) {
        if (auto* button = inventoryBackButton->GetBehaviour<engine::Button>()) {
            button->SetInteractable(interactable);
        }
    }
}

void TutorialManager::SetSelectionLocked(bool locked) {
    if (inventoryWorld != nullptr) {
        inventoryWorld->selectionLocked = locked;
    }
}

void TutorialManager::OnInventoryStepStart() {
    // Stays true until OnMergeHeard, so it spans opening the room and selecting the pets.
    isRunningInventoryTutorialStep = true;
    // Between the end of this step and the back step nothing listens for the room closing. With
    // the back button off, the player cannot use it to leave in that gap, which would keep
    // inventoryOpened true for a closed room.
    SetBackButtonInteractable(false);
    if (GameplayEvents* hub = Hub()) {
        hub->OnInventoryOpened.Add(engine::Bind(this, &TutorialManager::OnInventoryOpenedHeard));
    }
    if (inventoryButton != nullptr) {
        inventoryButton->SetActive(true);
    }
    // Holds selection back until OnMergeStepStart, the step that listens for the merge.
    SetSelectionLocked(true);
    if (inventoryButton != nullptr) {
        StartButtonHint(*inventoryButton, inventoryButtonOriginalScale);
    }
}

void TutorialManager::OnInventoryOpenedHeard(bool isOpened) {
    inventoryOpened = isOpened;
    // The hand and ring go as soon as the room is open; the button's pulse ends later, in
    // OnInventoryStepComplete.
    if (isOpened) {
        DestroyHintMarkers();
    }
}

void TutorialManager::OnInventoryStepComplete() {
    if (GameplayEvents* hub = Hub()) {
        hub->OnInventoryOpened.Remove(engine::Bind(this, &TutorialManager::OnInventoryOpenedHeard));
    }
    if (inventoryButton != nullptr) {
        EndButtonHint(*inventoryButton, inventoryButtonOriginalScale);
    }
}

// Collects the views of up to kMergeCount pets of the kind, active pets first, then the inventory.
// Pets without a view or a PetSelectable are passed over, so fewer may come back; Pointer::Point
// adapts its walk to that.
std::vector<PetSelectable*> TutorialManager::MergeViews() const {
    std::vector<PetSelectable*> found;
    const PetsManager* manager = PetsManager::instance.Get();
    const std::string kind = TutorialKind();
    if (manager == nullptr || kind.empty()) {
        return found;
    }
    const auto take = [&](const Pet* pet) {
        if (pet == nullptr || pet->Object().Name() != kind ||
            static_cast<int>(found.size()) >= kMergeCount) {
            return;
        }
        if (engine::SceneObject* view = manager->GetView(pet)) {
            if (auto* selectable = view->GetBehaviour<PetSelectable>()) {
                found.push_back(selectable);
            }
        }
    };
    if (manager->activePets != nullptr) {
        for (const PetSlot& slot : manager->activePets->petSlot) {
            take(slot.petInstance);
        }
    }
    if (manager->petsInventory != nullptr) {
        for (const Pet* pet : manager->petsInventory->slots) {
            take(pet);
        }
    }
    return found;
}

void TutorialManager::OnMergeStepStart() {
    SetSelectionLocked(false);
    const std::vector<PetSelectable*> found = MergeViews();
    // Kept beyond this call so that PointerToggle can check on each frame whether a view is gone
    // or selected.
    views.assign(found.begin(), found.end());
    if (UpdateService::Instance) {
        UpdateService::Instance->AddActionToUpdate(
            engine::Bind(this, &TutorialManager::PointerToggle));
        // Remembers the registration, so that OnDestroyed and OnMergeStepComplete cancel the
        // action only while it is still registered.
        pointerToggleRunning = true;
    }
    if (pointerPrefab) {
        pointer = GetWorld().Instantiate<Pointer>(pointerPrefab);
        if (Pointer* hand = pointer.Get()) {
            hand->Point(found, kPointerOffset, kPointerDirection);
        }
    }
    if (GameplayEvents* hub = Hub()) {
        hub->OnMergePets.Add(engine::Bind(this, &TutorialManager::OnMergeHeard));
    }
}

// Runs per frame during the merge step: the hand shows while no view is selected, hides at the
// first selection and comes back if the pets are deselected.
void TutorialManager::PointerToggle() {
    Pointer* hand = pointer.Get();
    if (hand == nullptr) {
        return;
    }
    // all_of is true for an empty list, so emptiness is tested first. One destroyed or selected
    // view out of three is enough to hide the hand.
    const bool show = !views.empty() && std::all_of(views.begin(), views.end(), [](const auto& v) {
        return v.Get() != nullptr && !v->IsSelected();
    });
    hand->SetActive(show);
}

void TutorialManager::OnMergeHeard() {
    isRunningInventoryTutorialStep = false;
    waitForMerge = true;
    if (UpdateService::Instance) {
        // From here on the hand keeps the visibility of the last toggle, until OnMergeStepComplete
        // destroys it.
        UpdateService::Instance->CancelAction(engine::Bind(this, &TutorialManager::PointerToggle));
    }
    pointerToggleRunning = false;
}

void TutorialManager::OnMergeStepComplete() {
    // Skipped after a merge, since OnMergeHeard has already cancelled the action and cleared the
    // flag.
    if (pointerToggleRunning && UpdateService::Instance) {
        UpdateService::Instance->CancelAction(engine::Bind(this, &TutorialManager::PointerToggle));
    }
    pointerToggleRunning = false;
    if (Pointer* hand = pointer.Get()) {
        hand->DestroyPointer();
    }
    pointer = nullptr;
    views.clear();
    if (GameplayEvents* hub = Hub()) {
        hub->OnMergePets.Remove(engine::Bind(this, &TutorialManager::OnMergeHeard));
    }
}

void TutorialManager::OnBackStepStart() {
    if (inventoryBackButton != nullptr) {
        StartButtonHint(*inventoryBackButton, inventoryBackButtonOriginalScale);
    }
    if (GameplayEvents* hub = Hub()) {
        hub->OnInventoryOpened.Add(engine::Bind(this, &TutorialManager::OnInventoryClosedHeard));
    }
    // Enabled last, after the listener has joined the hub, so the tap that closes the room cannot
    // go unheard.
    SetBackButtonInteractable(true);
}

void TutorialManager::OnInventoryClosedHeard(bool isOpened) {
    // Closing the room makes this false, which is what the back message waits for.
    inventoryOpened = isOpened;
    if (!isOpened) {
        DestroyHintMarkers();
    }
}

void TutorialManager::OnBackStepComplete() {
    if (GameplayEvents* hub = Hub()) {
        hub->OnInventoryOpened.Remove(engine::Bind(this, &TutorialManager::OnInventoryClosedHeard));
    }
    if (inventoryBackButton != nullptr) {
        EndButtonHint(*inventoryBackButton, inventoryBackButtonOriginalScale);
    }
}

// --- the way out --------------------------------------------------------------------------------

void TutorialManager::ExploreStep() {
    // The portal opens as soon as the pets are bought, and a warp through it counts from then
    // on: a runner quicker than the messages before the last one is not sent back for another.
    if (level1Teleport != nullptr) {
        level1Teleport->SetLocked(false);
    }
    waitForWarp = false;
    if (GameplayEvents* hub = Hub()) {
        hub->OnWarp.Add(engine::Bind(this, &TutorialManager::OnWarpHeard));
    }
    // Three paths end here: a collection without room for the pets, buying cut short, and the
    // merge.
    tutorialPopup->ShowText("It's time to explore the worlds!", [this] { return waitForWarp; })
        .OnStartAddListener(engine::Bind(this, &TutorialManager::OnExploreStart))
        .OnCompleteAddListener(engine::Bind(this, &TutorialManager::OnExploreComplete));
}

void TutorialManager::OnExploreStart() {
    // A warp made while earlier messages were still showing has already met the goal, so the arrow
    // is not switched on again.
    if (tutorialArrow != nullptr && world1 != nullptr && !waitForWarp) {
        tutorialArrow->SetTarget(world1);
    }
}

void TutorialManager::OnWarpHeard() {
    waitForWarp = true;
    if (tutorialArrow != nullptr) {
        tutorialArrow->SetTarget(nullptr);
    }
    // Marked at the warp itself, not when the message has shrunk away, so leaving right after the
    // warp still counts as finished.
    MarkTutorialAsSeen();
}

void TutorialManager::OnExploreComplete() {
    if (GameplayEvents* hub = Hub()) {
        hub->OnWarp.Remove(engine::Bind(this, &TutorialManager::OnWarpHeard));
    }
    if (tutorialLauncher != nullptr) {
        // Hidden here for the rest of this visit; on later loads OnCreate does it.
        tutorialLauncher->SetActive(false);
    }
}

// --- screen button hints ------------------------------------------------------------------------

void TutorialManager::StartButtonHint(engine::SceneObject& button, float scale) {
    // Clears the markers of an earlier hint first, so at most one hand and one ring are tracked at
    // a time.
    DestroyHintMarkers();
    // Loops without end, so a hinted button needs EndButtonHint to stop the pulse and get its size
    // back.
    engine::Tweens::ScaleTo(button, scale * kHintScale, kHintScaleDuration)
        .SetLoops(-1, engine::LoopType::Yoyo);
    engine::World& world = GetWorld();
    if (pointingHandUI) {
        // The hand becomes a sibling of the button, so the pulse does not scale it; the ring below
        // is the button's child and pulses with it.
        engine::SceneObject& hand = world.Instantiate(pointingHandUI, button.Parent());
        // From the button's top edge, at its middle, down to its first child and back: the
        // hand's template points down from its origin.
        glm::vec3 at = button.Position();
        // For a rect from (100, 50) to (300, 150) the hand starts at (200, 150), with the button's
        // own z. Without a RectTransform it starts at the button's position.
        if (const auto* rect = button.GetBehaviour<engine::RectTransform>()) {
            const engine::ScreenRect r = rect->Rect();
            at = glm::vec3((r.min.x + r.max.x) * 0.5f, r.max.y, at.z);
        }
        hand.SetPosition(at);
        // The other end of the bob: the first child's height, or the button's own when it has no
        // children. With that child at 100 and the start at 150, the hand swings between the two.
        const float top =
            button.ChildCount() > 0 ? button.Child(0)->Position().y : button.Position().y;
        engine::Tweens::MoveY(hand, top, kHandBobDuration).SetLoops(-1, engine::LoopType::Yoyo);
        pointerUI = &hand;
    }
    if (ring) {
        ringUI = &world.Instantiate(ring, &button);
    }
}

void TutorialManager::EndButtonHint(engine::SceneObject& button, float scale) {
    engine::Tweens::Kill(button, /*complete=*/true);
    // Ending the pulse need not leave the button at its original size, so that size is set
    // outright afterwards.
    button.SetLocalScale(scale);
}

// Can be called with no hint showing: missing markers read as null, and clearing the references
// makes a second call do nothing.
void TutorialManager::DestroyHintMarkers() {
    if (engine::SceneObject* hand = pointerUI.Get()) {
        GetWorld().Destroy(*hand);
    }
    if (engine::SceneObject* shown = ringUI.Get()) {
        GetWorld().Destroy(*shown);
    }
    pointerUI = nullptr;
    ringUI = nullptr;
}

}  // namespace Zipwell::Scripts
