#include "content/boot/BootUi.h"

#include <vector>

#include "core/input/InputManager.h"
#include "core/ui/UIService.h"
#include "engine/base/Color.h"
#include "engine/base/Gradient.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Color;
using engine::SceneObject;

constexpr float kFadeTime = 0.5f;
constexpr float kMinSwipeDistance = 50.0f;
// Dark slate, the house text colour: a load reads as a calm dim, not a black flash.
constexpr Color kMaskColor{31.0f / 255.0f, 41.0f / 255.0f, 55.0f / 255.0f, 1.0f};
constexpr Color kGold{250.0f / 255.0f, 204.0f / 255.0f, 21.0f / 255.0f, 1.0f};
constexpr Color kPurple{168.0f / 255.0f, 85.0f / 255.0f, 247.0f / 255.0f, 1.0f};

engine::ParticleEmitter& BuildConfetti(SceneObject& root) {
    SceneObject& object = root.GetWorld().CreateObject("Confetti", &root);
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetSizeDelta({10.0f, 10.0f});
    rect.SetAnchoredPosition({0.0f, -260.0f});

    auto& emitter = object.AddBehaviour<engine::ParticleEmitter>();
    emitter.SetSpace(engine::ParticleSpace::Screen);
    emitter.SetPlayOnActivate(false);
    emitter.SetLooping(false);
    emitter.SetDuration(1.5f);
    emitter.SetRateOverTime(40.0f);
    emitter.SetBursts({engine::ParticleBurst{0.0f, 90, 1, 0.01f}});
    emitter.SetSphere(60.0f);
    emitter.SetStartSpeed({350.0f, 900.0f});
    emitter.SetStartLifetime({1.8f, 2.8f});
    emitter.SetStartSize({10.0f, 20.0f});
    emitter.SetStartColor(kGold, kPurple);
    emitter.SetColorOverLifetime(engine::Gradient(std::vector<engine::GradientKey>{
        {0.0f, Color::White()}, {0.7f, Color::White()}, {1.0f, Color{1.0f, 1.0f, 1.0f, 0.0f}}}));
    emitter.SetSizeOverLifetime(1.0f, 0.6f);
    emitter.SetGravityModifier(0.7f);
    emitter.SetMaxParticles(400);
    // Built outside a scene load, the emitter was switched on (and started) as it was added.
    emitter.Stop(true);
    return emitter;
}

}  // namespace

SceneObject& BuildUiService(engine::World& world) {
    SceneObject& root = world.CreateObject("UIService");
    root.AddBehaviour<engine::Canvas>().SetSortOrder(kUiServiceSortOrder);

    engine::ParticleEmitter& confetti = BuildConfetti(root);

    SceneObject& mask = world.CreateObject("FadeMask", &root);
    engine::RectTransform::Of(mask).Stretch();
    auto& maskImage = mask.AddBehaviour<engine::RawImage>();
    maskImage.SetColor(kMaskColor);
    // A mask left on screen must never swallow presses; the fade-in turns this on itself.
    maskImage.SetRaycastTarget(false);

    auto& service = root.AddBehaviour<UIService>();
    service.fadeMask = &maskImage;
    service.fadeTime = kFadeTime;
    service.confetti = &confetti;
    service.joystickEnabled = true;
    return root;
}

SceneObject& BuildInputManager(engine::World& world) {
    SceneObject& root = world.CreateObject("InputManager");
    root.AddBehaviour<engine::Canvas>().SetSortOrder(kTouchInputSortOrder);
    // Clear but a hit target: presses anywhere that no screen control takes land here and
    // reach the input on the root.
    SceneObject& touchArea = world.CreateObject("TouchArea", &root);
    engine::RectTransform::Of(touchArea).Stretch();
    auto& touchImage = touchArea.AddBehaviour<engine::RawImage>();
    touchImage.SetColor(Color::Clear());
    touchImage.SetRaycastTarget(true);

    auto& input = root.AddBehaviour<InputManager>();
    input.minSwipeDistance = kMinSwipeDistance;
    return root;
}
