#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace Zipwell::Scripts {

// On every pet view: the selected state, shown by growing the view's model.
//
// Content: view = the child that is scaled (set inside the view template); the view's root
// object also carries a solid collider that the room's pointer picks. selectedFactorScale if
// not 1.2.
class PetSelectable : public engine::Behaviour {
public:
    engine::SceneObject* view = nullptr;
    float selectedFactorScale = 1.2f;
    glm::vec3 normalScale{1.0f};
    glm::vec3 selectedScale{1.2f};

    bool IsSelected() const { return isSelected; }
    // Grows to selectedScale over 0.5 s or shrinks back over 0.1 s, elastic; selecting a
    // selected view changes nothing.
    void SetSelected(bool selected);

    void OnCreate() override;

private:
    engine::SceneObject& Scaled() const { return view != nullptr ? *view : Object(); }

    bool isSelected = false;
};

}  // namespace Zipwell::Scripts
