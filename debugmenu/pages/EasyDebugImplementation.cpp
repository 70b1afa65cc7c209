/*
 * Fills three test pages with sample items through the menu factory, using both its one-call
 * creators and its chained setters. The three builders run in turn on the first frame and share
 * the small callbacks at the top, which turn each reported value into a line of the error log.
 * Those callbacks hold no reference to this object; the in-memory float strategy is what ties an
 * item to its lifetime.
 */
#include "debugmenu/pages/EasyDebugImplementation.h"

#include <string>

#include "debugmenu/items/DebugButton.h"
#include "debugmenu/items/DebugColor.h"
#include "debugmenu/items/DebugDivider.h"
#include "debugmenu/items/DebugFloat.h"
#include "debugmenu/items/DebugInt.h"
#include "debugmenu/items/DebugLabel.h"
#include "debugmenu/items/DebugToggle.h"
#include "debugmenu/items/DebugToggleGroup.h"
#include "debugmenu/items/EasyDebugCamera.h"
#include "debugmenu/shell/DebugMenuFactory.h"
#include "debugmenu/shell/EasyDebugPage.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace {

using engine::Color;

constexpr Color kNoBackground = Color::Clear();
const Color kCyan{0.0f, 1.0f, 1.0f, 1.0f};

// Shared body of the typed writers below. Those are ordinary functions, so an item can be given
// one by name; the bare template name would leave T undecided.
template <typename T>
void Write(const T& value) {
    engine::Log::Error(engine::ToText(value));
}

void WriteFloat(float value) {
    Write(value);
}
void WriteInt(int value) {
    Write(value);
}
void WriteBool(bool value) {
    Write(value);
}
void WriteText(std::string value) {
    Write(value);
}
void WriteColor(Color value) {
    engine::Log::Error("testing color " + engine::FormatColor(value));
}
// The prefix tells the two items built by chained setters apart from the plain float items, which
// log the bare value.
void WriteTestFloat(float value) {
    engine::Log::Error("test f? :" + engine::FormatGeneral(value));
}

// Makes a callback that logs a fixed text. The text is captured by copy, because the string made
// from a literal argument is gone by the time a button is pressed.
engine::Callback<void()> Says(const std::string& text) {
    return [text]() { engine::Log::Error(text); };
}

// Adds three options in two ways, two through the factory and the third on the group itself, so
// both routes are exercised. It needs only the group, so it can run after other items have been
// added to the page.
void AddVehicleOptions(DebugMenuFactory& factory, DebugToggleGroup& group) {
    factory.CreateDebugToggleGroupToken(group, "01", Says("selected option 01"));
    factory.CreateDebugToggleGroupToken(group, "02", Says("selected option 02"));
    group.CreateToggleOption("03", Says("selected option 03"));
}

}  // namespace

void EasyDebugImplementation::OnFirstFrame() {
    // The builders below dereference the factory without a test, so this check must stay ahead of
    // them.
    if (!DebugMenuFactory::Instance) {
        engine::Log::Error("Sample debug pages: there is no debug menu factory");
        return;
    }
    // The call order is the order in which the pages are created, and so the order in which the
    // menu numbers them.
    BuildFirstPage();
    BuildSecondPage();
    BuildThirdPage();
}

