#pragma once
// Reading attribute dictionaries in the item tests.
#include "game/characters/AttrBonusSet.h"

#include <vector>

namespace lingtai::test {

inline double Sum(const AttrDict& d) {
    double s = 0;
    for (const auto& [a, v] : d) s += v;
    return s;
}

// The entries in the order they were first added.
inline std::vector<AttrDict::Entry> Entries(const AttrDict& d) { return {d.begin(), d.end()}; }

}  // namespace lingtai::test
