/*
 * Moves a switch's handle and background colour toward the toggle's current state. OnFrame and
 * InstantUpdateVisualSwitch both go through Step and differ only in the share of the remaining way
 * they cover.
 */
#include "debugmenu/items/SwitchToken.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

void SwitchToken::InstantUpdateVisualSwitch() {
    Step(1.0f);
}

void SwitchToken::OnFrame() {
    // A 0.02-second frame at speed 10 covers a fifth of what remains; the clamp keeps a long frame
    // from overshooting.
    Step(std::clamp(engine::Time::UnscaledDeltaTime() * switchSpeed, 0.0f, 1.0f));
}

void SwitchToken::Step(float t) {
    if (switchToggle == nullptr || switchHandle == nullptr) {
        return;
    }
    const bool on = switchToggle->IsOn();
    engine::RectTransform* marker = on ? onPosition : offPosition;
    const engine::Color target = on ? onColor : offColor;
    if (marker == nullptr) {
        return;
    }
    const glm::vec3 goal = marker->Object().Position();
    const glm::vec3 from = switchHandle->Position();
    const glm::vec3 moved = from + (goal - from) * t;
    // Covering a share of the rest only ever nears the goal, so the snap is what ends the glide.
    const bool arrived = glm::distance(moved, goal) <= kSnapDistance;
    switchHandle->SetPosition(arrived ? goal : moved);
    if (switchBackgroundImage != nullptr) {
        const engine::Color current = switchBackgroundImage->GetColor();
        switchBackgroundImage->SetColor(arrived ? target
                                                : engine::LerpUnclamped(current, target, t));
    }
}
