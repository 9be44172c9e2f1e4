#pragma once
// Clickable widget; label = the first Text below it.
#include <string>

#include "engine/ui/Selectable.h"

namespace eng {

class Text;

class Button : public Selectable {
public:
    Event<> onClick;
    // A free number the layout can set (e.g. a list cell's action type).
    int Param() const { return param_; }
    void SetParam(int p) { param_ = p; }

    Text* Label() const;
    Text* MutedLabel() const override { return Label(); }
    // Calls the click listeners when interactable (scripts and tests use this
    // only through the canvas, which hit-tests first).
    void Click();

    bool HandlesClick() const override { return true; }
    void OnPointerClick(const PointerEvent&) override { Click(); }
    const char* Kind() const override { return "Button"; }
    std::optional<std::string> DumpText() const override;

private:
    int param_ = 0;
};

}  // namespace eng
