#include "content/look/Look.h"

namespace content {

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
