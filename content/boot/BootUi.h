#pragma once

namespace engine {
class SceneObject;
class World;
}  // namespace engine

// The boot scene's two surviving screen-space roots.

// Draw order of the UI service's canvas: above every gameplay screen (its fades and popups
// cover everything).
inline constexpr int kUiServiceSortOrder = 100;
// Draw order of the touch input's canvas: below every gameplay screen, so screen buttons take
// their presses and the rest of the screen reaches the touch input.
inline constexpr int kTouchInputSortOrder = -100;

// The UI service's root: a canvas holding the UIService, the full-screen fade mask (shown and
// opaque, so the first level is revealed by the game flow's first fade-out; it only catches
// presses while a fade-in covers the screen) and the UI confetti (plays when asked). Popups are
// added under the root when they open.
engine::SceneObject& BuildUiService(engine::World& world);

// The touch input's root: a canvas carrying the InputManager, with a clear, screen-wide hit
// target under it.
engine::SceneObject& BuildInputManager(engine::World& world);
