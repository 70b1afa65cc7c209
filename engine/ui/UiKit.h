#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/base/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The kit screens are built from: placing a rect in its parent, and the picture, label and
// button every screen uses. Sizes and positions are in the parent's units (see RectTransform).
namespace engine {

// A new child object of `parent`.
SceneObject& Child(SceneObject& parent, const std::string& name);

// Placement. Each sets the whole placement of the object's rect (added when missing) and
// returns the object.
//
// A rect of a fixed size whose own pivot sits on one anchor point of the parent, moved by
// `position`: {1, 1} hangs it from the top-right corner, {0, 0.5} from the middle of the left
// edge.
SceneObject& Hang(SceneObject& object, glm::vec2 anchor, glm::vec2 size, glm::vec2 position);
// A rect of a fixed size centred on an anchor point of the parent (its middle by default),
// moved by `position`.
SceneObject& Centre(SceneObject& object, glm::vec2 size, glm::vec2 position,
                    glm::vec2 anchor = {0.5f, 0.5f});
// A rect between two anchor points of the parent, its bottom-left and top-right edges moved
// by the offsets; {0, 0}, {1, 1} with zero offsets fills the parent.
SceneObject& Between(SceneObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax,
                     glm::vec2 offsetMin = {0.0f, 0.0f}, glm::vec2 offsetMax = {0.0f, 0.0f});

// A picture: a colour, over a texture when given. It takes presses only when asked (a
// button's face, a backdrop that keeps presses off the game beneath).
Image& Picture(SceneObject& object, const Color& color,
               std::shared_ptr<const UiTexture> texture = nullptr, bool takesPresses = false);

struct LabelStyle {
    int size = 32;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    Color color = Color::Black();
    bool bold = true;
    bool wrap = false;
};

// A label in the object's rect.
Text& Label(SceneObject& object, const std::string& text, const LabelStyle& style);

// A button: a face that takes the presses, the button behaviour, and its caption in a child
// "Label" that fills it, less `captionInset` on each side.
template <typename ButtonType>
ButtonType& CaptionedButton(SceneObject& object, const Color& face,
                            std::shared_ptr<const UiTexture> texture, const std::string& caption,
                            const LabelStyle& style, glm::vec2 captionInset = {0.0f, 0.0f}) {
    Picture(object, face, std::move(texture), true);
    auto& button = object.AddBehaviour<ButtonType>();
    Label(Between(Child(object, "Label"), {0.0f, 0.0f}, {1.0f, 1.0f}, captionInset, -captionInset),
          caption, style);
    return button;
}

}  // namespace engine