void EasyDebugImplementation::BuildFirstPage() {
    DebugMenuFactory& factory = *DebugMenuFactory::Instance;
    EasyDebugPage& page = factory.CreateDebugCategory("Testing category", true);
    factory.CreateSwitchDebug(page, "testing value", WriteBool, "", nullptr, false);
    // The group is kept by reference because its options are added only after the divider.
    DebugToggleGroup& vehicles =
        factory.CreateDebugToggleGroup(page, "Vehicle options", "", nullptr);
    factory.CreateDebugMenuDivider(page, "TESTING DIVIDER", 250.0f);
    // The divider comes between the group and its options, which still go into the group.
    AddVehicleOptions(factory, vehicles);
    factory.CreateDebugInput(page, "testing float poke", WriteFloat, nullptr, "", 0.1f, 5.0f, 15.0f,
                             12.0f, kNoBackground);
    factory.CreateDebugInput(page, "testing float", WriteFloat, nullptr, "", 0.1f, -100.0f, 100.0f,
                             0.0f, kNoBackground);
    // Created with no background and then coloured through the returned item, to show that a
    // colour can be set after creation as well as passed in.
    factory
        .CreateDebugInput(page, "testing float color", WriteFloat, nullptr, "", 0.1f, -100.0f,
                          100.0f, 0.0f, kNoBackground)
        .SetBackgroundColor(Color::Red());
    // Starts from a bare item and sets its properties one by one, ending with Finish(). The
    // default of 25 lies within the 0 to 100 clamps. The item is handed the address of a member,
    // so this object has to outlive the item's use of it.
    factory.CreateDebugInput(page, nullptr)
        .OnValueChanged(WriteTestFloat)
        .SetSaveDataStrategy(&memoryFloats)
        .SetItemDescription("testing float 234234")
        .SetMaxClamp(100.0f)
        .SetMinClamp(0.0f)
        .SetDefaultValue(25.0f)
        .SetIncrementalValue(1.0f)
        .SetBackgroundColor(Color::Yellow())
        .Finish();
    // The same chain and numbers, but with an item preference name in place of the in-memory
    // strategy.
    factory.CreateDebugInput(page, nullptr)
        .OnValueChanged(WriteTestFloat)
        .SetItemDescription("testing no memory float dadada")
        .SetCustomItemPref("test item pref")
        .SetMaxClamp(100.0f)
        .SetMinClamp(0.0f)
        .SetDefaultValue(25.0f)
        .SetIncrementalValue(1.0f)
        .SetBackgroundColor(kCyan)
        .Finish();
    factory.CreateDebugMenuDivider(page, "TESTING DIVIDER 2", 0.0f);
    factory.CreateDebugInput(page, "testing float 2", WriteFloat, nullptr, "", 0.1f, 0.0f, 100.0f,
                             0.0f, kNoBackground);
    factory.CreateDebugLabel(page, "testing label", WriteText, nullptr, "", "", kNoBackground);
    factory.CreateColorDebug(page, "Coloring tf fawgesting", WriteColor, Color::Yellow(), "",
                             nullptr);
    factory.CreateColorDebug(page, "Coloringadsasftesting 2", WriteColor, Color::Yellow(), "",
                             nullptr);
    factory.CreateDebugButton(page, "Testing button", Says("Button clicked"));
    factory.CreateDebugInputInt(page, "testing int", WriteInt, nullptr, "", 0, -100, 100, 1,
                                kNoBackground);
}

void EasyDebugImplementation::BuildSecondPage() {
    DebugMenuFactory& factory = *DebugMenuFactory::Instance;
    EasyDebugPage& page = factory.CreateDebugCategory("Testing category 02", true);
    factory.CreateSwitchDebug(page, "testing value 02", WriteBool, "", nullptr, true);
    // The group is made and filled in one expression, so here no divider comes between it and its
    // options. The option texts match the first page's, so a log line does not tell which group
    // was used.
    AddVehicleOptions(factory,
                      factory.CreateDebugToggleGroup(page, "Vehicle options 02", "", nullptr));
    // The background is passed at creation here, unlike the red item on the first page.
    factory.CreateDebugInput(page, "testing float 3", WriteFloat, nullptr, "", 0.1f, -100.0f,
                             100.0f, 0.0f, Color::Blue());
    factory.CreateColorDebug(page, "Coloring tesasdasdting 01", WriteColor, Color::Yellow(), "",
                             nullptr);
    factory.CreateDebugButton(page, "Testing button", Says("Button clicked"));
}

void EasyDebugImplementation::BuildThirdPage() {
    DebugMenuFactory& factory = *DebugMenuFactory::Instance;
    EasyDebugPage& page = factory.CreateDebugCategory("Testing category 03", true);
    factory.CreateSwitchDebug(page, "testing value 03", WriteBool, "", nullptr, false);
    // Position, rotation and field of view arrive through separate callbacks, each with its own
    // prefix in the log. The lambdas capture nothing, so they do not depend on this object's
    // lifetime.
    factory.CreateCameraDebug(
        page, "TESTING CAMERA",
        [](glm::vec3 position) {
            engine::Log::Error("new pos " + engine::FormatVector3(position));
        },
        [](glm::vec3 rotation) {
            engine::Log::Error("new rot " + engine::FormatVector3(rotation));
        },
        [](float fov) { engine::Log::Error("new fov " + engine::FormatGeneral(fov)); }, false);
}
