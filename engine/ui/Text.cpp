/*
 * Measures text and, when fitting is on, sizes the node from it during layout. Setters that affect
 * the measurement drop the cache and mark the node dirty if it is fitted; the layout pass then
 * calls OnBeforeLayout, which writes the new sizeDelta before the rectangle is computed. Render
 * fills in the rectangle, pixel size and colour at each draw.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/TextLayout.h"
#include "engine/ui/Node.h"

namespace eng {

void Text::SetText(std::string_view utf8) {
    if (draw_.text == utf8) return;
    draw_.text.assign(utf8);
    cacheValid_ = false;
    if ((fitWidth_ || fitHeight_) && node_ptr()) node().Rect().MarkDirty();
}

void Text::SetFontSize(float s) {
    if (fontSize_ == s) return;
    fontSize_ = s;
    cacheValid_ = false;
    if ((fitWidth_ || fitHeight_) && node_ptr()) node().Rect().MarkDirty();
}

void Text::SetWrap(bool on) {
    if (draw_.wrap == on) return;
    draw_.wrap = on;
    cacheValid_ = false;
    if ((fitWidth_ || fitHeight_) && node_ptr()) node().Rect().MarkDirty();
}

void Text::SetFit(bool width, bool height) {
    fitWidth_ = width;
    fitHeight_ = height;
    if (node_ptr()) node().Rect().MarkDirty();
}

// Measured at the pixel size it is drawn with, then back in layout units.
Vec2 Text::Measure(float maxWidth) const {
    float scale = node_ptr() ? node().Rect().WorldScale().y : 1.f;
    // Also catches NaN; the scale is divided by below.
    if (!(scale > 0)) scale = 1.f;
    // Width limit and scale are the cache key; text, font size and wrapping clear cacheValid_
    // instead.
    if (cacheValid_ && cachedMaxWidth_ == maxWidth && cachedScale_ == scale) return cachedSize_;
    // Font size 40 at scale 2 is measured at 80 pixels, and a result 300 pixels wide returns as
    // 150 units. A limit of 0 stands for no wrapping width.
    Vec2 px = MeasureText(draw_.text, fontSize_ * scale, maxWidth > 0 ? maxWidth * scale : 0.f);
    cachedSize_ = Vec2{px.x / scale, px.y / scale};
    cachedMaxWidth_ = maxWidth;
    cachedScale_ = scale;
    cacheValid_ = true;
    return cachedSize_;
}

float Text::PreferredWidth() const { return Measure(0).x; }

float Text::PreferredHeight() const {
    if (!draw_.wrap || fitWidth_ || !node_ptr()) return Measure(0).y;
    float w = node().Rect().Width();
    // A width of nothing cannot wrap: measure the text as one line.
    return Measure(w > 0 ? w : 0).y;
}

void Text::OnBeforeLayout() {
    if (!fitWidth_ && !fitHeight_) return;
    RectTransform& r = node().Rect();
    Vec2 parentSize{};
    if (Node* p = node().Parent()) parentSize = p->Rect().Size();  // computed already (top-down)
    Vec2 amin = r.AnchorMin(), amax = r.AnchorMax();
    Vec2 sd = r.SizeDelta();
    // Worked out from the anchors because this node's own rectangle is not computed yet in this
    // pass. Width comes before height, as wrapped text needs it.
    float width = parentSize.x * (amax.x - amin.x) + sd.x;
    if (fitWidth_) {
        width = Measure(0).x;
        // Cancels the stretch of the anchors: parent 800, anchors 0 to 1 and text 300 wide give
        // -500.
        sd.x = width - parentSize.x * (amax.x - amin.x);
    }
    if (fitHeight_) {
        float h = (draw_.wrap && !fitWidth_ && width > 0) ? Measure(width).y : Measure(0).y;
        sd.y = h - parentSize.y * (amax.y - amin.y);
    }
    r.SetSizeDelta(sd);
}

void Text::Render(Renderer& r, const RenderContext& ctx) {
    if (draw_.text.empty()) return;
    const RectTransform& rt = node().Rect();
    draw_.rect = ToScreen(rt.WorldRect(), ctx.screenHeight);
    draw_.pixelSize = fontSize_ * rt.WorldScale().y;
    draw_.color = DrawColor();
    r.DrawText(draw_);
}

}  // namespace eng
