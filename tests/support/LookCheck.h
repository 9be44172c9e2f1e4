#pragma once
// Checks for the panels' look tests: texts cut off by their rectangles, and
// an offscreen render of the screen that can be kept as a picture.
#include <string>
#include <vector>

namespace eng {
class Canvas;
class Node;
}  // namespace eng

namespace lingtai::test {

// The visible texts under the node that do not fit their rectangles at
// their own size (a line too wide, or wrapped lines too tall), one line each.
std::vector<std::string> CutOffTexts(eng::Node& root);

// Renders the canvas offscreen; with LINGTAI_SCREENSHOT_DIR set, keeps it there as a PNG.
void RenderShot(eng::Canvas& canvas, const std::string& name);

}  // namespace lingtai::test
