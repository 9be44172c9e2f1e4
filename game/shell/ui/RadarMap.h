#pragma once
// Radar chart: a star of axes from the centre, rings at 25/50/75/100 % of the
// radius and filled data polygons, built as one mesh around the node's pivot.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/ui/MeshGraphic.h"

namespace lingtai {

// Colour with float channels; 8-bit once a vertex takes it.
struct RadarColor {
    float r = 0, g = 0, b = 0, a = 1;
    RadarColor WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Each channel clamped to 0..1, times 255, to the nearest whole (halves to even).
    eng::Color ToColor32() const;
    static RadarColor FromColor32(eng::Color c);
};

class RadarMap : public eng::MeshGraphic {
public:
    using Vertex = eng::MeshBuilder::Vertex;
    struct Quad {
        Vertex v[4];
    };

    // Settable by the layout.
    float bglineWidth = 2.f;
    RadarColor bglineColor{0, 0, 0, 1};
    RadarColor datelineColor{0, 0, 1, 1};
    int32_t attrPoint = 5;
    int32_t radius = 100;

    // Kept by code.
    std::vector<std::vector<eng::Vec2>> dataList;
    int32_t maxValue = 100;
    std::vector<Vertex> dataVerts;
    std::vector<Quad> lineQuads;

    void AddData(std::vector<eng::Vec2> points);
    void ClearData();
    void SetMaxValue(int32_t v) { maxValue = v; }

    eng::Vec2 GetAxisPoint(int32_t k) const;
    eng::Vec2 GetLabelPoint(int32_t k, int32_t extra) const;
    static eng::Vec2 GetNormal(eng::Vec2 dir);
    static std::array<eng::Vec2, 4> GetLineCorners(eng::Vec2 a, eng::Vec2 b, float width);
    static void SetLineQuad(eng::Vec2 a, eng::Vec2 b, float width, Quad& quad);

    void BuildMesh(eng::MeshBuilder& mb) override;
    void BuildGrid();
    void BuildData();

    // Lets layouts write <Component type="RadarMap" bglineWidth="2" bglineColor="#000000"
    // datelineColor="#0000ff" attrPoint="5" radius="100"/>.
    static void RegisterLayoutType();

    const char* Kind() const override { return "RadarMap"; }

private:
    eng::Vec2 AxisDirection(int32_t k) const;
    void AddLine(eng::Vec2 a, eng::Vec2 b, float width, eng::Color ca, eng::Color cb);
    std::vector<eng::Vec2> corners;  // scratch of BuildData
};

}  // namespace lingtai
