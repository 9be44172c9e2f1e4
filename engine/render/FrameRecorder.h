#pragma once
// Keeps the draw calls of the last frame and tells whether a new frame asks
// for anything else, so a frame that would look the same is not drawn again.
// Comparing what is drawn (rather than marking what changes) leaves nothing
// to go stale: a moved node, a tween, a new text or colour, a scroll, a node
// shown or hidden all change the calls. Calls that match are not copied, so an
// unchanged frame allocates nothing.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class FrameRecorder final : public Renderer {
public:
    void BeginFrame(int width, int height, Color clear) override;
    void DrawSprite(const SpriteDraw& d) override;
    void DrawText(const TextDraw& d) override;
    void DrawMesh(const std::vector<MeshVertex>& vertices, const std::vector<int>& indices) override;
    void PushClip(const RectF& r) override;
    void PopClip() override;
    void EndFrame() override;
    // There are no pixels: false.
    bool SavePng(const std::string& path) override;

    // Whether the frame just recorded differs from the one before it (the
    // first frame always does).
    bool Changed() const { return changed_; }
    // The next frame counts as changed whatever it holds (the window lost
    // its picture, a screenshot wants one).
    void Invalidate() { invalid_ = true; }
    // Draws the recorded frame onto a real renderer.
    void Replay(Renderer& r) const;
    size_t CallCount() const { return count_; }

private:
    enum class Kind { Sprite, Text, Mesh, Push, Pop };
    struct Call {
        Kind kind = Kind::Sprite;
        SpriteDraw sprite;
        TextDraw text;
        std::vector<MeshVertex> vertices;
        std::vector<int> indices;
        RectF clip;
    };
    // The call at the current position, to compare against or fill.
    Call& Next(Kind kind, bool& same);

    std::vector<Call> calls_;
    size_t count_ = 0;  // calls of the frame being recorded
    int width_ = 0, height_ = 0;
    Color clear_{};
    bool changed_ = true;
    bool invalid_ = true;
    bool recording_ = false;
};

}  // namespace eng
