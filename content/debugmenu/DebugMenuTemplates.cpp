/*
 * Builds the debug menu's page and rows as templates: each pairs a name with a function that takes
 * a root object and adds the item behaviour, its child objects and the links between them. The
 * links run both ways. The item gets pointers to the texts and controls that show its value, while
 * buttons, sliders, toggles and fields have their events bound to handlers of the item or page
 * under the same root. Fill puts the finished set into the factory.
 */
#include "content/debugmenu/DebugMenuTemplates.h"

#include <string>

#include <glm/vec2.hpp>

#include "content/hud/HudTextures.h"
#include "content/look/Look.h"
#include "debugmenu/items/DebugButton.h"
#include "debugmenu/items/DebugColor.h"
#include "debugmenu/items/DebugDivider.h"
#include "debugmenu/items/DebugFloat.h"
#include "debugmenu/items/DebugInt.h"
#include "debugmenu/items/DebugLabel.h"
#include "debugmenu/items/DebugToggle.h"
#include "debugmenu/items/DebugToggleGroup.h"
#include "debugmenu/items/DebugToggleGroupToken.h"
#include "debugmenu/items/EasyDebugCamera.h"
#include "debugmenu/items/HoldedButton.h"
#include "debugmenu/items/SwitchToken.h"
#include "debugmenu/shell/DebugMenuFactory.h"
#include "debugmenu/shell/EasyDebugPage.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/VerticalLayout.h"

