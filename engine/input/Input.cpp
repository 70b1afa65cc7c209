/*
 * Collects pointer, key and text events and turns them into the state that the game polls during a
 * frame. The feeding functions pack an event into a Feed for Submit, which applies it at once
 * while the frame is open and otherwise queues it; both routes end in Apply. BeginFrame must run
 * before the frame's readers, since it clears the last frame's edges and then replays the queue,
 * and CloseFrameInput ends direct application. The functions share the one State behind S(), which
 * has no locking, so feeding and reading belong on one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <map>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Must differ from real pointer ids: -1 is already the mouse, and touches use 0 and up.
constexpr int kNoPointer = INT_MIN;
constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

struct Feed {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text };
    Kind kind;
    int id = 0;
    glm::vec2 position{0.0f};
    Key key = Key::None;
    std::string text;
};

// primaryId is either kNoPointer or a key of pressed. What is pressed or held, the position and
// live touches carry over between frames, while the down and up flags, text and changes last for
// one.
struct State {
    bool open = false;
    std::vector<Feed> pending;

    std::map<int, glm::vec2> pressed;
    int primaryId = kNoPointer;
    bool primaryDown = false;
    bool primaryUp = false;
    glm::vec2 position{0.0f};
    std::vector<Touch> touches;
    std::vector<PointerChange> changes;

    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> down{};
    std::array<bool, kKeyCount> up{};
    std::string text;
};

State& S() {
    static State state;
    return state;
}

struct KeyNameEntry {
    Key key;
    const char* name;
};

// Searched in both directions. Names must be lower case, because KeyFromName lowers its input
// before comparing.
constexpr KeyNameEntry kKeyNames[] = {
    {Key::KeypadPlus, "plus"},
    {Key::Space, "space"},
    {Key::R, "r"},
    {Key::C, "c"},
    {Key::I, "i"},
    {Key::Up, "up"},
    {Key::Down, "down"},
    {Key::Left, "left"},
    {Key::Right, "right"},
    {Key::W, "w"},
    {Key::A, "a"},
    {Key::S, "s"},
    {Key::D, "d"},
    {Key::Escape, "escape"},
    {Key::Return, "return"},
    {Key::Backspace, "backspace"},
    {Key::Tab, "tab"},
    {Key::Backquote, "backquote"},
};

std::size_t Index(Key key) {
    return static_cast<std::size_t>(key);
}

bool ValidKey(Key key) {
    return key != Key::None && key != Key::Count;
}

// Skips ended touches because they stay listed until the next BeginFrame: touch 3 pressed,
// released and pressed again in one frame has two entries, and only the second is live. The
// pointer must not be kept past a change to the touches vector.
Touch* ActiveTouch(State& s, int id) {
    for (Touch& t : s.touches) {
        if (t.id == id && t.phase != TouchPhase::Ended) {
            return &t;
        }
    }
    return nullptr;
}

void ApplyPointerDown(State& s, int id, glm::vec2 p) {
    if (s.pressed.count(id) != 0) {
        Log::Warning("Input: pointer " + std::to_string(id) +
                     " pressed again while down; taken as a move");
        // A lost release from the platform; keep the press going rather than restart it.
        s.changes.push_back({PointerChange::Kind::Move, id, p});
        s.pressed[id] = p;
        if (id == s.primaryId) {
            s.position = p;
        }
        return;
    }
    s.pressed[id] = p;
    s.changes.push_back({PointerChange::Kind::Down, id, p});
    if (id != Input::kMousePointerId) {
        s.touches.push_back({id, p, TouchPhase::Began});
    }
    if (s.primaryId == kNoPointer) {
        s.primaryId = id;
        s.primaryDown = true;
        s.position = p;
    }
}

void ApplyPointerMove(State& s, int id, glm::vec2 p) {
    const bool isDown = s.pressed.count(id) != 0;
    if (!isDown && id != Input::kMousePointerId) {
        Log::Warning("Input: move of touch " + std::to_string(id) + " that is not down; ignored");
        return;
    }
    s.changes.push_back({PointerChange::Kind::Move, id, p});
    if (isDown) {
        s.pressed[id] = p;
    }
    if (Touch* t = ActiveTouch(s, id)) {
        t->position = p;
        // A touch that goes down and moves in one frame stays Began, so readers still see its
        // start.
        if (t->phase != TouchPhase::Began) {
            t->phase = TouchPhase::Moved;
        }
    }
    // The mouse hovering with no press held still moves the primary pointer's place.
    if (id == s.primaryId || (s.primaryId == kNoPointer && id == Input::kMousePointerId)) {
        s.position = p;
    }
}

void ApplyPointerUp(State& s, int id, glm::vec2 p) {
    if (s.pressed.count(id) == 0) {
        Log::Warning("Input: release of pointer " + std::to_string(id) +
                     " that is not down; ignored");
        return;
    }
    s.pressed.erase(id);
    s.changes.push_back({PointerChange::Kind::Up, id, p});
    if (Touch* t = ActiveTouch(s, id)) {
        t->position = p;
        t->phase = TouchPhase::Ended;
    }
    // Another finger still down is not promoted. With touches 0 and 1 down, releasing 0 leaves no
    // primary, and the next new press takes the role even while 1 is held.
    if (id == s.primaryId) {
        s.primaryId = kNoPointer;
        s.primaryUp = true;
        s.position = p;
    }
}

void Apply(State& s, const Feed& f) {
    switch (f.kind) {
        case Feed::Kind::PointerDown:
            ApplyPointerDown(s, f.id, f.position);
            break;
        case Feed::Kind::PointerMove:
            ApplyPointerMove(s, f.id, f.position);
            break;
        case Feed::Kind::PointerUp:
            ApplyPointerUp(s, f.id, f.position);
            break;
        case Feed::Kind::KeyDown:
            // Repeated key downs while held are dropped, so auto-repeat does not set down again. A
            // press and release within one frame leaves down and up both true with held false.
            if (!s.held[Index(f.key)]) {
                s.held[Index(f.key)] = true;
                s.down[Index(f.key)] = true;
            }
            break;
        case Feed::Kind::KeyUp:
            if (s.held[Index(f.key)]) {
                s.held[Index(f.key)] = false;
                s.up[Index(f.key)] = true;
            }
            break;
        case Feed::Kind::Text:
            s.text += f.text;
            break;
    }
}

void Submit(Feed feed) {
    State& s = S();
    if (s.open) {
        Apply(s, feed);
    } else {
        s.pending.push_back(std::move(feed));
    }
}

}  // namespace

bool Input::PointerDown() {
    return S().primaryDown;
}

bool Input::PointerUp() {
    return S().primaryUp;
}

bool Input::PointerHeld() {
    return S().primaryId != kNoPointer;
}

glm::vec3 Input::PointerPosition() {
    return {S().position, 0.0f};
}

const std::vector<Touch>& Input::Touches() {
    return S().touches;
}

const std::vector<PointerChange>& Input::PointerChanges() {
    return S().changes;
}

bool Input::IsPointerPressed(int id) {
    return S().pressed.count(id) != 0;
}

// Key::Count would index one past the end of the arrays, so the key is tested before Index is
// used.
bool Input::KeyDown(Key key) {
    return ValidKey(key) && S().down[Index(key)];
}

bool Input::KeyUp(Key key) {
    return ValidKey(key) && S().up[Index(key)];
}

bool Input::KeyHeld(Key key) {
    return ValidKey(key) && S().held[Index(key)];
}

const std::string& Input::TextInput() {
    return S().text;
}

Key Input::KeyFromName(std::string_view name) {
    std::string lower(name);
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
    // hence the unsigned char parameter.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const KeyNameEntry& entry : kKeyNames) {
        if (lower == entry.name) {
            return entry.key;
        }
    }
    return Key::None;
}

const char* Input::KeyName(Key key) {
    for (const KeyNameEntry& entry : kKeyNames) {
        if (entry.key == key) {
            return entry.name;
        }
    }
    return "none";
}

void Input::BeginFrame() {
    State& s = S();
    s.primaryDown = false;
    s.primaryUp = false;
    s.down.fill(false);
    s.up.fill(false);
    s.text.clear();
    s.changes.clear();
    // Ended touches go first; the loop below would otherwise turn them Stationary and keep them
    // listed after their release.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                    s.touches.end());
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
    }
    // Replayed only after the clearing above, which would otherwise wipe the edges these events
    // set. The queue is cleared after the move because a moved-from vector has no specified
    // content.
    const std::vector<Feed> pending = std::move(s.pending);
    s.pending.clear();
    for (const Feed& feed : pending) {
        Apply(s, feed);
    }
    s.open = true;
}

void Input::CloseFrameInput() {
    S().open = false;
}

void Input::FeedPointerDown(int id, glm::vec2 position) {
    Submit({Feed::Kind::PointerDown, id, position, Key::None, {}});
}

void Input::FeedPointerMove(int id, glm::vec2 position) {
    Submit({Feed::Kind::PointerMove, id, position, Key::None, {}});
}

void Input::FeedPointerUp(int id, glm::vec2 position) {
    Submit({Feed::Kind::PointerUp, id, position, Key::None, {}});
}

// The key is checked here because Apply indexes the key arrays without a test of its own.
void Input::FeedKeyDown(Key key) {
    if (!ValidKey(key)) {
        Log::Warning("Input: key down without a known key; ignored");
        return;
    }
    Submit({Feed::Kind::KeyDown, 0, {}, key, {}});
}

void Input::FeedKeyUp(Key key) {
    if (!ValidKey(key)) {
        Log::Warning("Input: key up without a known key; ignored");
        return;
    }
    Submit({Feed::Kind::KeyUp, 0, {}, key, {}});
}

void Input::FeedText(const std::string& text) {
    if (!text.empty()) {
        Submit({Feed::Kind::Text, 0, {}, Key::None, text});
    }
}

// Also drops queued feeds and closes the frame, so feeds made next wait for BeginFrame. Held keys
// and pointers vanish without an up edge.
void Input::Reset() {
    S() = State{};
}

}  // namespace engine
