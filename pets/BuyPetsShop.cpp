/*
 * Sells pets by chance or by a forced index and plays the purchase on a preview figure. Creation
 * builds the figures in the order of the offer, so one index serves both the kind and its figure.
 * A purchase picks the index, has PetsManager make the pet, starts the figure's animation and
 * takes the coins, all within one preference transaction. alreadyBuying holds off further
 * purchases until the figure is back at rest, when OnBuyAnimationComplete tells the listeners.
 */
#include "pets/BuyPetsShop.h"

#include <vector>

#include "core/fx/FxsManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/GlobalVariables.h"
#include "gameplay/Wallet.h"
#include "pets/PetSelectable.h"
#include "pets/PetsManager.h"

namespace Zipwell::Scripts {

namespace {

constexpr float kBuyFxLifeTime = 1.0f;
constexpr float kJumpDuration = 1.0f;
constexpr float kJumpHeight = 1.0f;
constexpr float kVanishDuration = 0.2f;
constexpr float kReturnDuration = 0.2f;

}  // namespace

void BuyPetsShop::OnCreate() {
    if (GameplayManager* root = GameplayManager::instance.Get()) {
        wallet = root->wallet;
    }
    engine::World& world = GetWorld();
    for (std::size_t i = 0; i < previewPositions.size(); ++i) {
        if (i >= pets.size() || pets[i] == nullptr || previewPositions[i] == nullptr) {
            engine::Log::Error("BuyPetsShop: preview " + std::to_string(i) + " has no kind");
            // Stops instead of skipping the entry: a gap would shift the later figures, and
            // petsViews[i] would no longer show pets[i].
            break;
        }
        engine::SceneObject& figure = world.Instantiate(pets[i]->view);
        // A figure is neither selectable nor something the runner bumps into.
        std::vector<PetSelectable*> selectables;
        // The components are gathered into a list first, so destroying them does not disturb the
        // search through the figure's children.
        figure.GetBehavioursInChildren(selectables, true);
        for (PetSelectable* selectable : selectables) {
            world.Destroy(*selectable);
        }
        std::vector<engine::Collider*> colliders;
        figure.GetBehavioursInChildren(colliders, true);
        for (engine::Collider* c : colliders) {
            world.Destroy(*c);
        }
        figure.SetPosition(previewPositions[i]->Position());
        petsViews.push_back(&figure);
    }
}

bool BuyPetsShop::CanBuy() const {
    // A shop without a wallet counts as unable to pay, which lets TryBuy use the wallet without a
    // further null check.
    return wallet != nullptr && wallet->CanAfford(GlobalVariables::buyPetCost);
}

bool BuyPetsShop::TryBuy() {
    if (!CanBuy() || alreadyBuying || pets.empty()) {
        return false;
    }
    const int index = ForcePetIndex != IGNORE
                          ? ForcePetIndex
                          : engine::Random::Global().Range(static_cast<int>(pets.size()));
    // Mainly guards the forced index, which ForcePet stores unchecked: with three kinds on offer,
    // a forced 5 is logged and refused before anything is made or paid.
    if (index < 0 || index >= static_cast<int>(pets.size()) || pets[index] == nullptr) {
        engine::Log::Error("BuyPetsShop: no kind at index " + std::to_string(index));
        return false;
    }
    PetsManager* manager = PetsManager::instance.Get();
    // The pet and its price are one move: a kill at any moment leaves both or neither.
    const engine::PreferenceStore::Transaction purchase(engine::PreferenceStore::Current());
    // Coins go only for a pet that was made.
    if (manager == nullptr || !manager->CreatePet(pets[index]->name)) {
        engine::Log::Error("BuyPetsShop: could not make a " + pets[index]->name);
        return false;
    }
    if (index < static_cast<int>(petsViews.size())) {
        BuyFeedback(*petsViews[index]);
    } else {
        OnBuyAnimationComplete.Raise();
    }
    wallet->RemoveCoins(GlobalVariables::buyPetCost);
    return true;
}

// Over 1 s the figure doubles in size and rises by 1, shrinks to nothing in 0.2 s, is put back
// while invisible and regrows in 0.2 s, 1.4 s in all. A figure of scale 1 at height 0 goes to
// scale 2 at height 1, then to scale 0, then back to its start.
void BuyPetsShop::BuyFeedback(engine::SceneObject& pet) {
    const glm::vec3 scale = pet.LocalScale();
    const glm::vec3 position = pet.Position();
    // Set before the tweens start: a second run on the same figure would record a half-grown scale
    // and a raised position as its resting pose.
    alreadyBuying = true;
    if (buyParticle && FxsManagerSystem::FxsManager::Instance) {
        engine::SceneObject& fx =
            FxsManagerSystem::FxsManager::Instance->GetFx(buyParticle, kBuyFxLifeTime);
        fx.SetParent(&pet);
        fx.SetLocalPosition(glm::vec3(0.0f));
    }
    // The callbacks run later, when the shop or the figure may already be destroyed, so they hold
    // references that can be tested instead of raw pointers.
    const engine::ObjectRef<BuyPetsShop> self(this);
    const engine::ObjectRef<engine::SceneObject> figure(pet);
    engine::Tweens::Sequence()
        .Append(engine::Tweens::ScaleTo(pet, scale * 2.0f, kJumpDuration)
                    .SetEase(engine::Ease::OutBounce))
        .Join(engine::Tweens::MoveY(pet, position.y + kJumpHeight, kJumpDuration)
                  .SetEase(engine::Ease::OutCircular))
        .Append(engine::Tweens::ScaleTo(pet, glm::vec3(0.0f), kVanishDuration))
        .OnComplete([self, figure, scale, position] {
            const auto done = [self] {
                if (BuyPetsShop* shop = self.Get()) {
                    shop->alreadyBuying = false;
                    shop->OnBuyAnimationComplete.Raise();
                }
            };
            engine::SceneObject* f = figure.Get();
            if (f == nullptr) {
                // Completion is still reported without a figure; otherwise alreadyBuying would
                // stay set and no further purchase could start.
                done();
                return;
            }
            f->SetPosition(position);
            engine::Tweens::ScaleTo(*f, scale, kReturnDuration).OnComplete(done);
        });
}

void BuyPetsShop::ForcePet(bool force, int index) {
    // The forced index stays in force for every purchase until this is called with force false.
    // Forcing -1 equals IGNORE and so gives a random pick.
    ForcePetIndex = force ? index : IGNORE;
}

void BuyPetsShop::SetActive(bool active) {
    Object().SetActive(active);
    // The figures were instantiated without the shop as parent, so they have to be switched one by
    // one along with it.
    for (engine::SceneObject* figure : petsViews) {
        figure->SetActive(active);
    }
}

void BuyPetsShop::MovePetsInsideTransform() {
    for (engine::SceneObject* figure : petsViews) {
        figure->SetParent(&Object());
    }
}

}  // namespace Zipwell::Scripts
