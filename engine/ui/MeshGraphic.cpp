/*
 * Stores coloured triangles in layout units and draws them through the renderer. SetMesh and
 * SetVerticesDirty only raise a flag; the next call to Mesh rebuilds through BuildMesh, and Render
 * then places and tints the cached result on each draw.
 */
#include "engine/ui/MeshGraphic.h"

#include "engine/ui/Node.h"

namespace eng {

int MeshBuilder::AddVert(Vec2 pos, Color color) {
    verts_.push_back({pos, color});
    return static_cast<int>(verts_.size()) - 1;
}

void MeshBuilder::AddTriangle(int a, int b, int c) {
    int n = static_cast<int>(verts_.size());
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) return;  // never index outside the vertices
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void MeshBuilder::AddTriangleStream(const std::vector<Vertex>& verts) {
    // Drops one or two leftover vertices, so 8 vertices give 6, which is two triangles.
    size_t whole = verts.size() - verts.size() % 3;
    for (size_t i = 0; i < whole; ++i) {
        verts_.push_back(verts[i]);
        indices_.push_back(static_cast<int>(verts_.size()) - 1);
    }
}

void MeshBuilder::AddQuad(const Vertex (&quad)[4]) {
    int base = static_cast<int>(verts_.size());
    for (const auto& v : quad) verts_.push_back(v);
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base + 2, base + 3, base);
}

void MeshGraphic::SetMesh(const MeshBuilder& mesh) {
    given_ = mesh;
    meshDirty_ = true;
}

void MeshGraphic::BuildMesh(MeshBuilder& mb) { mb = given_; }

const MeshBuilder& MeshGraphic::Mesh() {
    if (meshDirty_) {
        // An override may append to what it is given, so the old mesh has to go first.
        built_.Clear();
        BuildMesh(built_);
        meshDirty_ = false;
    }
    return built_;
}

void MeshGraphic::Render(Renderer& r, const RenderContext& ctx) {
    const MeshBuilder& mb = Mesh();
    if (mb.Indices().empty()) return;
    const RectTransform& rt = node().Rect();
    Color tint = DrawColor();
    // Adding 127 rounds to the nearest step: 128 * 128 gives 64, and a tint of 255 leaves the
    // channel unchanged.
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    screen_.resize(mb.Vertices().size());
    for (size_t i = 0; i < screen_.size(); ++i) {
        const auto& v = mb.Vertices()[i];
        Vec2 w = rt.LocalToWorld(v.pos);
        // Layout y points up and screen y down: with a height of 1080, y = 100 becomes 980.
        screen_[i].pos = Vec2{w.x, ctx.screenHeight - w.y};
        screen_[i].color = Color{mul(v.color.r, tint.r), mul(v.color.g, tint.g), mul(v.color.b, tint.b),
                                 mul(v.color.a, tint.a)};
    }
    r.DrawMesh(screen_, mb.Indices());
}

}  // namespace eng
