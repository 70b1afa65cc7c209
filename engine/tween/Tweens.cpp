/*
 * Turns the short calls of game code into calls on the current TweenManager. The scale and move
 * functions go through one helper and differ in the TweenProperty they name and in how they pack
 * the target into a vec3. Killing and querying go back to the manager by id or by target key.
 */
#include "engine/tween/Tweens.h"

#include "engine/scene/SceneObject.h"

namespace engine::Tweens {

namespace {

Tween Transform(SceneObject& object, TweenProperty property, const glm::vec3& to, float duration) {
    return TweenManager::Current().AddTransform(object, property, to, duration);
}

// Single-axis properties carry their value in x.
glm::vec3 Axis(float value) {
    // MoveY(object, 5, 1) therefore sends (5, 0, 0) with PositionY; the zeros are padding, not
    // positions for the other axes.
    return {value, 0.0f, 0.0f};
}

}  // namespace

Tween ScaleTo(SceneObject& object, const glm::vec3& scale, float duration) {
    return Transform(object, TweenProperty::LocalScale, scale, duration);
}

Tween ScaleTo(SceneObject& object, float uniformScale, float duration) {
    // The value fills all three components, 2 becoming (2, 2, 2). Axis would not do here, since
    // LocalScale is a whole vector and y and z would shrink to 0.
    return Transform(object, TweenProperty::LocalScale, glm::vec3(uniformScale), duration);
}

Tween MoveX(SceneObject& object, float x, float duration) {
    return Transform(object, TweenProperty::PositionX, Axis(x), duration);
}

Tween MoveY(SceneObject& object, float y, float duration) {
    return Transform(object, TweenProperty::PositionY, Axis(y), duration);
}

Tween MoveZ(SceneObject& object, float z, float duration) {
    return Transform(object, TweenProperty::PositionZ, Axis(z), duration);
}

Tween Move(SceneObject& object, const glm::vec3& position, float duration) {
    return Transform(object, TweenProperty::Position, position, duration);
}

Tween LocalMoveY(SceneObject& object, float y, float duration) {
    return Transform(object, TweenProperty::LocalPositionY, Axis(y), duration);
}

Tween LocalMove(SceneObject& object, const glm::vec3& position, float duration) {
    return Transform(object, TweenProperty::LocalPosition, position, duration);
}

Tween Punch(SceneObject& object, const glm::vec3& strength, float duration, int vibrato,
            float elasticity) {
    return TweenManager::Current().AddPunchScale(object, strength, duration, vibrato, elasticity);
}

TweenSequence Sequence() {
    return TweenManager::Current().AddSequence();
}

int Kill(const TweenTarget& target, bool complete) {
    // The key alone selects the tweens to end.
    return TweenManager::Current().KillTarget(target.key, complete);
}

void Kill(Tween tween, bool complete) {
    TweenManager::Current().Kill(tween.Id(), complete);
}

bool IsPlaying(Tween tween) {
    return TweenManager::Current().IsPlaying(tween.Id());
}

}  // namespace engine::Tweens
