/*
 * Sets up labels and materials in the few styles the scenes share, so that callers pick a colour
 * and not a set of switches. Each material function makes a new object on every call; to share one
 * between meshes, call once and pass the same pointer on.
 */
#include "content/look/Look.h"

#include "engine/render/TextLabel3D.h"
#include "engine/scene/SceneObject.h"

namespace content {

engine::TextLabel3D& SignLabel(engine::SceneObject& object, const std::string& text, float size,
                               const engine::Color& color) {
    auto& label = object.AddBehaviour<engine::TextLabel3D>(text);
    label.SetFontSize(size);
    label.SetBold(true);
    label.SetBillboard(true);
    label.SetColor(color);
    // The label stays with `object`; the reference is for callers that adjust it further.
    return label;
}

std::shared_ptr<engine::Material> FlatMaterial(const char* name, const engine::Color& color) {
    return std::make_shared<engine::Material>(name, color);
}

std::shared_ptr<engine::Material> TexturedMaterial(const char* name, const engine::Color& color,
                                                   engine::TextureKind texture, glm::vec2 repeats) {
    auto material = std::make_shared<engine::Material>(name, color);
    material->SetMainTexture(texture);
    material->SetTextureScale(repeats);
    return material;
}

std::shared_ptr<engine::Material> GlowMaterial(const char* name, const engine::Color& color) {
    auto material = std::make_shared<engine::Material>(name, color);
    material->SetUnlit(true);
    return material;
}

}  // namespace content
