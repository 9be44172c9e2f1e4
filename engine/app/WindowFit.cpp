/*
 * Fits a wanted window size into the usable area with one scale for both sides.
 */
#include "engine/app/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace eng {

WindowSize FitWindow(WindowSize wanted, WindowSize usable) {
    wanted.width = std::max(1, wanted.width);
    wanted.height = std::max(1, wanted.height);
    if (usable.width <= 0 || usable.height <= 0) return wanted;
    const double roomW = usable.width;
    const double roomH = std::max(1, usable.height - kWindowFrameAllowance);
    // The tighter side decides: 1000x2000 in 1920x1040 leaves 1000 of height, so the scale is 0.5
    // and the result 500x1000.
    const double scale = std::min({1.0, roomW / wanted.width, roomH / wanted.height});
    if (scale >= 1.0) return wanted;
    return {std::max(1, static_cast<int>(std::floor(wanted.width * scale))),
            std::max(1, static_cast<int>(std::floor(wanted.height * scale)))};
}

}  // namespace eng
