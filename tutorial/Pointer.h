#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSequence.h"

namespace Zipwell::Scripts {

class PetSelectable;

// The pointing hand of the merge step, made from a template: it taps three pet views of the
// inventory room in turn, 0, 1, 2, 1 and back to 0, for ever, while its ring marks the view it
// will tap next. With fewer views it walks what there is (one view: taps it; two: 0, 1, 0);
// with none it hides.
class Pointer : public engine::Behaviour {
public:
    // Set by the level designer: a child of the template, detached when pointing starts.
    engine::SceneObject* ring = nullptr;
    // Seconds of one leg of a tap; a move between views takes half of it.
    float animationSpeed = 1.0f;

    // Starts the endless tapping over the views: the hand hovers at a view's position + offset
    // and taps along direction.
    void Point(const std::vector<PetSelectable*>& target, glm::vec3 offset, glm::vec3 direction);
    void SetActive(bool active);
    void DestroyPointer();

    const std::vector<engine::ObjectRef<PetSelectable>>& Selectables() const { return selectables; }

    void OnDestroyed() override;

private:
    // Puts the ring on the view, if it is still there.
    void RingTo(std::size_t view);

    std::vector<engine::ObjectRef<PetSelectable>> selectables;
    engine::TweenSequence sequence;
};

}  // namespace Zipwell::Scripts
