#pragma once
// Everything the character rules need from the rest of the game — the clock,
// notices and events, the dungeons, the bag, techniques, equipment, sects,
// achievements and the install-wide records — gathered in one place. Every
// call works without a running controller (then the game-wide parts do
// nothing), so the rules can be tested on their own.
#include "game/characters/AttrBonusSet.h"
#include "game/items/ItemTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lingtai {

class GameData;
class GfData;
class EqmData;
class SectMemberData;
class PeoInfo;

// The part of a realm's dungeon configuration that the character rules read.
struct DungeonRates {
    int32_t ll_layers = 19;
    int32_t mj_opencount = 0;
    int32_t addxiuwei = 50;
    int32_t addbattleexp = 50;
    int32_t addlingshi = 50;
};

// The player's dungeon record of the current realm.
struct DungeonView {
    int32_t bigLvl = 0;
    int64_t trialLayer = 0;  // trial stages beaten
};

class PeoLinks {
public:
    PeoLinks() = delete;

    // The running game's state, or null.
    static GameData* Game();

    // ---- clock, notices, events, panels ----
    static void HaltClock();
    static void OpenTianjiePanel();
    // A message box at the next event pass.
    static void QueueMessage(std::string text);
    static void ShowNotice(std::string_view text, float seconds);

    // ---- dungeons ----
    // The dungeon record of the player's current realm; without a game, the
    // realm `fallbackBig` with nothing beaten.
    static DungeonView GetCurDungeon(int32_t fallbackBig);
    static DungeonRates GetDungeonConfig(int32_t big);
    static int64_t GetLayerStep(int64_t stage, int64_t stages);

    // ---- bag and demand figures ----
    static int64_t GetItemCount(ItemId item, int32_t lvl);

    // ---- techniques ----
    static std::shared_ptr<GfData> FindGf(int32_t id);
    static int32_t GfGrade(const GfData& gf);
    static bool GfIsZiChuang(const GfData& gf);
    static int32_t GfProficiencyLvl(const GfData& gf);
    static void GfGetElements(const GfData& gf, std::vector<ElementType>& out);
    static void GfResetProficiency(GfData& gf);
    static void GfPractice(GfData& gf, int64_t ticks, PeoInfo& owner);
    static void GfCollectAttrs(const GfData& gf, AttrDict& dict);
    // The technique's attributes rolled as at proficiency level 10.
    static void GfCollectDevourAttrs(const GfData& gf, AttrDict& dict);
    // (100, practice rate, experience need) of a grade at a proficiency level.
    static void GfCalcLvlRow(int32_t grade, int32_t lvl, double& init, double& setAn, double& setSn);
    static int32_t GfDevourNeed(int32_t lvl);
    static double GfDevourFactor(int32_t lvl);
    static double GfZiChuangRateBonus();

    // ---- equipment ----
    static std::shared_ptr<EqmData> FindEqm(int32_t id);
    static int32_t EqmGrade(const EqmData& eqm);
    static EqmSlot EqmGetSlot(const EqmData& eqm);
    static void EqmCollectAttrs(const EqmData& eqm, AttrDict& dict);
    static void EqmCollectRolledAttrs(const EqmData& eqm, AttrDict& dict);
    static int32_t EqmDevourNeed(int32_t lvl);
    static float EqmDevourFactor(int32_t lvl);

    // ---- generated opponents ----
    static void AddEnemyBenmingGfAttrs(int32_t big, int32_t small, int32_t seed, float addrate, AttrDict& dict);
    static void AddEnemyBenmingEqmAttrs(int32_t big, int32_t small, int32_t seed, float addrate, AttrDict& dict);
    static void AddEnemyGfAttrs(int32_t big, int32_t small, int32_t seed, AttrDict& dict);
    static void AddEnemyEqmAttrs(int32_t big, int32_t small, int32_t seed, AttrDict& dict);

    // ---- sects ----
    static std::shared_ptr<SectMemberData> GetPlayerSect();
    static void SectAddAttrs(const SectMemberData& member, AttrDict& dict);
    static void SectTickSalary(SectMemberData& member, int64_t ticks, PeoInfo& peo);
    // The sect bonus of an office level; effect `count` draws the favoured
    // attribute with the seed (and reseeds the shared generator afterwards).
    static void AddSectAttrBonus(int32_t level, int32_t small, AttrType effect, int32_t seed, AttrDict& dict);

    // ---- body tempering ----
    static int64_t CuiTiNeed(int32_t lvl);

    // ---- records and achievements ----
    static void RaiseLhLvl(int32_t totalLvl);
    static void SetPlayerLvlAchievement(int64_t totalLvl);
    static void AddBreakthroughAchievement();
};

}  // namespace lingtai
