/*
 * Computes the muted colour by moving each channel toward a shared weighted grey and scaling
 * alpha: opaque red at saturation 0.35 and opacity 0.5 becomes (139, 50, 50, 128).
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace eng {

Color Graphic::MutedColor(Color c, MutedLook look) {
    const float s = std::clamp(look.saturation, 0.f, 1.f);
    const float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    auto channel = [&](uint8_t v) { return static_cast<uint8_t>(std::lround(std::clamp(grey + (v - grey) * s, 0.f, 255.f))); };
    const auto alpha = static_cast<uint8_t>(std::lround(c.a * std::clamp(look.opacity, 0.f, 1.f)));
    return Color{channel(c.r), channel(c.g), channel(c.b), alpha};
}

}  // namespace eng
