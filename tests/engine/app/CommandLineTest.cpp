/*
 * Feeds literal script text and argument lists to two parsers, one for timed input events and one
 * for program options, and compares the plain values that come back. Both parsers report bad input
 * through an error string inside their result, so the tests of good input look at that string as
 * well as the parsed fields, and the tests of bad input look for its text. The cases run without
 * an app or a window, and only the loading test touches the disk. Each test builds its own input,
 * so they can run in any order.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"
#include "engine/app/InputScript.h"
#include "engine/input/Input.h"
#include "tests/support/base/TempDir.h"

namespace {

using engine::CommandLine;
using engine::InputScript;
using engine::ScriptEvent;

// Events come out sorted by frame, and lines of the same frame must keep their file order, so the
// sort has to be stable. Here frames 10, 5, 5, 7, 12 become 5, 5, 7, 10, 12: the "up" written
// first ends at index 3, and "down" stays ahead of "move". Were those two swapped, the pointer
// would move before it was pressed.
TEST(InputScriptTest, ParsesEventsInFrameOrderAndSkipsComments) {
    const InputScript script = InputScript::Parse(
        "# a comment line\n"
        "\n"
        "10 up\n"
        "5 down 360 400   # trailing comment\n"
        "5 move 361.5 420\n"
        "7 key space\n"
        "12 quit\n");
    ASSERT_TRUE(script.error.empty()) << script.error;
    // Seven lines give five events, as the comment and the blank line add none. The check is fatal
    // because the indexing below would otherwise read past the end of a shorter list.
    ASSERT_EQ(script.events.size(), 5u);
    EXPECT_EQ(script.events[0].kind, ScriptEvent::Kind::Down);
    EXPECT_EQ(script.events[0].position, glm::vec2(360.0f, 400.0f));
    EXPECT_EQ(script.events[1].kind, ScriptEvent::Kind::Move) << "file order within a frame";
    EXPECT_FLOAT_EQ(script.events[1].position.x, 361.5f);
    EXPECT_EQ(script.events[2].key, "space");
    EXPECT_EQ(script.events[3].frame, 10);
    EXPECT_EQ(script.events[4].kind, ScriptEvent::Kind::Quit);
}

TEST(InputScriptTest, MalformedLinesAreReportedWithTheirNumber) {
    // The expected error is just the start of the message, so its wording can change freely while
    // the line number must stay in front.
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"1 down 3\n", "line 1"},
        {"1 down 3 x\n", "line 1"},
        {"2 up\nx up\n", "line 2"},
        {"0 up\n", "line 1"},
        {"1\n", "line 1"},
        {"1 up now\n", "line 1"},
        {"1 key\n", "line 1"},
        {"# ok\n1 up\n3 fly 1 2\n", "line 3"},
        {"-4 down 1 1\n", "line 1"},
        {"1 move 1 2 3\n", "line 1"},
        {"1 down nan 3\n", "line 1"},
        {"1 move 3 inf\n", "line 1"},
        {"1 down -infinity 3\n", "line 1"},
        {"1 down 1e39 3\n", "line 1"},
        {"1 tap\n", "line 1"},
        {"1 tap A 0\n", "line 1"},
        {"1 tap A 2 3\n", "line 1"},
        {"1 walk A within\n", "line 1"},
        {"1 walk A within 0\n", "line 1"},
        {"1 wait A\n", "line 1"},
        {"1 wait active\n", "line 1"},
        {"1 wait store K ~ 3\n", "line 1"},
        {"1 wait store K = 3 within x\n", "line 1"},
    };
    for (const Case& c : cases) {
        const InputScript script = InputScript::Parse(c.text);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. A text wrongly accepted leaves an empty error, which fails here too.
        EXPECT_EQ(script.error.rfind(c.error, 0), 0u) << c.text << " -> " << script.error;
    }
}

// Named taps, walks and waits: which object, which of those so named, what to wait for and for
// how long.
TEST(InputScriptTest, NamedEventsSayWhatTheyAimAtAndWaitFor) {
    using Compare = engine::ScriptCondition::Compare;
    using Condition = engine::ScriptCondition::Kind;
    const InputScript script = InputScript::Parse(
        "40 tap InventoryButton\n"
        "41 tap BunnyView 3  # the third\n"
        "42 walk TutorialPetShop within 600\n"
        "43 wait active PointingHandUI\n"
        "44 wait inactive InventoryCamera within 30\n"
        "45 wait store PlayerEnergyCoins >= 300\n"
        "46 wait store Name != idle within 5\n"
        "47 wait store SpeedValue < 5.5\n");
    ASSERT_TRUE(script.error.empty()) << script.error;
    ASSERT_EQ(script.events.size(), 8u);
    const auto& e = script.events;
    EXPECT_EQ(e[0].kind, ScriptEvent::Kind::Tap);
    EXPECT_EQ(e[0].target, "InventoryButton");
    // A tap without a number means the first object of that name, stored as 1 and not 0.
    EXPECT_EQ(e[0].index, 1);
    EXPECT_EQ(e[1].index, 3);
    EXPECT_EQ(e[2].kind, ScriptEvent::Kind::Walk);
    EXPECT_EQ(e[2].target, "TutorialPetShop");
    EXPECT_EQ(e[2].within, 600);
    EXPECT_EQ(e[3].kind, ScriptEvent::Kind::Wait);
    EXPECT_EQ(e[3].condition.kind, Condition::Active);
    EXPECT_EQ(e[3].condition.name, "PointingHandUI");
    // A wait that gives no limit still gets one, so it cannot hold a script forever.
    EXPECT_EQ(e[3].within, ScriptEvent::kDefaultWithin);
    EXPECT_EQ(e[4].condition.kind, Condition::Inactive);
    EXPECT_EQ(e[4].within, 30);
    EXPECT_EQ(e[5].condition.kind, Condition::Store);
    EXPECT_EQ(e[5].condition.name, "PlayerEnergyCoins");
    EXPECT_EQ(e[5].condition.compare, Compare::GreaterOrEqual);
    // Whether a store condition compares numbers or text is settled while parsing, from the look
    // of its value: 300 and 5.5 are numeric, "idle" is not and is kept as text.
    EXPECT_TRUE(e[5].condition.numeric);
    EXPECT_EQ(e[5].condition.number, 300.0);
    EXPECT_EQ(e[6].condition.compare, Compare::NotEqual);
    EXPECT_FALSE(e[6].condition.numeric);
    EXPECT_EQ(e[6].condition.value, "idle");
    EXPECT_EQ(e[6].within, 5);
    EXPECT_EQ(e[7].condition.compare, Compare::Less);
    EXPECT_FLOAT_EQ(static_cast<float>(e[7].condition.number), 5.5f);
}

// For these two kinds a hash is part of the payload, while on a "key" line it still begins a
// comment, so comments cannot be stripped before the kind of event is known. The carriage return
// of a Windows line ending is dropped, or it would be typed as well.
TEST(InputScriptTest, TextAndClipboardTakeTheRestOfTheLine) {
    const InputScript script = InputScript::Parse(
        "3 text 150\n"
        "4 text  two words # and a hash\r\n"
        "5 clipboard {\"pagesData\":[{\"a\":1}]}\n"
        "6 clipboard\n"
        "7 key backquote # a comment still\n"
        "8\vtext\tx\n");
    ASSERT_TRUE(script.error.empty()) << script.error;
    ASSERT_EQ(script.events.size(), 6u);
    EXPECT_EQ(script.events[0].kind, ScriptEvent::Kind::Text);
    EXPECT_EQ(script.events[0].text, "150");
    // The script has two blanks after "text": the first is the separator and the second belongs to
    // what is typed.
    EXPECT_EQ(script.events[1].text, " two words # and a hash") << "only one blank is taken";
    EXPECT_EQ(script.events[2].kind, ScriptEvent::Kind::Clipboard);
    EXPECT_EQ(script.events[2].text, "{\"pagesData\":[{\"a\":1}]}");
    EXPECT_EQ(script.events[3].text, "") << "an empty clipboard is a clipboard too";
    EXPECT_EQ(script.events[4].key, "backquote");
    EXPECT_EQ(script.events[5].text, "x") << "any blank separates the words";
    EXPECT_EQ(engine::Input::KeyFromName("backquote"), engine::Key::Backquote);

    EXPECT_EQ(InputScript::Parse("1 text\n").error.rfind("line 1", 0), 0u)
        << "typing nothing is a mistake";
}

TEST(CommandLineTest, OptionsAndTheirErrors) {
    const CommandLine good = CommandLine::Parse(std::vector<std::string>{
        "--headless", "--size",        "1280x720", "--frames",   "90",       "--seed",
        "42",         "--script",      "s.txt",    "--data-dir", "d",        "--dump-prefs",
        "p.json",     "--dump-scene",  "s.json",   "--scene",    "Showcase", "--dump-clipboard",
        "c.txt",      "--scene-scale", "0.5"});
    EXPECT_TRUE(good.error.empty()) << good.error;
    EXPECT_TRUE(good.headless);
    EXPECT_EQ(good.width, 1280);
    EXPECT_EQ(good.height, 720);
    EXPECT_EQ(good.frames, 90);
    EXPECT_EQ(good.seed, 42u);
    EXPECT_EQ(good.scene, "Showcase");
    EXPECT_EQ(good.dumpClipboard, "c.txt");
    EXPECT_FALSE(good.debug);
    EXPECT_TRUE(CommandLine::Parse(std::vector<std::string>{"--debug"}).debug);
    EXPECT_EQ(good.sceneScale, 0.5f);
    // A repeated option takes its last value, and "auto" is stored as 0, the same value the field
    // has when the option is not given. The exact float comparisons are sound because 0.5 and 0
    // have exact binary forms.
    EXPECT_EQ(CommandLine::Parse(
                  std::vector<std::string>{"--scene-scale", "0.5", "--scene-scale", "auto"})
                  .sceneScale,
              0.0f);

    const CommandLine pilot =
        CommandLine::Parse(std::vector<std::string>{"--autopilot", "--balance-out", "run.csv"});
    EXPECT_TRUE(pilot.error.empty()) << pilot.error;
    EXPECT_TRUE(pilot.autopilot);
    EXPECT_EQ(pilot.balanceOut, "run.csv");
    EXPECT_FALSE(good.autopilot);

    const CommandLine defaults = CommandLine::Parse(std::vector<std::string>{});
    EXPECT_FALSE(defaults.headless);
    EXPECT_EQ(defaults.width, 720);
    EXPECT_EQ(defaults.height, 1280);
    EXPECT_EQ(defaults.sceneScale, 0.0f);

    // The first element spells out its type so that the type of the braced range can be deduced;
    // the later ones convert to it. The refusals cover a missing value, an empty one, one that is
    // not a number and one out of range, such as a width of 0 or a scale of 0.1 or 2, then options
    // that conflict or are unknown.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--size", "12"},
                                                {"--size", "0x10"},
                                                {"--frames", "-1"},
                                                {"--frames"},
                                                {"--seed", "x"},
                                                {"--data-dir", ""},
                                                {"--script", ""},
                                                {"--dump-prefs", ""},
                                                {"--scene-scale", "0.1"},
                                                {"--scene-scale", "2"},
                                                {"--scene-scale", "nan"},
                                                {"--scene-scale", "half"},
                                                {"--balance-out", ""},
                                                // Its CSV comes from the autopilot alone,
                                                {"--balance-out", "run.csv"},
                                                // which plays by itself.
                                                {"--autopilot", "--script", "s.txt"},
                                                {"--bogus"}}) {
        // The message names just the option, so a failure under "--scene-scale" could be any of
        // its four rows.
        EXPECT_FALSE(CommandLine::Parse(bad).error.empty()) << bad[0];
    }
}

}  // namespace

namespace {

// On Linux a folder can be opened like a file and fails only when read, so a loader that ignored
// this would end up with empty text and play a script that does nothing.
TEST(InputScriptTest, AFolderOrAMissingFileIsRefusedNotReadAsAnEmptyScript) {
    const TempDir temp("zw-script");
    const std::filesystem::path folder = temp.Path();
    for (const std::string& path : {folder.string(), (folder / "no-such-script.txt").string()}) {
        const InputScript script = InputScript::Load(path);
        EXPECT_NE(script.error.find("cannot read script"), std::string::npos) << path;
        EXPECT_TRUE(script.events.empty());
    }
    // The loop above would pass if both paths gave the same message; this asks that the one for a
    // folder also says what is wrong with it.
    EXPECT_NE(InputScript::Load(folder.string()).error.find("folder"), std::string::npos);
}

TEST(CommandLineTest, HelpSaysWhatFramesZeroDoes) {
    // Matches a literal piece of the help text, so rewording that sentence or wrapping it
    // elsewhere means changing this string too.
    EXPECT_NE(std::string(CommandLine::Usage()).find("0, the default: until the"),
              std::string::npos);
}

}  // namespace
