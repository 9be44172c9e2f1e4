#pragma once
// A cultivator who wins the solo challenges of the tests: every meridian and
// body-tempering part trained far beyond its realm, so its fighter outclasses
// any opponent of the first tribulation realms.
#include "game/characters/CharacterTypes.h"
#include "game/characters/PeoInfo.h"

namespace lingtai::test {

inline void MakeChampion(PeoInfo& peo, int32_t lvl = 47) {
    for (int k = 0; k < 8; ++k) {
        LvlExpTrack& m = peo.GetJingMaiTrack(static_cast<JingMaiType>(k));
        m.SetLvl(lvl);
        m.SetExp(m.GetLvlNeed().need);
        LvlExpTrack& t = peo.GetCuiTiTrack(static_cast<CuiTiType>(k));
        t.SetLvl(lvl);
        t.SetExp(t.GetLvlNeed().need);
    }
}

}  // namespace lingtai::test
