/*
 * Turns trigger contact into shop purchases. Each contact report passes a chain of gates:
 * inventory room closed, nextTimeBuy reached, last animation finished, player present. It then
 * starts a purchase through BuyPetsShop or shows why it is refused. A started purchase presses the
 * platform and clears animationComplete; the shop's completion callback sets it again and begins
 * the next wait. Refusals, completed animations, leaving the platform and closing the room all
 * work through nextTimeBuy.
 */
#include "pets/BuyArea.h"

#include <algorithm>

#include "core/timing/UpdateService.h"
#include "engine/base/Callback.h"
#include "engine/base/Format.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/routines/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/GlobalVariables.h"
#include "gameplay/player/PlayerSpeed.h"
#include "pets/BuyPetsShop.h"
#include "pets/PetsInventory.h"
#include "pets/PetsManager.h"

using Zipwell::Scripts::BuyPetsShop;
using Zipwell::Scripts::PetsManager;

namespace {

constexpr float kTextSeconds = 1.3f;
constexpr float kGaugeDuration = 0.3f;
constexpr float kRearmDelay = 0.1f;
constexpr int kRearmFrames = 2;

float Now() {
    return static_cast<float>(engine::Time::Now());
}

// The label is looked up again after the wait because it may be destroyed meanwhile. The message
// is taken by value, since the coroutine outlives the caller's argument.
engine::Routine ErrorRoutine(engine::ObjectRef<engine::TextLabel3D> label, std::string message) {
    if (engine::TextLabel3D* text = label.Get()) {
        text->SetText(std::move(message));
        text->Object().SetActive(true);
    }
    co_await engine::WaitSeconds(kTextSeconds);
    if (engine::TextLabel3D* text = label.Get()) {
        text->Object().SetActive(false);
    }
}

engine::Routine SpentCoinsRoutine(engine::ObjectRef<engine::SceneObject> sign, int amount) {
    if (engine::SceneObject* s = sign.Get()) {
        s->SetActive(true);
        if (auto* label =
                s->GetBehaviourInChildren<engine::TextLabel3D>(/*includeInactive=*/true)) {
            label->SetText(engine::Format("$-{0}", amount));
        }
    }
    co_await engine::WaitSeconds(kTextSeconds);
    if (engine::SceneObject* s = sign.Get()) {
        s->SetActive(false);
    }
}

}  // namespace

float BuyArea::buyDelay() const {
    // Without a shop the delay is 0, which is why the gauge code tests the delay before dividing
    // by it.
    return buyPetShop != nullptr ? buyPetShop->buyDelay : 0.0f;
}

void BuyArea::OnCreate() {
    Object().SetTag(SHOP_TAG);
    hub = Zipwell::Scripts::GameplayEvents::ForJoining("BuyArea");
    if (hub != nullptr) {
        hub->OnInventoryOpened.Add(engine::Bind(this, &BuyArea::OnInventoryOpened));
    }
}

void BuyArea::OnFirstFrame() {
    press.view = view;
    press.button = button;
    press.charMesh = charMesh;
    press.Capture();
    if (fillImageGroup != nullptr) {
        fillImageNormalScale = fillImageGroup->LocalScale().x;
    }
    if (fillBar != nullptr) {
        fillBarNormalScale = fillBar->LocalScale().x;
    }
    // Remembers the shop actually subscribed to, so that OnDestroyed unsubscribes from that one
    // even if buyPetShop is reassigned later.
    listenedShop = buyPetShop;
    if (buyPetShop != nullptr) {
        buyPetShop->OnBuyAnimationComplete.Add(
            engine::Bind(this, &BuyArea::OnBuyAnimationCompleteHandler));
    }
    // fillImageActive starts true so that this first call passes the early return and shrinks the
    // gauge. It must follow the scale reads above, which need the authored size.
    ShowFillImage(false);
}

void BuyArea::OnDestroyed() {
    // The hub goes with its gameplay root, which may have gone first.
    if (hub != nullptr && Zipwell::Scripts::GameplayEvents::instance == hub) {
        hub->OnInventoryOpened.Remove(engine::Bind(this, &BuyArea::OnInventoryOpened));
    }
    if (BuyPetsShop* shop = listenedShop.Get()) {
        shop->OnBuyAnimationComplete.Remove(
            engine::Bind(this, &BuyArea::OnBuyAnimationCompleteHandler));
    }
}

