#pragma once
// UTF-8 text with size, colour, alignment, wrapping and colour markup
// (<color=#rrggbb>..</color>, <b>..</b>). Preferred sizes come from the
// shared text measurement, so they match what the renderer draws.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Text : public Graphic {
public:
    Text() { raycastTarget_ = false; }

    const std::string& GetText() const { return draw_.text; }
    void SetText(std::string_view utf8);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float layoutUnits);
    TextAlign Alignment() const { return draw_.align; }
    void SetAlignment(TextAlign a) { draw_.align = a; }
    bool Wrap() const { return draw_.wrap; }
    void SetWrap(bool on);

    // Width of the text on one line; height of the text wrapped at the
    // rectangle's current width (one line's height when not wrapping).
    float PreferredWidth() const;
    float PreferredHeight() const;

    // Fitting: the rectangle takes the preferred width and/or height at each
    // layout pass (a notice that grows with its text).
    void SetFit(bool width, bool height);
    bool FitsWidth() const { return fitWidth_; }
    bool FitsHeight() const { return fitHeight_; }

    void Render(Renderer& r, const RenderContext& ctx) override;
    void OnBeforeLayout() override;
    const char* Kind() const override { return "Text"; }
    std::optional<std::string> DumpText() const override { return draw_.text; }

private:
    Vec2 Measure(float maxWidth) const;

    TextDraw draw_;
    float fontSize_ = 40.f;
    bool fitWidth_ = false;
    bool fitHeight_ = false;
    // Measurement cache.
    mutable float cachedMaxWidth_ = -2.f;
    mutable Vec2 cachedSize_{};
    mutable float cachedScale_ = 1.f;
    mutable bool cacheValid_ = false;
};

}  // namespace eng