namespace content {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextAlignment;
using glm::vec2;

// Rows are white cards with dark text; the header and the controls are the dark slate of the
// house text colour, so the menu reads as a tool laid over the game.
constexpr Color kControl = palette::kText;
constexpr Color kControlText = Color::White();
constexpr Color kAccent = palette::kSpeedSlow;
// Shared by input fields, sliders and unselected options, so a change here recolours all three.
constexpr Color kFieldBackground = palette::Rgb(0xE5, 0xE7, 0xEB);
constexpr Color kDivider = palette::Rgb(0x1F, 0x29, 0x37, 0.12f);
constexpr Color kSwitchOff = palette::Rgb(0x9C, 0xA3, 0xAF);
constexpr Color kSwitchOn = palette::kLevelUp;
constexpr float kMargin = 16.0f;
constexpr int kRowFont = 28;
constexpr int kSmallFont = 22;
constexpr int kCameraFont = 19;
// Also the height of the text fields in the number and label rows.
constexpr float kStepSize = 72.0f;
constexpr float kFieldWidth = 170.0f;
constexpr float kStepRepeatDelay = 0.4f;
// The toggle group row starts its options 14 below this, at 64, so a taller description pushes
// them down with it.
constexpr float kDescriptionHeight = 50.0f;
// Both the size of an option token and the cell of the strip that holds the tokens. The token's
// rounded pictures are made for this size too.
constexpr vec2 kOptionSize{150.0f, 64.0f};

// A dark rounded control with a centred caption.
template <typename ButtonType>
ButtonType& ControlButton(SceneObject& object, vec2 size, const std::string& caption,
                          int fontSize = kRowFont) {
    // The size only shapes the rounded picture. The object's own rect is set by the caller, so
    // both must be given the same figures or the corners no longer fit the button.
    return engine::CaptionedButton<ButtonType>(object, kControl,
                                               HudTextures::RoundedRect(size.x, size.y, 12.0f),
                                               caption, {.size = fontSize, .color = kControlText});
}

// The card every row stands on: its background is the item's.
engine::Image& Card(SceneObject& root, float height) {
    // Only the height is the row's own: a width delta of zero makes it as wide as its anchors
    // span.
    engine::RectTransform::Of(root).SetSizeDelta({0.0f, height});
    return engine::Picture(root, Color::White());
}

// The row's description along its top edge.
engine::Text& Description(SceneObject& root) {
    SceneObject& object = engine::Child(root, "Description");
    // Offsets grow upwards, so distances down from the top edge are negative. With a height of 50
    // the text runs from 6 to 56 below the edge, and the camera row's first value line starts at
    // that 56.
    engine::Between(object, {0.0f, 1.0f}, {1.0f, 1.0f}, {kMargin, -kDescriptionHeight - 6.0f},
                    {-kMargin, -6.0f});
    return engine::Label(
        object, "",
        {.size = kRowFont, .alignment = TextAlignment::MiddleLeft, .color = palette::kText});
}

// Takes every character the keyboard types.
engine::InputField& Field(SceneObject& object) {
    // Alignment and the end-of-edit handler are left to the caller: the number row centres its
    // text, the label row keeps the field's default.
    auto& field = object.AddBehaviour<engine::InputField>();
    field.SetFontSize(kRowFont);
    field.SetColors(kFieldBackground, palette::kText);
    return field;
}

// A number row's minus or plus: one step a tap, repeating once held a moment.
HoldedButton& StepButton(SceneObject& object, const std::string& caption) {
    // The caller binds the step to OnClick, so holding the button repeats the same DecreaseValue
    // or IncreaseValue call that a tap makes.
    auto& button = ControlButton<HoldedButton>(object, {kStepSize, kStepSize}, caption, 40);
    button.repeatDelay = kStepRepeatDelay;
    return button;
}

// Description, then [-] slider [+] field along the bottom. The field takes every character, so
// that a number the item cannot take whole ("2.9" for an int) is refused as typed, not read
// with the characters that do fit.
template <typename Item>
void BuildNumberRow(SceneObject& root) {
    // Item is DebugFloat or DebugInt. Both must offer the member names used below, as the template
    // reaches them by name alone. The fields are filled in after AddBehaviour returns, so an
    // item's constructor cannot use them.
    auto& item = root.AddBehaviour<Item>();
    item.backgroundImage = &Card(root, DebugMenuTemplates::kNumberRowHeight);
    item.valueLabel = &Description(root);

    // Buttons and field share this lower edge: they stand from 14 to 86 above the bottom of the
    // card.
    const float bottom = 14.0f;
    SceneObject& minus = engine::Child(root, "Minus");
    engine::Hang(minus, {0.0f, 0.0f}, {kStepSize, kStepSize}, {kMargin, bottom});
    StepButton(minus, "-").OnClick().Add(engine::Bind(&item, &Item::DecreaseValue));

    // These are distances in from the right edge. The field's left side lies 16 + 170 = 186 in;
    // the plus button, 12 further on and 72 wide, has its left side 186 + 12 + 72 = 270 in.
    const float fieldLeft = kMargin + kFieldWidth;
    const float plusLeft = fieldLeft + 12.0f + kStepSize;
    SceneObject& sliderObject = engine::Child(root, "Slider");
    // The slider takes the width that is left, from 16 + 72 + 16 = 104 after the left edge to 270
    // + 16 = 286 before the right one, so a row must be wider than 390 to show it. Its height runs
    // from 28 to 72, which puts its middle at 50, level with the middle of the buttons.
    engine::Between(sliderObject, {0.0f, 0.0f}, {1.0f, 0.0f},
                    {kMargin + kStepSize + 16.0f, bottom + 14.0f},
                    {-(plusLeft + 16.0f), bottom + 58.0f});
    auto& slider = sliderObject.AddBehaviour<engine::Slider>();
    // No range or value is set here; the item holds the slider through debugSlider.
    slider.SetColors(kFieldBackground, kAccent, kControl);
    slider.OnValueChanged().Add(engine::Bind(&item, &Item::UpdateValueFromSlider));
    item.debugSlider = &slider;

    SceneObject& plus = engine::Child(root, "Plus");
    // The button's right side is 186 + 12 = 198 in, which leaves 12 between it and the field.
    engine::Hang(plus, {1.0f, 0.0f}, {kStepSize, kStepSize}, {-(fieldLeft + 12.0f), bottom});
    StepButton(plus, "+").OnClick().Add(engine::Bind(&item, &Item::IncreaseValue));

    SceneObject& fieldObject = engine::Child(root, "Field");
    engine::Hang(fieldObject, {1.0f, 0.0f}, {kFieldWidth, kStepSize}, {-kMargin, bottom});
    auto& field = Field(fieldObject);
    field.SetAlignment(TextAlignment::MiddleCenter);
    // Read when the edit ends and not at each key, so a half-typed number is not taken as the
    // value.
    field.OnEndEdit().Add(engine::Bind(&item, &Item::UpdateValueFromInput));
    item.debugInputField = &field;
}

// A strip of equal cells along a row.
SceneObject& Strip(SceneObject& root, const char* name, float top, vec2 cell) {
    SceneObject& strip = engine::Child(root, name);
    // One cell tall. What goes into the strip sets its own rect and makes its picture for the same
    // cell size, so the figures must agree.
    engine::Between(strip, {0.0f, 1.0f}, {1.0f, 1.0f}, {kMargin, -(top + cell.y)},
                    {-kMargin, -top});
    auto& grid = strip.AddBehaviour<engine::GridLayout>();
    grid.SetCellSize(cell);
    // This gap is part of the camera row's sums: two cells of 100 and one gap make the 208 of a
    // reset button.
    grid.SetSpacing({8.0f, 8.0f});
    return strip;
}

// One line of the camera row: a caption and the value it stands for.
engine::Text& ValueLine(SceneObject& root, const char* caption, float top) {
    // The caption doubles as the object's name, while each value object is called Value. Three of
    // those are siblings in the camera row, so a value is told apart by the returned reference and
    // not by its name.
    SceneObject& captionObject = engine::Child(root, caption);
    engine::Between(captionObject, {0.0f, 1.0f}, {0.0f, 1.0f}, {kMargin, -(top + 36.0f)},
                    {kMargin + 170.0f, -top});
    engine::Label(
        captionObject, caption,
        {.size = kSmallFont, .alignment = TextAlignment::MiddleLeft, .color = palette::kText});
    SceneObject& value = engine::Child(root, "Value");
    // Starts where the caption's column ends, 16 + 170 = 186 in, and takes the rest of the width.
    engine::Between(value, {0.0f, 1.0f}, {1.0f, 1.0f}, {kMargin + 170.0f, -(top + 36.0f)},
                    {-kMargin, -top});
    return engine::Label(value, "",
                         {.size = kRowFont,
                          .alignment = TextAlignment::MiddleLeft,
                          .color = palette::kText,
                          .bold = false});
}

// A heading for the strip below it. It is 28 tall, so MOVE, placed at 174, ends at 202 and its
// strip can begin at 204.
engine::Text& Caption(SceneObject& root, const char* text, float top) {
    SceneObject& object = engine::Child(root, "Caption");
    engine::Between(object, {0.0f, 1.0f}, {1.0f, 1.0f}, {kMargin, -(top + 28.0f)},
                    {-kMargin, -top});
    return engine::Label(
        object, text,
        {.size = kSmallFont, .alignment = TextAlignment::MiddleLeft, .color = palette::kText});
}

// A repeating control of the camera row.
HoldedButton& CameraControl(SceneObject& strip, const char* caption, vec2 cell) {
    // Comes back without a handler. CameraRow adds one to OnClick, and because this is a
    // HoldedButton the handler runs again while the control is held. Its repeatDelay stays at the
    // button's default, unlike StepButton's.
    SceneObject& object = engine::Child(strip, caption);
    engine::RectTransform::Of(object).SetSizeDelta(cell);
    return ControlButton<HoldedButton>(object, cell, caption, kCameraFont);
}

// The page header: [RESET][<]  title and number  [>][X].
void BuildHeader(SceneObject& root, EasyDebugPage& page) {
    SceneObject& header = engine::Child(root, "Header");
    engine::RectTransform& rect = engine::RectTransform::Of(header);
    // Anchors and pivot lie on the top edge, so kHeaderHeight counts downwards from there, and the
    // scroll body can leave out the same height.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, DebugMenuTemplates::kHeaderHeight});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    engine::Picture(header, kControl, nullptr, true);

    const vec2 arrow{84.0f, 80.0f};
    const vec2 reset{110.0f, 80.0f};
    // Places a button against one side of the header, centred in height, and returns it so that
    // each call can bind its own page handler. The fill differs from kControl, which is the
    // header's own colour and would make the button blend into the bar.
    const auto control = [&header](const char* name, vec2 anchor, vec2 size, float x,
                                   const char* caption) -> engine::Button& {
        SceneObject& object = engine::Child(header, name);
        engine::Hang(object, anchor, size, {x, 0.0f});
        // A caption of one character is drawn at 40, a longer one at 22: "<" has its terminator at
        // index 1, "RESET" has an E there. The test reads caption[1], so a caption must not be
        // empty.
        return engine::CaptionedButton<engine::Button>(
            object, palette::Rgb(0x37, 0x41, 0x51), HudTextures::RoundedRect(size.x, size.y, 14.0f),
            caption, {.size = caption[1] == '\0' ? 40 : kSmallFont, .color = kControlText});
    };
    control("Reset", {0.0f, 0.5f}, reset, 12.0f, "RESET")
        .OnClick()
        .Add(engine::Bind(&page, &EasyDebugPage::ResetAllPageValues));
    // Starts at 12 + 110 + 8 = 130, just past RESET.
    control("Prev", {0.0f, 0.5f}, arrow, 12.0f + reset.x + 8.0f, "<")
        .OnClick()
        .Add(engine::Bind(&page, &EasyDebugPage::PrevPage));
    control("Close", {1.0f, 0.5f}, arrow, -12.0f, "X")
        .OnClick()
        .Add(engine::Bind(&page, &EasyDebugPage::CloseDebug));
    // Distances from the right edge run inwards, so Next, 12 + 84 + 8 = 104 in, stands to the left
    // of Close.
    control("Next", {1.0f, 0.5f}, arrow, -(12.0f + arrow.x + 8.0f), ">")
        .OnClick()
        .Add(engine::Bind(&page, &EasyDebugPage::NextPage));

    // The room the buttons take: 12 + 110 + 8 + 84 + 8 = 222 on the left and 12 + 168 + 8 + 8 =
    // 196 on the right. The texts are centred between these, 13 to the right of the header's
    // middle. Button widths carry over by themselves, but the gaps of 12 and 8 are repeated by
    // hand and must be changed here too.
    const float left = 12.0f + reset.x + 8.0f + arrow.x + 8.0f;
    const float right = 12.0f + 2.0f * arrow.x + 8.0f + 8.0f;
    SceneObject& title = engine::Child(header, "Title");
    // Title and number meet 2 below the header's middle, which makes the title's box 4 taller than
    // the number's.
    engine::Between(title, {0.0f, 0.5f}, {1.0f, 1.0f}, {left, -2.0f}, {-right, -8.0f});
    page.pageDescriptionLabel = &engine::Label(
        title, "", {.size = 30, .alignment = TextAlignment::MiddleCenter, .color = kControlText});
    SceneObject& number = engine::Child(header, "Number");
    engine::Between(number, {0.0f, 0.0f}, {1.0f, 0.5f}, {left, 8.0f}, {-right, -2.0f});
    page.pageNumberLabel = &engine::Label(number, "",
                                          {.size = kSmallFont,
                                           .alignment = TextAlignment::MiddleCenter,
                                           .color = palette::Rgb(0xD1, 0xD5, 0xDB),
                                           .bold = false});
}

}  // namespace

