#pragma once
// Base of everything drawn: a colour and whether it catches pointer hits.
#include "engine/core/Geometry.h"
#include "engine/ui/Component.h"

namespace eng {

class Renderer;

struct RenderContext {
    float screenHeight = 0;  // to turn y-up world positions into y-down screen ones
};

// How the graphics of a widget that takes no input are drawn: the colour
// moves toward its own grey (saturation 0 = grey, 1 = unchanged) and its
// opacity is scaled. Drawn over what lies beneath, a muted graphic always has
// less contrast with it than the live one: never darker and stronger.
struct MutedLook {
    float saturation = 0.35f;
    float opacity = 0.5f;
    bool operator==(const MutedLook&) const = default;
};

class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    virtual void SetColor(Color c) { color_ = c; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    virtual void Render(Renderer& r, const RenderContext& ctx) = 0;
    // Drawn muted (the widget takes no input) or as its colour says.
    void SetMuted(bool muted, MutedLook look = {}) {
        muted_ = muted;
        look_ = look;
    }
    bool Muted() const { return muted_; }
    // The colour as drawn.
    Color DrawColor() const { return muted_ ? MutedColor(color_, look_) : color_; }
    static Color MutedColor(Color c, MutedLook look);

    // World rectangle (y up) turned into a screen rectangle (y down).
    static RectF ToScreen(const RectF& world, float screenHeight) {
        return RectF{world.x, screenHeight - (world.y + world.h), world.w, world.h};
    }

protected:
    Color color_{255, 255, 255, 255};
    bool raycastTarget_ = true;
    bool muted_ = false;
    MutedLook look_{};
};

}  // namespace eng
