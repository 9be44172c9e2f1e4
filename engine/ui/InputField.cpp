/*
 * Edits one line of UTF-8 text and mirrors it into a Text component and a placeholder. Focus() has
 * to come first: TypeText and Backspace do nothing until the field is focused and interactable.
 * Changes to text_ are followed by Refresh, and typed or deleted input then fires onValueChanged.
 * EndEdit closes the edit and reports the final text.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace eng {

// Counts the bytes that are not continuation bytes (10xxxxxx), so the two bytes of "é" count once.
size_t Utf8Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Cuts at a character start: in "aéb" (4 bytes) with chars 2 it stops at b, byte 3, and returns
// "aé".
std::string_view Utf8Prefix(std::string_view s, size_t chars) {
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (seen == chars) return s.substr(0, i);
            ++seen;
        }
    }
    return s;
}

void InputField::SetText(std::string_view utf8) {
    text_.assign(limit_ > 0 ? Utf8Prefix(utf8, static_cast<size_t>(limit_)) : utf8);
    Refresh();
}

void InputField::SetCharacterLimit(int n) {
    limit_ = n < 0 ? 0 : n;
    if (limit_ > 0 && Utf8Length(text_) > static_cast<size_t>(limit_)) {
        text_.assign(Utf8Prefix(text_, static_cast<size_t>(limit_)));
        Refresh();
    }
}

void InputField::Refresh() {
    if (textComp_) textComp_->SetText(text_);
    if (placeholder_ && placeholder_->node_ptr()) placeholder_->node().SetActive(text_.empty());
}

void InputField::Focus() {
    if (!interactable_ || focused_) return;
    if (Canvas* c = node().GetCanvas()) c->SetFocus(this);
    focused_ = true;
}

void InputField::TypeText(std::string_view utf8) {
    if (!focused_ || !interactable_) return;
    std::string before = text_;
    // Single line: control characters are dropped.
    for (size_t i = 0; i < utf8.size();) {
        auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte's top bits give the sequence length: 0xC3 >> 5 is 6, so 2 bytes.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (i + len > utf8.size()) break;
        if (c < 0x20 || c == 0x7F) {
            i += len;
            continue;
        }
        if (limit_ > 0 && Utf8Length(text_) >= static_cast<size_t>(limit_)) break;
        text_.append(utf8.substr(i, len));
        i += len;
    }
    if (text_ != before) {
        Refresh();
        onValueChanged.Invoke(text_);
    }
}

void InputField::Backspace() {
    if (!focused_ || !interactable_ || text_.empty()) return;
    // Steps back to the lead byte, so the whole character goes and not just its last byte.
    size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    text_.erase(i);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before SetFocus, so a nested EndEdit call returns at once and onEndEdit fires once.
    focused_ = false;
    if (Canvas* c = node_ptr() ? node().GetCanvas() : nullptr)
        if (c->Focused() == this) c->SetFocus(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEvent&) { Focus(); }

void InputField::OnDisable() { EndEdit(); }

void InputField::RemapNodes(const NodeRemap& map) {
    Selectable::RemapNodes(map);
    focused_ = false;
    if (textComp_ && textComp_->node_ptr()) {
        Node* n = map(&textComp_->node());
        textComp_ = n ? n->GetComponent<Text>() : nullptr;
    }
    if (placeholder_ && placeholder_->node_ptr()) {
        Node* n = map(&placeholder_->node());
        placeholder_ = n ? n->GetComponent<Text>() : nullptr;
    }
}

}  // namespace eng