// A scrolling column under a fixed header. The scroll view moves Options, the layout fits its
// height to the rows, and the page gets the same rect as pageOptionsContainer.
engine::Template DebugMenuTemplates::Page() {
    return {"Debug Page", [](SceneObject& root) {
                engine::RectTransform::Of(root).Stretch();
                auto& page = root.AddBehaviour<EasyDebugPage>();

                SceneObject& body = engine::Child(root, "Scroll");
                // Ends 8 below the header, so the first row is clear of it when the list is at its
                // top.
                engine::Between(body, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f},
                                {0.0f, -(kHeaderHeight + 8.0f)});
                auto& scroll = body.AddBehaviour<engine::ScrollView>();

                SceneObject& options = engine::Child(body, "Options");
                engine::RectTransform& optionsRect = engine::RectTransform::Of(options);
                // Pinned by the top edge: with the pivot there, a growing list moves only its
                // lower edge and the first row keeps its place.
                optionsRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
                optionsRect.SetPivot({0.5f, 1.0f});
                optionsRect.SetSizeDelta({0.0f, 0.0f});
                optionsRect.SetAnchoredPosition({0.0f, 0.0f});
                auto& layout = options.AddBehaviour<engine::VerticalLayout>();
                layout.SetSpacing(10.0f);
                layout.SetFitHeight(true);
                scroll.SetContent(&optionsRect);
                page.pageOptionsContainer = &optionsRect;
                page.pageScrollRect = &scroll;

                // After the body, so that the header draws over rows scrolled under it.
                BuildHeader(root, page);
            }};
}

