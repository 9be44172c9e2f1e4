#pragma once
// The spirit-root bar: eight coloured segments side by side from the left
// edge, each as wide as its element's share of the total cap, with a label
// per element and a total label.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/ui/Component.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace lingtai {

class LinggenBar : public eng::Component {
public:
    static constexpr int kElementCount = 8;
    static constexpr const char* kLabelRootName = "labels";
    static constexpr const char* kChildFormat = "lg_{0}";  // segments and labels: lg_0 .. lg_7
    static constexpr const char* kLabelTextName = "text";
    static constexpr const char* kTotalName = "total";
    static constexpr const char* kTotalFormat = "{0}/{1}";

    LinggenBar() = default;
    // A copy binds its own children at its own Setup.
    LinggenBar(const LinggenBar&) : eng::Component() {}

    void Setup();
    void ShowPoints(const std::vector<int32_t>& points, int32_t cap);
    static eng::Color GetElementStyle(int32_t element);
    static void SetLabel(eng::Image* image, int32_t element, int32_t points);
    static void PlaceSegment(eng::Image* image, float inset, float size);

    static void RegisterLayoutType();

    std::array<eng::Image*, kElementCount> segments{};
    std::array<eng::Image*, kElementCount> labelImages{};
    eng::Text* totalText = nullptr;

    const char* Kind() const override { return "LinggenBar"; }
};

}  // namespace lingtai
