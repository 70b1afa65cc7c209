#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/ScriptPlayer.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Input;
using engine::InputScript;
using engine::ScriptPlayer;

// What the primary pointer and the space key did, frame by frame.
class InputLog : public engine::Behaviour {
public:
    struct Entry {
        std::int64_t frame;
        std::string what;
        glm::vec2 at;
    };
    std::vector<Entry> entries;

    void OnFrame() override {
        const std::int64_t frame = engine::App::Current().FrameCount();
        const glm::vec2 at(Input::PointerPosition());
        if (Input::PointerDown()) {
            entries.push_back({frame, "down", at});
        }
        if (Input::PointerUp()) {
            entries.push_back({frame, "up", at});
        }
        if (Input::KeyDown(engine::Key::Space)) {
            entries.push_back({frame, "space", at});
        }
    }
};

// A runner in small: while the primary pointer is held it moves a tenth of a unit a frame the
// way the finger is dragged from where it went down (screen right is +x, screen up is +z).
class DragRunner : public engine::Behaviour {
public:
    void OnFrame() override {
        if (Input::PointerDown()) {
            downAt = glm::vec2(Input::PointerPosition());
        }
        const glm::vec2 drag = glm::vec2(Input::PointerPosition()) - downAt;
        if (Input::PointerHeld() && glm::length(drag) > 0.0f) {
            const glm::vec2 step = glm::normalize(drag) * 0.1f;
            Object().SetPosition(Object().Position() + glm::vec3(step.x, 0.0f, step.y));
        }
    }
    glm::vec2 downAt{0.0f};
};

class DragSteering : public engine::ScriptSteering {
public:
    const engine::SceneObject* Runner(const engine::World& world) const override {
        const DragRunner* runner = world.FindFirst<DragRunner>();
        return runner != nullptr ? &runner->Object() : nullptr;
    }
    glm::vec2 DragToward(const glm::vec3& ground) const override { return {ground.x, ground.z}; }
    float Reach() const override { return 0.5f; }
};

class ScriptPlayerTest : public EngineTest {
protected:
    // Plays the script from the app's next frame on; the feeder stops at its end or its fault.
    void Play(const std::string& text,
              std::shared_ptr<const engine::ScriptSteering> steering = nullptr) {
        InputScript script = InputScript::Parse(text);
        ASSERT_TRUE(script.error.empty()) << script.error;
        ASSERT_EQ(ScriptPlayer::Check(script, steering.get()), "");
        player = std::make_unique<ScriptPlayer>(std::move(script), std::move(steering));
        app->SetInputFeeder([this] {
            if (running && !player->Feed(app->FrameCount())) {
                running = false;
            }
        });
    }
    engine::SceneObject& Button(const std::string& name, glm::vec2 at) {
        engine::World& world = app->GetWorld();
        if (canvas == nullptr) {
            canvas = &world.CreateObject("Canvas");
            canvas->AddBehaviour<engine::Canvas>();
        }
        engine::SceneObject& button = world.CreateObject(name, canvas);
        engine::RectTransform& rect = engine::RectTransform::Of(button);
        rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
        rect.SetSizeDelta(glm::vec2(100.0f, 60.0f));
        rect.SetAnchoredPosition(at);
        return button;
    }

    std::unique_ptr<ScriptPlayer> player;
    bool running = true;
    engine::SceneObject* canvas = nullptr;
    InputLog* log = nullptr;

    void StartLogged() {
        StartApp();
        log = &app->GetWorld().CreateObject("Log").AddBehaviour<InputLog>();
    }
};

// A walk steers the runner onto its target, however far, lets go there, and the next line comes
// as far after the arrival as the script has it; without a runner to steer a walk is refused
// before the run.
TEST_F(ScriptPlayerTest, AWalkSteersTheRunnerOntoItsTargetAndLetsGo) {
    StartLogged();
    engine::World& world = app->GetWorld();
    engine::SceneObject& runner = world.CreateObject("Runner");
    runner.AddBehaviour<DragRunner>();
    world.CreateObject("Flag").SetPosition({3.0f, 0.0f, -4.0f});
    Play("2 walk Flag within 200\n3 key space\n", std::make_shared<DragSteering>());
    app->Step(120);
    EXPECT_TRUE(player->Error().empty()) << player->Error();
    glm::vec3 ground = runner.Position() - glm::vec3(3.0f, 0.0f, -4.0f);
    ground.y = 0.0f;
    EXPECT_LE(glm::length(ground), 0.5f);
    ASSERT_EQ(log->entries.size(), 3u);
    EXPECT_EQ(log->entries[0].what, "down");
    EXPECT_EQ(log->entries[0].frame, 2);
    EXPECT_EQ(log->entries[1].what, "up");
    EXPECT_EQ(log->entries[2].what, "space");
    EXPECT_EQ(log->entries[2].frame, log->entries[1].frame + 1);
    EXPECT_GT(log->entries[1].frame, 40) << "five units at a tenth a frame";

    EXPECT_EQ(ScriptPlayer::Check(InputScript::Parse("# go\n4 walk Flag\n"), nullptr),
              "line 2: 'walk' needs a game that has a runner to steer");
}

// A script's typed text reaches the input state of its own frame only, and its clipboard line
// replaces what the clipboard held, so that a later paste reads it.
TEST_F(ScriptPlayerTest, TextIsTypedInItsFrameAndTheClipboardIsSet) {
    StartApp();
    engine::Platform::SetClipboardText("old");
    InputScript script = InputScript::Parse("2 text 4.5\n2 text 0\n3 clipboard {\"a\":1}\n");
    ASSERT_TRUE(script.error.empty()) << script.error;
    ScriptPlayer player(std::move(script));

    Input::BeginFrame();
    player.Feed(1);
    EXPECT_EQ(Input::TextInput(), "");
    Input::BeginFrame();
    player.Feed(2);
    EXPECT_EQ(Input::TextInput(), "4.50") << "two text lines of one frame type one after the other";
    EXPECT_EQ(engine::Platform::GetClipboardText(), "old");
    Input::BeginFrame();
    player.Feed(3);
    EXPECT_EQ(Input::TextInput(), "");
    EXPECT_EQ(engine::Platform::GetClipboardText(), "{\"a\":1}");
}