// Differs from IntRow in name and item type alone; a change to BuildNumberRow reaches both.
engine::Template DebugMenuTemplates::FloatRow() {
    return {"Debug Float", [](SceneObject& root) { BuildNumberRow<DebugFloat>(root); }};
}

engine::Template DebugMenuTemplates::IntRow() {
    return {"Debug Int", [](SceneObject& root) { BuildNumberRow<DebugInt>(root); }};
}

// The field spans the whole width under the description, and its text reaches the item when the
// edit ends.
engine::Template DebugMenuTemplates::LabelRow() {
    return {"Debug Label", [](SceneObject& root) {
                auto& item = root.AddBehaviour<DebugLabel>();
                item.backgroundImage = &Card(root, kLabelRowHeight);
                item.valueLabel = &Description(root);
                SceneObject& fieldObject = engine::Child(root, "Field");
                engine::Between(fieldObject, {0.0f, 0.0f}, {1.0f, 0.0f}, {kMargin, 14.0f},
                                {-kMargin, 14.0f + kStepSize});
                auto& field = Field(fieldObject);
                field.OnEndEdit().Add(engine::Bind(&item, &DebugLabel::UpdateValueFromInput));
                item.debugInputField = &field;
            }};
}

// The Toggle reports a change to the DebugToggle, and the SwitchToken holds the markers, colours
// and handle that show the state. Mind the two fields named switchToggle: the token's points at
// the Toggle, the item's at the token.
engine::Template DebugMenuTemplates::SwitchRow() {
    return {
        "Debug Switch", [](SceneObject& root) {
            auto& item = root.AddBehaviour<DebugToggle>();
            item.backgroundImage = &Card(root, kSwitchRowHeight);
            SceneObject& description = engine::Child(root, "Description");
            // Ends 156 before the right edge. The switch and its margin use 120 + 16 = 136 of
            // that, leaving 20 between text and switch.
            engine::Between(description, {0.0f, 0.0f}, {1.0f, 1.0f}, {kMargin, 0.0f},
                            {-(kMargin + 140.0f), 0.0f});
            item.valueLabel = &engine::Label(description, "",
                                             {.size = kRowFont,
                                              .alignment = TextAlignment::MiddleLeft,
                                              .color = palette::kText});

            const vec2 size{120.0f, 56.0f};
            SceneObject& switchObject = engine::Child(root, "Switch");
            engine::Hang(switchObject, {1.0f, 0.5f}, size, {-kMargin, 0.0f});
            // A corner radius of half the height, 28 of 56, rounds the ends into a pill.
            auto& background =
                engine::Picture(switchObject, kSwitchOff,
                                HudTextures::RoundedRect(size.x, size.y, size.y * 0.5f), true);
            auto& toggle = switchObject.AddBehaviour<engine::Toggle>();
            // The markers' places are their centres: where the handle's centre goes.
            SceneObject& offMarker = engine::Child(switchObject, "Off");
            // Each marker sits half the height, 28, in from its end, so the handle's centre
            // travels 120 - 56 = 64.
            engine::Centre(offMarker, {1.0f, 1.0f}, {size.y * 0.5f, 0.0f}, {0.0f, 0.5f});
            SceneObject& onMarker = engine::Child(switchObject, "On");
            engine::Centre(onMarker, {1.0f, 1.0f}, {-size.y * 0.5f, 0.0f}, {1.0f, 0.5f});
            SceneObject& handle = engine::Child(switchObject, "Handle");
            // At 48 across in a height of 56 the handle keeps 4 clear around it at either end. It
            // gets no place here, since the token holds it together with both markers.
            engine::RectTransform::Of(handle).SetSizeDelta({size.y - 8.0f, size.y - 8.0f});
            engine::Picture(handle, Color::White(), HudTextures::Disc(), false);

            auto& token = switchObject.AddBehaviour<SwitchToken>();
            token.offColor = kSwitchOff;
            token.onColor = kSwitchOn;
            token.switchBackgroundImage = &background;
            token.switchSpeed = 12.0f;
            token.offPosition = &engine::RectTransform::Of(offMarker);
            token.onPosition = &engine::RectTransform::Of(onMarker);
            token.switchHandle = &handle;
            token.switchToggle = &toggle;
            toggle.OnValueChanged().Add(engine::Bind(&item, &DebugToggle::OnSwitchClickedHandler));
            item.switchToggle = &token;
        }};
}

