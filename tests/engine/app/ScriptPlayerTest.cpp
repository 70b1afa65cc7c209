#include <gtest/gtest.h>

#include "engine/app/ScriptPlayer.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Input;
using engine::InputScript;
using engine::ScriptPlayer;

class ScriptPlayerTest : public EngineTest {};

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

}  // namespace
