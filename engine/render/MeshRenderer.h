#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Draws a mesh with one material per sub-mesh (material i draws sub-mesh i; extra
// materials are ignored, missing ones fall back to the last one given).
//
// Materials are shared assets until this renderer changes one: MaterialInstance(i)
// replaces slot i with this renderer's own copy on first use, so other renderers of
// the same asset keep their look. Reading before any change sees the authored values.
class MeshRenderer : public Behaviour {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials);

    // --- mesh holder ---
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    bool HasMesh() const { return mesh_ != nullptr; }

    // --- materials ---
    int MaterialCount() const { return static_cast<int>(slots_.size()); }
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The material in slot i: the assigned asset, or this renderer's instance once made.
    // Null (with an error logged) for a slot that does not exist.
    std::shared_ptr<Material> SharedMaterial(int index = 0) const;
    // Assigns an asset to slot i (growing the list by one when i == MaterialCount()),
    // dropping any instance the slot had.
    void SetSharedMaterial(int index, std::shared_ptr<Material> material);
    void SetSharedMaterial(std::shared_ptr<Material> material) {
        SetSharedMaterial(0, std::move(material));
    }
    // This renderer's own copy of slot i, made on first call. A missing slot logs an
    // error and gives a scratch material that draws nowhere.
    Material& MaterialInstance(int index = 0);
    bool HasMaterialInstance(int index = 0) const;

    // Shorthands: reading never makes an instance, writing always does.
    Color GetColor(int index = 0) const;
    void SetColor(const Color& color, int index = 0) { MaterialInstance(index).SetColor(color); }

    // Off: the renderer keeps its state but draws nothing.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    // Multiplies every material's alpha when drawn (0..1), so a renderer fades without
    // touching its materials or the colour tweens that write them. Below 1 it draws blended.
    float Opacity() const { return opacity_; }
    void SetOpacity(float opacity) {
        opacity_ = opacity < 0.0f ? 0.0f : (opacity > 1.0f ? 1.0f : opacity);
    }
    // Runs once a frame just before the first draw of this renderer, and only in frames
    // where some camera sees it: a mesh animated on the CPU is brought up to date there,
    // so that it costs nothing while off screen (and headless).
    void SetBeforeDraw(Callback<void()> hook) { beforeDraw_ = std::move(hook); }
    // The renderer calls this for every renderer it is about to draw in frame `frame`.
    void RunBeforeDraw(std::int64_t frame);

    // The material drawing sub-mesh i (never null; a default white when nothing is set).
    const Material& MaterialForSubMesh(int subMesh) const;

    // Joins the world's list of these while active and enabled; the renderer draws that list.
    void OnEnable() final;
    void OnDisable() final;

private:
    struct Slot {
        std::shared_ptr<Material> material;
        bool instance = false;
    };

    std::shared_ptr<Mesh> mesh_;
    std::vector<Slot> slots_;
    bool visible_ = true;
    float opacity_ = 1.0f;
    Callback<void()> beforeDraw_;
    std::int64_t beforeDrawFrame_ = -1;
};

}  // namespace engine
