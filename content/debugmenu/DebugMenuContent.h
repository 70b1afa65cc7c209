#pragma once

namespace engine {
class SceneObject;
class World;
}  // namespace engine

class DebugGeneric;
class DebugMenu;
class DebugMenuFactory;

namespace content {

// The debug menu of a gameplay scene: a canvas between the HUD (sort order 0) and the UI
// service (100) holding the overlay, the frame-time graph and, in developer mode, the button
// that opens the menu; the factory with every template, the menu, and the generic page's
// behaviour; in developer mode also the sample pages. Build it before the gameplay root: the
// player's camera reads the main-camera offsets when it is placed, and the tuning page needs
// the factory when it is created.
struct DebugMenuObjects {
    engine::SceneObject* root = nullptr;
    DebugMenuFactory* factory = nullptr;
    DebugMenu* menu = nullptr;
    DebugGeneric* generic = nullptr;
    engine::SceneObject* debugButton = nullptr;
    engine::SceneObject* fpsGraph = nullptr;
};

class DebugMenuContent {
public:
    static constexpr int kSortOrder = 50;

    static DebugMenuObjects Build(engine::World& world, bool developerMode);
};

}  // namespace content