void BuyArea::OnTriggerStay(engine::Collider& other) {
    const engine::PhysicsBody* body = other.AttachedBody();
    const bool isPlayer =
        body != nullptr &&
        body->Object().GetBehaviour<Zipwell::Scripts::Player::PlayerSpeed>() != nullptr;
    if (roomOpen) {
        // Still standing here: closing the room starts a wait (OnInventoryOpened).
        playerOutsideBuyArea = playerOutsideBuyArea && !isPlayer;
        return;
    }
    const float now = Now();
    if (now < nextTimeBuy) {
        ShowFillImage(true);
        const float delay = buyDelay();
        // The wait began at nextTimeBuy - delay, and the fill is the share of it that has passed.
        // With delay 3 and nextTimeBuy 10, the wait began at 7, so at 8.5 the fill is 1.5 / 3 =
        // 0.5. The clamp covers a deadline further away than one delay.
        SetFill(delay > 0.0f ? std::clamp((now - (nextTimeBuy - delay)) / delay, 0.0f, 1.0f)
                             : 0.0f);
        return;
    }
    if (!animationComplete || buyPetShop == nullptr || !isPlayer) {
        return;
    }
    playerOutsideBuyArea = false;
    const PetsManager* manager = PetsManager::instance.Get();
    int freeCell = -1;
    const char* message = nullptr;
    // Coins are checked before space, so a player short of both sees NOT_ENOUGH_ENERGY. The slot
    // number is not used here; what counts is that one exists.
    if (!buyPetShop->CanBuy()) {
        message = NOT_ENOUGH_ENERGY;
    } else if (manager == nullptr || manager->petsInventory == nullptr ||
               !manager->petsInventory->GetEmptySlot(freeCell)) {
        message = INVENTORY_FULL;
    }
    if (message == nullptr) {
        if (buyPetShop->alreadyBuying) {
            return;
        }
        if (!buyPetShop->TryBuy()) {
            // The shop has logged the reason, and no message is shown. Waiting a full delay keeps
            // the attempt from being repeated at every contact report.
            nextTimeBuy = now + buyDelay();
            return;
        }
        if (UpdateService* host = UpdateService::Instance.Get()) {
            engine::StartRoutine(
                *host,
                SpentCoinsRoutine(consumeEnergy, Zipwell::Scripts::GlobalVariables::buyPetCost));
        }
        SetActive(false);
        SetFill(1.0f);
        animationComplete = false;
        return;
    }
    ShowErrorMessage(message);
    nextTimeBuy = now + buyDelay();
}

void BuyArea::OnTriggerExit(engine::Collider& /*other*/) {
    // During an animation the platform stays down; the completion handler raises it later, because
    // playerOutsideBuyArea is set below.
    if (animationComplete) {
        SetActive(true);
    }
    ShowFillImage(false);
    if (UpdateService* service = UpdateService::Instance.Get()) {
        service->ExecuteActionAfterFrames(kRearmFrames, engine::Bind(this, &BuyArea::RearmSoon));
    }
    playerOutsideBuyArea = true;
}

void BuyArea::RearmSoon() {
    // Overwrites what is left of the current wait instead of extending it. Leaving with 2 s to go
    // and returning after this has run means waiting out at most 0.1 s. The time is read when the
    // frame delay has passed, not at the exit.
    nextTimeBuy = Now() + kRearmDelay;
}

void BuyArea::OnBuyAnimationCompleteHandler() {
    animationComplete = true;
    // A player still standing here keeps the platform pressed; OnTriggerExit raises it then.
    if (!active && playerOutsideBuyArea) {
        SetActive(true);
    }
    // The wait counts from the end of the animation, not from the purchase. With the default delay
    // of 3 s and an animation of 1.4 s, a player who stays put buys about every 4.4 s.
    nextTimeBuy = Now() + buyDelay();
    if (Zipwell::Scripts::GameplayEvents::instance != nullptr) {
        Zipwell::Scripts::GameplayEvents::instance->OnPetBought.Raise();
    }
}

void BuyArea::OnInventoryOpened(bool open) {
    // Closing may push the deadline back but never brings it forward: at time 18 with delay 3, a
    // deadline of 20 becomes 21.
    roomOpen = open;
    if (open) {
        ShowFillImage(false);
    } else if (!playerOutsideBuyArea) {
        // Back from the room still on the platform: a full wait first, shown by the gauge.
        nextTimeBuy = std::max(nextTimeBuy, Now() + buyDelay());
    }
}

void BuyArea::SetActive(bool raise) {
    active = raise;
    if (raise) {
        press.Raise();
    } else {
        press.Play();
    }
}

void BuyArea::ShowFillImage(bool show) {
    // OnTriggerStay asks for the gauge again and again during a wait; without this return each
    // call would restart the tween.
    if (show == fillImageActive) {
        return;
    }
    fillImageActive = show;
    if (fillImageGroup != nullptr) {
        engine::Tweens::Kill(*fillImageGroup, /*complete=*/false);
        engine::Tweens::ScaleTo(*fillImageGroup, show ? fillImageNormalScale : 0.0f,
                                kGaugeDuration);
    }
}

void BuyArea::SetFill(float amount) {
    fillAmount = amount;
    if (fillImage != nullptr) {
        fillImage->SetFillAmount(amount);
    }
    if (fillBar != nullptr) {
        glm::vec3 scale = fillBar->LocalScale();
        // Scales from the stored start width, not the current one: a bar that had reached 0 could
        // never grow again. A start width of 2 at fill 0.5 gives 1.
        scale.x = fillBarNormalScale * amount;
        fillBar->SetLocalScale(scale);
    }
}

void BuyArea::ShowErrorMessage(const char* message) {
    if (Zipwell::Scripts::GameplayEvents::instance != nullptr) {
        Zipwell::Scripts::GameplayEvents::instance->OnPurchaseRefused.Raise(message);
    }
    // An earlier routine left running would hide the new message when its own time ran out.
    // Stopping it also skips its final hide, so the label is hidden here.
    if (!errorMessageCoroutine.IsEmpty()) {
        engine::StopRoutine(errorMessageCoroutine);
        if (errorText != nullptr) {
            errorText->Object().SetActive(false);
        }
    }
    if (UpdateService* host = UpdateService::Instance.Get()) {
        errorMessageCoroutine = engine::StartRoutine(*host, ErrorRoutine(errorText, message));
    }
}
