#pragma once
// The dungeon figures of one big level, built on request by
// DungeonManager::GetDungeonConfig.
#include <cstdint>
#include <string>

namespace lingtai {

struct DungeonConfig {
    int32_t row = 10;           // rows of a secret-realm floor
    int32_t col = 8;            // columns of a floor
    int32_t ll_layers = 19;     // trial stages
    int32_t mj_layers = 4;      // secret-realm floors
    int64_t mj_opencd = 0;      // game days of one entry period
    int32_t mj_opencount = 0;   // entry periods of the realm
    int64_t addxiuwei = 0;      // base gains per tick of the realm
    int64_t addbattleexp = 0;
    int64_t addlingshi = 0;
    int64_t addgf = 0;
    std::string ll_name;        // trial name
    std::string mj_name;        // secret-realm name
    std::string yaoshou_name;   // the realm's beasts
};

}  // namespace lingtai
