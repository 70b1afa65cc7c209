// engine/input: pointer, touch and keyboard state for the frame, and the screen's size.
// Depends on: engine/scene.
// Start here (what the platform or an input script feeds, what the game reads), then Screen.h.

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// The keys the game and the debug menu read.
enum class Key {
    None,
    KeypadPlus,
    Space,
    R,
    C,
    I,
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    Escape,
    Return,
    Backspace,
    Tab,
    Backquote,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;
    glm::vec2 position{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// One raw pointer change, in the order it was fed. The UI event system routes these.
struct PointerChange {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    int id = 0;
    glm::vec2 position{0.0f};
};

// Process-wide raw input state for the current frame: the primary pointer, every
// touch, keys and typed text. The platform layer (or a script or test) feeds it;
// everything else reads it.
//
// Feeding and frames: BeginFrame clears the per-frame flags ("pressed this frame",
// keys down, typed text). Feeds made after BeginFrame and before the UI event system
// has run (CloseFrameInput) count for the current frame; feeds made at any other time
// (between frames, or by gameplay code during the frame) are kept and applied by the
// next BeginFrame. So "feed, then step the app" works as well as platform polling.
//
// Pointer ids: the mouse is kMousePointerId; touches use their own ids (>= 0). The
// primary pointer is the first pointer that goes down while none is held (left mouse
// button or the first finger) and follows it until it is released.
class Input {
public:
    static constexpr int kMousePointerId = -1;

    // --- primary pointer ------------------------------------------------------------
    static bool PointerDown();  // pressed this frame
    static bool PointerUp();    // released this frame
    static bool PointerHeld();
    // Screen pixels, origin bottom-left, z = 0. Keeps the last known place when idle.
    static glm::vec3 PointerPosition();

    // --- touches and raw pointer changes ------------------------------------------------
    // Touches that are down, plus those that ended this frame (phase Ended).
    static const std::vector<Touch>& Touches();
    static int TouchCount() { return static_cast<int>(Touches().size()); }
    // Every pointer change of this frame, mouse included, in feeding order.
    static const std::vector<PointerChange>& PointerChanges();
    static bool IsPointerPressed(int id);

    // --- keyboard ---------------------------------------------------------------------
    static bool KeyDown(Key key);  // went down this frame
    static bool KeyUp(Key key);    // went up this frame
    static bool KeyHeld(Key key);
    // Printable text typed this frame (for the focused input field).
    static const std::string& TextInput();

    // Script key names: space, r, c, i, plus (keypad plus), up, down, left, right, w, a,
    // s, d, escape, return, backspace, tab, backquote. Unknown names give Key::None.
    static Key KeyFromName(std::string_view name);
    static const char* KeyName(Key key);

    // --- feeding (platform, scripts, tests) -------------------------------------------------
    static void BeginFrame();
    // Called by the UI event system once it has taken this frame's changes.
    static void CloseFrameInput();
    static void FeedPointerDown(int id, glm::vec2 position);
    static void FeedPointerMove(int id, glm::vec2 position);
    static void FeedPointerUp(int id, glm::vec2 position);
    static void FeedKeyDown(Key key);
    static void FeedKeyUp(Key key);
    static void FeedText(const std::string& text);

    // Forgets everything (app start, tests).
    static void Reset();
};

}  // namespace engine
