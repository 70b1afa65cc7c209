#pragma once

#include <vector>

#include "engine/base/CallbackList.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "pets/PetDefinition.h"

namespace Zipwell::Scripts {

class Wallet;

// The shop proper: its offer, the preview figures, one purchase and its 1.4 s animation, and
// the tutorial's hooks.
//
// Content: pets = the kinds offered (world shops sell the later chains); previewPositions =
// one anchor object per offered kind, where its figure stands; buyParticle = the burst
// template; collider = the platform's trigger collider (the BuyArea's); buyDelay if not 3.
// Build it after the gameplay root and the PetsManager. The figures are copies of the kinds'
// view templates without their PetSelectable and colliders.
class BuyPetsShop : public engine::Behaviour {
public:
    static constexpr int IGNORE = -1;

    std::vector<const PetDefinition*> pets;
    std::vector<engine::SceneObject*> previewPositions;
    Wallet* wallet = nullptr;
    std::vector<engine::SceneObject*> petsViews;
    engine::Template buyParticle;
    bool alreadyBuying = false;
    engine::CallbackList<> OnBuyAnimationComplete;
    engine::Collider* collider = nullptr;
    float buyDelay = 3.0f;
    int ForcePetIndex = IGNORE;

    // False, with nothing bought or paid, when no pet could be made.
    bool TryBuy();
    bool CanBuy() const;
    void ForcePet(bool force, int index);
    void SetActive(bool active);
    void MovePetsInsideTransform();

    void OnCreate() override;

private:
    void BuyFeedback(engine::SceneObject& pet);
};

}  // namespace Zipwell::Scripts