// One choice of a toggle group. Fill does not hand this template to the factory; ToggleGroupRow
// stores it in the item's optionTokenPrefab.
engine::Template DebugMenuTemplates::OptionToken() {
    return {
        "Debug Option", [](SceneObject& root) {
            engine::RectTransform::Of(root).SetSizeDelta(kOptionSize);
            auto& token = root.AddBehaviour<DebugToggleGroupToken>();
            engine::Picture(root, kFieldBackground,
                            HudTextures::RoundedRect(kOptionSize.x, kOptionSize.y, 14.0f), true);
            auto& toggle = root.AddBehaviour<engine::Toggle>();
            // The accent picture covers the whole token and serves as the toggle's checkmark, so a
            // selected option shows as filled. The label is added after it and is drawn on top; in
            // the other order the fill would cover the text.
            SceneObject& check = engine::Child(root, "Selected");
            engine::RectTransform::Of(check).Stretch();
            toggle.SetCheckmark(&engine::Picture(
                check, kAccent, HudTextures::RoundedRect(kOptionSize.x, kOptionSize.y, 14.0f),
                false));
            token.optionDescriptionLabel = &engine::Label(
                engine::Between(engine::Child(root, "Label"), {0.0f, 0.0f}, {1.0f, 1.0f}), "",
                {.size = kRowFont, .color = palette::kText});
            toggle.OnValueChanged().Add(engine::Bind(&token, &DebugToggleGroupToken::OnToggled));
            token.tokenToggle = &toggle;
        }};
}

