/*
 * Keeps a mesh and a list of material slots, each marked as either a shared asset or this
 * renderer's own copy. Writes go through MaterialInstance, which clones on first use, and
 * assigning a material clears the mark. Lookups for drawing fall back to a default material for
 * empty slots. Enabling and disabling add and remove the renderer from the world's live list.
 */
#include "engine/render/MeshRenderer.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// One object serves every renderer, so it is handed out const and cloned before anything is
// written.
const Material& DefaultMaterial() {
    static const Material material("Default");
    return material;
}

}  // namespace

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
    slots_.push_back({std::move(material), false});
}

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh,
                           std::vector<std::shared_ptr<Material>> materials)
    : mesh_(std::move(mesh)) {
    SetMaterials(std::move(materials));
}

void MeshRenderer::RunBeforeDraw(std::int64_t frame) {
    if (beforeDrawFrame_ == frame || !beforeDraw_) {
        return;
    }
    // The frame is stored before the call, so a hook that leads back here does not run twice.
    // Without a hook nothing is stored, and one set later in the same frame can still run.
    beforeDrawFrame_ = frame;
    beforeDraw_();
}

void MeshRenderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    slots_.clear();
    // Null entries keep their slot, so later materials stay lined up with their sub-meshes.
    for (auto& m : materials) {
        slots_.push_back({std::move(m), false});
    }
}

std::shared_ptr<Material> MeshRenderer::SharedMaterial(int index) const {
    if (index < 0 || index >= MaterialCount()) {
        Log::Error("MeshRenderer: no material at index " + std::to_string(index));
        return nullptr;
    }
    return slots_[static_cast<std::size_t>(index)].material;
}

void MeshRenderer::SetSharedMaterial(int index, std::shared_ptr<Material> material) {
    // With two slots, index 2 appends and index 3 is an error, so the list never gets gaps.
    if (index == MaterialCount()) {
        slots_.push_back({std::move(material), false});
        return;
    }
    if (index < 0 || index > MaterialCount()) {
        Log::Error("MeshRenderer: cannot assign a material at index " + std::to_string(index));
        return;
    }
    slots_[static_cast<std::size_t>(index)] = {std::move(material), false};
}

Material& MeshRenderer::MaterialInstance(int index) {
    if (index < 0 || index >= MaterialCount()) {
        Log::Error("MeshRenderer: no material to instance at index " + std::to_string(index));
        static Material scratch("Scratch");
        // Resetting on each call drops what earlier callers wrote, since they all share this one
        // object.
        scratch = Material("Scratch");
        return scratch;
    }
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    if (!slot.instance) {
        // The clone is held by pointer, so the returned reference survives growth of the slot list
        // but not a new assignment to this slot.
        slot.material = slot.material ? slot.material->Clone() : DefaultMaterial().Clone();
        slot.instance = true;
    }
    return *slot.material;
}

bool MeshRenderer::HasMaterialInstance(int index) const {
    return index >= 0 && index < MaterialCount() &&
           slots_[static_cast<std::size_t>(index)].instance;
}

Color MeshRenderer::GetColor(int index) const {
    if (index < 0 || index >= MaterialCount()) {
        Log::Error("MeshRenderer: no material at index " + std::to_string(index));
        return Color::White();
    }
    const auto& material = slots_[static_cast<std::size_t>(index)].material;
    return material ? material->GetColor() : DefaultMaterial().GetColor();
}

const Material& MeshRenderer::MaterialForSubMesh(int subMesh) const {
    if (slots_.empty()) {
        return DefaultMaterial();
    }
    // With two slots, sub-mesh 5 uses slot 1. The empty case must be handled first because size()
    // - 1 would wrap around.
    const std::size_t i = std::min(static_cast<std::size_t>(subMesh), slots_.size() - 1);
    const auto& material = slots_[i].material;
    return material ? *material : DefaultMaterial();
}

void MeshRenderer::OnEnable() {
    GetWorld().Live<MeshRenderer>().Add(*this);
}

void MeshRenderer::OnDisable() {
    GetWorld().Live<MeshRenderer>().Remove(*this);
}

}  // namespace engine
