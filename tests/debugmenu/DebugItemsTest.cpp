/*
 * Checks the rows of the debug menu against the real menu scene, from the key a value is stored
 * under to the taps and typing that change it. The fixture starts the app and the menu before a
 * test body runs, and the factory then puts items on a page made for the test. A value travels
 * from the store or a default through Finish into the item, its control and its callback, and
 * later edits take the same way back into the store. The store outlives a second Start, which is
 * how several tests play a restart. Taps and typed text need Show first, because they are aimed at
 * positions on the screen.
 */
#include <climits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debugmenu/items/DebugButton.h"
#include "debugmenu/items/DebugColor.h"
#include "debugmenu/items/DebugDivider.h"
#include "debugmenu/items/DebugFloat.h"
#include "debugmenu/items/DebugInt.h"
#include "debugmenu/items/DebugLabel.h"
#include "debugmenu/items/DebugToggle.h"
#include "debugmenu/items/DebugToggleGroup.h"
#include "debugmenu/items/DebugToggleGroupToken.h"
#include "debugmenu/items/HoldedButton.h"
#include "debugmenu/items/SwitchToken.h"
#include "debugmenu/stores/EasyDebugGenericMemoryDataGatherer.h"
#include "debugmenu/stores/EasyDebugGenericPrefsDataGatherer.h"
#include "engine/base/Log.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/debugmenu/DebugMenuFixture.h"

namespace debugtest {
namespace {

using engine::Color;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The menu is up before the test body begins, so Factory() and NewPage() can be used at once. A
// test that calls Start() again gets a new menu over the same stored values, and must make its
// items anew instead of using references from before.
class DebugItemsTest : public DebugMenuFixture {
protected:
    void SetUp() override { Start(); }

