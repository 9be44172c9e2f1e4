#pragma once
// Scales the canvas from the reference resolution to the screen. The match
// factor blends between fitting the width (0) and the height (1); any value
// is accepted and clamped into [0, 1] when blended.
#include "engine/core/Geometry.h"
#include "engine/ui/Component.h"

namespace eng {

class CanvasScaler : public Component {
public:
    Vec2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(Vec2 r);
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m);
    // exp(lerp(log(w / refW), log(h / refH), clamp(match, 0, 1))).
    float ScaleFactor(float screenW, float screenH) const;
    const char* Kind() const override { return "CanvasScaler"; }

private:
    Vec2 reference_{1080.f, 1920.f};
    float match_ = 0.f;
};

}  // namespace eng
