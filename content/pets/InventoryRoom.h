#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class Camera;
class MeshRenderer;
class SceneObject;
class TextLabel3D;
class World;
}  // namespace engine

class DragManager;
class PetWorldSlot;
class RaycastButton;

namespace Zipwell::Scripts {
class PetsInventoryWorld;
}

namespace content {

// The inventory room: a toy-box room in world space where the player sorts pets. Its camera
// looks down at it from the near side; on screen, from the bottom up: the red sell button
// with its caption, the green dais of active slots inside their white equipped lines, and the
// white board of the grid, row 0 at the top (the far side), cell index = row x columns + column.
//
// It lies 400 units out along +z, beyond the gameplay camera's far clip (160) from anywhere a
// runner can be and away from the worlds at x = -300 and +300; its own camera (named
// "InventoryCamera", inactive until the room opens) reaches 50 units, so it never draws
// the map either.
//
// Every anchor is an object on the "Slot" layer whose solid box (kAnchorBox) stands on its pad;
// the view standing there stands at the anchor's own position (the pivot is the anchor).
struct InventoryRoom {
    static constexpr glm::vec3 kOrigin{0.0f, 0.0f, 400.0f};
    // Across a row, and from row to row: the rows lie further apart, so the pick boxes of a row
    // (see PetKindsAsset) leave the feet of the row behind in sight of the camera.
    static constexpr float kCellSpacing = 1.7f;
    static constexpr float kRowSpacing = 2.1f;
    static constexpr float kActiveSpacing = 2.0f;
    static constexpr float kGridNearRow = 5.0f;
    static constexpr float kActiveRow = 2.2f;
    static constexpr float kSellRow = -0.5f;
    static constexpr glm::vec3 kAnchorBox{1.4f, 1.35f, 1.0f};
    static constexpr int kSlotLayer = 8;

    engine::SceneObject* root = nullptr;
    Zipwell::Scripts::PetsInventoryWorld* world = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<PetWorldSlot*> activeAnchors;
    std::vector<PetWorldSlot*> cellAnchors;
    engine::MeshRenderer* equippedLines = nullptr;
    RaycastButton* sellButton = nullptr;
    engine::TextLabel3D* sellText = nullptr;
    // Inactive until the room has something to say about the saved pets.
    engine::TextLabel3D* keptNotice = nullptr;
    // Between the active pets and the grid: the selected kind and its income, a refused drop.
    engine::TextLabel3D* infoText = nullptr;
    DragManager* drag = nullptr;

    // The room with its controller (PetsInventoryWorld on the root, to be wired to the
    // scene's pets, cameras and HUD by the caller), its pointer and its sell button.
    static InventoryRoom Build(engine::World& world, int activeSlots, int columns, int rows);
};

}  // namespace content
