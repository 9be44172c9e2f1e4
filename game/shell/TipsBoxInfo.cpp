/*
 * Counts the captions that are set, wherever empty ones fall between.
 */
#include "game/shell/TipsBoxInfo.h"

namespace lingtai {

int TipsBoxInfo::VisibleButtonCount() const {
    int n = 0;
    for (const auto& t : btnTitle)
        if (!t.empty()) ++n;
    return n;
}

}  // namespace lingtai
