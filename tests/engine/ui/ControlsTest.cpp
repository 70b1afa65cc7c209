/*
 * Drives the UI controls from code and through simulated pointer and keyboard input, then checks
 * which events they raise, what state they report and what they paint. ControlsTest gives its
 * tests a canvas and a helper that places a control on it. Listeners append to vectors in many
 * tests, so the number and order of notifications can be compared exactly. Raw Down, Move, Up and
 * key feeds are followed by Frame before results are read, and between steps wherever an
 * intermediate state matters.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/FrameTimeGraph.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayout.h"

namespace {

using namespace uitest;
using engine::Key;
using ::testing::ElementsAre;

class ControlsTest : public UiFixture {
protected:
    SceneObject* canvas = nullptr;
    void SetUp() override { canvas = &MakeCanvas(); }

    // Creates the object under parent, or under the fixture's canvas when parent is null, and
    // places it before the behaviour is attached. SetUp has to have run, because canvas is null
    // until then.
    template <typename T>
    T& Control(const std::string& name, glm::vec2 min, glm::vec2 size,
               SceneObject* parent = nullptr) {
        SceneObject& object = World().CreateObject(name, parent ? parent : canvas);
        Place(object, min, size);
        return object.AddBehaviour<T>();
    }
};

// --- slider -----------------------------------------------------------------------------

TEST_F(ControlsTest, SliderClampsAndReportsOnlyRealChanges) {
    auto& slider = Control<engine::Slider>("slider", {0, 0}, {200, 20});
    std::vector<float> reports;
    slider.OnValueChanged().Add([&reports](float v) { reports.push_back(v); });
    slider.SetMaxValue(10);

    slider.SetValue(4);
    slider.SetValue(4);  // same value: nothing
    slider.SetValue(25);
    EXPECT_EQ(slider.Value(), 10) << "reads back clamped";
    slider.SetValue(99);  // clamps to the same 10: nothing
    slider.SetValue(-3);
    EXPECT_THAT(reports, ElementsAre(4, 10, 0));

    // Narrowing the range moves the value and reports it.
    reports.clear();
    slider.SetValue(8);
    slider.SetMaxValue(5);
    slider.SetMinValue(6);  // min above max: the lower bound wins
    EXPECT_THAT(reports, ElementsAre(8, 5, 6));

    reports.clear();
    // The value is 6 here. Lowering the minimum restores 0..5 and clamps 6 to 5, which is the
    // first report; raising the maximum to 10 leaves 5 alone, and so does rounding to whole
    // numbers.
    slider.SetMinValue(0);
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    // Rounds to the nearest whole number, 2.6 to 3; truncation would give 2. The next call stores
    // 7 but adds no report.
    slider.SetValue(2.6f);
    slider.SetValueWithoutNotify(7);
    EXPECT_THAT(reports, ElementsAre(5, 3));  // 6 fell back into 0..5 first
    EXPECT_EQ(slider.Value(), 7);
}

TEST_F(ControlsTest, SliderFollowsPressAndDrag) {
    auto& slider = Control<engine::Slider>("slider", {100, 100}, {200, 20});
    slider.SetMaxValue(100);
    std::vector<float> reports;
    slider.OnValueChanged().Add([&reports](float v) { reports.push_back(v); });

    // The slider is 200 wide from x = 100, so x = 150 is a quarter of the way: 50 / 200 * 100 =
    // 25. In the same way x = 250 gives 75. The Frame after each step lets it be reported
    // separately.
    Down({150, 110});
    Frame();
    Move({250, 110});
    Frame();
    Move({900, 110});  // past the end: clamped
    Up({900, 110});
    Frame();
    EXPECT_THAT(reports, ElementsAre(25, 75, 100));

    slider.SetInteractable(false);
    Tap({150, 110});
    EXPECT_EQ(slider.Value(), 100);
}

// --- toggles ----------------------------------------------------------------------------

TEST_F(ControlsTest, ToggleReportsExactlyOnChangeFromCodeAndClicks) {
    SceneObject& object = MakeBox(*canvas, "toggle", {0, 0}, {50, 50});
    auto& toggle = object.AddBehaviour<engine::Toggle>();
    std::vector<bool> reports;
    toggle.OnValueChanged().Add([&reports](bool on) { reports.push_back(on); });

    toggle.SetIsOn(false);  // already off
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    Tap({25, 25});
    // Leaves the toggle on without a report. The tap after it must change nothing, since an
    // accepted tap would turn it off and add a third report.
    toggle.SetIsOnWithoutNotify(true);
    toggle.SetInteractable(false);
    Tap({25, 25});
    EXPECT_THAT(reports, ElementsAre(true, false));
    EXPECT_TRUE(toggle.IsOn());
}

TEST_F(ControlsTest, ToggleCheckmarkShowsTheState) {
    auto& toggle = Control<engine::Toggle>("toggle", {0, 0}, {50, 50});
    SceneObject& mark = MakeBox(toggle.Object(), "mark", {10, 10}, {30, 30});
    auto* image = mark.GetBehaviour<engine::Image>();
    // Attaching the checkmark applies the current state at once: the toggle is off, so the image
    // is disabled before any change.
    toggle.SetCheckmark(image);
    EXPECT_FALSE(image->Enabled());
    toggle.SetIsOn(true);
    EXPECT_TRUE(image->Enabled());
}

TEST_F(ControlsTest, ToggleGroupStaysExclusiveWhileInactive) {
    SceneObject& page = World().CreateObject("page", canvas);
    page.SetActive(false);  // a hidden debug page
    auto& group = page.AddBehaviour<engine::ToggleGroup>();
    std::vector<std::string> journal;
    std::vector<engine::Toggle*> options;
    for (int i = 0; i < 3; ++i) {
        auto& t = World()
                      .CreateObject("option" + std::to_string(i), &page)
                      .AddBehaviour<engine::Toggle>();
        t.SetGroup(&group);
        // i is captured by value so that each listener keeps its own number for the labels;
        // journal is captured by reference and collects the events of all three in one sequence.
        t.OnValueChanged().Add([&journal, i](bool on) {
            journal.push_back(std::to_string(i) + (on ? ":on" : ":off"));
        });
        options.push_back(&t);
    }

    options[0]->SetIsOn(true);
    // Turning option 2 on turns option 0 off, and the old option reports before the new one:
    // 0:off, then 2:on.
    options[2]->SetIsOn(true);
    EXPECT_THAT(journal, ElementsAre("0:on", "0:off", "2:on"));
    EXPECT_EQ(group.FirstOn(), options[2]);

    // Without switch-off, the one that is on stays on.
    journal.clear();
    options[2]->SetIsOn(false);
    EXPECT_TRUE(options[2]->IsOn());
    EXPECT_TRUE(journal.empty());

    group.SetAllowSwitchOff(true);
    options[2]->SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_THAT(journal, ElementsAre("2:off"));
}

TEST_F(ControlsTest, ToggleJoiningWhileOnTurnsTheOthersOff) {
    auto& group = canvas->AddBehaviour<engine::ToggleGroup>();
    auto& a = World().CreateObject("a", canvas).AddBehaviour<engine::Toggle>();
    auto& b = World().CreateObject("b", canvas).AddBehaviour<engine::Toggle>();
    a.SetGroup(&group);
    a.SetIsOn(true);
    b.SetIsOn(true);
    // Both toggles are on at this point. The newcomer wins: joining turns a off and leaves b on.
    b.SetGroup(&group);
    EXPECT_FALSE(a.IsOn());
    EXPECT_TRUE(b.IsOn());

    World().Destroy(b.Object());
    Frame();
    EXPECT_EQ(group.Toggles().size(), 1u);
    a.SetIsOn(true);
    EXPECT_TRUE(a.IsOn());
}

TEST_F(ControlsTest, ToggleGroupOnAClickedToggle) {
    auto& group = canvas->AddBehaviour<engine::ToggleGroup>();
    std::vector<engine::Toggle*> t;
    for (int i = 0; i < 2; ++i) {
        SceneObject& o = MakeBox(*canvas, "t" + std::to_string(i), {i * 100.0f, 0}, {50, 50});
        t.push_back(&o.AddBehaviour<engine::Toggle>());
        t.back()->SetGroup(&group);
    }
    Tap({25, 25});
    Tap({125, 25});
    EXPECT_FALSE(t[0]->IsOn());
    EXPECT_TRUE(t[1]->IsOn());
    Tap({125, 25});  // cannot switch the last one off by tapping it
    EXPECT_TRUE(t[1]->IsOn());
}

// --- input field ------------------------------------------------------------------------

class InputFieldTest : public ControlsTest {
protected:
    engine::InputField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;

    // The base SetUp comes first because Control needs its canvas. The listeners write to the
    // fixture's vectors, so they capture this.
    void SetUp() override {
        ControlsTest::SetUp();
        field = &Control<engine::InputField>("field", {100, 100}, {300, 60});
        field->OnValueChanged().Add([this](std::string t) { changes.push_back(t); });
        field->OnEndEdit().Add([this](std::string t) { ends.push_back(t); });
    }
    // Queues the whole string before running one frame, so several characters are handled in that
    // frame; the field still reports each one separately.
    void Type(const std::string& text) {
        Input::FeedText(text);
        Frame();
    }
    void Press(Key key) {
        Input::FeedKeyDown(key);
        Input::FeedKeyUp(key);
        Frame();
    }
};

TEST_F(InputFieldTest, TextFromCodeNeverRaises) {
    field->SetText("4.33");
    field->SetTextWithoutNotify("12");
    Tap({150, 130});  // focus
    // Changing the text from code while the field is focused doesn't count as an edit, so the
    // later focus loss has nothing to report.
    field->SetText("5");
    Tap({600, 600});  // focus lost without typing
    EXPECT_EQ(field->GetText(), "5");
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(ends.empty()) << "unedited text must not be reported back";
}

TEST_F(InputFieldTest, TypingReportsEachKeystrokeAndEndsOnReturn) {
    field->SetText("1");
    Type("x");  // not focused: ignored
    Tap({150, 130});
    EXPECT_TRUE(field->IsFocused());
    // Appends after the existing 1, one change per character: 15, then 150. Backspace gives 15
    // again and 7 gives 157, the text that Return then ends with.
    Type("50");
    Press(Key::Backspace);
    Type("7");
    Press(Key::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_THAT(changes, ElementsAre("15", "150", "15", "157"));
    EXPECT_THAT(ends, ElementsAre("157"));
}

TEST_F(InputFieldTest, ContentTypesFilterTyping) {
    struct Case {
        engine::InputField::ContentType type;
        std::string typed;
        std::string shown;
    };
    // The number types keep a minus only at the front and drop letters. The integer type also
    // drops the dots, so -1.5-2a becomes -152; the decimal type keeps just the first dot, so
    // -1.5.2-e becomes -1.52.
    const Case cases[] = {
        {engine::InputField::ContentType::Standard, "a-1.5.x", "a-1.5.x"},
        {engine::InputField::ContentType::IntegerNumber, "-1.5-2a", "-152"},
        {engine::InputField::ContentType::DecimalNumber, "-1.5.2-e", "-1.52"},
    };
    for (const Case& c : cases) {
        field->SetText("");
        field->SetContentType(c.type);
        field->Focus();
        Type(c.typed);
        EXPECT_EQ(field->GetText(), c.shown) << c.typed;
        field->Unfocus();
    }
}

TEST_F(InputFieldTest, FocusLossByPressElsewhereOrDeactivationEndsTheEdit) {
    Tap({150, 130});
    Type("a");
    Tap({600, 600});
    EXPECT_THAT(ends, ElementsAre("a"));

    Tap({150, 130});
    Type("b");
    // Deactivation ends the edit inside this call; no frame runs before the check. The text is ab
    // because the second edit continued from a.
    field->Object().SetActive(false);
    EXPECT_THAT(ends, ElementsAre("a", "ab"));
    EXPECT_EQ(engine::UiEventSystem::Focused(), nullptr);
}

// --- button -----------------------------------------------------------------------------

// A button that keeps track of its own pointer handling, like a repeating button does.
class CountingButton : public engine::Button {
public:
    int downs = 0;
    int ups = 0;
    int exits = 0;
    // Each override hands the event to Button first and then counts it, so the base keeps its
    // pressed state and tint while the subclass sees the same events.
    void OnPointerDown(const engine::PointerEventData& e) override {
        Button::OnPointerDown(e);
        ++downs;
    }
    void OnPointerUp(const engine::PointerEventData& e) override {
        Button::OnPointerUp(e);
        ++ups;
    }
    void OnPointerExit(const engine::PointerEventData& e) override {
        Button::OnPointerExit(e);
        ++exits;
    }
};

TEST_F(ControlsTest, ButtonTintsItsGraphicAndCanBeExtended) {
    SceneObject& object = MakeBox(*canvas, "button", {0, 0}, {100, 100});
    auto& button = object.AddBehaviour<CountingButton>();
    auto* image = object.GetBehaviour<engine::Image>();
    image->SetColor(engine::Color::Red());

    Down({50, 50});
    Frame();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(image->Tint(), engine::Button::kPressedTint);
    EXPECT_EQ(image->GetColor(), engine::Color::Red()) << "the game's colour is untouched";
    Move({300, 300});
    Frame();
    EXPECT_FALSE(button.IsPressed()) << "left the button";
    // The release happens outside the box and still reaches the button that took the press, so ups
    // becomes 1.
    Up({300, 300});
    Frame();
    EXPECT_EQ(button.downs, 1);
    EXPECT_EQ(button.ups, 1);
    EXPECT_EQ(button.exits, 1);
    button.SetInteractable(false);
    EXPECT_EQ(image->Tint(), engine::Button::kDisabledTint);
}

// --- image ------------------------------------------------------------------------------

TEST_F(ControlsTest, ImageFillAmountIsClampedAndPaintsThePart) {
    auto& image = Control<engine::Image>("gauge", {100, 100}, {200, 50});
    image.SetType(engine::Image::Type::Filled);
    // Pairs of input and expected result. Ordered comparisons with NaN are false, so it can slip
    // through a plain range check; here it has to come out as 0.
    const std::vector<std::pair<float, float>> table = {
        {0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& [given, expected] : table) {
        image.SetFillAmount(given);
        EXPECT_EQ(image.FillAmount(), expected) << given;
    }

    image.SetFillAmount(0.25f);
    RecordingPainter painter;
    engine::Canvas::PaintAll(painter);
    ASSERT_EQ(painter.calls.size(), 1u);
    EXPECT_EQ(painter.calls[0].rect.min, glm::vec2(100, 100));
    EXPECT_EQ(painter.calls[0].rect.max, glm::vec2(150, 150));

    // Vertical and reversed fills from the top: a quarter of 50 is 12.5, so the painted part
    // starts at y = 150 - 12.5 = 137.5.
    image.SetFillMethod(engine::Image::FillMethod::Vertical);
    image.SetFillReversed(true);
    painter.calls.clear();
    engine::Canvas::PaintAll(painter);
    EXPECT_EQ(painter.calls.at(0).rect.min, glm::vec2(100, 137.5f));

    image.SetFillMethod(engine::Image::FillMethod::Radial360);
    painter.calls.clear();
    engine::Canvas::PaintAll(painter);
    EXPECT_EQ(painter.calls.at(0).kind, "texture");
}

// --- colour picker ----------------------------------------------------------------------

TEST_F(ControlsTest, ColorPickerReportsUserPicksOnly) {
    auto& picker = Control<engine::ColorPicker>("picker", {0, 0}, {400, 400});
    std::vector<engine::Color> reports;
    picker.OnColorChanged().Add([&reports](engine::Color c) { reports.push_back(c); });

    const engine::Color yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    picker.SetColor(yellow);
    EXPECT_EQ(picker.GetColor(), yellow) << "reads back exactly";
    EXPECT_TRUE(reports.empty());

    // The alpha strip runs along the bottom: its middle is half alpha.
    const engine::ScreenRect alpha = picker.PartRect(engine::ColorPicker::Part::Alpha);
    Tap({(alpha.min.x + alpha.max.x) / 2, (alpha.min.y + alpha.max.y) / 2});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports[0].a, 0.5f, 1e-4f);
    EXPECT_EQ(reports[0].r, yellow.r);

    // The square's top-right corner is full saturation and value of the hue.
    const engine::ScreenRect sv = picker.PartRect(engine::ColorPicker::Part::SaturationValue);
    // Picks on the very corner, so the edge itself has to count as part of the square. Saturation
    // and value become 1 and stay so for the hue check below.
    Tap(sv.max);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], picker.GetColor());
    EXPECT_NEAR(picker.Saturation(), 1.0f, 1e-5f);
    EXPECT_NEAR(picker.Value(), 1.0f, 1e-5f);

    // The hue strip's bottom is red.
    const engine::ScreenRect hue = picker.PartRect(engine::ColorPicker::Part::Hue);
    // With saturation and value left at 1, hue 0 gives pure red (1, 0, 0); a greyish colour would
    // not show the hue this clearly.
    Tap({(hue.min.x + hue.max.x) / 2, hue.min.y});
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_NEAR(reports[2].r, 1.0f, 1e-5f);
    EXPECT_NEAR(reports[2].g, 0.0f, 1e-5f);
    EXPECT_NEAR(reports[2].b, 0.0f, 1e-5f);
}

TEST(ColorPickerHsv, RoundTripsColours) {
    // Grey has no hue and black has neither hue nor saturation, so these rows cover the cases
    // where a plain conversion would divide by zero. Only the returned RGB is compared, as h, s
    // and v are not unique there.
    const engine::Color colors[] = {{1, 0, 0, 1},
                                    {0.2f, 0.4f, 0.6f, 1},
                                    {0.5f, 0.5f, 0.5f, 1},
                                    {0, 0, 0, 1},
                                    {0.9f, 0.1f, 0.7f, 1}};
    for (const engine::Color& c : colors) {
        float h = 0;
        float s = 0;
        float v = 0;
        engine::ColorPicker::ToHsv(c, h, s, v);
        const engine::Color back = engine::ColorPicker::FromHsv(h, s, v);
        EXPECT_NEAR(back.r, c.r, 1e-5f);
        EXPECT_NEAR(back.g, c.g, 1e-5f);
        EXPECT_NEAR(back.b, c.b, 1e-5f);
    }
}

// --- scroll view ------------------------------------------------------------------------

TEST_F(ControlsTest, ScrollViewDragsItsContentWithinRangeAndClips) {
    SceneObject& viewObject = World().CreateObject("view", canvas);
    Place(viewObject, {0, 0}, {300, 400});
    auto& view = viewObject.AddBehaviour<engine::ScrollView>();
    SceneObject& contentObject = World().CreateObject("content", &viewObject);
    auto& content = engine::RectTransform::Of(contentObject);
    // Anchored to the view's top edge with its pivot there: the width follows the view, and the
    // height of 1000 hangs down from the top.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 1000});
    view.SetContent(&content);
    SceneObject& item = MakeBox(contentObject, "item", {0, 0}, {300, 100});
    Journal journal;
    item.AddBehaviour<PressOnly>("item", &journal);

    // Content height minus view height: 1000 - 400 = 600.
    EXPECT_EQ(view.MaxScroll(), 600);
    Down({100, 200});
    // Dragging up by 450 - 200 = 250 scrolls by the same amount and lifts the content's top from
    // 400 to 650.
    Move({100, 450});
    Frame();
    Up({100, 450});
    Frame();
    EXPECT_EQ(view.ScrollOffset(), 250);
    EXPECT_EQ(content.Rect().max.y, 650);

    Down({100, 100});
    Move({100, 1100});  // far beyond: stops at the end
    Up({100, 1100});
    Frame();
    EXPECT_EQ(view.ScrollOffset(), 600);

    // The item now sits at 600..700 on screen, outside the 0..400 viewport: not hit.
    journal.Clear();
    Tap({100, 650});
    EXPECT_TRUE(journal.names.empty());

    RecordingPainter painter;
    // The viewport clip is the first call of the pass, ahead of what it cuts off, and a depth of 0
    // at the end means the clips were closed again.
    engine::Canvas::PaintAll(painter);
    EXPECT_EQ(painter.clipDepth, 0);
    EXPECT_EQ(painter.calls.front().kind, "clip");

    view.SetEnabled(false);  // scrolling off
    // While enabled, this drag down by 200 would bring the offset to 400. Disabled, the view
    // ignores it and keeps 600.
    Down({100, 300});
    Move({100, 100});
    Up({100, 100});
    Frame();
    EXPECT_EQ(view.ScrollOffset(), 600);
}

// --- frame-time graph -------------------------------------------------------------------

TEST_F(ControlsTest, FrameTimeGraphKeepsTheLatestFramesInARing) {
    SceneObject& object = World().CreateObject("fps", canvas);
    Place(object, {0, 0}, {120, 60});
    auto& graph = object.AddBehaviour<engine::FrameTimeGraph>(4);
    // Six samples go into a ring of four, so 0.01 and 0.02 are overwritten; Samples lists the rest
    // from oldest to newest.
    for (int i = 1; i <= 6; ++i) {
        graph.Record(static_cast<float>(i) / 100.0f);
    }
    EXPECT_THAT(graph.Samples(), ElementsAre(0.03f, 0.04f, 0.05f, 0.06f));

    Frame();  // records the app's unscaled frame time
    EXPECT_FLOAT_EQ(graph.Samples().back(), 1.0f / 60.0f);
    // The frame above pushed out 0.03, leaving 0.04 at the front. Another recording would push
    // that out too, so an unchanged front proves that none was made.
    object.SetActive(false);
    Frame();
    EXPECT_FLOAT_EQ(graph.Samples().front(), 0.04f) << "no recording while hidden";

    object.SetActive(true);
    RecordingPainter painter;
    engine::Canvas::PaintAll(painter);
    EXPECT_EQ(painter.calls.size(), 1u + 4u + 1u);  // backing, bars, target line
}

// --- controls on inactive objects ---------------------------------------------------------

TEST_F(ControlsTest, ControlsWorkOnInactiveObjects) {
    SceneObject& page = World().CreateObject("page", canvas);
    page.SetActive(false);
    auto& slider = Control<engine::Slider>("slider", {0, 0}, {100, 10}, &page);
    auto& toggle = Control<engine::Toggle>("toggle", {0, 0}, {10, 10}, &page);
    auto& button = Control<engine::Button>("button", {0, 0}, {10, 10}, &page);
    int events = 0;
    slider.OnValueChanged().Add([&events](float) { ++events; });
    toggle.OnValueChanged().Add([&events](bool) { ++events; });
    button.OnClick().Add([&events] { ++events; });
    slider.SetValue(0.5f);
    toggle.SetIsOn(true);
    button.OnClick().Raise();
    EXPECT_EQ(events, 3);
    // The point lies within all three rects, so only the inactive parent keeps the count at 3.
    Tap({5, 5});
    EXPECT_EQ(events, 3) << "but no UI events reach them";
}

}  // namespace
