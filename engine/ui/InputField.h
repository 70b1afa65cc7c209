#pragma once

#include <string>

#include "engine/base/CallbackList.h"
#include "engine/base/Color.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiElement.h"

namespace engine {

// A one-line text entry. Setting the text from code never raises an event (it is
// display only and is never parsed back). A press on the field focuses it; while
// focused, typed characters that the content type accepts and Backspace edit the
// text, each edit raising OnValueChanged with the whole text. Return, Escape, a press
// elsewhere or the field going inactive ends the editing: OnEndEdit is raised then,
// only if the user changed the text since the field was focused. Draws its background,
// text (or placeholder) and a caret while focused.
class InputField : public UiElement, public IPointerDownHandler, public IKeyboardFocusHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    const std::string& GetText() const { return text_; }
    // From code: no events, no filtering.
    void SetText(std::string text) { text_ = std::move(text); }
    void SetTextWithoutNotify(std::string text) { SetText(std::move(text)); }
    CallbackList<std::string>& OnValueChanged() { return onValueChanged_; }
    CallbackList<std::string>& OnEndEdit() { return onEndEdit_; }

    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType type) { contentType_ = type; }
    // 0: no limit.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    bool IsFocused() const { return focused_; }
    void Focus();
    void Unfocus();
    // Whether the content type lets c follow the current text.
    bool Accepts(char c) const;

    void SetPlaceholder(std::string text) { placeholder_ = std::move(text); }
    void SetFontSize(int size) { fontSize_ = size; }
    void SetColors(const Color& background, const Color& text);
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnFocusFrame() override;
    void OnFocusLost() override;
    bool IsHitTarget() const override { return true; }
    void Paint(UiPainter& painter) const override;

protected:
    void OnDisable() override;

private:
    void Edited();

    std::string text_;
    std::string placeholder_;
    ContentType contentType_ = ContentType::Standard;
    int characterLimit_ = 0;
    bool interactable_ = true;
    bool focused_ = false;
    bool edited_ = false;
    int fontSize_ = 28;
    TextAlignment alignment_ = TextAlignment::MiddleLeft;
    Color backgroundColor_ = Color::White();
    Color textColor_ = Color::Black();
    CallbackList<std::string> onValueChanged_;
    CallbackList<std::string> onEndEdit_;
};

}  // namespace engine
