/*
 * Turns a screen size into one scale, blending the width and height ratios as logarithms, so
 * ratios 2 and 0.5 at match 0.5 give 1, not 1.25.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Node.h"

namespace eng {

void CanvasScaler::SetReferenceResolution(Vec2 r) {
    if (r.x > 0 && r.y > 0) reference_ = r;
}

void CanvasScaler::SetMatchWidthOrHeight(float m) {
    if (!std::isnan(m)) match_ = m;
}

float CanvasScaler::ScaleFactor(float w, float h) const {
    if (!(w > 0) || !(h > 0)) return 1.f;
    float m = std::clamp(match_, 0.f, 1.f);
    float lw = std::log(w / reference_.x);
    float lh = std::log(h / reference_.y);
    return std::exp(lw + (lh - lw) * m);
}

}  // namespace eng
