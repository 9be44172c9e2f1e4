#pragma once
// The install-wide records shared by every save slot, and their file. Its
// format comes with the save files; until then it holds its defaults only.
#include <cstdint>

namespace lingtai {

class GlobalData {
public:
    GlobalData() = default;

    // Reads the install-wide file: 0 read, −1 missing or unreadable.
    int Load();
    // Writes the install-wide file; false while it has no format (nothing written).
    bool Save();

    int32_t GetLhLvl() const { return lhLvl; }
    int64_t GetLhAge() const { return lhAge; }
    int32_t GetLhTianjie() const { return lhTianjie; }

private:
    int32_t lhLvl = 0;
    int64_t lhAge = 0;
    int32_t lhTianjie = 0;
};

}  // namespace lingtai
