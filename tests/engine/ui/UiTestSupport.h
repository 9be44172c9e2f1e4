#pragma once
// Shared helpers of the UI tests: a renderer that records what it is asked to draw.
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/Tween.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Node.h"

namespace uitest {

struct RecordingRenderer : eng::Renderer {
    struct Call {
        std::string kind;  // sprite, text, mesh, push, pop
        eng::RectF rect;
        std::string text;
        eng::Color color;
        float pixelSize = 0;
        std::vector<eng::MeshVertex> verts;
        std::vector<int> indices;
    };
    std::vector<Call> calls;
    int frames = 0;
    static Call Make(const char* kind, eng::RectF rect = {}, std::string text = {}, eng::Color color = {}) {
        Call c;
        c.kind = kind;
        c.rect = rect;
        c.text = std::move(text);
        c.color = color;
        return c;
    }
    void BeginFrame(int, int, eng::Color) override { calls.clear(); }
    void DrawSprite(const eng::SpriteDraw& d) override { calls.push_back(Make("sprite", d.rect, d.sprite, d.color)); }
    void DrawText(const eng::TextDraw& d) override {
        Call c = Make("text", d.rect, d.text, d.color);
        c.pixelSize = d.pixelSize;
        calls.push_back(c);
    }
    void DrawMesh(const std::vector<eng::MeshVertex>& v, const std::vector<int>& i) override {
        Call c = Make("mesh");
        c.verts = v;
        c.indices = i;
        calls.push_back(c);
    }
    void PushClip(const eng::RectF& r) override { calls.push_back(Make("push", r)); }
    void PopClip() override { calls.push_back(Make("pop")); }
    void EndFrame() override { ++frames; }
    bool SavePng(const std::string&) override { return false; }
};

// A plain rectangle child with a raycast image.
eng::Node* Box(eng::Node& parent, const std::string& name, eng::RectF r);

// Clears the shared routine/tween runners between tests.
struct CleanRunners {
    CleanRunners() { Reset(); }
    ~CleanRunners() { Reset(); }
    static void Reset() {
        eng::RoutineScheduler::Reset();
        eng::Tweens::Reset();
        eng::Node::FlushDestroyed();
    }
};

}  // namespace uitest