    // A float row as the tuning page builds one: short form, setters, Finish.
    DebugFloat& Float(EasyDebugPage& page, const std::string& name, float min, float max,
                      float defaultValue, float step, std::vector<float>* heard = nullptr) {
        // No strategy is given, so the row takes the factory's own float one and its value lands
        // in the store as "DebugFloat" plus the name. Two calls with one name therefore share a
        // value.
        DebugFloat& item = Factory().CreateDebugInput(page, nullptr);
        item.SetItemDescription(name);
        // The listener goes on before Finish because Finish reports the loaded value. Added later,
        // it would miss that first report, which the tests count.
        if (heard != nullptr) {
            item.OnValueChanged([heard](float v) { heard->push_back(v); });
        }
        // The range has to be in place before Finish, which clamps the loaded value to it. Without
        // one, the row is held to 0..0.
        item.SetMinClamp(min)
            .SetMaxClamp(max)
            .SetDefaultValue(defaultValue)
            .SetIncrementalValue(step);
        item.Finish();
        return item;
    }
};

// --- keys and strategies -----------------------------------------------------------------

TEST_F(DebugItemsTest, DataKeysArePrefixAndItemKeyAndColoursKeepOffProgressKeys) {
    EasyDebugPage& page = NewPage();
    DebugFloat& speed = Factory().CreateDebugInput(page, nullptr);
    speed.SetItemDescription("Speed");
    EXPECT_EQ(speed.DataKey(), "DebugFloatSpeed");
    // A custom key takes the place of the description, while the type prefix stays in front:
    // "Speed" gives "DebugFloatSpeed" and "x" gives "DebugFloatx".
    speed.SetCustomItemPref("x");
    EXPECT_EQ(speed.DataKey(), "DebugFloatx");
    speed.SetCustomItemPref("");
    EXPECT_EQ(speed.DataKey(), "DebugFloatSpeed");

    // The prefix keeps items of different kinds apart when they share a description. These keys
    // are read without a call to Finish, so a description is enough to form one.
    const struct {
        std::string key;
        std::string expected;
    } cases[] = {
        {Factory().CreateDebugInputInt(page, nullptr).SetItemDescription("A").DataKey(),
         "DebugIntA"},
        {Factory().CreateDebugLabel(page, nullptr).SetItemDescription("A").DataKey(),
         "DebugLabelA"},
        {Factory().CreateSwitchDebug(page, nullptr).SetItemDescription("A").DataKey(),
         "DebugToggleA"},
        {Factory().CreateDebugToggleGroup(page, nullptr).SetItemDescription("A").DataKey(),
         "DebugToggleGroupA"},
        // A colour described like a progress key must not land on it.
        {Factory()
             .CreateColorDebug(page, nullptr)
             .SetItemDescription("PlayerEnergyCoins")
             .DataKey(),
         "DebugColorPlayerEnergyCoins"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.key, c.expected);
    }

    // The 500 is a marker. Creating the colour saves its red under "DebugColorPlayerEnergyCoins",
    // so the plain key must still hold the number afterwards.
    store.SetInt("PlayerEnergyCoins", 500);
    Factory().CreateColorDebug(page, "PlayerEnergyCoins", {}, Color::Red(), "", nullptr);
    EXPECT_EQ(store.GetInt("PlayerEnergyCoins", 0), 500);
}

TEST_F(DebugItemsTest, TheFactoryGivesItsOwnStrategyOnlyWhenNoneIsGiven) {
    EasyDebugPage& page = NewPage();
    EXPECT_EQ(Factory().CreateDebugInput(page, nullptr).SaveStrategy(),
              &Factory().floatPrefsDataGatherer);
    EXPECT_EQ(Factory().CreateDebugInputInt(page, nullptr).SaveStrategy(),
              &Factory().intPrefsDataGatherer);
    EXPECT_EQ(Factory().CreateDebugLabel(page, nullptr).SaveStrategy(),
              &Factory().stringPrefsDataGatherer);
    EXPECT_EQ(Factory().CreateSwitchDebug(page, nullptr).SaveStrategy(),
              &Factory().boolPrefsDataGatherer);
    EXPECT_EQ(Factory().CreateColorDebug(page, nullptr).SaveStrategy(),
              &Factory().colorPrefsDataGatherer);
    // Option groups store an index, so they share the int strategy with the whole-number rows. The
    // differing key prefixes are what keep their values from meeting.
    EXPECT_EQ(Factory().CreateDebugToggleGroup(page, nullptr).SaveStrategy(),
              &Factory().intPrefsDataGatherer);
    EasyDebugGenericMemoryDataGatherer<float> own;
    // A strategy passed in is held by address, not copied, so it has to live as long as the item
    // makes use of it.
    EXPECT_EQ(Factory().CreateDebugInput(page, &own).SaveStrategy(), &own);
    // Items join their page's lists when they are created, before any Finish. The two float rows,
    // one on the factory's strategy and one on its own, give 2 here.
    EXPECT_EQ(page.allInputs.size(), 2u);
    EXPECT_EQ(page.allIntInputs.size(), 1u);
    EXPECT_EQ(page.allColors.size(), 1u);
}

TEST_F(DebugItemsTest, StrategiesKeepTheirValuesWhereTheySay) {
    Factory().boolPrefsDataGatherer.SaveData(true, "b");
    EXPECT_EQ(store.GetInt("b", -1), 1);
    EXPECT_TRUE(Factory().boolPrefsDataGatherer.LoadData("b"));
    // A switch is stored as an int, and the load is not a plain test for non-zero: 1 reads as true
    // but 2 reads as false.
    store.SetInt("b", 2);
    EXPECT_FALSE(Factory().boolPrefsDataGatherer.LoadData("b"));

    const Color yellow = Color::Yellow();
    Factory().colorPrefsDataGatherer.SaveData(yellow, "c");
    // The text must carry enough digits for the colour to load back equal. Yellow's green is
    // 235/255, written 0.92156863, and its blue is 4/255, written 0.015686275.
    EXPECT_EQ(store.GetString("c"), "{\"r\":1,\"g\":0.92156863,\"b\":0.015686275,\"a\":1}");
    EXPECT_TRUE(Factory().colorPrefsDataGatherer.HasData("c"));
    EXPECT_EQ(Factory().colorPrefsDataGatherer.LoadData("c"), yellow);

    // A stored text that is no colour counts as nothing stored, with a word in the log.
    store.SetString("c", "not a colour");
    // The key does exist at this point, so HasData has to look at the text itself and not just for
    // the key. An item then falls back on its default instead of loading nonsense.
    EXPECT_FALSE(Factory().colorPrefsDataGatherer.HasData("c"));
    EXPECT_TRUE(engine::Log::Contains("\"c\""));

    // The second save replaces the first under the same key, and the store must see neither of
    // them.
    EasyDebugGenericMemoryDataGatherer<float> memory;
    EXPECT_FALSE(memory.HasData("m"));
    memory.SaveData(2.0f, "m");
    memory.SaveData(3.0f, "m");
    EXPECT_EQ(memory.LoadData("m"), 3.0f);
    EXPECT_FALSE(store.HasKey("m"));
}

TEST_F(DebugItemsTest, ItemsWithOneKeyShareTheirValueAndMemoryValuesDoNotOutliveTheRun) {
    EasyDebugPage& page = NewPage();
    // The first row saves 7 as "DebugFloatShared". The second finds that value when it finishes,
    // so it starts at 7 and not at its default of 1.
    Float(page, "Shared", 0, 10, 1, 1).UpdateValue(7.0f, true);
    EXPECT_EQ(Float(page, "Shared", 0, 10, 1, 1).CurrentValue(), 7.0f);

    {
        EasyDebugGenericMemoryDataGatherer<float> memory;
        DebugFloat& item = Factory().CreateDebugInput(page, &memory);
        item.SetItemDescription("Volatile").SetMaxClamp(10).SetDefaultValue(2).Finish();
        item.UpdateValue(9.0f, true);
        EXPECT_FALSE(store.HasKey("DebugFloatVolatile"));
    }
    Start();
    // An empty gatherer plays the new run. The 9 was held in the old one alone and the store has
    // no key for it, so Finish falls back on the default of 2.
    EasyDebugGenericMemoryDataGatherer<float> fresh;
    DebugFloat& again = Factory().CreateDebugInput(NewPage(), &fresh);
    again.SetItemDescription("Volatile").SetMaxClamp(10).SetDefaultValue(2).Finish();
    EXPECT_EQ(again.CurrentValue(), 2.0f);
}

// --- numbers -------------------------------------------------------------------------------

TEST_F(DebugItemsTest, NumbersAreClampedSteppedAndShownRounded) {
    EasyDebugPage& page = NewPage();
    std::vector<float> heard;
    DebugFloat& tenth = Float(page, "Tenth", 0, 100, 0, 0.1f, &heard);
    // Adding 0.1f ten times in float arithmetic ends near 1.0000001. The field must still read
    // "1", which is why the shown text is rounded.
    for (int i = 0; i < 10; ++i) {
        tenth.IncreaseValue();
    }
    EXPECT_EQ(tenth.debugInputField->GetText(), "1");
    EXPECT_EQ(heard.size(), 11u);  // the load, then every step

    DebugFloat& top = Float(page, "Top", 0, 5, 5, 1, &heard);
    heard.clear();
    // With the key gone, a value found in the store afterwards can only come from the step below.
    // That step makes 5 + 1 = 6, clamped back to 5, so a step that changes nothing still reports
    // and saves.
    store.DeleteKey(top.DataKey());
    top.IncreaseValue();
    EXPECT_THAT(heard, ElementsAre(5.0f));
    EXPECT_EQ(store.GetFloat("DebugFloatTop", -1.0f), 5.0f);

    // Never given a range: 0..0, whatever the default.
    DebugFloat& bare = Factory().CreateDebugInput(page, nullptr);
    bare.SetItemDescription("Bare").SetDefaultValue(7.0f).Finish();
    EXPECT_EQ(bare.CurrentValue(), 0.0f);
    EXPECT_EQ(bare.debugInputField->GetText(), "0");

    // The lower bound first: with min above max, below min gives min, the rest max.
    DebugFloat& crossed = Float(page, "Crossed", 10, 5, 0, 1);
    // The default 0 is under the minimum 10 and becomes 10, without being held to the maximum 5
    // afterwards. The 12 below passes the minimum and is cut to 5. Swapping the two checks would
    // change both results.
    EXPECT_EQ(crossed.CurrentValue(), 10.0f);
    crossed.UpdateValue(12.0f, true);
    EXPECT_EQ(crossed.CurrentValue(), 5.0f);

    // Rounding touches the text alone. One third reads "0.33" in the field, while the item and its
    // slider keep the full float. The row's range is 0..100, so 150 and -3 end at its bounds.
    const struct {
        float given;
        float shown;
        const char* text;
    } shown[] = {{4.5f, 4.5f, "4.5"},
                 {1.0f / 3.0f, 1.0f / 3.0f, "0.33"},
                 {150.0f, 100.0f, "100"},
                 {-3.0f, 0.0f, "0"}};
    for (const auto& c : shown) {
        tenth.UpdateValue(c.given, true);
        EXPECT_EQ(tenth.CurrentValue(), c.shown);
        EXPECT_EQ(tenth.debugInputField->GetText(), c.text);
        EXPECT_EQ(tenth.debugSlider->Value(), c.shown);
    }
}

TEST_F(DebugItemsTest, IntsTruncateTheSliderAndAStepOfZeroStillReports) {
    EasyDebugPage& page = NewPage();
    std::vector<int> heard;
    // The numbers run step, minimum, maximum, default: a step of 0 in -100..100, starting at 1.
    DebugInt& item = Factory().CreateDebugInputInt(
        page, "testing int", [&heard](int v) { heard.push_back(v); }, nullptr, "", 0, -100, 100, 1,
        kNone);
    item.IncreaseValue();
    item.DecreaseValue();
    // The first 1 is the load; the other two are the steps up and down by 0, which report although
    // the value stays put.
    EXPECT_THAT(heard, ElementsAre(1, 1, 1));
    item.UpdateValueFromSlider(2.9f);
    EXPECT_EQ(item.CurrentValue(), 2);
    // Truncation goes towards zero, so -2.9 gives -2 where rounding down would give -3.
    item.UpdateValueFromSlider(-2.9f);
    EXPECT_EQ(item.CurrentValue(), -2);
    // Typed text follows another rule than the slider: a fraction is refused, not cut, and the -2
    // from before stays.
    item.UpdateValueFromInput("4.5");
    EXPECT_EQ(item.CurrentValue(), -2);
    item.UpdateValueFromInput("42");
    EXPECT_EQ(item.CurrentValue(), 42);
    EXPECT_EQ(store.GetInt("DebugInttesting int", 0), 42);

    // The row starts at INT_MAX with a step of 2, so a plain int sum would overflow, which is
    // undefined in C++. The step has to be limited to the range without forming that sum in an
    // int.
    DebugInt& wide = Factory().CreateDebugInputInt(page, "wide", {}, nullptr, "", 2, INT_MIN,
                                                   INT_MAX, INT_MAX, kNone);
    wide.IncreaseValue();
    EXPECT_EQ(wide.CurrentValue(), INT_MAX);
}

TEST_F(DebugItemsTest, NothingBeforeFinishAndTheStoredValueClampedAtIt) {
    // The value is stored before the item exists, so Finish has something to load and the default
    // of 4 must not be used.
    store.SetFloat("DebugFloatBase Speed", 25.0f);
    EasyDebugPage& page = NewPage();
    std::vector<float> heard;
    DebugFloat& item = Factory().CreateDebugInput(page, nullptr);
    // The listener is attached ahead of the setters, so a report made too early by one of them
    // would be caught.
    item.SetItemDescription("Base Speed").OnValueChanged([&heard](float v) { heard.push_back(v); });
    item.SetMinClamp(1.0f).SetMaxClamp(20.0f).SetDefaultValue(4.0f).SetIncrementalValue(0.1f);
    // Set-up moves the slider; the item hears none of it.
    item.debugSlider->SetValue(15.0f);
    item.UpdateValueFromInput("3");
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_EQ(store.GetFloat("DebugFloatBase Speed", 0.0f), 25.0f);

    item.Finish();
    // Finish loads 25, clamps it to 20 and reports once. The clamped value is also written back
    // and moves the slider, so store, control and item agree from then on.
    EXPECT_THAT(heard, ElementsAre(20.0f));
    EXPECT_EQ(store.GetFloat("DebugFloatBase Speed", 0.0f), 20.0f);
    EXPECT_EQ(item.debugSlider->Value(), 20.0f);
}

TEST_F(DebugItemsTest, ATypedNumberIsTakenWholeOrRefused) {
    EasyDebugPage& page = NewPage();
    DebugFloat& decimal = Float(page, "Typed", 0, 100, 10, 1);
    DebugInt& whole =
        Factory().CreateDebugInputInt(page, "Whole", {}, nullptr, "", 1, 0, 100, 5, kNone);
    Show(page);
    // Over what the field shows: the typed text alone reaches the item.
    const auto typeOver = [this](engine::InputField& field, const std::string& text) {
        field.SetText("");
        Type(field.Object(), text);
    };
    // The rows run in order and build on each other, because refused input leaves the value of the
    // row before. "12abc" expects the 100 left by "150", "4,5" the earlier 4.25, and "2.9" the
    // whole-number row's default of 5. Moving a row changes what its neighbours should expect.
    const struct {
        bool isInt;
        const char* typed;
        float value;
        const char* shown;
    } cases[] = {
        {false, "150", 100.0f, "100"},  // clamped to the range
        {false, "12abc", 100.0f, "100"},
        {false, "1e5", 100.0f, "100"},  // the number it names, clamped; never 15
        {false, "4.25", 4.25f, "4.25"},
        {false, "4,5", 4.25f, "4.25"},
        {true, "2.9", 5.0f, "5"},  // never 29
        {true, "-3", 0.0f, "0"},
        {true, "42", 42.0f, "42"},
        {true, "4 2", 42.0f, "42"},
    };
    for (const auto& c : cases) {
        engine::InputField& field = c.isInt ? *whole.debugInputField : *decimal.debugInputField;
        typeOver(field, c.typed);
        // Both kinds are compared as floats so that one table serves them. Whole numbers up to 100
        // are exact in a float, so nothing is lost.
        const float value =
            c.isInt ? static_cast<float>(whole.CurrentValue()) : decimal.CurrentValue();
        EXPECT_EQ(value, c.value) << c.typed;
        EXPECT_EQ(field.GetText(), c.shown) << c.typed;
    }
    EXPECT_EQ(store.GetFloat("DebugFloatTyped", 0.0f), 4.25f);
    EXPECT_EQ(store.GetInt("DebugIntWhole", 0), 42);
}

// --- text, switch, options ---------------------------------------------------------------------

TEST_F(DebugItemsTest, TextIsStoredAsTypedEmptyIncluded) {
    EasyDebugPage& page = NewPage();
    std::vector<std::string> heard;
    DebugLabel& item = Factory().CreateDebugLabel(
        page, "name", [&heard](std::string s) { heard.push_back(s); }, nullptr, "", "hello", kNone);
    // Creating the label through the long form also finishes it, so the default is reported
    // straight away.
    EXPECT_THAT(heard, ElementsAre("hello"));
    EXPECT_EQ(item.backgroundImage->GetColor(), Color::White());
    item.UpdateValueFromInput("");
    EXPECT_TRUE(store.HasKey("DebugLabelname"));
    EXPECT_EQ(store.GetString("DebugLabelname", "x"), "");
    // The restart reads the text back from the store. A stored text wins over the default, so
    // "hello" must not return.
    Start();
    EXPECT_EQ(Factory()
                  .CreateDebugLabel(NewPage(), "name", {}, nullptr, "", "hello", kNone)
                  .CurrentValue(),
              "");

    // Typed before Finish: saved under the key of that moment.
    DebugLabel& early = Factory().CreateDebugLabel(NewPage(), nullptr);
    early.SetItemDescription("early");
    // Text rows differ from number rows here: a number entered before Finish is dropped, while a
    // text is saved at once. The description must be set first, since the key is made from it.
    early.UpdateValueFromInput("typed");
    EXPECT_EQ(store.GetString("DebugLabelearly"), "typed");
}

TEST_F(DebugItemsTest, ASwitchReportsAndSavesOnlyRealChanges) {
    EasyDebugPage& page = NewPage();
    std::vector<bool> heard;
    const auto record = [&heard](bool b) { heard.push_back(b); };
    // A switch counts as off until told otherwise. A default of true is therefore a change, which
    // is reported and saved as 1, while the false one below leaves no report and no key.
    DebugToggle& on = Factory().CreateSwitchDebug(page, "on", record, "", nullptr, true);
    EXPECT_THAT(heard, ElementsAre(true));
    EXPECT_EQ(store.GetInt("DebugToggleon", -1), 1);

    heard.clear();
    DebugToggle& off = Factory().CreateSwitchDebug(page, "off", record, "", nullptr, false);
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_FALSE(store.HasKey("DebugToggleoff"));
    // Both switches already stand at their defaults, so the reset has nothing to change and must
    // stay silent.
    page.ResetAllPageValues();
    EXPECT_THAT(heard, IsEmpty());

    Show(page);
    Click(off.switchToggle->Object());
    EXPECT_THAT(heard, ElementsAre(true));
    EXPECT_EQ(store.GetInt("DebugToggleoff", -1), 1);
    EXPECT_TRUE(off.GetDebugBoolData().data);
    on.UpdateValue(false, true);
    EXPECT_THAT(heard, ElementsAre(true, false));
    EXPECT_EQ(store.GetInt("DebugToggleon", -1), 0);
}

TEST_F(DebugItemsTest, OptionGroupsSelectTheStoredOptionOnceItExists) {
    const char* key = "DebugToggleGroupVehicles";
    store.SetInt(key, 2);
    EasyDebugPage& page = NewPage();
    // What each option's callback heard, and what the group had stored at that moment.
    std::vector<std::string> said;
    // The -1 would show up in the text if nothing were stored, so each entry tells both which
    // option ran and whether the group had saved by then.
    const auto says = [this, &said, key](std::string what) {
        return engine::Callback<void()>([this, &said, key, what]() {
            said.push_back(what + "@" + std::to_string(store.GetInt(key, -1)));
        });
    };
    DebugToggleGroup& group = Factory().CreateDebugToggleGroup(page, "Vehicles", "", nullptr);
    Factory().CreateDebugToggleGroupToken(group, "01", says("01"));
    Factory().CreateDebugToggleGroupToken(group, "02", says("02"));
    EXPECT_THAT(said, IsEmpty());
    // The group holds the stored index even while just options 0 and 1 exist. Neither matches, so
    // neither runs its callback.
    EXPECT_EQ(group.CurrentValue(), 2);
    DebugToggleGroupToken* third = nullptr;
    // Index 2 comes into being here, and the group selects it as it is added. The new token comes
    // back through the last argument.
    group.CreateToggleOption("03", says("03"), third);
    EXPECT_THAT(said, ElementsAre("03@2"));
    EXPECT_TRUE(third->TokenToggle().IsOn());

    // A tap: the option's callback runs before the group stores its index; the option turned
    // off runs nothing.
    said.clear();
    Show(page);
    Click(group.AllDebugToggleTokens()[1]->Object());
    // "02@2" means the callback of option 1 ran while the store still held 2. Code in such a
    // callback must not read the new choice from the store.
    EXPECT_THAT(said, ElementsAre("02@2"));
    EXPECT_EQ(store.GetInt(key), 1);
    EXPECT_FALSE(third->TokenToggle().IsOn());

    // Reset picks the first option whatever the default; an index beyond the options is kept.
    group.SetDefaultValue(2);
    page.ResetAllPageValues();
    EXPECT_TRUE(group.AllDebugToggleTokens()[0]->TokenToggle().IsOn());
    EXPECT_EQ(store.GetInt(key), 0);
    // The held index and the lit option may differ: no option 5 exists, so the first one stays on
    // while the page's record carries 5.
    group.UpdateValue(5);
    EXPECT_EQ(page.GetPageData().debugToggleGroupData[0].data, 5);
    EXPECT_TRUE(group.AllDebugToggleTokens()[0]->TokenToggle().IsOn());
}

TEST_F(DebugItemsTest, AGroupWithNothingStoredSelectsItsDefaultWithTheFirstOption) {
    EasyDebugPage& page = NewPage();
    int first = 0;
    DebugToggleGroup& group = Factory().CreateDebugToggleGroup(page, "Plain", "", nullptr);
    Factory().CreateDebugToggleGroupToken(group, "a", [&first]() { ++first; });
    // With nothing stored the group stands at index 0, so adding the first option selects it, runs
    // its callback once and saves the 0.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(store.GetInt("DebugToggleGroupPlain", -1), 0);
    EXPECT_TRUE(Factory().CreateDebugToggleGroup(page, "Empty", "", nullptr).CurrentValue() == 0);

    // A stored index beyond the options selects none of them, and the record keeps it.
    store.SetInt("DebugToggleGroupFar", 5);
    int any = 0;
    DebugToggleGroup& far = Factory().CreateDebugToggleGroup(page, "Far", "", nullptr);
    // Selection is tried as each option is added, so the check waits until indexes 0 to 2 are
    // there. None of them equals 5, and no option is picked in its place.
    for (const char* option : {"x", "y", "z"}) {
        Factory().CreateDebugToggleGroupToken(far, option, [&any]() { ++any; });
    }
    EXPECT_EQ(any, 0);
    for (DebugToggleGroupToken* token : far.AllDebugToggleTokens()) {
        EXPECT_FALSE(token->TokenToggle().IsOn());
    }
    EXPECT_EQ(far.GetDebugGroupData().data, 5);
}

// --- colour, button, divider, repeating button ------------------------------------------

TEST_F(DebugItemsTest, AColourLoadsIntoThePickerAndFollowsItsEditsAndPastes) {
    EasyDebugPage& page = NewPage();
    std::vector<Color> heard;
    DebugColor& item = Factory().CreateColorDebug(
        page, "Tint", [&heard](Color c) { heard.push_back(c); }, Color::Yellow(), "", nullptr);
    EXPECT_THAT(heard, ElementsAre(Color::Yellow()));
    EXPECT_EQ(item.colorPicker->GetColor(), Color::Yellow());
    // The stored text is parsed and compared as a colour, so the check does not hang on how the
    // numbers are written.
    EXPECT_EQ(engine::FromRecordJson<Color>(store.GetString("DebugColorTint")).value,
              Color::Yellow());

    // A page record moves the picker too, so the next edit starts from the pasted colour.
    DebugPageData record;
    record.debugColorData.push_back({Color::Blue()});
    // The checks below need the pasted blue, so a refused record ends the test here.
    ASSERT_TRUE(page.SetPageData(record));
    EXPECT_EQ(heard.back(), Color::Blue());
    EXPECT_EQ(item.colorPicker->GetColor(), Color::Blue());

    // An edit in the picker (once the page has been shown) reports and saves.
    Show(page);
    Click(item.colorPicker->Object());
    // The tap lands in the middle of the picker, and which colour that gives is not laid down. It
    // is enough that it is no longer blue and that picker, item and store agree on it.
    EXPECT_NE(heard.back(), Color::Blue());
    EXPECT_EQ(item.CurrentValue(), item.colorPicker->GetColor());
    EXPECT_EQ(engine::FromRecordJson<Color>(store.GetString("DebugColorTint")).value,
              item.CurrentValue());

    item.ResetValue();
    EXPECT_EQ(item.colorPicker->GetColor(), Color::Yellow());
}

TEST_F(DebugItemsTest, ButtonsRunTheirCallbacksAndDividersGrowByTheirSpacing) {
    EasyDebugPage& page = NewPage();
    int clicks = 0;
    DebugButton& button = Factory().CreateDebugButton(page, "Go", [&clicks]() { ++clicks; });
    // A button may have no callback. Its tap must pass without effect, so the count stays at 1
    // after both taps.
    DebugButton& silent = Factory().CreateDebugButton(page, "Silent", {});
    DebugDivider& plain = Factory().CreateDebugMenuDivider(page, "plain", 0.0f);
    // The last argument is added to the default height and does not replace it: 0 leaves the
    // divider at defaultHeight, 250 makes it 250 taller.
    DebugDivider& tall = Factory().CreateDebugMenuDivider(page, "tall", 250.0f);
    Show(page);
    Click(*Find(button.Object(), "Face"));
    Click(*Find(silent.Object(), "Face"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.ButtonDescription(), "Go");
    const float height = engine::RectTransform::Of(plain.Object()).Height();
    EXPECT_EQ(height, plain.defaultHeight);
    EXPECT_EQ(engine::RectTransform::Of(tall.Object()).Height(), height + 250.0f);
    EXPECT_TRUE(page.allInputs.empty());
}

// The number rows' step controls: a tap of any length up to the repeat delay is one step.
TEST_F(DebugItemsTest, AStepControlStepsOncePerPressAndRepeatsOnlyWhenHeld) {
    EasyDebugPage& page = NewPage();
    // The wide range keeps the long press further down away from the maximum, where clamping would
    // hide the number of steps.
    DebugFloat& item = Float(page, "Held", 0, 1000, 0, 1);
    Show(page);
    engine::SceneObject& plus = *Find(item.Object(), "Plus");
    const glm::vec2 at = CentreOf(plus);
    float expected = 0.0f;
    // None of these presses outlasts the delay, so the value goes 1, 2, 3 whatever the length. The
    // tap on "Minus" then brings it to 2.
    for (const int frames : {1, 3, 20}) {
        engine::Input::FeedPointerDown(engine::Input::kMousePointerId, at);
        app->Step(frames);
        engine::Input::FeedPointerUp(engine::Input::kMousePointerId, at);
        app->Step();
        EXPECT_EQ(item.CurrentValue(), ++expected) << frames << " frames down";
    }
    Click(*Find(item.Object(), "Minus"));
    EXPECT_EQ(item.CurrentValue(), --expected);

    // Held for a second: a step per frame once past the delay, stopping when the pointer
    // leaves though still down.
    engine::Input::FeedPointerDown(engine::Input::kMousePointerId, at);
    app->Step(60);
    const float held = item.CurrentValue();
    // Of 60 frames, 30 to 40 may give a step, the first press included. That leaves some 20 to 30
    // frames for the delay, in line with the 20-frame press above that did not repeat.
    EXPECT_GE(held, expected + 30.0f);
    EXPECT_LE(held, expected + 40.0f);
    engine::Input::FeedPointerMove(engine::Input::kMousePointerId, at + glm::vec2(0.0f, 400.0f));
    app->Step();
    const float left = item.CurrentValue();
    // One step of slack is allowed for the frame in which the move is handled. After that the
    // value must stand still, both while the pointer is down elsewhere and when it is released.
    EXPECT_LE(left, held + 1.0f);
    app->Step(5);
    engine::Input::FeedPointerUp(engine::Input::kMousePointerId, at + glm::vec2(0.0f, 400.0f));
    app->Step();
    EXPECT_EQ(item.CurrentValue(), left);
}

}  // namespace
}  // namespace debugtest
