#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/base/Color.h"

namespace engine {

// The procedural textures the look needs; generated once by the renderer.
enum class TextureKind {
    None,
    Checker,  // platforms and ground
    Stripes,  // portals
    SoftDot,  // particles and glows: white with a soft round alpha falloff
};

// Surface settings shared by every renderer that uses them. A material is an asset
// held by shared_ptr; a renderer that changes one gets its own copy first
// (MeshRenderer::MaterialInstance), so the authored asset stays as it was.
class Material {
public:
    explicit Material(std::string name = "Material", Color color = Color::White());

    // An independent copy; its name marks it as an instance.
    std::shared_ptr<Material> Clone() const;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

    TextureKind MainTexture() const { return texture_; }
    void SetMainTexture(TextureKind texture) { texture_ = texture; }
    // In texture repeats; RaycastButton-style scrolling writes this.
    const glm::vec2& TextureOffset() const { return textureOffset_; }
    void SetTextureOffset(const glm::vec2& offset) { textureOffset_ = offset; }
    // Repeats of the texture over the mesh's 0..1 coordinates.
    const glm::vec2& TextureScale() const { return textureScale_; }
    void SetTextureScale(const glm::vec2& scale) { textureScale_ = scale; }

    // Unlit surfaces ignore the lights (glowing orbs, UI-like world quads).
    bool Unlit() const { return unlit_; }
    void SetUnlit(bool unlit) { unlit_ = unlit; }
    // Added on top of the lit colour (a glow that does not depend on the light).
    const Color& Emission() const { return emission_; }
    void SetEmission(const Color& emission) { emission_ = emission; }

    // Alpha below 1 draws blended after the opaque pass.
    bool IsTransparent() const { return color_.a < 0.999f; }

private:
    std::string name_;
    Color color_;
    TextureKind texture_ = TextureKind::None;
    glm::vec2 textureOffset_{0.0f};
    glm::vec2 textureScale_{1.0f};
    bool unlit_ = false;
    Color emission_ = Color::Clear();
};

}  // namespace engine
