#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "core/events/DefaultGameEventSystemManager.h"
#include "core/events/ForceOverrideUserLevelEvent.h"
#include "core/events/ForceReloadLevelEvent.h"
#include "core/flow/DefaultUserManager.h"
#include "debugmenu/DebugColor.h"
#include "debugmenu/DebugFloat.h"
#include "debugmenu/DebugGeneric.h"
#include "debugmenu/DebugInt.h"
#include "debugmenu/DebugLabel.h"
#include "debugmenu/DebugToggle.h"
#include "debugmenu/DebugToggleGroup.h"
#include "debugmenu/EasyDebugCamera.h"
#include "debugmenu/SwitchToken.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Text.h"
#include "tests/debugmenu/DebugMenuFixture.h"

namespace debugtest {
namespace {

using engine::Color;
using glm::vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kPasteError = "Couldn't parse the clipboard";

// What a page of every kind of item heard from its callbacks.
struct Heard {
    std::vector<std::string> lines;
    void Add(const std::string& what) { lines.push_back(what); }
};

// A page with one item of each saveable kind (two floats), built on creation like a game page.
void BuildEveryKind(DebugMenuFactory& factory, Heard* heard) {
    EasyDebugPage& page = factory.CreateDebugCategory("Every Kind", true);
    DebugToggleGroup& group = factory.CreateDebugToggleGroup(page, "group", "", nullptr);
    for (const char* option : {"a", "b", "c"}) {
        factory.CreateDebugToggleGroupToken(
            group, option, [heard, option]() { heard->Add(std::string("option ") + option); });
    }
    factory.CreateCameraDebug(
        page, "cam", [heard](vec3 p) { heard->Add("pos " + engine::FormatVector3(p)); },
        [heard](vec3 r) { heard->Add("rot " + engine::FormatVector3(r)); },
        [heard](float f) { heard->Add("fov " + engine::FormatGeneral(f)); }, false);
    for (const char* name : {"f1", "f2"}) {
        factory.CreateDebugInput(
            page, name,
            [heard, name](float v) {
                heard->Add(std::string(name) + " " + engine::FormatGeneral(v));
            },
            nullptr, "", 0.1f, -100.0f, 100.0f, 1.0f, kNone);
    }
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
    void StartWithEveryKind() {
        Start([this](engine::World& w) {
            w.CreateObject("Bus").AddBehaviour<DefaultGameEventSystemManager>();
            BuildOnCreation([this](DebugMenuFactory& f) { BuildEveryKind(f, &heard); })(w);
        });
    }
    EasyDebugPage& EveryKind() { return *PageTitled("Every Kind"); }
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
        ASSERT_NE(row, nullptr);
        Click(*Find(*row, "Face"));
    }
    void Paste(const std::string& text) {
        engine::Platform::SetClipboardText(text);
        engine::Log::Clear();
        menu.generic->PasteData();
    }
    int PasteErrors() const {
        int count = 0;
        for (const std::string& line : engine::Log::Errors()) {
            count += line == kPasteError ? 1 : 0;
        }
        return count;
    }