// No options are made here. The item gets the group, the strip to hold the tokens and the template
// to make them from.
engine::Template DebugMenuTemplates::ToggleGroupRow() {
    return {"Debug Toggle Group", [](SceneObject& root) {
                auto& item = root.AddBehaviour<DebugToggleGroup>();
                item.backgroundImage = &Card(root, kToggleGroupRowHeight);
                item.debugLabel = &Description(root);
                item.toggleGroup = &root.AddBehaviour<engine::ToggleGroup>();
                // The strip runs from 50 + 14 = 64 to 128 below the top, one option tall.
                item.toggleTokensContainer =
                    &Strip(root, "Options", kDescriptionHeight + 14.0f, kOptionSize);
                item.optionTokenPrefab = OptionToken();
            }};
}

engine::Template DebugMenuTemplates::ColorRow() {
    return {"Debug Color", [](SceneObject& root) {
                auto& item = root.AddBehaviour<DebugColor>();
                item.backgroundImage = &Card(root, kColorRowHeight);
                item.valueLabel = &Description(root);
                SceneObject& pickerObject = engine::Child(root, "Picker");
                // The picker keeps to the left edge and the swatch to the right, so they stay
                // apart only in a row wider than 16 + 440 + 160 + 16 = 632.
                engine::Hang(pickerObject, {0.0f, 0.0f}, {440.0f, 240.0f}, {kMargin, 14.0f});
                item.colorPicker = &pickerObject.AddBehaviour<engine::ColorPicker>();
                // The value itself, beside the picker: what a paste or a reset brought in.
                SceneObject& swatchObject = engine::Child(root, "Swatch");
                engine::Hang(swatchObject, {1.0f, 0.0f}, {160.0f, 160.0f}, {-kMargin, 14.0f});
                engine::Image* swatch =
                    &engine::Picture(swatchObject, Color::White(),
                                     HudTextures::RoundedRect(160.0f, 160.0f, 20.0f), false);
                // The pointer relies on the swatch hanging under the same root as the item whose
                // event calls this. The swatch stays white until the first change is raised.
                item.OnColorValueChanged.Add([swatch](Color color) { swatch->SetColor(color); });
            }};
}

