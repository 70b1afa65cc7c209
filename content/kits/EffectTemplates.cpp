/*
 * Builds one-shot particle effects and floating text as templates: a name plus a function that
 * furnishes a fresh root object. A plain burst fills in a BurstLook, and BurstTemplate wraps it so
 * that AddBurst turns it into an emitter when the template is built. OrbBurst needs a label child
 * beside its sparks, so it has a builder of its own and calls AddBurst directly. LevelUpText is a
 * label with no particles.
 */
#include "content/kits/EffectTemplates.h"

#include <string>
#include <vector>

#include "content/look/Look.h"
#include "core/look/RisingLabel.h"
#include "engine/base/Gradient.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "gameplay/GlobalVariables.h"

namespace content {

namespace {

using engine::Color;

// The knobs in which bursts differ. An effect sets only what departs from these defaults:
// ArrivalBurst, for one, leaves the lifetime at 0.4 to 0.8.
struct BurstLook {
    int count = 20;
    engine::FloatRange speed{2.0f, 4.0f};
    engine::FloatRange lifetime{0.4f, 0.8f};
    engine::FloatRange size{0.2f, 0.4f};
    Color colorA = Color::White();
    Color colorB = Color::White();
    float radius = 0.3f;
    float gravity = 0.0f;
    bool additive = true;
};

engine::ParticleEmitter& AddBurst(engine::SceneObject& object, const BurstLook& look) {
    auto& emitter = object.AddBehaviour<engine::ParticleEmitter>();
    emitter.SetLooping(false);
    emitter.SetDuration(1.0f);
    // With no steady rate, every particle comes from the single burst at time 0; turning looping
    // off keeps that burst from repeating.
    emitter.SetRateOverTime(0.0f);
    emitter.SetBursts({engine::ParticleBurst{0.0f, look.count, 1, 0.01f}});
    emitter.SetSphere(look.radius);
    emitter.SetStartSpeed(look.speed);
    emitter.SetStartLifetime(look.lifetime);
    emitter.SetStartSize(look.size);
    emitter.SetStartColor(look.colorA, look.colorB);
    // Full strength for the first 60% of a particle's life, then alpha runs down to 0. A particle
    // living 0.8 starts to fade at 0.48, so none vanishes abruptly.
    emitter.SetColorOverLifetime(engine::Gradient(std::vector<engine::GradientKey>{
        {0.0f, Color::White()}, {0.6f, Color::White()}, {1.0f, Color{1.0f, 1.0f, 1.0f, 0.0f}}}));
    emitter.SetSizeOverLifetime(1.0f, 0.2f);
    emitter.SetGravityModifier(look.gravity);
    emitter.SetAdditive(look.additive);
    emitter.SetTexture(engine::TextureKind::SoftDot);
    return emitter;
}

// The look is captured by value because the builder runs after the effect method has returned and
// its local BurstLook is gone.
engine::Template BurstTemplate(const char* name, BurstLook look) {
    return engine::Template{name, [look](engine::SceneObject& root) { AddBurst(root, look); }};
}

}  // namespace

engine::Template EffectTemplates::OrbBurst() {
    return engine::Template{
        "OrbBurst", [](engine::SceneObject& root) {
            BurstLook look;
            look.count = 18;
            look.colorA = palette::kOrb;
            look.colorB = Color::White();
            look.gravity = 0.4f;
            AddBurst(root, look);

            engine::SceneObject& gain = root.GetWorld().CreateObject("Gain", &root);
            gain.SetLocalPosition({0.0f, 0.6f, 0.0f});
            engine::TextLabel3D& label = SignLabel(gain, "+1", 0.7f, palette::kGold);
            // The amount is passed as a function, not as finished text, so the template does not
            // freeze the orbExperience of the moment it was made.
            root.AddBehaviour<look::RisingLabel>(label, [] {
                return "+" + std::to_string(Zipwell::Scripts::GlobalVariables::orbExperience);
            });
        }};
}

engine::Template EffectTemplates::WarpBurst() {
    BurstLook look;
    look.count = 40;
    // Speed times lifetime gives the reach: from 3 x 0.5 = 1.5 to 6 x 1.0 = 6 units, before the
    // start radius. Change the two together to keep the spread.
    look.speed = {3.0f, 6.0f};
    look.lifetime = {0.5f, 1.0f};
    look.size = {0.3f, 0.6f};
    look.colorA = palette::kPortalOpen;
    look.colorB = Color::White();
    look.radius = 0.8f;
    return BurstTemplate("WarpBurst", look);
}

engine::Template EffectTemplates::ArrivalBurst() {
    BurstLook look;
    look.count = 30;
    look.speed = {2.0f, 5.0f};
    look.size = {0.25f, 0.5f};
    look.colorA = palette::kGold;
    look.colorB = Color::White();
    look.radius = 0.6f;
    // A negative modifier turns gravity round, so these sparkles are drawn upward where those of
    // the other bursts fall or fly straight.
    look.gravity = -0.2f;
    return BurstTemplate("ArrivalBurst", look);
}

engine::Template EffectTemplates::LevelUpBurst() {
    BurstLook look;
    look.count = 50;
    look.speed = {3.0f, 7.0f};
    look.lifetime = {0.6f, 1.0f};
    look.size = {0.3f, 0.55f};
    look.colorA = palette::kLevelUp;
    look.colorB = palette::kGold;
    look.radius = 0.5f;
    look.gravity = 0.6f;
    return BurstTemplate("LevelUpBurst", look);
}

engine::Template EffectTemplates::PetBuyBurst() {
    BurstLook look;
    look.count = 30;
    look.speed = {2.0f, 4.5f};
    look.size = {0.2f, 0.45f};
    look.colorA = palette::kGold;
    look.colorB = palette::kFlowerPink;
    look.radius = 0.4f;
    look.gravity = 0.5f;
    // Drawn over, not added: it shows on the sand and the snow too.
    look.additive = false;
    return BurstTemplate("PetBuyBurst", look);
}

engine::Template EffectTemplates::MergeBurst() {
    BurstLook look;
    look.count = 60;
    look.speed = {3.0f, 7.0f};
    look.lifetime = {0.5f, 1.0f};
    look.size = {0.3f, 0.6f};
    look.colorA = palette::kGold;
    look.colorB = palette::kPortalOpen;
    look.radius = 0.5f;
    look.gravity = 0.3f;
    // Drawn over, not added: the room is pale.
    look.additive = false;
    return BurstTemplate("MergeBurst", look);
}

engine::Template EffectTemplates::LevelUpText() {
    return engine::Template{
        "LevelUpText", [](engine::SceneObject& root) {
            // Nothing here moves or removes the label; it only gets its text and the flag that
            // keeps it on screen.
            SignLabel(root, "LEVEL UP!", 0.85f, palette::kGold).SetKeepOnScreen(true);
        }};
}

}  // namespace content
