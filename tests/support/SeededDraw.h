#pragma once
// Steering the shared generator in tests of chance.
#include "engine/core/Random.h"

#include <functional>

namespace lingtai::test {

// Seeds the shared generator so that its next uniform draw passes `want`;
// the seed used.
inline int SeedNextDraw(const std::function<bool(float)>& want) {
    for (int seed = 1;; ++seed) {
        eng::Random::InitState(seed);
        if (!want(eng::Random::Value())) continue;
        eng::Random::InitState(seed);
        return seed;
    }
}

}  // namespace lingtai::test
