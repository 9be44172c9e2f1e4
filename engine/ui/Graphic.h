#pragma once
// Base of everything drawn: a colour and whether it catches pointer hits.
#include "engine/core/Geometry.h"
#include "engine/ui/Component.h"

namespace eng {

class Renderer;

struct RenderContext {
    float screenHeight = 0;  // to turn y-up world positions into y-down screen ones
};

class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    virtual void SetColor(Color c) { color_ = c; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    virtual void Render(Renderer& r, const RenderContext& ctx) = 0;
    // State tint multiplied into the colour when drawn (dimmed when disabled).
    void SetTint(Color t) { tint_ = t; }
    Color Tint() const { return tint_; }
    Color DrawColor() const {
        auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
        return Color{mul(color_.r, tint_.r), mul(color_.g, tint_.g), mul(color_.b, tint_.b), mul(color_.a, tint_.a)};
    }

    // World rectangle (y up) turned into a screen rectangle (y down).
    static RectF ToScreen(const RectF& world, float screenHeight) {
        return RectF{world.x, screenHeight - (world.y + world.h), world.w, world.h};
    }

protected:
    Color color_{255, 255, 255, 255};
    bool raycastTarget_ = true;
    Color tint_{255, 255, 255, 255};
};

}  // namespace eng
