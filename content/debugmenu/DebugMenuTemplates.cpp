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
constexpr Color kFieldBackground = palette::Rgb(0xE5, 0xE7, 0xEB);
constexpr Color kDivider = palette::Rgb(0x1F, 0x29, 0x37, 0.12f);
constexpr Color kSwitchOff = palette::Rgb(0x9C, 0xA3, 0xAF);
constexpr Color kSwitchOn = palette::kLevelUp;
constexpr float kMargin = 16.0f;
constexpr int kRowFont = 28;
constexpr int kSmallFont = 22;
constexpr int kCameraFont = 19;
constexpr float kStepSize = 72.0f;
constexpr float kFieldWidth = 170.0f;
constexpr float kStepRepeatDelay = 0.4f;
constexpr float kDescriptionHeight = 50.0f;
constexpr vec2 kOptionSize{150.0f, 64.0f};

SceneObject& Child(SceneObject& parent, const char* name) {
    return parent.GetWorld().CreateObject(name, &parent);
}

// A rectangle between two anchor points, inset by the offsets (bottom-left, top-right).
engine::RectTransform& Between(SceneObject& object, vec2 anchorMin, vec2 anchorMax, vec2 offsetMin,
                               vec2 offsetMax) {
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    return rect;
}

engine::RectTransform& At(SceneObject& object, vec2 anchor, vec2 size, vec2 position) {
    return DebugMenuTemplates::Hang(object, anchor, size, position);
}

// A point at an anchor, shifted along x.
void Marker(SceneObject& object, vec2 anchor, float x) {
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({1.0f, 1.0f});
    rect.SetAnchoredPosition({x, 0.0f});
}

engine::Image& Picture(SceneObject& object, const Color& color, bool takesPresses,
                       std::shared_ptr<const engine::UiTexture> texture = nullptr) {
    auto& image = object.AddBehaviour<engine::Image>();
    image.SetColor(color);
    image.SetTexture(std::move(texture));
    image.SetRaycastTarget(takesPresses);
    return image;
}

engine::Text& Label(SceneObject& object, const std::string& text, int size, TextAlignment alignment,
                    const Color& color = palette::kText, bool bold = false) {
    auto& label = object.AddBehaviour<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.SetColor(color);
    label.SetBold(bold);
    label.SetWrap(false);
    return label;
}

// A label over the whole of its parent.
engine::Text& FullLabel(SceneObject& parent, const std::string& text, int size,
                        const Color& color = kControlText, bool bold = true) {
    SceneObject& object = Child(parent, "Label");
    engine::RectTransform::Of(object).Stretch();
    return Label(object, text, size, TextAlignment::MiddleCenter, color, bold);
}

// A dark rounded control with a centred caption; the first graphic takes the presses.
template <typename ButtonType>
ButtonType& ControlButton(SceneObject& object, vec2 size, const std::string& caption,
                          int fontSize = kRowFont) {
    Picture(object, kControl, true, HudTextures::RoundedRect(size.x, size.y, 12.0f));
    auto& button = object.AddBehaviour<ButtonType>();
    FullLabel(object, caption, fontSize);
    return button;
}

// The card every row stands on: its background is the item's.
engine::Image& Card(SceneObject& root, float height) {
    engine::RectTransform::Of(root).SetSizeDelta({0.0f, height});
    return Picture(root, Color::White(), false);
}

// The row's description along its top edge.
engine::Text& Description(SceneObject& root) {
    SceneObject& object = Child(root, "Description");
    Between(object, {0.0f, 1.0f}, {1.0f, 1.0f}, {kMargin, -kDescriptionHeight - 6.0f},
            {-kMargin, -6.0f});
    return Label(object, "", kRowFont, TextAlignment::MiddleLeft, palette::kText, true);
}

// Takes every character the keyboard types.
engine::InputField& Field(SceneObject& object) {
    auto& field = object.AddBehaviour<engine::InputField>();
    field.SetFontSize(kRowFont);
    field.SetColors(kFieldBackground, palette::kText);
    return field;
}

