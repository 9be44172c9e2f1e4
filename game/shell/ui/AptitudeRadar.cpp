/*
 * Binds a radar chart and its label texts to one node and fills both from the same five values.
 * Setup has to run first, as it finds the radar and labels that the two show methods use.
 * ShowAptitudes sets the scale and collects the values, then ShowData writes the labels and
 * redraws the shape.
 */
#include "game/shell/ui/AptitudeRadar.h"

#include "engine/core/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/shell/ui/RadarMap.h"
#include "game/shell/TextTable.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace lingtai {

namespace {
// Toward zero, kept inside the 32-bit range.
int32_t Truncated(float x) {
    if (std::isnan(x)) return 0;
    if (x <= -2147483648.f) return INT32_MIN;
    // The bound is 2^31 because INT32_MAX has no exact float; the cast below then sees only values
    // that fit.
    if (x >= 2147483648.f) return INT32_MAX;
    return static_cast<int32_t>(x);
}
}  // namespace

void AptitudeRadar::Setup() {
    // A bound first label marks the set-up as done, so repeated calls cost nothing.
    if (labels[0]) return;
    labelRoot = node().Find(kLabelRootName);
    radar = node().GetComponent<RadarMap>();
    if (!radar) eng::LogError("aptitude radar {}: no radar on the node", node().Path());
    if (!labelRoot) {
        eng::LogError("aptitude radar {}: no child '{}'", node().Path(), kLabelRootName);
        return;
    }
    for (int i = 0; i < kLabelCount; ++i) {
        std::string name = kLabelPrefix + std::to_string(i);
        eng::Node* child = labelRoot->Find(name);
        labels[i] = child ? child->GetComponent<eng::Text>() : nullptr;
        if (!labels[i]) {
            eng::LogError("aptitude radar {}: no label text '{}'", node().Path(), name);
            continue;
        }
        // The label's node is moved to its axis end here, once; showing new data changes only the
        // text.
        if (radar) child->Rect().SetAnchoredPosition(radar->GetLabelPoint(i, kLabelGap));
    }
}

void AptitudeRadar::ShowAptitudes(const PeoInfo& peo, int32_t tianfuLvl) {
    if (!radar) {
        eng::LogError("aptitude radar: shown before its set-up");
        return;
    }
    // Called directly, ShowData leaves this scale as it was last set.
    radar->maxValue = PeoManager::GetAptitudeRange(tianfuLvl).second;
    std::array<eng::Vec2, kLabelCount> points;
    for (int k = 0; k < kLabelCount; ++k)
        points[k] = eng::Vec2{static_cast<float>(peo.GetAptitude(static_cast<AptitudeType>(k))), 100.f};
    ShowData(points);
}

void AptitudeRadar::ShowData(const std::array<eng::Vec2, kLabelCount>& points) {
    if (!radar) {
        eng::LogError("aptitude radar: shown before its set-up");
        return;
    }
    radar->ClearData();
    for (int m = 0; m < kLabelCount; ++m) {
        // A label missing from the layout is skipped, and its axis is still drawn.
        if (!labels[m]) continue;
        labels[m]->SetText(TextTable::FormatWith(TextTable::GetLabelFormat(),
                                                 JingjieInfo::GetAptitudeName(static_cast<AptitudeType>(m)),
                                                 Truncated(points[m].x)));
    }
    radar->AddData(std::vector<eng::Vec2>(points.begin(), points.end()));
}

void AptitudeRadar::RegisterLayoutType() {
    eng::LayoutLoader::RegisterComponent("AptitudeRadar",
                                         [](eng::Node& n, eng::LayoutAttrs&) { n.AddComponent<AptitudeRadar>(); });
}

}  // namespace lingtai
