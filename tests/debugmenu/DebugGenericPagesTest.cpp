/*
 * Runs the debug menu's generic page against a preference store and a simulated clipboard. Most of
 * the copy and paste tests use a page with one item of each saveable kind, whose callbacks append
 * to a shared list, so a test can compare what was applied, in which order, with what was stored.
 * Calling Start again plays a restart: the menu is built anew while the store keeps its contents.
 * Items fetched before a restart belong to the old menu and have to be looked up again.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "core/camera/SimpleFollowCamera.h"
#include "core/events/DefaultGameEventSystemManager.h"
#include "core/events/ForceOverrideUserLevelEvent.h"
#include "core/events/ForceReloadLevelEvent.h"
#include "core/flow/DefaultUserManager.h"
#include "core/timing/UpdateService.h"
#include "debugmenu/items/DebugColor.h"
#include "debugmenu/items/DebugDivider.h"
#include "debugmenu/items/DebugFloat.h"
#include "debugmenu/items/DebugInt.h"
#include "debugmenu/items/DebugLabel.h"
#include "debugmenu/items/DebugToggle.h"
#include "debugmenu/items/DebugToggleGroup.h"
#include "debugmenu/items/EasyDebugCamera.h"
#include "debugmenu/items/SwitchToken.h"
#include "debugmenu/pages/DebugGeneric.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Text.h"
#include "tests/debugmenu/DebugMenuFixture.h"

namespace debugtest {
namespace {

using engine::Color;
using glm::vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The start of the error line; the reason follows it, so the tests match it as a prefix.
const std::string kPasteError = "Couldn't parse the clipboard";

// What a page of every kind of item heard from its callbacks.
struct Heard {
    // Kept in call order, so a test can check the sequence of callbacks as well as their values.
    std::vector<std::string> lines;
    void Add(const std::string& what) { lines.push_back(what); }
};

// A page with one item of each saveable kind (two floats), built on creation like a game page.
void BuildEveryKind(DebugMenuFactory& factory, Heard* heard) {
    // The callbacks keep the heard pointer, so the list must live for as long as an item can still
    // report. The short labels end up in the preference keys after the kind's name, as in
    // "DebugFloatf1" or "DebugInti".
    EasyDebugPage& page = factory.CreateDebugCategory("Every Kind", true);
    DebugToggleGroup& group = factory.CreateDebugToggleGroup(page, "group", "", nullptr);
    // Capturing option as a bare pointer works after the loop because it points to a string
    // literal.
    for (const char* option : {"a", "b", "c"}) {
        factory.CreateDebugToggleGroupToken(
            group, option, [heard, option]() { heard->Add(std::string("option ") + option); });
    }
    factory.CreateCameraDebug(
        page, "cam", [heard](vec3 p) { heard->Add("pos " + engine::FormatVector3(p)); },
        [heard](vec3 r) { heard->Add("rot " + engine::FormatVector3(r)); },
        [heard](float f) { heard->Add("fov " + engine::FormatGeneral(f)); }, false);
    // Two floats let a test damage one entry while the other stays valid. Their range of -100..100
    // is what the out-of-range cases further down rely on.
    for (const char* name : {"f1", "f2"}) {
        factory.CreateDebugInput(
            page, name,
            [heard, name](float v) {
                heard->Add(std::string(name) + " " + engine::FormatGeneral(v));
            },
            nullptr, "", 0.1f, -100.0f, 100.0f, 1.0f, kNone);
    }
    // Shares the -100..100 limits, so a pasted 101 is one past the top.
    factory.CreateDebugInputInt(
        page, "i", [heard](int v) { heard->Add("i " + engine::FormatInt(v)); }, nullptr, "", 1,
        -100, 100, 3, kNone);
    factory.CreateDebugLabel(
        page, "t", [heard](std::string s) { heard->Add("t " + s); }, nullptr, "", "text", kNone);
    factory.CreateColorDebug(
        page, "c", [heard](Color c) { heard->Add("c " + engine::FormatColor(c)); }, Color::Yellow(),
        "", nullptr);
    factory.CreateSwitchDebug(
        page, "s", [heard](bool b) { heard->Add(std::string("s ") + engine::FormatBool(b)); }, "",
        nullptr, false);
}

class DebugGenericPagesTest : public DebugMenuFixture {
protected:
    // The event bus is created before the page. In the copied data this page comes first, followed
    // by Camera Settings and Generic Settings.
    void StartWithEveryKind() {
        Start([this](engine::World& w) {
            w.CreateObject("Bus").AddBehaviour<DefaultGameEventSystemManager>();
            BuildOnCreation([this](DebugMenuFactory& f) { BuildEveryKind(f, &heard); })(w);
        });
    }
    // Dereferences the lookup, so the page has to exist: call it after StartWithEveryKind, and
    // again after each restart.
    EasyDebugPage& EveryKind() { return *PageTitled("Every Kind"); }
    // Presses a button of the generic page by the caption the user reads, because button rows are
    // not told apart by object name. Showing the page first also makes the menu store its page
    // index, which the reset test has to allow for.
    void Press(const std::string& button) {
        EasyDebugPage& page = *menu.generic->GenericDebugSettings();
        Show(page);
        engine::SceneObject* row = Find(page.Object(), "Debug Button (Copy)");
        for (engine::SceneObject* child : page.PageOptionContainer()->Object().Children()) {
            if (engine::SceneObject* face = Find(*child, "Label");
                face != nullptr && face->GetBehaviour<engine::Text>() != nullptr &&
                face->GetBehaviour<engine::Text>()->GetText() == button) {
                row = child;
            }
        }
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_NE(row, nullptr);
        Click(*Find(*row, "Face"));
    }
    // Clears the log just before pasting, so PasteErrors and Log::Contains see the outcome of this
    // paste and not of earlier ones.
    void Paste(const std::string& text) {
        engine::Platform::SetClipboardText(text);
        engine::Log::Clear();
        menu.generic->PasteData();
    }
    int PasteErrors() const {
        int count = 0;
        for (const std::string& line : engine::Log::Errors()) {
            // rfind with position 0 can match at the very start alone, which makes it a prefix
            // test.
            count += line.rfind(kPasteError, 0) == 0 ? 1 : 0;
        }
        return count;
    }

    Heard heard;
};

TEST_F(DebugGenericPagesTest, ACopyPastedOnAFreshStoreReproducesEveryValue) {
    developerMode = true;  // the frame-time graph shows in developer mode only
    StartWithEveryKind();
    EasyDebugPage& page = EveryKind();
    // Options count from zero, so 2 selects "c". The values set from here on are recognizable
    // ones, so each can be traced through the copy into the second store.
    page.allToggleGroups[0]->UpdateValue(2);
    page.allDebugCameras[0]->UpdateValue({1.0f, 2.5f, -3.0f}, {10.0f, 0.0f, 5.0f}, 12.5f);
    page.allInputs[0]->UpdateValue(0.1f, true);
    page.allInputs[1]->UpdateValue(-42.25f, true);
    page.allIntInputs[0]->UpdateValue(-7, true);
    page.allLabels[0]->UpdateValue("pasted \"text\"");
    const Color teal{0.1f, 0.6f, 0.55f, 0.8f};
    page.allColors[0]->UpdateValue(teal);
    page.allSwitches[0]->UpdateValue(true, true);
    menu.generic->CameraDebugSettings()->allDebugCameras[0]->UpdateValue({0.0f, 1.0f, 0.0f},
                                                                         vec3(0.0f), -2.0f);
    menu.generic->GenericDebugSettings()->allSwitches[0]->UpdateValue(true, true);
    menu.generic->CopyData();
    const std::string copied = engine::Platform::GetClipboardText();
    // Pins the layout of the text as well: the first page leads, and its toggle group is the first
    // list written.
    EXPECT_EQ(copied.rfind("{\"pagesData\":[{\"debugToggleGroupData\":[{\"data\":2}]", 0), 0u)
        << copied;

    // Another machine: its own store, the same pages.
    engine::PreferenceStore other;
    // The next Start reads and writes this empty store, so whatever turns up in it later came from
    // the paste or from the start itself.
    startStore = &other;
    StartWithEveryKind();
    // Drops whatever the items reported while starting, leaving the paste alone in the list.
    heard.lines.clear();
    Paste(copied);
    EXPECT_EQ(PasteErrors(), 0);
    // Values are applied kind by kind and not in the order the page was built: the camera was
    // created second but reports last, as position, rotation and field of view.
    EXPECT_THAT(heard.lines,
                ElementsAre("option c", "c RGBA(0.100, 0.600, 0.550, 0.800)", "f1 0.1", "f2 -42.25",
                            "i -7", "t pasted \"text\"", "s True", "pos (1.00, 2.50, -3.00)",
                            "rot (10.00, 0.00, 5.00)", "fov 12.5"));
    EXPECT_EQ(other.GetInt("DebugToggleGroupgroup", -1), 2);
    // Compared exactly: the float must survive the trip through JSON text without losing a bit.
    EXPECT_EQ(other.GetFloat("DebugFloatf1", 0.0f), 0.1f);
    EXPECT_EQ(other.GetFloat("DebugFloatf2", 0.0f), -42.25f);
    EXPECT_EQ(other.GetInt("DebugInti", 0), -7);
    EXPECT_EQ(other.GetString("DebugLabelt"), "pasted \"text\"");
    // A colour is stored as a JSON record under one key, while a camera spreads its parts over
    // several keys, as the two camera checks below show.
    EXPECT_EQ(engine::FromRecordJson<Color>(other.GetString("DebugColorc")).value, teal);
    EXPECT_EQ(other.GetInt("DebugToggles", 0), 1);
    EXPECT_EQ(other.GetFloat("DebugCameracamCamFOV", 0.0f), 12.5f);
    EXPECT_EQ(other.GetFloat("DebugCameraMain CameraCamPositionY", 0.0f), 1.0f);
    EXPECT_EQ(menu.generic->MainCameraOffsetFOV(), -2.0f);
    EXPECT_EQ(other.GetInt("DebugToggleToggle FPS Counter", 0), 1);
    EXPECT_TRUE(menu.fpsGraph->ActiveSelf());
    // The picker shows the pasted colour, so the next edit starts from it.
    EXPECT_EQ(EveryKind().allColors[0]->colorPicker->GetColor(), teal);

    // Copying again must give the same text, which also covers the members not checked one by one
    // above.
    menu.generic->CopyData();
    EXPECT_EQ(engine::Platform::GetClipboardText(), copied);
}

TEST_F(DebugGenericPagesTest, AClipboardThatIsNoRecordChangesNothing) {
    StartWithEveryKind();
    const std::string before = store.DumpJson();
    // The inputs range from no JSON at all to JSON of the wrong shape and a record cut off before
    // its end. The list [1,2,3,4] has enough entries for the three pages, so it has to fail
    // because they are not objects.
    for (const char* text : {"", "not json", "[1,2]", "{\"pagesData\":5}", "{}",
                             "{\"pagesData\":[1,2,3,4]}", "{\"pagesData\":[{}"}) {
        heard.lines.clear();
        Paste(text);
        EXPECT_EQ(PasteErrors(), 1) << text;
        EXPECT_THAT(heard.lines, IsEmpty()) << text;
    }
    // One comparison after the loop is enough, since a write by any of the seven pastes would
    // still show.
    EXPECT_EQ(store.DumpJson(), before);
}

TEST_F(DebugGenericPagesTest, APasteThatDoesNotFitThePagesChangesNothingAndTooManyPagesAreIgnored) {
    StartWithEveryKind();
    heard.lines.clear();
    const std::string before = store.DumpJson();
    const std::string none = "{}";
    // Every Kind, Camera Settings, Generic Settings: only the first given.
    Paste("{\"pagesData\":[{\"debugInputData\":[{\"data\":9}]}]}");
    EXPECT_EQ(PasteErrors(), 1);
    EXPECT_TRUE(engine::Log::Contains("1 pages for the menu's 3"));
    // More entries of a kind than the page has.
    Paste("{\"pagesData\":[{\"debugInputData\":[{\"data\":1},{\"data\":2},{\"data\":3}]}," + none +
          "," + none + "]}");
    EXPECT_EQ(PasteErrors(), 1);
    // The message counts pages from 1, unlike the pagesData[2] path in the messages about wrongly
    // typed entries, which counts from 0.
    EXPECT_TRUE(engine::Log::Contains("page 1 (Every Kind): 3 debugInputData entries for 2 items"));
    EXPECT_THAT(heard.lines, IsEmpty());
    EXPECT_EQ(store.DumpJson(), before);

    // Checked like the others, but for pages this menu does not have.
    Paste("{\"pagesData\":[{\"debugInputData\":[{\"data\":8}]}," + none + "," + none +
          ",{\"debugInputData\":[{\"data\":9}]}]}");
    EXPECT_EQ(PasteErrors(), 0);
    // The fourth page is ignored and the first is applied. One entry for two floats is accepted
    // too, so a shorter list is no error, whereas a longer one is.
    EXPECT_EQ(EveryKind().allInputs[0]->CurrentValue(), 8.0f);
}

// A valid copy with one entry changed to a value its item cannot take: the whole paste is
// refused, the store stays as it was, no item hears anything, and the menu says why.
TEST_F(DebugGenericPagesTest, AWronglyTypedEntryRefusesTheWholePaste) {
    StartWithEveryKind();
    // Gives f1 a stored value, so the snapshot taken below is not just the defaults.
    EveryKind().allInputs[0]->UpdateValue(7.0f, true);
    menu.generic->CopyData();
    const nlohmann::json copy = nlohmann::json::parse(engine::Platform::GetClipboardText());
    const std::string before = store.DumpJson();
    using nlohmann::json;
    // Each row damages one entry of a valid copy. The numeric limits are tested just past the
    // edge: 2147483648 is one more than an int holds, and 1e39 exceeds the largest float, about
    // 3.4e38. Nothing is converted between types, so "2000" is not an int and 1 is not a bool.
    const struct {
        const char* list;
        // A null here means that the entry's "data" is removed altogether; a null in the value
        // column is written into the entry as a JSON null.
        const char* member;
        json value;
        // Part of the expected message, searched for in the log.
        const char* reason;
        // Counts from 0 and defaults to the first page, so the rows name it just when the damage
        // is elsewhere.
        std::size_t page = 0;
    } cases[] = {
        {"debugIntInputData", "data", "abc", "debugIntInputData[0].data is \"abc\", not an int"},
        {"debugIntInputData", "data", nullptr, "is null, not an int"},
        {"debugIntInputData", "data", 2.5, "is 2.5, not an int"},
        {"debugIntInputData", "data", "2000", "is \"2000\", not an int"},
        {"debugIntInputData", "data", 2147483648LL, "not an int"},
        {"debugInputData", "data", 1e39, "not a float"},
        {"debugInputData", "data", "abc", "not a float"},
        {"debugToggleGroupData", "data", true, "not an int"},
        {"debugColorData", "data", "yellow", "not an object"},
        {"debugColorData", "data", json{{"r", 1}, {"g", 0}, {"b", 0}}, "data.a is missing"},
        {"debugColorData", "data", json{{"r", 1}, {"g", 0}, {"b", 1.5}, {"a", 1}}, "in 0..1"},
        {"debugLabelInputData", "data", 5, "not a string"},
        {"debugBoolData", "data", 1, "not true or false"},
        {"easyDebugCamerasData", "fov", "wide", "fov is \"wide\", not a float"},
        {"easyDebugCamerasData", "position", json{{"x", 0}, {"y", "up"}, {"z", 0}}, "position.y"},
        {"debugIntInputData", nullptr, json(), "debugIntInputData[0].data is missing"},
        // Of the right type, but beyond what the item takes: it would clamp into another value.
        {"debugIntInputData", "data", 101, "debugIntInputData[0] (i) is 101, outside -100..100"},
        {"debugInputData", "data", -100.5, "debugInputData[0] (f1) is -100.5, outside -100..100"},
        {"debugToggleGroupData", "data", 3, "debugToggleGroupData[0] (group) is option 3 of 3"},
        {"debugToggleGroupData", "data", -1, "is option -1 of 3"},
        // On the last page: the first page's change is not applied either.
        {"debugBoolData", "data", "yes", "pagesData[2].debugBoolData[0].data", 2},
    };
    for (const auto& c : cases) {
        json changed = copy;
        // The damage goes to entry 0 and the valid change below to entry 1, so they do not
        // overwrite each other even when both are in debugInputData.
        json& entry = changed["pagesData"][c.page][c.list][0];
        if (c.member != nullptr) {
            entry[c.member] = c.value;
        } else {
            entry.erase("data");
        }
        // And a change that would apply.
        changed["pagesData"][0]["debugInputData"][1]["data"] = 55;
        // The valid 55 for f2 is what gives the checks below their force: a paste that applied
        // items while still validating would be heard or stored before the bad entry stopped it.
        heard.lines.clear();
        Paste(changed.dump());
        EXPECT_EQ(PasteErrors(), 1) << c.list << " " << c.value;
        EXPECT_TRUE(engine::Log::Contains(c.reason))
            << c.reason << ": " << engine::Log::Errors()[0];
        EXPECT_THAT(heard.lines, IsEmpty()) << c.list << " " << c.value;
        EXPECT_EQ(store.DumpJson(), before) << c.list << " " << c.value;
    }
    // On screen, at the end of the generic page; gone again once a paste goes through.
    engine::SceneObject& options =
        menu.generic->GenericDebugSettings()->PageOptionContainer()->Object();
    // The same object is checked before and after the good paste, so the message is hidden and not
    // destroyed.
    engine::SceneObject& message = *options.Children().back();
    ASSERT_NE(message.GetBehaviour<DebugDivider>(), nullptr);
    EXPECT_TRUE(message.ActiveSelf());
    EXPECT_EQ(message.GetBehaviour<DebugDivider>()->valueLabel->GetText().rfind(kPasteError, 0),
              0u);
    // The undamaged copy must still go through, which shows that the refusals came from the single
    // changed entry.
    Paste(copy.dump());
    EXPECT_EQ(PasteErrors(), 0);
    EXPECT_FALSE(message.ActiveSelf());
}

TEST_F(DebugGenericPagesTest, ResetPlayerPrefsStartsTheGameAfresh) {
    // Stored before Start, so that the user manager finds a level to load.
    store.SetInt("PlayerEnergyCoins", 900);
    store.SetString("UserData", "{\"currentLevel\":3}");
    int reloads = 0;
    Start([&reloads](engine::World& w) {
        auto& bus = w.CreateObject("Bus").AddBehaviour<DefaultGameEventSystemManager>();
        w.CreateObject("User").AddBehaviour<DefaultUserManager>();
        bus.GameEventSystem().AddEventListener<ForceReloadLevelEvent>(
            engine::Callback<void()>([&reloads]() { ++reloads; }));
    });
    // Without a loaded level of 3, the later check for 0 would prove nothing.
    ASSERT_EQ(DefaultUserManager::Instance->UserData().CurrentLevel(), 3);
    Press("Reset Player Prefs");
    EXPECT_EQ(reloads, 1);
    // The manager's data in memory has to be reset too, not just the stored copy.
    EXPECT_EQ(DefaultUserManager::Instance->UserData().CurrentLevel(), 0);
    // The menu's own page index is all a wipe leaves (the reset press showed a page first).
    EXPECT_FALSE(store.HasKey("PlayerEnergyCoins"));
    EXPECT_FALSE(store.HasKey("UserData"));

    // What the old scene writes before it is gone goes with the next scene's build; once.
    store.SetInt("PlayerEnergyCoins", 2);
    // Finishes the wipe begun by the button press, clearing the whole store including the menu's
    // page index. The second call below finds nothing pending and leaves the 4 in place.
    DebugGeneric::CompletePendingReset();
    EXPECT_EQ(store.DumpJson(), "{}");
    store.SetInt("PlayerEnergyCoins", 4);
    DebugGeneric::CompletePendingReset();
    EXPECT_EQ(store.GetInt("PlayerEnergyCoins"), 4);

    // A wipe whose scene was built without completing it (no game flow) is not left pending
    // for a later scene to find.
    Press("Reset Player Prefs");
    Start();
    store.SetInt("PlayerEnergyCoins", 6);
    // Had the pending wipe outlived the Start above, this call would remove the 6.
    DebugGeneric::CompletePendingReset();
    EXPECT_EQ(store.GetInt("PlayerEnergyCoins"), 6);
}

TEST_F(DebugGenericPagesTest, LevelSteppingOverridesTheLevelBeforeTheReload) {
    std::vector<std::string> events;
    // Both listeners write to one list, which exposes the order of the two events. The reload
    // listener reads the user's level at the moment it is called, so it records whether the
    // override had already taken effect.
    Start([&events](engine::World& w) {
        auto& bus = w.CreateObject("Bus").AddBehaviour<DefaultGameEventSystemManager>();
        w.CreateObject("User").AddBehaviour<DefaultUserManager>();
        bus.GameEventSystem().AddEventListener<ForceOverrideUserLevelEvent>(
            engine::Callback<void(const ForceOverrideUserLevelEvent&)>(
                [&events](const ForceOverrideUserLevelEvent& e) {
                    events.push_back("override " + engine::FormatInt(e.LevelsToModify()));
                }));
        bus.GameEventSystem().AddEventListener<ForceReloadLevelEvent>(
            engine::Callback<void()>([&events]() {
                events.push_back(
                    "reload at " +
                    engine::FormatInt(DefaultUserManager::Instance->UserData().CurrentLevel()));
            }));
    });
    // From level 0, Next gives 1 and Prev gives 0. The second Prev still raises its override but
    // the level stays at 0, and a plain reload raises no override, which makes seven entries in
    // all.
    Press("Load Next Level");
    Press("Load Prev Level");
    Press("Load Prev Level");
    Press("Reload Current Scene");
    EXPECT_THAT(events, ElementsAre("override 1", "reload at 1", "override -1", "reload at 0",
                                    "override -1", "reload at 0", "reload at 0"));
    EXPECT_EQ(store.GetString("UserData"), "{\"currentLevel\":0}");
}

TEST_F(DebugGenericPagesTest, TheFrameTimeGraphSwitchSurvivesARestartInDeveloperModeOnly) {
    developerMode = true;
    Start();
    EXPECT_FALSE(menu.fpsGraph->ActiveSelf());
    DebugToggle& fps = *menu.generic->GenericDebugSettings()->allSwitches[0];
    EXPECT_EQ(fps.DataKey(), "DebugToggleToggle FPS Counter");
    Show(*menu.generic->GenericDebugSettings());
    // Goes through the on-screen switch, so the click itself has to show the graph and store the
    // choice for the restart below.
    Click(fps.switchToggle->Object());
    EXPECT_TRUE(menu.fpsGraph->ActiveSelf());
    Start();
    EXPECT_TRUE(menu.fpsGraph->ActiveSelf());
    // A player's game has no menu to turn it off.
    developerMode = false;
    Start();
    // The stored choice is kept and merely not acted on, so it is there again when developer mode
    // returns.
    EXPECT_EQ(store.GetInt("DebugToggleToggle FPS Counter", 0), 1);
    EXPECT_FALSE(menu.fpsGraph->ActiveSelf());
}

// A rig placed on creation, as the player places the game's camera: before the camera page.
class PlaceOnCreation : public engine::Behaviour {
public:
    PlaceOnCreation(SimpleFollowCamera& follow, engine::SceneObject& target)
        : follow_(follow), target_(target) {}
    // Runs Init while the scene is being created, ahead of the camera page, so the rig is first
    // placed before the stored offsets are handed out by that page.
    void OnCreate() override { follow_.Init(target_, true); }

private:
    SimpleFollowCamera& follow_;
    engine::SceneObject& target_;
};

TEST_F(DebugGenericPagesTest, StoredCameraOffsetsStandFromTheFirstFrame) {
    // Set before Start, as if saved in an earlier run.
    store.SetFloat("DebugCameraMain CameraCamPositionY", 2.0f);
    store.SetFloat("DebugCameraMain CameraCamRotationX", 10.0f);
    store.SetFloat("DebugCameraMain CameraCamFOV", -5.0f);
    SimpleFollowCamera* follow = nullptr;
    Start([&follow](engine::World& w) {
        w.CreateObject("Services").AddBehaviour<UpdateService>();
        engine::SceneObject& player = w.CreateObject("Player");
        engine::SceneObject& rig = w.CreateObject("Rig");
        follow = &rig.AddBehaviour<SimpleFollowCamera>();
        follow->camera = &rig.AddBehaviour<engine::Camera>();
        follow->customPositionOffset = {0, 5, -5};
        // Added last, because its OnCreate uses the follow camera, whose camera and offset must be
        // set by then.
        rig.AddBehaviour<PlaceOnCreation>(*follow, player);
    });
    // Where it was placed, and where it stays: nothing left to ease into.
    for (int frame = 0; frame < 3; ++frame, app->Step()) {
        // The custom offset (0, 5, -5) plus the stored 2 in y gives (0, 7, -5). The loop checks
        // before it steps, so the first pass sees the rig as Start left it.
        EXPECT_EQ(follow->Object().Position(), vec3(0, 7, -5)) << frame;
        EXPECT_NEAR(follow->Object().EulerAngles().x, 10.0f, 1e-3f) << frame;
        // The stored -5 is added to the camera's own 60 degrees.
        EXPECT_EQ(follow->camera->FieldOfView(), 55.0f) << frame;
    }
}

TEST_F(DebugGenericPagesTest, TheMainCameraItemSetsTheOffsetsTheCamerasRead) {
    Start();
    std::vector<vec3> heardPositions;
    menu.generic->OnMainPositionChanged.Add([&](vec3 p) { heardPositions.push_back(p); });
    EasyDebugCamera& item = *menu.generic->CameraDebugSettings()->allDebugCameras[0];
    // The expected 2.5 belongs to a move made after a frame of half a second.
    app->RunFrame(0.5f);
    item.Move(1);
    // The item, the page's offset, the listeners and the store must all agree after a single move.
    EXPECT_EQ(menu.generic->MainCameraOffsetPosition(), item.CameraOffsetPosition());
    EXPECT_THAT(heardPositions, ElementsAre(vec3(0.0f, 2.5f, 0.0f)));
    EXPECT_EQ(store.GetFloat("DebugCameraMain CameraCamPositionY", 0.0f), 2.5f);
}

TEST_F(DebugGenericPagesTest, TheSamplePagesComeInDeveloperModeOnly) {
    Start();
    EXPECT_EQ(PageTitled("Testing category"), nullptr);
    EXPECT_FALSE(store.HasKey("DebugFloattest item pref"));

    developerMode = true;
    Start();
    app->Step();
    EXPECT_THAT(PageTitles(), ElementsAre("Camera Settings", "Generic Settings", "Testing category",
                                          "Testing category 02", "Testing category 03"));
    EasyDebugPage& first = *PageTitled("Testing category");
    // The two floats differ in one respect: this one lives in memory alone, the next is saved
    // under a preference key. The restart at the end tells them apart.
    DebugFloat& memory = *first.allInputs[3];
    DebugFloat& stored = *first.allInputs[4];
    EXPECT_EQ(memory.ValueDescription(), "testing float 234234");
    memory.UpdateValue(60.0f, true);
    stored.UpdateValue(70.0f, true);
    EXPECT_TRUE(engine::Log::Contains("test f? :60"));
    EXPECT_EQ(store.GetFloat("DebugFloattest item pref", 0.0f), 70.0f);
    // The description would be part of the key if this value were saved, so the missing key shows
    // that it was not.
    EXPECT_FALSE(store.HasKey("DebugFloattesting float 234234"));
    // The step-0 int stays put.
    first.allIntInputs[0]->IncreaseValue();
    EXPECT_EQ(first.allIntInputs[0]->CurrentValue(), 1);
    // The options came after the divider, and still sit in their group.
    EXPECT_EQ(first.allToggleGroups[0]->AllDebugToggleTokens().size(), 3u);

    Start();
    app->Step();
    // The unsaved float is back at its starting value of 25 despite the 60 set above, while the
    // saved one returns as 70.
    EXPECT_EQ(PageTitled("Testing category")->allInputs[3]->CurrentValue(), 25.0f);
    EXPECT_EQ(PageTitled("Testing category")->allInputs[4]->CurrentValue(), 70.0f);
}

}  // namespace
}  // namespace debugtest