// A number row's minus or plus: one step a tap, repeating once held a moment.
HoldedButton& StepButton(SceneObject& object, const std::string& caption) {
    auto& button = ControlButton<HoldedButton>(object, {kStepSize, kStepSize}, caption, 40);
    button.repeatDelay = kStepRepeatDelay;
    return button;
}

// Description, then [-] slider [+] field along the bottom. The field takes every character, so
// that a number the item cannot take whole ("2.9" for an int) is refused as typed, not read
// with the characters that do fit.
template <typename Item>
void BuildNumberRow(SceneObject& root) {
    auto& item = root.AddBehaviour<Item>();
    item.backgroundImage = &Card(root, DebugMenuTemplates::kNumberRowHeight);
    item.valueLabel = &Description(root);

    const float bottom = 14.0f;
    SceneObject& minus = Child(root, "Minus");
    At(minus, {0.0f, 0.0f}, {kStepSize, kStepSize}, {kMargin, bottom});
    StepButton(minus, "-").OnClick().Add(engine::Bind(&item, &Item::DecreaseValue));

    const float fieldLeft = kMargin + kFieldWidth;
    const float plusLeft = fieldLeft + 12.0f + kStepSize;
    SceneObject& sliderObject = Child(root, "Slider");
    Between(sliderObject, {0.0f, 0.0f}, {1.0f, 0.0f}, {kMargin + kStepSize + 16.0f, bottom + 14.0f},
            {-(plusLeft + 16.0f), bottom + 58.0f});
    auto& slider = sliderObject.AddBehaviour<engine::Slider>();
    slider.SetColors(kFieldBackground, kAccent, kControl);
    slider.OnValueChanged().Add(engine::Bind(&item, &Item::UpdateValueFromSlider));
    item.debugSlider = &slider;

    SceneObject& plus = Child(root, "Plus");
    At(plus, {1.0f, 0.0f}, {kStepSize, kStepSize}, {-(fieldLeft + 12.0f), bottom});
    StepButton(plus, "+").OnClick().Add(engine::Bind(&item, &Item::IncreaseValue));

    SceneObject& fieldObject = Child(root, "Field");
    At(fieldObject, {1.0f, 0.0f}, {kFieldWidth, kStepSize}, {-kMargin, bottom});
    auto& field = Field(fieldObject);
    field.SetAlignment(TextAlignment::MiddleCenter);
    field.OnEndEdit().Add(engine::Bind(&item, &Item::UpdateValueFromInput));
    item.debugInputField = &field;
}

// A strip of equal cells along a row.
SceneObject& Strip(SceneObject& root, const char* name, float top, vec2 cell) {
    SceneObject& strip = Child(root, name);
    Between(strip, {0.0f, 1.0f}, {1.0f, 1.0f}, {kMargin, -(top + cell.y)}, {-kMargin, -top});
    auto& grid = strip.AddBehaviour<engine::GridLayout>();
    grid.SetCellSize(cell);
    grid.SetSpacing({8.0f, 8.0f});
    return strip;
}

// One line of the camera row: a caption and the value it stands for.
engine::Text& ValueLine(SceneObject& root, const char* caption, float top) {
    SceneObject& captionObject = Child(root, caption);
    Between(captionObject, {0.0f, 1.0f}, {0.0f, 1.0f}, {kMargin, -(top + 36.0f)},
            {kMargin + 170.0f, -top});
    Label(captionObject, caption, kSmallFont, TextAlignment::MiddleLeft, palette::kText, true);
    SceneObject& value = Child(root, "Value");
    Between(value, {0.0f, 1.0f}, {1.0f, 1.0f}, {kMargin + 170.0f, -(top + 36.0f)},
            {-kMargin, -top});
    return Label(value, "", kRowFont, TextAlignment::MiddleLeft);
}

