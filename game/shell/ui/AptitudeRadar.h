#pragma once
// Feeds a RadarMap on the same node with a character's five aptitudes,
// scaled to the cap of the talent level, and writes a label at each axis end.
#include <array>
#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/ui/Component.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

namespace lingtai {

class PeoInfo;
class RadarMap;

class AptitudeRadar : public eng::Component {
public:
    static constexpr const char* kLabelRootName = "labels";
    static constexpr const char* kLabelPrefix = "label_";  // label_0 .. label_4
    static constexpr int kLabelCount = 5;
    static constexpr int32_t kLabelGap = 6;  // beyond the end of each axis

    AptitudeRadar() = default;
    // A copy binds its own labels at its own Setup.
    AptitudeRadar(const AptitudeRadar&) : eng::Component() {}

    void Setup();
    void ShowAptitudes(const PeoInfo& peo, int32_t tianfuLvl);
    void ShowData(const std::array<eng::Vec2, kLabelCount>& points);

    static void RegisterLayoutType();

    eng::Node* labelRoot = nullptr;
    RadarMap* radar = nullptr;
    std::array<eng::Text*, kLabelCount> labels{};

    const char* Kind() const override { return "AptitudeRadar"; }
};

}  // namespace lingtai
