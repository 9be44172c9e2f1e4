#pragma once
// Everything the character rules need from the rest of the game — the clock,
// notices and events, the dungeons, the bag, techniques, equipment, sects,
// achievements and the install-wide records — gathered in one place, so the
// character files need not know the other subsystems. A link acts on the
// state the character belongs to; for a character on its own (no state) the
// game-wide parts do nothing, so the rules can be tested alone.
#include "game/characters/AttrBonusSet.h"
#include "game/items/ItemTypes.h"
#include "game/shell/ShellTypes.h"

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
    // The links of a character of `game` (null: a character on its own).
    explicit PeoLinks(GameData* game) : game(game) {}

    // ---- clock, notices, events, panels ----
    void HaltClock() const;
    void OpenTianjiePanel() const;
    // A message box at the next event pass.
    void QueueMessage(std::string text) const;
    void ShowNotice(std::string_view text, float seconds) const;
    LanguageId GetLanguage() const;
    double GetLingshiRateBonus() const;

    // ---- dungeons ----
    // The dungeon record of the player's current realm; without a game, the
    // realm `fallbackBig` with nothing beaten.
    DungeonView GetCurDungeon(int32_t fallbackBig) const;
    static DungeonRates GetDungeonConfig(int32_t big);
    static int64_t GetLayerStep(int64_t stage, int64_t stages);

    // ---- bag and demand figures ----
    int64_t GetItemCount(ItemId item, int32_t lvl) const;

    // ---- techniques ----
    std::shared_ptr<GfData> FindGf(int32_t id) const;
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
    std::shared_ptr<EqmData> FindEqm(int32_t id) const;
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
    std::shared_ptr<SectMemberData> GetPlayerSect() const;
    static void SectAddAttrs(const SectMemberData& member, AttrDict& dict);
    static void SectTickSalary(SectMemberData& member, int64_t ticks, PeoInfo& peo);
    // The sect bonus of an office level; effect `count` draws the favoured
    // attribute with the seed (and reseeds the shared generator afterwards).
    static void AddSectAttrBonus(int32_t level, int32_t small, AttrType effect, int32_t seed, AttrDict& dict);

    // ---- records and achievements ----
    void RaiseLhLvl(int32_t totalLvl) const;
    void SetPlayerLvlAchievement(int64_t totalLvl) const;
    void AddBreakthroughAchievement() const;

private:
    GameData* game;
};

}  // namespace lingtai
