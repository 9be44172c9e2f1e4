#pragma once
// Small value records of the game's configuration tables.
#include <cstdint>

namespace lingtai {

// A threshold and its reward, e.g. one stage of a task's progress table.
struct Data_2 {
    int64_t v1 = 0;
    int64_t v2 = 0;

    Data_2() = default;
    Data_2(int64_t a, int64_t b) : v1(a), v2(b) {}
    friend bool operator==(const Data_2&, const Data_2&) = default;
};

// Three values, e.g. one ingredient of a recipe: (item id, count, flag).
struct Data_3 {
    int64_t v1 = 0;
    int64_t v2 = 0;
    int64_t v3 = 0;

    Data_3() = default;
    Data_3(int64_t a, int64_t b, int64_t c) : v1(a), v2(b), v3(c) {}
    friend bool operator==(const Data_3&, const Data_3&) = default;
};

}  // namespace lingtai