engine::Text& Caption(SceneObject& root, const char* text, float top) {
    SceneObject& object = Child(root, "Caption");
    Between(object, {0.0f, 1.0f}, {1.0f, 1.0f}, {kMargin, -(top + 28.0f)}, {-kMargin, -top});
    return Label(object, text, kSmallFont, TextAlignment::MiddleLeft, palette::kText, true);
}

// A repeating control of the camera row.
HoldedButton& CameraControl(SceneObject& strip, const char* caption, vec2 cell) {
    SceneObject& object = Child(strip, caption);
    engine::RectTransform::Of(object).SetSizeDelta(cell);
    return ControlButton<HoldedButton>(object, cell, caption, kCameraFont);
}

// The page header: [RESET][<]  title and number  [>][X].
void BuildHeader(SceneObject& root, EasyDebugPage& page) {
    SceneObject& header = Child(root, "Header");
    engine::RectTransform& rect = engine::RectTransform::Of(header);
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, DebugMenuTemplates::kHeaderHeight});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    Picture(header, kControl, true);

    const vec2 arrow{84.0f, 80.0f};
    const vec2 reset{110.0f, 80.0f};
    const auto control = [&header](const char* name, vec2 anchor, vec2 size, float x,
                                   const char* caption) -> engine::Button& {
        SceneObject& object = Child(header, name);
        At(object, anchor, size, {x, 0.0f});
        auto& button = object.AddBehaviour<engine::Button>();
        Picture(object, palette::Rgb(0x37, 0x41, 0x51), true,
                HudTextures::RoundedRect(size.x, size.y, 14.0f));
        FullLabel(object, caption, caption[1] == '\0' ? 40 : kSmallFont);
        return button;
    };
    control("Reset", {0.0f, 0.5f}, reset, 12.0f, "RESET")
        .OnClick()
        .Add(engine::Bind(&page, &EasyDebugPage::ResetAllPageValues));
    control("Prev", {0.0f, 0.5f}, arrow, 12.0f + reset.x + 8.0f, "<")
        .OnClick()
        .Add(engine::Bind(&page, &EasyDebugPage::PrevPage));
    control("Close", {1.0f, 0.5f}, arrow, -12.0f, "X")
        .OnClick()
        .Add(engine::Bind(&page, &EasyDebugPage::CloseDebug));
    control("Next", {1.0f, 0.5f}, arrow, -(12.0f + arrow.x + 8.0f), ">")
        .OnClick()
        .Add(engine::Bind(&page, &EasyDebugPage::NextPage));

    const float left = 12.0f + reset.x + 8.0f + arrow.x + 8.0f;
    const float right = 12.0f + 2.0f * arrow.x + 8.0f + 8.0f;
    SceneObject& title = Child(header, "Title");
    Between(title, {0.0f, 0.5f}, {1.0f, 1.0f}, {left, -2.0f}, {-right, -8.0f});
    page.pageDescriptionLabel =
        &Label(title, "", 30, TextAlignment::MiddleCenter, kControlText, true);
    SceneObject& number = Child(header, "Number");
    Between(number, {0.0f, 0.0f}, {1.0f, 0.5f}, {left, 8.0f}, {-right, -2.0f});
    page.pageNumberLabel =
        &Label(number, "", kSmallFont, TextAlignment::MiddleCenter, palette::Rgb(0xD1, 0xD5, 0xDB));
}

}  // namespace

