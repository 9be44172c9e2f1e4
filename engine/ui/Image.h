#pragma once
// A coloured rectangle or named sprite; fill amount for bars (from the left).
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Image : public Graphic {
public:
    const std::string& Sprite() const { return draw_.sprite; }
    void SetSprite(std::string name) { draw_.sprite = std::move(name); }
    float FillAmount() const { return draw_.fillAmount; }
    void SetFillAmount(float f);  // clamped to [0, 1]
    void Render(Renderer& r, const RenderContext& ctx) override;
    const char* Kind() const override { return "Image"; }

private:
    SpriteDraw draw_;
};

}  // namespace eng