    Heard heard;
};

TEST_F(DebugGenericPagesTest, ACopyPastedOnAFreshStoreReproducesEveryValue) {
    StartWithEveryKind();
    EasyDebugPage& page = EveryKind();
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
    EXPECT_EQ(copied.rfind("{\"pagesData\":[{\"debugToggleGroupData\":[{\"data\":2}]", 0), 0u)
        << copied;

    // Another machine: its own store, the same pages.
    engine::PreferenceStore other;
    startStore = &other;
    StartWithEveryKind();
    heard.lines.clear();
    Paste(copied);
    EXPECT_EQ(PasteErrors(), 0);
    EXPECT_THAT(heard.lines,
                ElementsAre("option c", "c RGBA(0.100, 0.600, 0.550, 0.800)", "f1 0.1", "f2 -42.25",
                            "i -7", "t pasted \"text\"", "s True", "pos (1.00, 2.50, -3.00)",
                            "rot (10.00, 0.00, 5.00)", "fov 12.5"));
    EXPECT_EQ(other.GetInt("DebugToggleGroupgroup", -1), 2);
    EXPECT_EQ(other.GetFloat("DebugFloatf1", 0.0f), 0.1f);
    EXPECT_EQ(other.GetFloat("DebugFloatf2", 0.0f), -42.25f);
    EXPECT_EQ(other.GetInt("DebugInti", 0), -7);
    EXPECT_EQ(other.GetString("DebugLabelt"), "pasted \"text\"");
    EXPECT_EQ(engine::FromRecordJson<Color>(other.GetString("DebugColorc")).value, teal);
    EXPECT_EQ(other.GetInt("DebugToggles", 0), 1);
    EXPECT_EQ(other.GetFloat("DebugCameracamCamFOV", 0.0f), 12.5f);
    EXPECT_EQ(other.GetFloat("DebugCameraMain CameraCamPositionY", 0.0f), 1.0f);
    EXPECT_EQ(menu.generic->MainCameraOffsetFOV(), -2.0f);
    EXPECT_EQ(other.GetInt("DebugToggleToggle FPS Counter", 0), 1);
    EXPECT_TRUE(menu.fpsGraph->ActiveSelf());
    // The picker shows the pasted colour, so the next edit starts from it.
    EXPECT_EQ(EveryKind().allColors[0]->colorPicker->GetColor(), teal);

    menu.generic->CopyData();
    EXPECT_EQ(engine::Platform::GetClipboardText(), copied);
}

TEST_F(DebugGenericPagesTest, AClipboardThatIsNoRecordChangesNothing) {
    StartWithEveryKind();
    const std::string before = store.DumpJson();
    for (const char* text : {"", "not json", "[1,2]", "{\"pagesData\":5}", "{}",
                             "{\"pagesData\":[1,2,3,4]}", "{\"pagesData\":[{}"}) {
        heard.lines.clear();
        Paste(text);
        EXPECT_EQ(PasteErrors(), 1) << text;
        EXPECT_THAT(heard.lines, IsEmpty()) << text;
    }
    EXPECT_EQ(store.DumpJson(), before);
}

TEST_F(DebugGenericPagesTest, APasteOfTooFewPagesAppliesThoseAndTooManyIgnoresTheRest) {
    StartWithEveryKind();
    const std::string every = "{\"debugInputData\":[{\"data\":9}]}";
    const std::string none = "{}";
    // Every Kind, Camera Settings, Generic Settings: only the first given.
    Paste("{\"pagesData\":[" + every + "]}");
    EXPECT_EQ(PasteErrors(), 1);
    EXPECT_EQ(EveryKind().allInputs[0]->CurrentValue(), 9.0f);

    Paste("{\"pagesData\":[{\"debugInputData\":[{\"data\":8}]}," + none + "," + none + "," + every +
          "]}");
    EXPECT_EQ(PasteErrors(), 0);
    EXPECT_EQ(EveryKind().allInputs[0]->CurrentValue(), 8.0f);

    // More entries of a kind than the page has: applied up to there, then the message.
    Paste("{\"pagesData\":[{\"debugInputData\":[{\"data\":1},{\"data\":2},{\"data\":3}]}," + none +
          "," + none + "]}");
    EXPECT_EQ(PasteErrors(), 1);
    EXPECT_EQ(EveryKind().allInputs[1]->CurrentValue(), 2.0f);
}

TEST_F(DebugGenericPagesTest, ResetPlayerPrefsStartsTheGameAfresh) {
    store.SetInt("PlayerEnergyCoins", 900);
    store.SetString("UserData", "{\"currentLevel\":3}");
    int reloads = 0;
    Start([&reloads](engine::World& w) {
        auto& bus = w.CreateObject("Bus").AddBehaviour<DefaultGameEventSystemManager>();
        w.CreateObject("User").AddBehaviour<DefaultUserManager>();
        bus.GameEventSystem().AddEventListener<ForceReloadLevelEvent>(
            engine::Callback<void()>([&reloads]() { ++reloads; }));
    });
    ASSERT_EQ(DefaultUserManager::Instance->UserData().CurrentLevel(), 3);
    Press("Reset Player Prefs");
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(DefaultUserManager::Instance->UserData().CurrentLevel(), 0);
    // The menu's own page index is all a wipe leaves (the reset press showed a page first).
    EXPECT_FALSE(store.HasKey("PlayerEnergyCoins"));
    EXPECT_FALSE(store.HasKey("UserData"));

    // What the old scene writes before it is gone goes with the next scene's build; once.
    store.SetInt("PlayerEnergyCoins", 2);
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
    DebugGeneric::CompletePendingReset();
    EXPECT_EQ(store.GetInt("PlayerEnergyCoins"), 6);
}

TEST_F(DebugGenericPagesTest, LevelSteppingOverridesTheLevelBeforeTheReload) {
    std::vector<std::string> events;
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
    Press("Load Next Level");
    Press("Load Prev Level");
    Press("Load Prev Level");
    Press("Reload Current Scene");
    EXPECT_THAT(events, ElementsAre("override 1", "reload at 1", "override -1", "reload at 0",
                                    "override -1", "reload at 0", "reload at 0"));
    EXPECT_EQ(store.GetString("UserData"), "{\"currentLevel\":0}");
}

TEST_F(DebugGenericPagesTest, TheFrameTimeGraphSwitchSurvivesARestart) {
    Start();
    EXPECT_FALSE(menu.fpsGraph->ActiveSelf());
    DebugToggle& fps = *menu.generic->GenericDebugSettings()->allSwitches[0];
    EXPECT_EQ(fps.DataKey(), "DebugToggleToggle FPS Counter");
    Show(*menu.generic->GenericDebugSettings());
    Click(fps.switchToggle->Object());
    EXPECT_TRUE(menu.fpsGraph->ActiveSelf());
    Start();
    EXPECT_TRUE(menu.fpsGraph->ActiveSelf());
}

TEST_F(DebugGenericPagesTest, TheMainCameraItemSetsTheOffsetsTheCamerasRead) {
    Start();
    std::vector<vec3> heardPositions;
    menu.generic->OnMainPositionChanged.Add([&](vec3 p) { heardPositions.push_back(p); });
    EasyDebugCamera& item = *menu.generic->CameraDebugSettings()->allDebugCameras[0];
    app->RunFrame(0.5f);
    item.Move(1);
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
    DebugFloat& memory = *first.allInputs[3];
    DebugFloat& stored = *first.allInputs[4];
    EXPECT_EQ(memory.ValueDescription(), "testing float 234234");
    memory.UpdateValue(60.0f, true);
    stored.UpdateValue(70.0f, true);
    EXPECT_TRUE(engine::Log::Contains("test f? :60"));
    EXPECT_EQ(store.GetFloat("DebugFloattest item pref", 0.0f), 70.0f);
    EXPECT_FALSE(store.HasKey("DebugFloattesting float 234234"));
    // The step-0 int stays put.
    first.allIntInputs[0]->IncreaseValue();
    EXPECT_EQ(first.allIntInputs[0]->CurrentValue(), 1);
    // The options came after the divider, and still sit in their group.
    EXPECT_EQ(first.allToggleGroups[0]->AllDebugToggleTokens().size(), 3u);

    Start();
    app->Step();
    EXPECT_EQ(PageTitled("Testing category")->allInputs[3]->CurrentValue(), 25.0f);
    EXPECT_EQ(PageTitled("Testing category")->allInputs[4]->CurrentValue(), 70.0f);
}

}  // namespace
}  // namespace debugtest