engine::RectTransform& DebugMenuTemplates::Hang(SceneObject& object, vec2 anchor, vec2 size,
                                                vec2 position) {
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

engine::Template DebugMenuTemplates::Page() {
    return {"Debug Page", [](SceneObject& root) {
                engine::RectTransform::Of(root).Stretch();
                auto& page = root.AddBehaviour<EasyDebugPage>();

                SceneObject& body = Child(root, "Scroll");
                Between(body, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f},
                        {0.0f, -(kHeaderHeight + 8.0f)});
                auto& scroll = body.AddBehaviour<engine::ScrollView>();

                SceneObject& options = Child(body, "Options");
                engine::RectTransform& optionsRect = engine::RectTransform::Of(options);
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

engine::Template DebugMenuTemplates::FloatRow() {
    return {"Debug Float", [](SceneObject& root) { BuildNumberRow<DebugFloat>(root); }};
}

engine::Template DebugMenuTemplates::IntRow() {
    return {"Debug Int", [](SceneObject& root) { BuildNumberRow<DebugInt>(root); }};
}

engine::Template DebugMenuTemplates::LabelRow() {
    return {"Debug Label", [](SceneObject& root) {
                auto& item = root.AddBehaviour<DebugLabel>();
                item.backgroundImage = &Card(root, kLabelRowHeight);
                item.valueLabel = &Description(root);
                SceneObject& fieldObject = Child(root, "Field");
                Between(fieldObject, {0.0f, 0.0f}, {1.0f, 0.0f}, {kMargin, 14.0f},
                        {-kMargin, 14.0f + kStepSize});
                auto& field = Field(fieldObject);
                field.OnEndEdit().Add(engine::Bind(&item, &DebugLabel::UpdateValueFromInput));
                item.debugInputField = &field;
            }};
}

engine::Template DebugMenuTemplates::SwitchRow() {
    return {
        "Debug Switch", [](SceneObject& root) {
            auto& item = root.AddBehaviour<DebugToggle>();
            item.backgroundImage = &Card(root, kSwitchRowHeight);
            SceneObject& description = Child(root, "Description");
            Between(description, {0.0f, 0.0f}, {1.0f, 1.0f}, {kMargin, 0.0f},
                    {-(kMargin + 140.0f), 0.0f});
            item.valueLabel =
                &Label(description, "", kRowFont, TextAlignment::MiddleLeft, palette::kText, true);

            const vec2 size{120.0f, 56.0f};
            SceneObject& switchObject = Child(root, "Switch");
            At(switchObject, {1.0f, 0.5f}, size, {-kMargin, 0.0f});
            auto& background = Picture(switchObject, kSwitchOff, true,
                                       HudTextures::RoundedRect(size.x, size.y, size.y * 0.5f));
            auto& toggle = switchObject.AddBehaviour<engine::Toggle>();
            // The markers' places are their centres: where the handle's centre goes.
            SceneObject& offMarker = Child(switchObject, "Off");
            Marker(offMarker, {0.0f, 0.5f}, size.y * 0.5f);
            SceneObject& onMarker = Child(switchObject, "On");
            Marker(onMarker, {1.0f, 0.5f}, -size.y * 0.5f);
            SceneObject& handle = Child(switchObject, "Handle");
            engine::RectTransform::Of(handle).SetSizeDelta({size.y - 8.0f, size.y - 8.0f});
            Picture(handle, Color::White(), false, HudTextures::Disc());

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

engine::Template DebugMenuTemplates::OptionToken() {
    return {
        "Debug Option", [](SceneObject& root) {
            engine::RectTransform::Of(root).SetSizeDelta(kOptionSize);
            auto& token = root.AddBehaviour<DebugToggleGroupToken>();
            Picture(root, kFieldBackground, true,
                    HudTextures::RoundedRect(kOptionSize.x, kOptionSize.y, 14.0f));
            auto& toggle = root.AddBehaviour<engine::Toggle>();
            SceneObject& check = Child(root, "Selected");
            engine::RectTransform::Of(check).Stretch();
            toggle.SetCheckmark(
                &Picture(check, kAccent, false,
                         HudTextures::RoundedRect(kOptionSize.x, kOptionSize.y, 14.0f)));
            token.optionDescriptionLabel = &FullLabel(root, "", kRowFont, palette::kText);
            toggle.OnValueChanged().Add(engine::Bind(&token, &DebugToggleGroupToken::OnToggled));
            token.tokenToggle = &toggle;
        }};
}

engine::Template DebugMenuTemplates::ToggleGroupRow() {
    return {"Debug Toggle Group", [](SceneObject& root) {
                auto& item = root.AddBehaviour<DebugToggleGroup>();
                item.backgroundImage = &Card(root, kToggleGroupRowHeight);
                item.debugLabel = &Description(root);
                item.toggleGroup = &root.AddBehaviour<engine::ToggleGroup>();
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
                SceneObject& pickerObject = Child(root, "Picker");
                At(pickerObject, {0.0f, 0.0f}, {440.0f, 240.0f}, {kMargin, 14.0f});
                item.colorPicker = &pickerObject.AddBehaviour<engine::ColorPicker>();
                // The value itself, beside the picker: what a paste or a reset brought in.
                SceneObject& swatchObject = Child(root, "Swatch");
                At(swatchObject, {1.0f, 0.0f}, {160.0f, 160.0f}, {-kMargin, 14.0f});
                engine::Image* swatch = &Picture(swatchObject, Color::White(), false,
                                                 HudTextures::RoundedRect(160.0f, 160.0f, 20.0f));
                item.OnColorValueChanged.Add([swatch](Color color) { swatch->SetColor(color); });
            }};
}

engine::Template DebugMenuTemplates::ButtonRow() {
    return {"Debug Button", [](SceneObject& root) {
                auto& item = root.AddBehaviour<DebugButton>();
                engine::RectTransform::Of(root).SetSizeDelta({0.0f, kButtonRowHeight});
                SceneObject& face = Child(root, "Face");
                Between(face, {0.0f, 0.0f}, {1.0f, 1.0f}, {kMargin, 8.0f}, {-kMargin, -8.0f});
                item.backgroundImage =
                    &Picture(face, kControl, true,
                             HudTextures::RoundedRect(600.0f, kButtonRowHeight, 16.0f));
                face.AddBehaviour<engine::Button>().OnClick().Add(
                    engine::Bind(&item, &DebugButton::OnCickledHandler));
                item.valueDescriptionLabel = &FullLabel(face, "", kRowFont);
            }};
}

engine::Template DebugMenuTemplates::DividerRow() {
    return {"Debug Divider", [](SceneObject& root) {
                auto& item = root.AddBehaviour<DebugDivider>();
                engine::RectTransform& rect = engine::RectTransform::Of(root);
                rect.SetSizeDelta({0.0f, kDividerRowHeight});
                item.backgroundImage = &Picture(root, kDivider, false);
                SceneObject& label = Child(root, "Heading");
                // Along the bottom edge: extra spacing opens above the heading.
                Between(label, {0.0f, 0.0f}, {1.0f, 0.0f}, {kMargin, 0.0f},
                        {-kMargin, kDividerRowHeight});
                item.valueLabel =
                    &Label(label, "", kRowFont, TextAlignment::MiddleLeft, palette::kText, true);
                item.dividerRT = &rect;
                item.defaultHeight = kDividerRowHeight;
            }};
}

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
                const struct {
                    const char* caption;
                    int code;
                } moves[] = {{"UP", 1},    {"DOWN", 3}, {"LEFT", 4},
                             {"RIGHT", 2}, {"FWD", 5},  {"BACK", 6}};
                for (const auto& entry : moves) {
                    const int code = entry.code;
                    CameraControl(move, entry.caption, cell).OnClick().Add([camera, code]() {
                        camera->Move(code);
                    });
                }

                Caption(root, "ROTATE AND ZOOM", 270.0f);
                SceneObject& turn = Strip(root, "Rotate", 300.0f, cell);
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
                CameraControl(turn, "ZOOM IN", cell).OnClick().Add([camera]() {
                    camera->DoZoom(true);
                });
                CameraControl(turn, "ZOOM OUT", cell).OnClick().Add([camera]() {
                    camera->DoZoom(false);
                });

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