// The root has no picture of its own, unlike the card rows: the item's background is the inset
// face, which also takes the press.
engine::Template DebugMenuTemplates::ButtonRow() {
    return {
        "Debug Button", [](SceneObject& root) {
            auto& item = root.AddBehaviour<DebugButton>();
            engine::RectTransform::Of(root).SetSizeDelta({0.0f, kButtonRowHeight});
            SceneObject& face = engine::Child(root, "Face");
            engine::Between(face, {0.0f, 0.0f}, {1.0f, 1.0f}, {kMargin, 8.0f}, {-kMargin, -8.0f});
            // The face's width follows the row, so its picture is made for a set width of 600 and
            // not for the real one.
            item.backgroundImage = &engine::Picture(
                face, kControl, HudTextures::RoundedRect(600.0f, kButtonRowHeight, 16.0f), true);
            face.AddBehaviour<engine::Button>().OnClick().Add(
                engine::Bind(&item, &DebugButton::OnCickledHandler));
            item.valueDescriptionLabel = &engine::Label(
                engine::Between(engine::Child(face, "Label"), {0.0f, 0.0f}, {1.0f, 1.0f}), "",
                {.size = kRowFont, .color = kControlText});
        }};
}

// The tint lies on the root itself, so any height added to the divider is tinted too.
engine::Template DebugMenuTemplates::DividerRow() {
    return {"Debug Divider", [](SceneObject& root) {
                auto& item = root.AddBehaviour<DebugDivider>();
                engine::RectTransform& rect = engine::RectTransform::Of(root);
                rect.SetSizeDelta({0.0f, kDividerRowHeight});
                item.backgroundImage = &engine::Picture(root, kDivider);
                SceneObject& label = engine::Child(root, "Heading");
                // Along the bottom edge: extra spacing opens above the heading.
                engine::Between(label, {0.0f, 0.0f}, {1.0f, 0.0f}, {kMargin, 0.0f},
                                {-kMargin, kDividerRowHeight});
                item.valueLabel = &engine::Label(label, "",
                                                 {.size = kRowFont,
                                                  .alignment = TextAlignment::MiddleLeft,
                                                  .color = palette::kText});
                // The item needs both to change its spacing: the rect to resize, and the height
                // that counts as no extra space.
                item.dividerRT = &rect;
                item.defaultHeight = kDividerRowHeight;
            }};
}

