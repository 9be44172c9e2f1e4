/*
 * Colours and sizes a bar of eight segments from a list of points and a cap. Setup finds the
 * segments, labels and total text by name and stores the pointers; ShowPoints then lays the
 * segments end to end and fills in the labels and total. Until Setup has run those pointers are
 * null and ShowPoints paints nothing. A child that is not found is logged by Setup and skipped
 * when painting.
 */
#include "game/shell/ui/LinggenBar.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/characters/JingjieInfo.h"
#include "game/shell/TextTable.h"

#include <cmath>
#include <string>

namespace lingtai {

namespace {
eng::Image* ImageOf(eng::Node* parent, const std::string& name) {
    eng::Node* n = parent ? parent->Find(name) : nullptr;
    return n ? n->GetComponent<eng::Image>() : nullptr;
}
}  // namespace

void LinggenBar::Setup() {
    eng::Node* labelRoot = node().Find(kLabelRootName);
    if (!labelRoot) eng::LogError("spirit-root bar {}: no child '{}'", node().Path(), kLabelRootName);
    for (int m = 0; m < kElementCount; ++m) {
        std::string name = TextTable::FormatWith(kChildFormat, m);
        segments[m] = ImageOf(&node(), name);
        labelImages[m] = ImageOf(labelRoot, name);
        eng::Color c = GetElementStyle(m);
        if (segments[m])
            segments[m]->SetColor(c);
        else
            eng::LogError("spirit-root bar {}: no segment image '{}'", node().Path(), name);
        // Stays quiet when the label root itself is absent: that was logged before the loop, and
        // eight more lines would add nothing.
        if (labelImages[m])
            labelImages[m]->SetColor(c);
        else if (labelRoot)
            eng::LogError("spirit-root bar {}: no label image '{}'", node().Path(), name);
    }
    eng::Node* total = node().Find(kTotalName);
    totalText = total ? total->GetComponent<eng::Text>() : nullptr;
    if (!totalText) eng::LogError("spirit-root bar {}: no total text '{}'", node().Path(), kTotalName);
}

eng::Color LinggenBar::GetElementStyle(int32_t element) {
    static constexpr eng::Color kStyles[kElementCount] = {
        {255, 215, 0, 255},  {50, 205, 50, 255}, {0, 128, 255, 255},  {255, 50, 50, 255},
        {210, 150, 100, 255}, {128, 255, 212, 255}, {138, 43, 226, 255}, {210, 180, 140, 255},
    };
    // An element outside 0 to 7 gets opaque white instead of a read past the table.
    if (element < 0 || element >= kElementCount) return eng::Color{255, 255, 255, 255};
    return kStyles[element];
}

void LinggenBar::SetLabel(eng::Image* image, int32_t element, int32_t points) {
    if (!image) return;
    eng::Node* n = image->node().Find(kLabelTextName);
    auto* text = n ? n->GetComponent<eng::Text>() : nullptr;
    if (!text) {
        eng::LogError("spirit-root label {}: no text '{}'", image->node().Path(), kLabelTextName);
        return;
    }
    text->SetText(TextTable::FormatWith(TextTable::GetLabelFormat(),
                                        JingjieInfo::GetElementName(static_cast<ElementType>(element)), points));
}

void LinggenBar::PlaceSegment(eng::Image* image, float inset, float size) {
    if (!image) return;
    image->node().Rect().SetInsetAndSizeFromParentEdge(eng::Edge::Left, inset, size);
}

// With a width of 400 and a cap of 200 the scale is 2, so points {30, 0, 50} give sizes 60, 0 and
// 100 at insets 0, 60 and 60, and the total reads 80/200. Entries past the eighth are ignored;
// with fewer than eight, the remaining segments and labels keep what they last showed.
void LinggenBar::ShowPoints(const std::vector<int32_t>& points, int32_t cap) {
    const float width = node().Rect().SizeDelta().x;
    // The caps are 200 and up; a broken one draws empty segments rather than dividing by zero.
    const float scale = cap > 0 ? width / static_cast<float>(cap) : 0.f;
    float x = 0;
    int64_t total = 0;
    const size_t n = points.size() < kElementCount ? points.size() : static_cast<size_t>(kElementCount);
    for (size_t i = 0; i < n; ++i) {
        const int32_t p = points[i];
        // Whole units keep the running inset whole too: at a scale of 1.5, 33 points give 49, not
        // 49.5.
        const float size = std::trunc(scale * static_cast<float>(p));
        PlaceSegment(segments[i], x, size);
        if (eng::Image* label = labelImages[i]) {
            label->node().SetActive(p > 0);
            if (p > 0) SetLabel(label, static_cast<int32_t>(i), p);
        }
        x += size;
        total += p;
    }
    if (totalText) totalText->SetText(TextTable::FormatWith(kTotalFormat, total, cap));
}

void LinggenBar::RegisterLayoutType() {
    eng::LayoutLoader::RegisterComponent("LinggenBar",
                                         [](eng::Node& n, eng::LayoutAttrs&) { n.AddComponent<LinggenBar>(); });
}

}  // namespace lingtai
