#pragma once
// Single-line text entry. A tap focuses it; typed text goes to the focused
// field (up to the character limit, counted in characters); the edit ends
// when focus leaves (before the tap that took it is handled) or on Enter,
// firing onEndEdit. Setting the text from code fires nothing.
#include <string>

#include "engine/ui/Selectable.h"

namespace eng {

class Text;

class InputField : public Selectable {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view utf8);  // cut to the limit; no events
    int CharacterLimit() const { return limit_; }
    void SetCharacterLimit(int n);        // 0 = none; cuts the current text
    void SetTextComponent(Text* t) { textComp_ = t; Refresh(); }
    void SetPlaceholder(Text* t) { placeholder_ = t; Refresh(); }
    Text* TextComponent() const { return textComp_; }
    bool IsFocused() const { return focused_; }

    // Driven by the canvas.
    void Focus();
    void TypeText(std::string_view utf8);
    void Backspace();
    void EndEdit();  // leaves focus and fires onEndEdit

    bool HandlesClick() const override { return true; }
    void OnPointerClick(const PointerEvent&) override;
    void OnDisable() override;
    void RemapNodes(const NodeRemap& map) override;
    const char* Kind() const override { return "InputField"; }
    std::optional<std::string> DumpText() const override { return text_; }

private:
    void Refresh();
    std::string text_;
    int limit_ = 0;
    bool focused_ = false;
    Text* textComp_ = nullptr;
    Text* placeholder_ = nullptr;
};

// UTF-8 helpers shared by the text widgets.
size_t Utf8Length(std::string_view s);
std::string_view Utf8Prefix(std::string_view s, size_t chars);

}  // namespace eng
