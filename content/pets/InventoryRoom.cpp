/*
 * Assembles the pet inventory room in code: floor, walls, a grid of cell anchors, a row of active
 * anchors, the sell button, captions, a camera and the drag pointer. Build lays everything out in
 * local units under one root object, with the far row, width and wall positions worked out from
 * the slot counts it is given. Slab, Label and Anchor create the single pieces, and BuildShell
 * makes the surroundings. Once the pieces exist, Build hands them to PetsInventoryWorld and
 * DragManager, so the wiring has to stay after the construction. The returned InventoryRoom
 * carries plain pointers into the world's objects.
 */
#include "content/pets/InventoryRoom.h"

#include <algorithm>
#include <string>

#include "content/kits/EffectTemplates.h"
#include "content/kits/MeshKit.h"
#include "content/look/Look.h"
#include "core/look/OrientedPosition.h"
#include "engine/base/Callback.h"
#include "engine/base/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/World.h"
#include "pets/DragManager.h"
#include "pets/PetWorldSlot.h"
#include "pets/PetsInventoryWorld.h"
#include "pets/RaycastButton.h"

namespace content {

namespace {

using engine::Primitives;
using engine::SceneObject;
using glm::vec3;
using R = InventoryRoom;

// Looking down at 58 degrees at the middle of the room from 13 units away: at 720 x 1280 the
// four cells of a row fill most of the width and the whole room shows from the sell button
// (near the bottom) to the grid's far row (two thirds up, below the HUD panel).
const vec3 kCameraAt{0.0f, 11.0f, -2.7f};
// Only x differs from the upright position, so height, tilt and distance to the floor stay the
// same. Five units to the left puts the room's middle right of the screen's centre.
const vec3 kCameraAtOnItsSide{-5.0f, 11.0f, -2.7f};
// Goes together with the camera's height: from y = 11 a 58 degree tilt meets the floor 11 / tan
// 58, about 6.9 units, further on, near z = 4.2 in room units. Changing the height or the angle
// alone moves that point along the room.
const vec3 kCameraAngles{58.0f, 0.0f, 0.0f};
constexpr float kCameraFar = 50.0f;
constexpr float kPadRadius = 0.68f;
constexpr float kPadHeight = 0.06f;
constexpr float kBoardHeight = 0.05f;
constexpr float kLineWidth = 0.08f;
// Used both as the scale of the visible key and as the size of its collider, so the area that
// takes a press matches what is drawn.
constexpr vec3 kSellButtonSize{3.6f, 0.35f, 0.9f};

const engine::Color kFloor = palette::Rgb(0xA5, 0xB4, 0xFC);
const engine::Color kWall = palette::Rgb(0x8B, 0x5C, 0xF6);
const engine::Color kBoard = palette::Rgb(0xC7, 0xD2, 0xFE);
const engine::Color kCellPad = palette::Rgb(0xFF, 0xFF, 0xFF);
const engine::Color kActivePad = palette::Rgb(0xBB, 0xF7, 0xD0);

// A box that is only drawn, with no collider. It scales a unit cube, so size is the full extent
// and centre is the middle: the floor, 1 thick and centred at y = -0.5, has its top at y = 0, the
// level the rest of the room is built up from.
SceneObject& Slab(SceneObject& parent, const char* name, vec3 centre, vec3 size,
                  const std::shared_ptr<engine::Material>& material) {
    SceneObject& slab = parent.GetWorld().CreateObject(name, &parent);
    slab.SetLocalPosition(centre);
    slab.SetLocalScale(size);
    slab.AddBehaviour<engine::MeshRenderer>(Primitives::Cube(1.0f), material);
    return slab;
}

// The text also serves as the object's name. The object is returned rather than the label, so a
// caller that needs the label fetches the TextLabel3D from it, as the sell caption does.
SceneObject& Label(SceneObject& parent, const std::string& text, vec3 at, float size,
                   const engine::Color& color) {
    SceneObject& object = parent.GetWorld().CreateObject(text, &parent);
    object.SetLocalPosition(at);
    SignLabel(object, text, size, color);
    return object;
}

// The anchor's pivot is lifted to the pad's top, kPadHeight above the given point, and the pad
// hangs half its height below the pivot. The collider's centre is raised by half its height, so
// the box starts at the pivot and reaches upwards. The slot layer is set on the anchor, which
// carries the collider, and not on the pad.
PetWorldSlot& Anchor(SceneObject& parent, const std::string& name, vec3 at,
                     const std::shared_ptr<engine::Mesh>& pad,
                     const std::shared_ptr<engine::Material>& material) {
    SceneObject& anchor = parent.GetWorld().CreateObject(name, &parent);
    anchor.SetLocalPosition(at + vec3(0.0f, kPadHeight, 0.0f));
    anchor.SetLayer(R::kSlotLayer);
    anchor.AddBehaviour<engine::BoxCollider>(R::kAnchorBox)
        .SetCenter(vec3(0.0f, R::kAnchorBox.y * 0.5f, 0.0f));
    SceneObject& padObject = parent.GetWorld().CreateObject("Pad", &anchor);
    padObject.SetLocalPosition(vec3(0.0f, -kPadHeight * 0.5f, 0.0f));
    padObject.AddBehaviour<engine::MeshRenderer>(pad, material);
    return anchor.AddBehaviour<PetWorldSlot>();
}

// A square outline round each active pad, all in one mesh: the equipped lines.
std::shared_ptr<engine::Mesh> EquippedLinesMesh(const std::vector<vec3>& centres) {
    std::vector<MeshPart> lines;
    const float half = kPadRadius + 0.16f;
    for (const vec3& c : centres) {
        for (const float side : {-1.0f, 1.0f}) {
            lines.push_back(
                {Primitives::Cube(1.0f), Place(c + vec3(0.0f, 0.0f, side * half), vec3(0.0f),
                                               vec3(half * 2.0f + kLineWidth, 0.03f, kLineWidth))});
            lines.push_back(
                {Primitives::Cube(1.0f), Place(c + vec3(side * half, 0.0f, 0.0f), vec3(0.0f),
                                               vec3(kLineWidth, 0.03f, half * 2.0f + kLineWidth))});
        }
    }
    return CombineMeshes("EquippedLines", {lines});
}

void BuildShell(SceneObject& root, float gridFarRow, float halfWidth) {
    // The floor runs from 2.5 in front of the sell row to 4.5 behind the grid's far row, and the
    // middle is halfway between those edges. The side walls share both values, so they end level
    // with the floor.
    const float depth = gridFarRow + 4.5f - (R::kSellRow - 2.5f);
    const float middle = (gridFarRow + 4.5f + R::kSellRow - 2.5f) * 0.5f;
    // One texture repeat covers 4 units both ways: the floor is halfWidth * 2 wide with halfWidth
    // / 2 repeats, and depth / 4 repeats along its depth. The checks therefore keep their
    // proportions whatever the number of slots.
    auto floor = TexturedMaterial("RoomFloor", kFloor, engine::TextureKind::Checker,
                                  glm::vec2(halfWidth / 2.0f, depth / 4.0f));
    Slab(root, "RoomFloor", vec3(0.0f, -0.5f, middle), vec3(halfWidth * 2.0f, 1.0f, depth), floor);
    const auto wall = FlatMaterial("RoomWall", kWall);
    Slab(root, "RoomWall", vec3(0.0f, 1.5f, gridFarRow + 4.5f), vec3(halfWidth * 2.0f, 3.0f, 0.4f),
         wall);
    // The side walls are 1.2 high against 3 for the far wall, and the near edge, on the camera's
    // side, has none.
    for (const float side : {-1.0f, 1.0f}) {
        Slab(root, "RoomWall", vec3(side * halfWidth, 0.6f, middle), vec3(0.4f, 1.2f, depth), wall);
    }
    // Just above the grid: the wall itself is under the HUD's panel.
    Label(root, "MY PETS", vec3(0.0f, 0.6f, gridFarRow + 1.4f), 0.8f, palette::kText);
}

}  // namespace

InventoryRoom InventoryRoom::Build(engine::World& world, int activeSlots, int columns, int rows) {
    InventoryRoom room;
    SceneObject& root = world.CreateObject("InventoryRoom");
    root.SetPosition(kOrigin);
    room.root = &root;

    // The near row is fixed and further rows extend away from the camera; with a single row, far
    // and near are the same.
    const float gridFarRow = kGridNearRow + kRowSpacing * static_cast<float>(rows - 1);
    // The wider of the grid and the active row decides the room's width, plus 1.2 on each side.
    const float halfWidth = std::max(kCellSpacing * static_cast<float>(columns) * 0.5f,
                                     kActiveSpacing * static_cast<float>(activeSlots) * 0.5f) +
                            1.2f;
    BuildShell(root, gridFarRow, halfWidth);

    const auto pad = Primitives::Cylinder(kPadRadius, kPadHeight, 16);
    // The grid's board, and a cell pad on it per cell.
    const float gridWidth = kCellSpacing * static_cast<float>(columns);
    const float gridDepth = kRowSpacing * static_cast<float>(rows);
    Slab(root, "GridBoard", vec3(0.0f, kBoardHeight * 0.5f, (kGridNearRow + gridFarRow) * 0.5f),
         vec3(gridWidth + 0.3f, kBoardHeight, gridDepth + 0.3f), FlatMaterial("GridBoard", kBoard));
    const auto cellPad = FlatMaterial("CellPad", kCellPad);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Centres the row on x = 0: with 4 columns the cells stand at -1.5, -0.5, 0.5 and 1.5
            // spacings.
            const float x = (static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) *
                            kCellSpacing;
            // Row 0 is the farthest, so the cells are numbered in reading order as seen on screen.
            // An anchor's place in cellAnchors equals the number in its name: with 4 columns, row
            // 1 and column 2 give cell 6.
            const float z = gridFarRow - static_cast<float>(row) * kRowSpacing;
            room.cellAnchors.push_back(&Anchor(root,
                                               "Cell " + std::to_string(row * columns + column),
                                               vec3(x, kBoardHeight, z), pad, cellPad));
        }
    }

    // The dais of the active slots, their pads and the lines round them.
    const float daisWidth = kActiveSpacing * static_cast<float>(activeSlots) + 0.4f;
    Slab(root, "ActiveDais", vec3(0.0f, kBoardHeight * 0.5f, kActiveRow),
         vec3(daisWidth, kBoardHeight, 2.2f), FlatMaterial("ActiveDais", palette::kLevelUp));
    const auto activePad = FlatMaterial("ActivePad", kActivePad);
    std::vector<vec3> activeCentres;
    for (int i = 0; i < activeSlots; ++i) {
        const float x =
            (static_cast<float>(i) - static_cast<float>(activeSlots - 1) * 0.5f) * kActiveSpacing;
        // The lines are 0.03 thick and centred at 0.07, so their underside is at 0.055, just clear
        // of the dais top at 0.05. Lying level with it, the two surfaces would flicker.
        activeCentres.emplace_back(x, kBoardHeight + 0.02f, kActiveRow);
        room.activeAnchors.push_back(&Anchor(root, "ActiveSlot " + std::to_string(i),
                                             vec3(x, kBoardHeight, kActiveRow), pad, activePad));
    }
    SceneObject& lines = world.CreateObject("EquippedLines", &root);
    room.equippedLines = &lines.AddBehaviour<engine::MeshRenderer>(
        EquippedLinesMesh(activeCentres), GlowMaterial("EquippedLines", engine::Color::White()));
    Label(root, "ACTIVE PETS", vec3(0.0f, 0.15f, kActiveRow - 1.55f), 0.42f, palette::kText);

    // The sell button: a striped red key whose stripes slide on a press, its caption above.
    SceneObject& sell = world.CreateObject("SellButton", &root);
    sell.SetLocalPosition(vec3(0.0f, kSellButtonSize.y * 0.5f, kSellRow));
    // The key is a child of its own so that its stretched scale does not reach the caption or the
    // collider, which belong to the unscaled button object.
    SceneObject& key = world.CreateObject("Key", &sell);
    key.SetLocalScale(kSellButtonSize);
    auto& keyRenderer = key.AddBehaviour<engine::MeshRenderer>(
        Primitives::Cube(1.0f),
        TexturedMaterial("SellButton", palette::kError, engine::TextureKind::Stripes,
                         glm::vec2(3.0f, 1.0f)));
    sell.AddBehaviour<engine::BoxCollider>(kSellButtonSize);
    room.sellButton = &sell.AddBehaviour<RaycastButton>();
    room.sellButton->renderer = &keyRenderer;
    room.sellButton->from = glm::vec2(0.0f);
    room.sellButton->to = glm::vec2(0.5f, 0.0f);
    SceneObject& caption =
        Label(sell, "SELL", vec3(0.0f, 0.45f, -0.2f), 0.5f, engine::Color::White());
    room.sellText = caption.GetBehaviour<engine::TextLabel3D>();
    // Between the active pets and the sell button, shown only when some saved pets could not be
    // read or placed.
    SceneObject& notice = world.CreateObject("KeptNotice", &root);
    notice.SetLocalPosition(vec3(0.0f, 0.15f, kActiveRow - 2.05f));
    SignLabel(notice, "", 0.17f, palette::kError);
    notice.SetActive(false);
    room.keptNotice = notice.GetBehaviour<engine::TextLabel3D>();

    SceneObject& info = world.CreateObject("PetInfo", &root);
    // Halfway between the dais's far edge (half of its 2.2 depth is the 1.1) and the near rim of
    // the closest cell pads.
    info.SetLocalPosition(
        vec3(0.0f, 0.15f, (kActiveRow + 1.1f + kGridNearRow - kPadRadius) * 0.5f));
    SignLabel(info, "", 0.4f, palette::kText);
    info.SetActive(false);
    room.infoText = info.GetBehaviour<engine::TextLabel3D>();

    SceneObject& cameraObject = world.CreateObject("InventoryCamera", &root);
    cameraObject.SetLocalPosition(kCameraAt);
    // On its side the HUD's panel stands over the room's top left: the room moves right.
    cameraObject.AddBehaviour<look::OrientedPosition>(kCameraAt, kCameraAtOnItsSide);
    cameraObject.SetLocalRotation(engine::QuatFromEuler(kCameraAngles));
    room.camera = &cameraObject.AddBehaviour<engine::Camera>();
    room.camera->SetFieldOfView(60.0f);
    room.camera->SetFarClip(kCameraFar);
    room.camera->SetSky(palette::Rgb(0x7C, 0x3A, 0xED), palette::Rgb(0xC4, 0xB5, 0xFD));
    // Starts switched off, so the room is not seen through this camera until something activates
    // it.
    cameraObject.SetActive(false);

    // The drag plane runs through the anchors' pivots, where the views stand.
    SceneObject& pointer = world.CreateObject("RoomPointer", &root);
    // The same sum as in Anchor, 0.05 + 0.06 = 0.11. If the pads or boards change height by other
    // means, this has to follow, or dragged pets would move on a different level from the slots.
    pointer.SetLocalPosition(vec3(0.0f, kBoardHeight + kPadHeight, 0.0f));
    room.drag = &pointer.AddBehaviour<DragManager>();
    room.drag->inventoryCamera = room.camera;

    room.world = &root.AddBehaviour<Zipwell::Scripts::PetsInventoryWorld>();
    // Both anchor lists have to be complete by now, so this stays below the loops that fill them.
    room.world->activeSlots = room.activeAnchors;
    room.world->slots = room.cellAnchors;
    room.world->sellText = room.sellText;
    room.world->keptNotice = room.keptNotice;
    room.world->infoText = room.infoText;
    room.world->sellButton = &sell;
    room.world->equippedLines = room.equippedLines;
    room.world->mergeParticle = EffectTemplates::MergeBurst();
    room.drag->petsInventoryWorld = room.world;
    // The click is bound to the behaviour on the root object, not to the local room, so returning
    // room by value leaves the link intact.
    room.sellButton->OnClick.Add(
        engine::Bind(room.world, &Zipwell::Scripts::PetsInventoryWorld::SellPets));
    return room;
}

}  // namespace content
