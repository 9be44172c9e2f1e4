/*
 * Forwards requests from the character rules to the manager, port or data object that holds the
 * answer, keeping nothing itself but one unowned pointer to the game, which therefore has to
 * outlive the links. Instance methods go through that pointer and test it first, falling back to a
 * neutral result such as null, 0 or no action. Static methods need no game and work from their
 * arguments alone. The lookups for techniques, equipment and the player's sect return shared
 * pointers that may be null, while the static helpers take references, so callers test the pointer
 * in between.
 */
#include "game/characters/PeoLinks.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/battles/DungeonManager.h"
#include "game/battles/SectManager.h"
#include "game/battles/SectMemberData.h"
#include "game/characters/JingjieInfo.h"
#include "game/items/EqmData.h"
#include "game/items/EqmManager.h"
#include "game/items/GfData.h"
#include "game/items/GfManager.h"
#include "game/items/ItemManager.h"
#include "game/shell/GameEvent.h"
#include "game/shell/GamePort.h"
#include "game/screens/AchieveManager.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"

#include <cmath>

namespace lingtai {

// Const because only the game behind the pointer changes, not the links. This class offers no call
// that clears the flag again.
void PeoLinks::HaltClock() const {
    if (game) game->tickManager.halted = true;
}

void PeoLinks::OpenTianjiePanel() const {
    if (game) game->Port().OpenPanel(PanelId::tianjieui);
}

// The text is taken by value and moved into the event, so a caller can hand over a temporary
// without a copy. With no game it is dropped. ShowNotice, by contrast, goes straight to the port
// and queues nothing here.
void PeoLinks::QueueMessage(std::string text) const {
    if (game) game->eventManager.AddEvent(std::make_shared<TextTipsEvent>(0, std::move(text)));
}

void PeoLinks::ShowNotice(std::string_view text, float seconds) const {
    if (game) game->Port().ShowNotice(text, seconds);
}

LanguageId PeoLinks::GetLanguage() const { return game ? game->Port().GetLanguage() : LanguageId::cn; }

// The fallback is 1.0 rather than 0 because 1.0 leaves a product unchanged when used as a factor.
double PeoLinks::GetLingshiRateBonus() const { return game ? game->GetLingshiRateBonus() : 1.0; }

// The fallback realm also stands when a game exists but has no player yet: with fallbackBig 3 the
// view is then realm 3, trial layer 0. Once there is a player, both fields come from the dungeon
// manager and fallbackBig is ignored.
DungeonView PeoLinks::GetCurDungeon(int32_t fallbackBig) const {
    DungeonView v;
    v.bigLvl = fallbackBig;
    if (game) {
        if (game->GetPlayer()) {
            const DungeonData& d = game->dungeonManager.GetCurDungeon();
            v.bigLvl = d.GetDungeonId();
            v.trialLayer = d.GetTrialLayer();
        }
    }
    return v;
}

// All five fields are overwritten, so the defaults in DungeonRates don't show through here. The
// casts to int32_t drop any fraction, so a rate of 50.9 would arrive as 50.
DungeonRates PeoLinks::GetDungeonConfig(int32_t b) {
    const DungeonConfig cfg = DungeonManager::GetDungeonConfig(b);
    DungeonRates c;
    c.ll_layers = cfg.ll_layers;
    c.mj_opencount = cfg.mj_opencount;
    c.addxiuwei = static_cast<int32_t>(cfg.addxiuwei);
    c.addbattleexp = static_cast<int32_t>(cfg.addbattleexp);
    c.addlingshi = static_cast<int32_t>(cfg.addlingshi);
    return c;
}

// Both arguments are narrowed to 32 bits before the call, so they have to fit in int32_t.
int64_t PeoLinks::GetLayerStep(int64_t stage, int64_t stages) {
    return DungeonManager::GetLayerStep(static_cast<int32_t>(stage), static_cast<int32_t>(stages));
}

int64_t PeoLinks::GetItemCount(ItemId item, int32_t lvl) const {
    return game ? game->itemManager.GetItemCount(item, lvl) : 0;
}

std::shared_ptr<GfData> PeoLinks::FindGf(int32_t id) const { return game ? game->gfManager.Get(id) : nullptr; }
int32_t PeoLinks::GfGrade(const GfData& gf) { return gf.GetGrade(); }
bool PeoLinks::GfIsZiChuang(const GfData& gf) { return gf.IsZiChuang(); }
int32_t PeoLinks::GfProficiencyLvl(const GfData& gf) { return gf.GetProficiency().GetLvl(); }
void PeoLinks::GfGetElements(const GfData& gf, std::vector<ElementType>& out) { gf.GetElements(out); }
void PeoLinks::GfResetProficiency(GfData& gf) { gf.ResetProficiency(); }
void PeoLinks::GfPractice(GfData& gf, int64_t ticks, PeoInfo& owner) { gf.Practice(ticks, owner); }
void PeoLinks::GfCollectAttrs(const GfData& gf, AttrDict& dict) { gf.CollectAttrs(dict); }
// Passes the maximum level where the technique's own proficiency might be expected, so the result
// depends on grade, quality, seed and the two flags but not on how far it has been practised.
void PeoLinks::GfCollectDevourAttrs(const GfData& gf, AttrDict& dict) {
    GfData::CollectRolledAttrs(gf.GetGrade(), gf.GetQuality(), gf.GetSeed(), GfManager::GetMaxLvl(), gf.IsPerfect(),
                               gf.IsZiChuang(), dict);
}
// Unpacks the row into three output references. Their order matters: setAn receives the rate and
// setSn the need, and swapping them would still compile.
void PeoLinks::GfCalcLvlRow(int32_t grade, int32_t lvl, double& init, double& setAn, double& setSn) {
    const GfLvlRow row = GfManager::CalcGfLvlRow(grade, lvl);
    init = row.init;
    setAn = row.rate;
    setSn = row.need;
}

int32_t PeoLinks::GfDevourNeed(int32_t a) { return GfManager::GetDevourNeed(a); }
double PeoLinks::GfDevourFactor(int32_t k) { return GfManager::GetDevourFactor(k); }
double PeoLinks::GfZiChuangRateBonus() { return GfData::GetZiChuangRateBonus(); }

std::shared_ptr<EqmData> PeoLinks::FindEqm(int32_t id) const { return game ? game->eqmManager.Get(id) : nullptr; }
int32_t PeoLinks::EqmGrade(const EqmData& eqm) { return eqm.GetGrade(); }
EqmSlot PeoLinks::EqmGetSlot(const EqmData& eqm) { return eqm.GetSlot(); }
void PeoLinks::EqmCollectAttrs(const EqmData& eqm, AttrDict& dict) { eqm.CollectAttrs(dict); }
// Rolls from the item's grade, slot, quality, seed and perfect flag, whereas EqmCollectAttrs asks
// the item itself.
void PeoLinks::EqmCollectRolledAttrs(const EqmData& eqm, AttrDict& dict) {
    EqmData::CollectRolledAttrs(eqm.GetGrade(), eqm.GetSlot(), eqm.GetQuality(), eqm.GetSeed(), eqm.IsPerfect(), dict);
}

int32_t PeoLinks::EqmDevourNeed(int32_t a) { return EqmManager::GetDevourNeed(a); }
// Single precision, unlike the double returned by GfDevourFactor.
float PeoLinks::EqmDevourFactor(int32_t k) { return EqmManager::GetDevourFactor(k); }

void PeoLinks::AddEnemyBenmingGfAttrs(int32_t b, int32_t s, int32_t seed, float addrate, AttrDict& dict) {
    GfManager::AddEnemyBenmingGfAttrs(b, s, seed, addrate, dict);
}
void PeoLinks::AddEnemyBenmingEqmAttrs(int32_t b, int32_t s, int32_t seed, float addrate, AttrDict& dict) {
    EqmManager::AddEnemyBenmingEqmAttrs(b, s, seed, addrate, dict);
}
void PeoLinks::AddEnemyGfAttrs(int32_t b, int32_t s, int32_t seed, AttrDict& dict) {
    GfManager::AddEnemyGfAttrs(b, s, seed, dict);
}
void PeoLinks::AddEnemyEqmAttrs(int32_t b, int32_t s, int32_t seed, AttrDict& dict) {
    EqmManager::AddEnemyEqmAttrs(b, s, seed, dict);
}

std::shared_ptr<SectMemberData> PeoLinks::GetPlayerSect() const {
    return game ? game->sectManager.GetPlayerSect() : nullptr;
}
void PeoLinks::SectAddAttrs(const SectMemberData& member, AttrDict& dict) { member.AddSectAttrs(dict); }
void PeoLinks::SectTickSalary(SectMemberData& member, int64_t ticks, PeoInfo& peo) { member.TickSalary(ticks, peo); }

void PeoLinks::AddSectAttrBonus(int32_t level, int32_t small, AttrType effect, int32_t seed, AttrDict& dict) {
    SectManager::AddSectAttrBonus(level, small, effect, seed, dict);
}

void PeoLinks::RaiseLhLvl(int32_t totalLvl) const {
    if (game) game->globalData.RaiseLhLvl(totalLvl);
}
// Passes the level as an absolute figure, so repeating the call with the same level hands over the
// same value. AddBreakthroughAchievement instead passes a step of 1 and belongs at one call per
// breakthrough.
void PeoLinks::SetPlayerLvlAchievement(int64_t totalLvl) const {
    if (game) game->achieveManager.SetAchieveProgress(AchieveType::playerlvl, totalLvl);
}
void PeoLinks::AddBreakthroughAchievement() const {
    if (game) game->achieveManager.AddAchieveProgress(AchieveType::dj_sucesscount, 1);
}

}  // namespace lingtai
