/*
 * Clamps the fill amount and, on each Render, writes the current screen rectangle and colour into
 * draw_ before submitting it.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/Node.h"

namespace eng {

void Image::SetFillAmount(float f) { draw_.fillAmount = std::clamp(f, 0.f, 1.f); }

void Image::Render(Renderer& r, const RenderContext& ctx) {
    draw_.rect = ToScreen(node().Rect().WorldRect(), ctx.screenHeight);
    draw_.color = DrawColor();
    r.DrawSprite(draw_);
}

}  // namespace eng
