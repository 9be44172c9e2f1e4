#pragma once
// A graphic that builds its own mesh of coloured vertices (charts). Vertex
// positions are layout units relative to the node's pivot, y up. Override
// BuildMesh, or fill the mesh from outside with SetMesh.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace eng {

class MeshBuilder {
public:
    struct Vertex {
        Vec2 pos;
        Color color;
    };
    void Clear() { verts_.clear(); indices_.clear(); }
    int AddVert(Vec2 pos, Color color);
    void AddTriangle(int a, int b, int c);
    // Three vertices per triangle.
    void AddTriangleStream(const std::vector<Vertex>& verts);
    // Quad of four corners in order around it: triangles (0,1,2) and (2,3,0).
    void AddQuad(const Vertex (&quad)[4]);
    const std::vector<Vertex>& Vertices() const { return verts_; }
    const std::vector<int>& Indices() const { return indices_; }

private:
    std::vector<Vertex> verts_;
    std::vector<int> indices_;
};

class MeshGraphic : public Graphic {
public:
    MeshGraphic() { raycastTarget_ = false; }
    // Asks for BuildMesh again before the next draw.
    void SetVerticesDirty() { meshDirty_ = true; }
    bool VerticesDirty() const { return meshDirty_; }
    // Replaces the mesh (used when BuildMesh is not overridden).
    void SetMesh(const MeshBuilder& mesh);
    const MeshBuilder& Mesh();  // rebuilt first when dirty
    void Render(Renderer& r, const RenderContext& ctx) override;
    const char* Kind() const override { return "Mesh"; }

protected:
    // Default: the mesh given to SetMesh.
    virtual void BuildMesh(MeshBuilder& mb);

private:
    MeshBuilder given_;
    MeshBuilder built_;
    std::vector<MeshVertex> screen_;
    bool meshDirty_ = true;
};

}  // namespace eng