// Places are distances from the card's top, set by hand: values at 56, 94 and 132, each 36 tall;
// the move strip from 204 to 264; the turn strip from 300 to 360; the resets from 368 to 428. A
// taller block means shifting what follows and checking kCameraRowHeight.
engine::Template DebugMenuTemplates::CameraRow() {
    return {"Debug Camera", [](SceneObject& root) {
                auto& item = root.AddBehaviour<EasyDebugCamera>();
                EasyDebugCamera* camera = &item;
                Card(root, kCameraRowHeight);
                item.cameraDescriptionLabel = &Description(root);
                item.Position = &ValueLine(root, "POSITION", 56.0f);
                item.Rotation = &ValueLine(root, "ROTATION", 94.0f);
                item.Fov = &ValueLine(root, "FOV", 132.0f);

                const vec2 cell{100.0f, 60.0f};
                Caption(root, "MOVE", 174.0f);
                SceneObject& move = Strip(root, "Move", 204.0f, cell);
                // The order here is the order on screen. The code is the argument Move gets, so
                // entries may change places but each code must stay with its caption.
                const struct {
                    const char* caption;
                    int code;
                } moves[] = {{"UP", 1},    {"DOWN", 3}, {"LEFT", 4},
                             {"RIGHT", 2}, {"FWD", 5},  {"BACK", 6}};
                for (const auto& entry : moves) {
                    // Copied into the handler, because the table and its entries are gone once
                    // this builder returns, before any press.
                    const int code = entry.code;
                    CameraControl(move, entry.caption, cell).OnClick().Add([camera, code]() {
                        camera->Move(code);
                    });
                }

                Caption(root, "ROTATE AND ZOOM", 270.0f);
                SceneObject& turn = Strip(root, "Rotate", 300.0f, cell);
                // Rotate has a numbering of its own: 1 is UP for Move but TURN L here, so codes
                // cannot be carried from one table to the other.
                const struct {
                    const char* caption;
                    int code;
                } turns[] = {{"TURN L", 1}, {"TURN R", 3}, {"TILT UP", 2}, {"TILT DN", 4}};
                for (const auto& entry : turns) {
                    const int code = entry.code;
                    CameraControl(turn, entry.caption, cell).OnClick().Add([camera, code]() {
                        camera->Rotate(code);
                    });
                }
                // The two zoom controls share the strip with the four turns: six cells of 100 and
                // five gaps of 8 take 640, as the six moves do.
                CameraControl(turn, "ZOOM IN", cell).OnClick().Add([camera]() {
                    camera->DoZoom(true);
                });
                CameraControl(turn, "ZOOM OUT", cell).OnClick().Add([camera]() {
                    camera->DoZoom(false);
                });

                // A reset button spans two cells and their gap, 100 + 8 + 100 = 208, so three of
                // them with two gaps come to 640 again and line up with the strips above.
                const vec2 wide{208.0f, 60.0f};
                SceneObject& resets = Strip(root, "Resets", 368.0f, wide);
                CameraControl(resets, "RESET POS", wide)
                    .OnClick()
                    .Add(engine::Bind(&item, &EasyDebugCamera::ResetPosition));
                CameraControl(resets, "RESET ROT", wide)
                    .OnClick()
                    .Add(engine::Bind(&item, &EasyDebugCamera::ResetRotation));
                CameraControl(resets, "RESET FOV", wide)
                    .OnClick()
                    .Add(engine::Bind(&item, &EasyDebugCamera::ResetFov));
            }};
}

// DebugMenuContent::Build calls this right after adding the factory, ahead of the menu and the
// page builders. A new row kind needs its own line here to reach them through the factory.
void DebugMenuTemplates::Fill(DebugMenuFactory& factory) {
    factory.easyDebugPagePrefab = Page();
    factory.toggleGroupPrefab = ToggleGroupRow();
    factory.debugSwitchPrefab = SwitchRow();
    factory.debugButtonPrefab = ButtonRow();
    factory.debugIntPrefab = IntRow();
    factory.debugFloatPrefab = FloatRow();
    factory.debugLabelPrefab = LabelRow();
    factory.debugDividerPrefab = DividerRow();
    factory.colorPrefab = ColorRow();
    factory.easyDebugCameraPrefab = CameraRow();
}

}  // namespace content
