#pragma once
// What the UI layer draws with. Coordinates are screen pixels, origin at the
// top-left corner, y down. A frame is BeginFrame, draw calls in painter's
// order, EndFrame.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextDraw {
    std::string text;       // UTF-8, may hold colour markup (see TextLayout)
    RectF rect;             // box the text is laid out in
    float pixelSize = 40.f; // font size in screen pixels
    Color color;
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;       // wrap at the box's width
};

struct MeshVertex {
    Vec2 pos;               // screen pixels, y down
    Color color;
};

// Image fill: how much of a sprite is shown (bars). Horizontal from the left.
struct SpriteDraw {
    std::string sprite;     // named sprite; empty = plain rectangle
    RectF rect;
    Color color;
    float fillAmount = 1.f; // 0..1
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void BeginFrame(int width, int height, Color clear) = 0;
    virtual void DrawSprite(const SpriteDraw& d) = 0;
    virtual void DrawText(const TextDraw& d) = 0;
    // Triangles: every three indices make one triangle.
    virtual void DrawMesh(const std::vector<MeshVertex>& vertices, const std::vector<int>& indices) = 0;
    virtual void PushClip(const RectF& r) = 0;
    virtual void PopClip() = 0;
    virtual void EndFrame() = 0;
    // Writes the last finished frame as a PNG; false (and a log line) on failure.
    virtual bool SavePng(const std::string& path) = 0;
};

}  // namespace eng