// A tap goes down where its object is in the frame it is due, wherever the object was when the
// script began, and lifts four frames later; 'tap NAME 2' takes the second of those shown.
TEST_F(ScriptPlayerTest, ATapAimsAtItsObjectWhereverItIsThatFrame) {
    StartLogged();
    engine::SceneObject& moved = Button("Go", {100.0f, 100.0f});
    Button("Twin", {400.0f, 300.0f});
    engine::SceneObject& second = Button("Twin", {400.0f, 700.0f});
    const auto middle = [](engine::SceneObject& o) {
        const engine::ScreenRect r = engine::RectTransform::Of(o).Rect();
        return (r.min + r.max) * 0.5f;
    };
    Play("5 tap Go\n20 tap Twin 2\n");
    app->Step(3);
    const glm::vec2 was = middle(moved);
    engine::RectTransform::Of(moved).SetAnchoredPosition({500.0f, 900.0f});
    app->Step(30);
    ASSERT_EQ(log->entries.size(), 4u);
    EXPECT_EQ(log->entries[0].frame, 5);
    EXPECT_EQ(log->entries[0].what, "down");
    EXPECT_EQ(log->entries[0].at, middle(moved)) << "where it is now";
    EXPECT_NE(log->entries[0].at, was);
    EXPECT_EQ(log->entries[1].frame, 9);
    EXPECT_EQ(log->entries[1].what, "up");
    EXPECT_EQ(log->entries[2].frame, 20);
    EXPECT_EQ(log->entries[2].at, middle(second));
    EXPECT_TRUE(player->Error().empty()) << player->Error();
}

// A wait holds the script until its condition holds; the lines after it keep their distance in
// frames to it, however long it took.
TEST_F(ScriptPlayerTest, AWaitHoldsTheLinesAfterItUntilItsConditionHolds) {
    StartLogged();
    engine::SceneObject& door = app->GetWorld().CreateObject("Door");
    door.SetActive(false);
    Play("2 wait active Door\n5 key space\n6 wait store Coins >= 5\n7 key space\n");
    app->Step(20);
    EXPECT_TRUE(log->entries.empty());
    door.SetActive(true);
    app->Step(10);
    ASSERT_EQ(log->entries.size(), 1u);
    EXPECT_EQ(log->entries[0].frame, 24) << "3 frames after the wait, as in the script";

    store.SetInt("Coins", 4);
    app->Step(10);
    EXPECT_EQ(log->entries.size(), 1u) << "4 is not yet 5";
    store.SetInt("Coins", 5);
    app->Step(3);
    ASSERT_EQ(log->entries.size(), 2u);
    EXPECT_EQ(log->entries[1].frame, 42) << "the value seen in frame 41, the key one after";
    EXPECT_TRUE(player->Error().empty()) << player->Error();
}

// What the store holds is compared as it is stored: numbers as numbers, text as text, and a key
// that is not there meets only '!='.
TEST_F(ScriptPlayerTest, StoreConditionsCompareByTheValuesKind) {
    struct Case {
        const char* condition;
        bool holds;
    };
    const Case cases[] = {
        {"Coins = 300", true},    {"Coins > 299.5", true},  {"Coins < 300", false},
        {"Coins != 300", false},  {"Speed <= 5.5", true},   {"Speed > 5.5", false},
        {"Name = lobby", true},   {"Name != lobby", false}, {"Name > lobby", false},
        {"Coins = lobby", false}, {"Missing = 0", false},   {"Missing != 0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        StartApp();
        store.SetInt("Coins", 300);
        store.SetFloat("Speed", 5.5f);
        store.SetString("Name", "lobby");
        running = true;
        Play(std::string("1 wait store ") + c.condition + " within 3\n");
        app->Step(6);
        EXPECT_EQ(player->Error().empty(), c.holds) << player->Error();
    }
}

// A wait that does not come in time, or a tap on something not shown, ends the script with its
// line and why; nothing after it is played.
TEST_F(ScriptPlayerTest, AWaitThatGivesUpOrATapOnNothingEndsTheScriptWithItsLine) {
    StartLogged();
    Play("# first\n2 wait active Door within 10\n3 key space\n");
    app->Step(30);
    EXPECT_FALSE(running);
    EXPECT_EQ(player->Error(), "line 2: wait: 'Door' active did not come within 10 frames");
    EXPECT_TRUE(log->entries.empty());

    Button("Hidden", {10.0f, 10.0f}).SetActive(false);
    running = true;
    Play("1 tap Hidden\n");
    app->Step(3);
    EXPECT_FALSE(running);
    EXPECT_EQ(player->Error(), "line 1: tap 'Hidden': there is no active object 'Hidden'");

    Button("Once", {10.0f, 10.0f});
    running = true;
    Play("1 tap Once 2\n");
    app->Step(3);
    EXPECT_EQ(player->Error(), "line 1: tap 'Once' 2: only 1 'Once' on the screen");

    Button("Away", {2000.0f, 10.0f});
    running = true;
    Play("1 tap Away\n");
    app->Step(3);
    EXPECT_EQ(player->Error(), "line 1: tap 'Away': 'Away' is not on the screen");
}

}  // namespace
