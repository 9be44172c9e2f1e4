/*
 * Measures the laid-out texts below a node against their rectangles, and draws a canvas through an
 * offscreen renderer that can write the picture to disk.
 */
#include "tests/support/LookCheck.h"

#include "engine/render/SdlRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace lingtai::test {

std::vector<std::string> CutOffTexts(eng::Node& root) {
    std::vector<eng::Text*> texts;
    root.GetComponentsInChildren<eng::Text>(texts);
    std::vector<std::string> out;
    for (eng::Text* t : texts) {
        if (t->GetText().empty()) continue;
        const float w = t->node().Rect().Width();
        const float h = t->node().Rect().Height();
        // A wrapping text is measured at the rectangle's width, so it overflows by growing taller;
        // the others overflow sideways.
        const eng::Vec2 size = eng::MeasureText(t->GetText(), t->FontSize(), t->Wrap() ? w : 0.f);
        // Half a unit of slack absorbs rounding: a text 100.4 wide fits a width of 100, one 100.6
        // wide is reported.
        if (size.x > w + 0.5f || size.y > h + 0.5f)
            out.push_back(t->node().Path() + " \"" + t->GetText() + "\" " + std::to_string(size.x) + "x" +
                          std::to_string(size.y) + " in " + std::to_string(w) + "x" + std::to_string(h));
    }
    return out;
}

void RenderShot(eng::Canvas& canvas, const std::string& name) {
    std::string error;
    auto renderer = eng::SdlRenderer::CreateOffscreen(canvas.ScreenWidth(), canvas.ScreenHeight(), &error);
    // A failed assertion leaves only this function; the calling test runs on.
    ASSERT_TRUE(renderer) << error;
    canvas.Render(*renderer);
    if (const char* dir = std::getenv("LINGTAI_SCREENSHOT_DIR")) {
        const std::string path = (std::filesystem::path(dir) / (name + ".png")).string();
        EXPECT_TRUE(renderer->SavePng(path)) << path;
    }
}

}  // namespace lingtai::test
