#pragma once

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "pets/PlatformPress.h"

namespace Zipwell::Scripts {
class BuyPetsShop;
class GameplayEvents;
}  // namespace Zipwell::Scripts

// The shop platform's trigger volume: while the player stands on it, buys, waits with a
// filling gauge and buys again; shows "Not Enough Energy!" or "Inventory Full!" and the spent
// coins "$-{0}"; presses the platform down while buying. While the inventory room is open it
// buys nothing (the runner still stands on it, but the player is busy in the room); once the
// room closes the gauge fills again before the next purchase.
//
// Content: put it on the platform's trigger object (a trigger collider on a layer the
// player's controller touches; it is tagged "Shop" on creation). view = the platform's moving
// top; errorText = a 3D label (hidden); consumeEnergy = the sign object (hidden) with a 3D
// label among its children; buyPetShop; button and charMesh = renderers greyed while pressed;
// fillImageGroup = the gauge's parent, scaled in and out; the gauge itself is either
// fillImage (a screen image with a fill) or fillBar (a 3D bar whose local x scale is set to
// fill x its start scale; give it its pivot at the bar's left end), or both.
class BuyArea : public engine::Behaviour {
public:
    engine::SceneObject* view = nullptr;
    engine::TextLabel3D* errorText = nullptr;
    engine::SceneObject* consumeEnergy = nullptr;
    Zipwell::Scripts::BuyPetsShop* buyPetShop = nullptr;
    engine::RoutineHandle errorMessageCoroutine;
    engine::MeshRenderer* button = nullptr;
    engine::MeshRenderer* charMesh = nullptr;
    engine::Image* fillImage = nullptr;
    engine::SceneObject* fillBar = nullptr;
    engine::SceneObject* fillImageGroup = nullptr;
    float fillImageNormalScale = 1.0f;
    float nextTimeBuy = 0.0f;
    bool animationComplete = true;
    bool active = false;
    bool playerOutsideBuyArea = false;
    bool fillImageActive = true;

    static constexpr const char* SHOP_TAG = "Shop";
    static constexpr const char* NOT_ENOUGH_ENERGY = "Not Enough Energy!";
    static constexpr const char* INVENTORY_FULL = "Inventory Full!";

    float buyDelay() const;
    // The gauge's current fill, 0..1.
    float FillAmount() const { return fillAmount; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDestroyed() override;

private:
    void OnBuyAnimationCompleteHandler();
    void OnInventoryOpened(bool open);
    void SetActive(bool raise);
    void ShowFillImage(bool show);
    void SetFill(float amount);
    void ShowErrorMessage(const char* message);
    void RearmSoon();

    float fillAmount = 0.0f;
    float fillBarNormalScale = 1.0f;
    // The pressed look of view, button and charMesh, captured on the first frame.
    PlatformPress press;
    // The shop may go first at the end of a scene.
    engine::ObjectRef<Zipwell::Scripts::BuyPetsShop> listenedShop;
    Zipwell::Scripts::GameplayEvents* hub = nullptr;
    bool roomOpen = false;
};
