/*
 * Builds the tutorial's platforms, arrow, popup and pointing markers out of primitives and HUD
 * pictures. The constructor makes the meshes and materials once, and the platforms, arrow and room
 * pointer share them through shared pointers, so these pieces may outlive the kit. Launcher and
 * Area both go through Platform, which attaches the behaviour it is given as a template argument.
 * The popup and the two HUD templates need no meshes and are static. Templates only describe an
 * object: their functions fill in a root that is handed to them later.
 */
#include "content/tutorial/TutorialKit.h"

#include <string>

#include "content/hud/HudBuilder.h"
#include "content/hud/HudTextures.h"
#include "content/kits/MeshKit.h"
#include "content/look/Look.h"
#include "content/player/PlayerBuilder.h"
#include "content/tutorial/PopupPlacement.h"
#include "core/look/OrientedPlacement.h"
#include "core/look/Pulse.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "tutorial/Pointer.h"
#include "tutorial/TutorialArea.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialLauncher.h"
#include "tutorial/TutorialPopup.h"

namespace content {

namespace {

using engine::Primitives;
using engine::SceneObject;
using glm::vec3;

// Walk-on height, like the level-up platform.
constexpr float kBaseHeight = 0.12f;
// The button lies on the base, so its upper face is at 0.12 + 0.05 = 0.17 above the ground.
constexpr float kTopHeight = 0.05f;
// Slightly narrower than the round base (2.3 against a diameter of 2.4), but being square it
// reaches about 1.63 from the middle at its corners, past the 1.2 radius.
constexpr vec3 kVolume{2.3f, 2.0f, 2.3f};
// The arrow lies on the ground this far ahead of the runner's feet.
constexpr float kLauncherSignShift = 0.9f;
constexpr float kArrowAhead = 1.7f;
constexpr float kArrowLift = 0.12f;
constexpr float kArrowScale = 1.0f;
// The room's ring sits round a pet's feet.
constexpr float kRoomRingRadius = 0.75f;
// Screen sizes at the reference.
constexpr glm::vec2 kHandSize{70.0f, 110.0f};
// Round the corner button (150 wide, its middle 99 from the edges): whole on the screen, its
// pulse included.
constexpr float kRingSize = 180.0f;
// Also the inset of the gold edge at both ends, so changing the rounding moves the edge with it.
constexpr float kPopupCorner = 30.0f;
constexpr engine::Color kPopupPanel{1.0f, 1.0f, 1.0f, 0.95f};
constexpr float kPopupPadding = 22.0f;

// The cylinder is raised by half its height so that it stands on y = 0, and the platform's root
// can be placed at ground level.
std::shared_ptr<engine::Mesh> BuildBase() {
    return CombineMeshes("TutorialPlatform",
                         {{{Primitives::Cylinder(TutorialKit::kPlatformRadius, kBaseHeight, 20),
                            Place(vec3(0.0f, kBaseHeight * 0.5f, 0.0f))}}});
}

// The radius is 1.2 - 0.25 = 0.95, which leaves a stone rim of 0.25 visible round the button.
std::shared_ptr<engine::Mesh> BuildButton() {
    return CombineMeshes(
        "TutorialButton",
        {{{Primitives::Cylinder(TutorialKit::kPlatformRadius - 0.25f, kTopHeight, 20),
           Place(vec3(0.0f, kTopHeight * 0.5f, 0.0f))}}});
}

// A star of two crossed, upright plates and a ball on top: reads from above and from behind.
std::shared_ptr<engine::Mesh> BuildFigure() {
    // The plates span y = 0.1 to 0.6 and the ball 0.6 to 1.0, so the ball rests on their upper
    // edge. Moving one means moving the other.
    return CombineMeshes("TutorialFigure",
                         {{{Primitives::Cube(1.0f), Place(vec3(0.0f, 0.35f, 0.0f), vec3(0, 45, 0),
                                                          vec3(0.5f, 0.5f, 0.12f))},
                           {Primitives::Cube(1.0f), Place(vec3(0.0f, 0.35f, 0.0f), vec3(0, -45, 0),
                                                          vec3(0.5f, 0.5f, 0.12f))},
                           {Primitives::Sphere(0.2f, 10, 7), Place(vec3(0.0f, 0.8f, 0.0f))}}});
}

// Flat on the ground, pointing along +z: a shaft and a head.
std::shared_ptr<engine::Mesh> BuildArrow() {
    // The shaft runs from z = -0.65 to 0.15, where the head is placed. Turning the upright cone 90
    // degrees about x points it along +z, and its scale of 0.2 on z, applied before the turn,
    // flattens it vertically.
    return CombineMeshes(
        "TutorialArrow",
        {{{Primitives::Cube(1.0f),
           Place(vec3(0.0f, 0.0f, -0.25f), vec3(0.0f), vec3(0.3f, 0.08f, 0.8f))},
          {ConeMesh(0.42f, 0.6f, 10),
           Place(vec3(0.0f, 0.0f, 0.15f), vec3(90, 0, 0), vec3(1.0f, 1.0f, 0.2f))}}});
}

// A fist with the index finger out along +z.
std::shared_ptr<engine::Mesh> BuildHand() {
    // The fist ends at z = 0.22 * 1.1 = 0.242, so a finger centred at z = 0.3 stands out in front
    // of it. The capsule is upright until the 90 degree turn about x.
    return CombineMeshes(
        "RoomHand",
        {{{Primitives::Sphere(0.22f, 10, 7), Place(vec3(0.0f), vec3(0.0f), vec3(1.0f, 0.9f, 1.1f))},
          {Primitives::Capsule(0.07f, 0.42f, 8), Place(vec3(0.0f, 0.05f, 0.3f), vec3(90, 0, 0))}}});
}

}  // namespace

TutorialKit::TutorialKit()
    : baseMesh(BuildBase()),
      buttonMesh(BuildButton()),
      figureMesh(BuildFigure()),
      arrowMesh(BuildArrow()),
      handMesh(BuildHand()),
      ringMesh(Primitives::Torus(kRoomRingRadius, 0.07f, 24, 8)),
      stone(FlatMaterial("TutorialPlatformBase", palette::kStone)),
      button(TexturedMaterial("TutorialButton", palette::kOrb, engine::TextureKind::Checker,
                              glm::vec2(3.0f, 3.0f))),
      figure(FlatMaterial("TutorialFigure", palette::kGold)),
      gold(GlowMaterial("TutorialMarker", palette::kGold)),
      skin(FlatMaterial("RoomHand", palette::kRunnerSkin)) {}

// Pressed must be a behaviour with a `press` member that has `view`, `button` and `charMesh`. The
// template is defined in this file, so a new kind of pad needs its wrapper here too, like Launcher
// and Area.
template <typename Pressed>
Pressed& TutorialKit::Platform(SceneObject& parent, vec3 at, const char* name, const char* caption,
                               float signShift) const {
    engine::World& world = parent.GetWorld();
    SceneObject& root = world.CreateObject(name, &parent);
    root.SetLocalPosition(at);
    root.AddBehaviour<engine::MeshRenderer>(baseMesh, stone);
    auto& volume = root.AddBehaviour<engine::BoxCollider>(kVolume);
    volume.SetTrigger(true);
    // Raised by half its height, the volume covers y = 0 to 2 above the ground instead of being
    // half buried.
    volume.SetCenter(vec3(0.0f, kVolume.y * 0.5f, 0.0f));

    // The button and figure hang under a node of their own, so moving that one node sinks both,
    // while the base, the trigger and the sign stay where they are.
    SceneObject& top = world.CreateObject("Top", &root);
    top.SetLocalPosition(vec3(0.0f, kBaseHeight, 0.0f));
    auto& buttonRenderer =
        world.CreateObject("Button", &top).AddBehaviour<engine::MeshRenderer>(buttonMesh, button);
    auto& figureRenderer =
        world.CreateObject("Figure", &top).AddBehaviour<engine::MeshRenderer>(figureMesh, figure);

    SceneObject& sign = world.CreateObject("Sign", &root);
    sign.SetLocalPosition(vec3(signShift, 2.2f, 0.0f));
    // Whole on the screen, even with the platform at its edge (START, left of the spawn).
    SignLabel(sign, caption, 0.6f, palette::kText).SetKeepOnScreen(true);
    sign.AddBehaviour<look::Pulse>(0.08f, 1.2f);

    // The pointers below are filled in after the behaviour is attached, so nothing it runs while
    // being attached can rely on them.
    auto& pressed = root.AddBehaviour<Pressed>();
    pressed.press.view = &top;
    pressed.press.button = &buttonRenderer;
    pressed.press.charMesh = &figureRenderer;
    return pressed;
}

TutorialLauncher& TutorialKit::Launcher(SceneObject& parent, vec3 at) const {
    // The launcher stands at the left edge of the view from the spawn: its sign leans inwards.
    auto& launcher =
        Platform<TutorialLauncher>(parent, at, "TutorialLauncher", "START", kLauncherSignShift);
    // Platform puts the trigger on the same object as the behaviour, which is why this lookup
    // finds it. Only the launcher takes a collider; Area has no such step.
    launcher.collider = launcher.Object().GetBehaviour<engine::BoxCollider>();
    return launcher;
}

Zipwell::Scripts::TutorialArea& TutorialKit::Area(SceneObject& parent, vec3 at,
                                                  const char* caption) const {
    return Platform<Zipwell::Scripts::TutorialArea>(parent, at, "TutorialArea", caption, 0.0f);
}

// The root sits at the origin of `follow` and carries the behaviour, while the mesh hangs ahead of
// it on a child. A turn of the root therefore swings the arrow round the runner at a fixed
// distance, and the pulse on the child leaves the root's scale alone.
TutorialArrow& TutorialKit::Arrow(engine::World& world, SceneObject& follow) const {
    SceneObject& root = world.CreateObject("TutorialArrow", &follow);
    root.SetLocalScale(kArrowScale);
    SceneObject& look = world.CreateObject("Look", &root);
    // The origin of `follow` is above the ground, so the standing height is taken off to get down
    // to the feet, and the lift then keeps the arrow 0.12 clear of the ground.
    look.SetLocalPosition(vec3(0.0f, kArrowLift - PlayerBuilder::kStandingHeight, kArrowAhead));
    look.AddBehaviour<engine::MeshRenderer>(arrowMesh, gold);
    look.AddBehaviour<look::Pulse>(0.1f, 0.8f);
    auto& arrow = root.AddBehaviour<TutorialArrow>();
    arrow.follow = &follow;
    return arrow;
}

// The panel carries both placement behaviours and the popup script; the gold edge and the text are
// children that follow its size, so they fit each of the four placements.
Zipwell::Scripts::TutorialPopup& TutorialKit::Popup(SceneObject& hudCanvas) {
    engine::World& world = hudCanvas.GetWorld();
    SceneObject& panel = world.CreateObject("TutorialPopup", &hudCanvas);
    engine::RectTransform::Of(panel).SetPivot({0.5f, 0.5f});
    // Under the HUD's top panel and the sound key, upright; on its side on the right, under the
    // corner keys and above the corner button, clear of the runner. In the room: bottom left,
    // beside BACK.
    using Place = look::OrientedPlacement::Placement;
    // The pivot is the panel's middle, so half the size is added to each margin: the middle lies
    // 330 + 95 = 425 below the top edge.
    const Place park{
        {0.5f, 1.0f}, {0.0f, -(kPopupTop + kPopupHeight * 0.5f)}, {kPopupWidth, kPopupHeight}};
    // Measured from the top right corner: the middle is 18 + 270 = 288 to the left and 322 + 100 =
    // 422 down.
    const Place parkSide{
        {1.0f, 1.0f},
        {-(kPopupMargin + kPopupSideWidth * 0.5f), -(kPopupSideTop + kPopupSideHeight * 0.5f)},
        {kPopupSideWidth, kPopupSideHeight}};
    panel.AddBehaviour<look::OrientedPlacement>(park, parkSide);
    // Turns a size into a placement whose lower left corner stays at (18, 140). The 510 x 200
    // panel gets its middle at (273, 240), the 430 x 230 one at (233, 255).
    const auto bottomLeft = [](glm::vec2 size) {
        return Place{
            {0.0f, 0.0f}, {kPopupMargin + size.x * 0.5f, kPopupBottom + size.y * 0.5f}, size};
    };
    auto& placement = panel.AddBehaviour<PopupPlacement>();
    // The same pair that OrientedPlacement starts with, so going back to the park restores the
    // first layout.
    placement.park = {park, parkSide};
    placement.room = {bottomLeft(kPopupRoomSize), bottomLeft(kPopupRoomSideSize)};
    // Nearly opaque: the message is read over a busy park.
    engine::Picture(panel, kPopupPanel,
                    HudTextures::RoundedRect(kPopupWidth, kPopupHeight, kPopupCorner));
    // A gold edge along the top, so the message reads as the game speaking.
    SceneObject& edge = world.CreateObject("Edge", &panel);
    engine::RectTransform& edgeRect = engine::RectTransform::Of(edge);
    edgeRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    edgeRect.SetPivot({0.5f, 1.0f});
    // The width is relative to the panel's: 660 - 60 = 600 upright and 540 - 60 = 480 on its side,
    // which keeps the strip off the rounded corners.
    edgeRect.SetSizeDelta({-2.0f * kPopupCorner, 8.0f});
    edgeRect.SetAnchoredPosition({0.0f, -6.0f});
    engine::Picture(edge, palette::kGold, HudTextures::RoundedRect(kPopupWidth, 8.0f, 4.0f));

    SceneObject& textObject = world.CreateObject("Text", &panel);
    engine::RectTransform& textRect = engine::RectTransform::Of(textObject);
    textRect.Stretch();
    // The padding is taken off on all four sides, so the upright park panel leaves 616 x 146 for
    // the message.
    textRect.SetOffsetMin({kPopupPadding, kPopupPadding});
    textRect.SetOffsetMax({-kPopupPadding, -kPopupPadding});
    engine::Text& text = engine::Label(
        textObject, "", HudBuilder::TextStyle(kPopupFont, engine::TextAlignment::MiddleCenter));
    text.SetWrap(true);

    auto& popup = panel.AddBehaviour<Zipwell::Scripts::TutorialPopup>();
    popup.tutorialText = &text;
    // Scaling to zero hides the panel without deactivating it, so its behaviours stay active while
    // no message shows.
    panel.SetLocalScale(0.0f);
    return popup;
}

engine::Template TutorialKit::PointingHandUI() {
    return engine::Template{
        "PointingHandUI", [](SceneObject& root) {
            engine::RectTransform& rect = engine::RectTransform::Of(root);
            rect.SetSizeDelta(kHandSize);
            // The fingertip at the origin, the hand above it.
            rect.SetPivot({0.5f, 0.0f});
            // A corner radius of half the width gives the finger fully round ends.
            const auto pill = HudTextures::RoundedRect(30.0f, 64.0f, 15.0f);
            const auto palm = HudTextures::RoundedRect(70.0f, 60.0f, 22.0f);
            const engine::Color outline = palette::kText;
            // Both dark shapes come before both white ones, so the white covers the seam where
            // finger and palm meet. Each dark shape is 8 larger than its white one, which leaves
            // an outline of 4. FingerEdge reaches 20 + 35 = 55 below the middle, exactly the
            // bottom of the 110 high root, where the pivot is.
            engine::Picture(
                engine::Centre(engine::Child(root, "FingerEdge"), {36.0f, 70.0f}, {0.0f, -20.0f}),
                outline, pill);
            engine::Picture(
                engine::Centre(engine::Child(root, "PalmEdge"), {76.0f, 66.0f}, {0.0f, 24.0f}),
                outline, palm);
            engine::Picture(
                engine::Centre(engine::Child(root, "Finger"), {28.0f, 62.0f}, {0.0f, -20.0f}),
                engine::Color::White(), pill);
            engine::Picture(
                engine::Centre(engine::Child(root, "Palm"), {68.0f, 58.0f}, {0.0f, 24.0f}),
                engine::Color::White(), palm);
        }};
}

engine::Template TutorialKit::ButtonRing() {
    return engine::Template{"ButtonRing", [](SceneObject& root) {
                                engine::RectTransform& rect = engine::RectTransform::Of(root);
                                // Half of 180 is 90, which leaves 9 of the 99 to the screen's edge
                                // for the pulse. Only the size is set here; the position is left
                                // to whoever makes the ring.
                                rect.SetSizeDelta({kRingSize, kRingSize});
                                engine::Picture(root, palette::kGold,
                                                HudTextures::Disc(0.1f, 0.04f));
                                root.AddBehaviour<look::Pulse>(0.08f, 0.8f);
                            }};
}

// The function captures copies of the shared pointers and not the kit itself, so the template
// still works after the kit is gone. TutorialContent::Build relies on this: its kit is a local
// variable.
engine::Template TutorialKit::RoomPointer() const {
    return engine::Template{
        "MergePointer",
        [hand = handMesh, ringMesh = ringMesh, skin = skin, gold = gold](SceneObject& root) {
            engine::World& world = root.GetWorld();
            // The finger taps along +z, towards the view in front of it.
            world.CreateObject("Hand", &root).AddBehaviour<engine::MeshRenderer>(hand, skin);
            // The ring is a separate child so that its pulse does not scale the hand.
            SceneObject& ring = world.CreateObject("Ring", &root);
            ring.AddBehaviour<engine::MeshRenderer>(ringMesh, gold);
            ring.AddBehaviour<look::Pulse>(0.1f, 0.8f);
            auto& pointer = root.AddBehaviour<Zipwell::Scripts::Pointer>();
            pointer.ring = &ring;
        }};
}

}  // namespace content
