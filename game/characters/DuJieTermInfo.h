#pragma once
// One condition of a breakthrough attempt.
#include <cstdint>

namespace lingtai {

enum class DuJieTermType : int { lvlexp = 0, battleexp = 1, zdl = 2, wulinggen = 3, linghuan = 4, xianbang = 5 };

struct DuJieTermInfo {
    DuJieTermType type = DuJieTermType::lvlexp;
    double curv = 0;
    double needv = 0;
    bool isfinish = false;
    bool iskexuan = false;  // optional: does not block the attempt
};

// How many conditions a list holds and how many of them are met.
struct DuJieTermCounts {
    int32_t requiredMet = 0;
    int32_t required = 0;
    int32_t optionalMet = 0;
    int32_t optional = 0;
    bool operator==(const DuJieTermCounts&) const = default;
};

}  // namespace lingtai
