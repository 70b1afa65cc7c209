/*
 * Builds UI objects in small steps: create a child, place its rect, then add a picture or a label.
 * The placement helpers return the object they were given, so calls can be nested, as
 * CaptionedButton does.
 */
#include "engine/ui/UiKit.h"

#include "engine/scene/World.h"

namespace engine {

SceneObject& Child(SceneObject& parent, const std::string& name) {
    return parent.GetWorld().CreateObject(name, &parent);
}

SceneObject& Hang(SceneObject& object, glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    // Pivot and anchor are the same point, so with {1, 1} and position {-10, -10} the rect's
    // top-right corner lies 10 units in from the parent's on both axes.
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

SceneObject& Centre(SceneObject& object, glm::vec2 size, glm::vec2 position, glm::vec2 anchor) {
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    // Unlike Hang, an anchor on an edge leaves half the rect outside the parent until position
    // moves it.
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

SceneObject& Between(SceneObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax,
                     glm::vec2 offsetMin, glm::vec2 offsetMax) {
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    return object;
}

Image& Picture(SceneObject& object, const Color& color, std::shared_ptr<const UiTexture> texture,
               bool takesPresses) {
    auto& image = object.AddBehaviour<Image>();
    image.SetColor(color);
    image.SetTexture(std::move(texture));
    image.SetRaycastTarget(takesPresses);
    return image;
}

Text& Label(SceneObject& object, const std::string& text, const LabelStyle& style) {
    auto& label = object.AddBehaviour<Text>();
    // Text is not a hit target by default, so a caption lets presses through to the button face
    // beneath.
    label.SetText(text);
    label.SetFontSize(style.size);
    label.SetAlignment(style.alignment);
    label.SetColor(style.color);
    label.SetBold(style.bold);
    label.SetWrap(style.wrap);
    return label;
}

}  // namespace engine
