#pragma once
// A renderer that draws nothing and remembers what it was asked to draw, so
// tests can check a frame's content; with recording off it only counts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

struct DrawCall {
    enum class Kind { Sprite, Text, Mesh };
    Kind kind = Kind::Sprite;
    SpriteDraw sprite;
    TextDraw text;
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    // The clip in force (intersection of the pushed rectangles), if any.
    std::optional<RectF> clip;
};

class NullRenderer final : public Renderer {
public:
    void BeginFrame(int width, int height, Color clear) override;
    void DrawSprite(const SpriteDraw& d) override;
    void DrawText(const TextDraw& d) override;
    void DrawMesh(const std::vector<MeshVertex>& vertices, const std::vector<int>& indices) override;
    void PushClip(const RectF& r) override;
    void PopClip() override;
    void EndFrame() override;
    // There are no pixels: always false, with a log line.
    bool SavePng(const std::string& path) override;

    void SetRecording(bool on) { recording_ = on; }
    // Draw calls of the current (or last finished) frame, in painter's order.
    const std::vector<DrawCall>& Calls() const { return calls_; }
    // Text draws whose text contains `part`.
    std::vector<const TextDraw*> TextsContaining(std::string_view part) const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    Color ClearColor() const { return clear_; }
    int FramesBegun() const { return framesBegun_; }
    int FramesEnded() const { return framesEnded_; }
    int DrawCount() const { return drawCount_; }  // draws of the current frame
    int ClipDepth() const { return static_cast<int>(clips_.size()); }
    // PopClip without a PushClip, BeginFrame inside a frame, and the like.
    int Misuses() const { return misuses_; }

private:
    void Record(DrawCall&& call);

    bool recording_ = true;
    bool inFrame_ = false;
    std::vector<DrawCall> calls_;
    std::vector<RectF> clips_;
    int width_ = 0, height_ = 0;
    Color clear_;
    int framesBegun_ = 0, framesEnded_ = 0, drawCount_ = 0, misuses_ = 0;
};

// Intersection of two rectangles (empty when they don't overlap).
RectF IntersectRect(const RectF& a, const RectF& b);

}  // namespace eng
