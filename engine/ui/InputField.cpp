/*
 * Runs the editing of a one-line text field and paints it. A press leads to Focus, which registers
 * the field with the UI event system; OnFocusFrame then applies typed input at the end of the
 * text, and Edited notes and reports each change. OnFocusLost closes the session and uses that
 * note to decide whether to report the end of editing.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

void InputField::SetColors(const Color& background, const Color& text) {
    backgroundColor_ = background;
    textColor_ = text;
}

void InputField::Focus() {
    if (!interactable_) {
        return;
    }
    // Focusing a field that already has focus keeps edited_, so a second press in mid-edit does
    // not lose the pending OnEndEdit.
    if (!focused_) {
        focused_ = true;
        edited_ = false;
    }
    UiEventSystem::SetFocus(*this);
}

void InputField::Unfocus() {
    if (UiEventSystem::Focused() == this) {
        UiEventSystem::ClearFocus();
    } else if (focused_) {
        OnFocusLost();
    }
}

bool InputField::Accepts(char c) const {
    if (c < 32 || c > 126) {
        return false;
    }
    // The limit and the rules below look at the text as it stands. As typing only appends, an
    // empty text is the one place for a minus: "-1.5" passes as a decimal, while the minus in "1-"
    // is refused.
    if (characterLimit_ > 0 && static_cast<int>(text_.size()) >= characterLimit_) {
        return false;
    }
    switch (contentType_) {
        case ContentType::Standard:
            return true;
        case ContentType::IntegerNumber:
            return IsDigit(c) || (c == '-' && text_.empty());
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == '-' && text_.empty()) ||
                   (c == '.' && text_.find('.') == std::string::npos);
    }
    return false;
}

void InputField::OnPointerDown(const PointerEventData& /*event*/) {
    if (interactable_) {
        Pressed();
    }
    Focus();
}

void InputField::OnFocusFrame() {
    // Each character is tested against the text including those before it: with limit 3 and text
    // "ab", typing "cd" in one frame gives "abc".
    for (const char c : Input::TextInput()) {
        if (Accepts(c)) {
            text_ += c;
            Edited();
        }
    }
    if (Input::KeyDown(Key::Backspace) && !text_.empty()) {
        text_.pop_back();
        Edited();
    }
    // Checked last, so the final text includes this frame's edits. Escape ends editing just as
    // Return does and does not restore the old text.
    if (Input::KeyDown(Key::Return) || Input::KeyDown(Key::Escape)) {
        Unfocus();
    }
}

void InputField::OnFocusLost() {
    if (!focused_) {
        return;
    }
    // Both flags are cleared before the event is raised, so a listener that calls back into the
    // field finds the session already closed and cannot raise the event twice.
    focused_ = false;
    if (edited_) {
        edited_ = false;
        onEndEdit_.Raise(text_);
    }
}

void InputField::OnDisable() {
    Unfocus();
}

void InputField::Edited() {
    edited_ = true;
    onValueChanged_.Raise(text_);
}

void InputField::Paint(UiPainter& painter) const {
    const ScreenRect rect = PixelRect();
    painter.FillRect(rect, backgroundColor_);
    const bool empty = text_.empty();
    Color color = textColor_;
    if (empty) {
        color.a *= 0.5f;
    }
    // Lay out in local units inside a small margin, then place in pixels.
    ScreenRect local = UiRect().LocalRect();
    const float margin = static_cast<float>(fontSize_) * 0.3f;
    local.min.x += margin;
    local.max.x -= margin;
    TextLayoutSettings settings;
    settings.size = static_cast<float>(fontSize_);
    settings.alignment = alignment_;
    settings.wrap = false;
    TextLayoutResult layout = TextLayout::Layout(empty ? placeholder_ : text_, local, settings);
    const SceneObject& object = Object();
    ToPixels(layout, object.WorldMatrix());
    PaintGlyphRuns(painter, layout, color);
    if (focused_ && std::fmod(Time::UnscaledNow(), 1.0) < 0.5) {
        // The caret sits after the last character (editing happens at the end).
        float x = local.min.x;
        // The placeholder also produces quads, so an empty text puts the caret at the left margin
        // instead, converted from local units to pixels.
        if (!empty && !layout.quads.empty()) {
            x = layout.quads.back().p1.x;  // already in pixels
        } else {
            x = object.TransformPoint({x, 0.0f, 0.0f}).x;
        }
        ScreenRect caret;
        // The caret is 2 pixels wide and leaves a fifth of the height free at each end: 30 pixels
        // tall in a 50-pixel field.
        caret.min = {x + 1.0f, rect.min.y + rect.Height() * 0.2f};
        caret.max = {x + 3.0f, rect.max.y - rect.Height() * 0.2f};
        painter.FillRect(caret, textColor_);
    }
}

}  // namespace engine
