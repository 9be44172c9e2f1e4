#include "game/characters/PeoLinks.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/characters/JingjieInfo.h"
#include "game/items/ItemManager.h"
#include "game/shell/BaseUI.h"
#include "game/shell/FloatTips.h"
#include "game/shell/GameEvent.h"
#include "game/shell/GameManager.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"

#include <algorithm>
#include <array>
#include <cmath>

// Techniques, equipment pieces and sect memberships are not registered yet:
// until their registries exist every lookup finds nothing, and the calls on
// the objects below are never reached.

namespace lingtai {

GameData* PeoLinks::Game() {
    auto* gm = GameManager::Instance();
    return gm ? &gm->GetGameData() : nullptr;
}

void PeoLinks::HaltClock() {
    if (auto* g = Game()) g->tickManager.halted = true;
}

void PeoLinks::OpenTianjiePanel() {
    auto* gm = GameManager::Instance();
    if (!gm || !gm->HasPanel(PanelId::tianjieui)) return;
    gm->GetPanel(PanelId::tianjieui).Open();
}

void PeoLinks::QueueMessage(std::string text) {
    if (auto* g = Game()) g->eventManager.AddEvent(std::make_shared<TextTipsEvent>(0, std::move(text)));
}

void PeoLinks::ShowNotice(std::string_view text, float seconds) {
    auto* gm = GameManager::Instance();
    if (gm && gm->GetFloatTips()) gm->GetFloatTips()->ShowFloatTips(text, seconds);
}

DungeonView PeoLinks::GetCurDungeon(int32_t fallbackBig) {
    DungeonView v;
    v.bigLvl = fallbackBig;
    if (auto* g = Game())
        if (auto p = g->GetPlayer()) v.bigLvl = p->GetBigLvl();
    return v;
}

DungeonRates PeoLinks::GetDungeonConfig(int32_t b) {
    DungeonRates c;
    c.ll_layers = b + 19;
    c.mj_opencount = JingjieInfo::GetJingjieRow(b).openings;
    const int32_t add = b < 1 ? 50 : 20 * b + (b - 1) * (b - 2) / 2 + 49;
    c.addxiuwei = c.addbattleexp = c.addlingshi = add;
    return c;
}

int64_t PeoLinks::GetLayerStep(int64_t stage, int64_t) { return stage + 1; }

int64_t PeoLinks::GetItemCount(ItemId, int32_t) { return 0; }

std::shared_ptr<GfData> PeoLinks::FindGf(int32_t) { return nullptr; }
int32_t PeoLinks::GfGrade(const GfData&) { return 0; }
bool PeoLinks::GfIsZiChuang(const GfData&) { return false; }
int32_t PeoLinks::GfProficiencyLvl(const GfData&) { return 0; }
void PeoLinks::GfGetElements(const GfData&, std::vector<ElementType>&) {}
void PeoLinks::GfResetProficiency(GfData&) {}
void PeoLinks::GfPractice(GfData&, int64_t, PeoInfo&) {}
void PeoLinks::GfCollectAttrs(const GfData&, AttrDict&) {}
void PeoLinks::GfCollectDevourAttrs(const GfData&, AttrDict&) {}
void PeoLinks::GfCalcLvlRow(int32_t, int32_t, double& init, double& setAn, double& setSn) {
    init = 100;
    setAn = 0;
    setSn = 0;
}

int32_t PeoLinks::GfDevourNeed(int32_t a) {
    const float share = std::min(Util::Lerp(0, 0.5f, 20, 1, static_cast<float>(a)), 1.0f);
    const float f = share * 2.0f * static_cast<float>(JingjieInfo::GetJingjieRow(a).openings);
    int32_t n = static_cast<int32_t>(std::nearbyint(f));
    n &= ~1;
    if (n > 48) n -= n % 10;
    return n;
}

double PeoLinks::GfDevourFactor(int32_t k) { return 2.0 / GfDevourNeed(k); }
double PeoLinks::GfZiChuangRateBonus() { return 0.3; }

std::shared_ptr<EqmData> PeoLinks::FindEqm(int32_t) { return nullptr; }
int32_t PeoLinks::EqmGrade(const EqmData&) { return 0; }
EqmSlot PeoLinks::EqmGetSlot(const EqmData&) { return EqmSlot::wuqi; }
void PeoLinks::EqmCollectAttrs(const EqmData&, AttrDict&) {}
void PeoLinks::EqmCollectRolledAttrs(const EqmData&, AttrDict&) {}

int32_t PeoLinks::EqmDevourNeed(int32_t a) {
    const float share = std::min(Util::Lerp(0, 0.4f, 20, 0.9f, static_cast<float>(a)), 1.0f);
    int32_t e = static_cast<int32_t>(std::trunc(share * static_cast<float>(ItemManager::GetEqmDemand(a))));
    if (e < 5) e = 4;
    e &= ~1;
    if (e >= 9) e -= e % 10;
    return e;
}

float PeoLinks::EqmDevourFactor(int32_t k) { return 1.0f / static_cast<float>(EqmDevourNeed(k)); }

void PeoLinks::AddEnemyBenmingGfAttrs(int32_t, int32_t, int32_t, float, AttrDict&) {}
void PeoLinks::AddEnemyBenmingEqmAttrs(int32_t, int32_t, int32_t, float, AttrDict&) {}
void PeoLinks::AddEnemyGfAttrs(int32_t, int32_t, int32_t, AttrDict&) {}
void PeoLinks::AddEnemyEqmAttrs(int32_t, int32_t, int32_t, AttrDict&) {}

std::shared_ptr<SectMemberData> PeoLinks::GetPlayerSect() { return nullptr; }
void PeoLinks::SectAddAttrs(const SectMemberData&, AttrDict&) {}
void PeoLinks::SectTickSalary(SectMemberData&, int64_t, PeoInfo&) {}

void PeoLinks::AddSectAttrBonus(int32_t level, int32_t small, AttrType effect, int32_t seed, AttrDict& dict) {
    static constexpr std::array<AttrType, 12> kSectAttrs = {
        AttrType::hp,         AttrType::atk,          AttrType::def,           AttrType::sudu,
        AttrType::baoji,      AttrType::rengxing,     AttrType::shanbi,        AttrType::mingzhong,
        AttrType::lingshidudu, AttrType::xiuweisudu, AttrType::battleexpsudu, AttrType::gf_sudu};
    if (effect == AttrType::count) {
        eng::Random::InitState(seed);
        effect = kSectAttrs[static_cast<size_t>(eng::Random::Range(0, 12))];
        Util::ReseedRandom();
    }
    const double v = 0.4 * JingjieInfo::LerpGradeValue(level, small * 0.1);
    for (AttrType a : kSectAttrs) dict.Add(a, a == effect ? 1.2 * v : v);
}

int64_t PeoLinks::CuiTiNeed(int32_t lvl) { return 5 * static_cast<int64_t>(lvl) + 5; }

void PeoLinks::RaiseLhLvl(int32_t) {}
void PeoLinks::SetPlayerLvlAchievement(int64_t) {}
void PeoLinks::AddBreakthroughAchievement() {}

}  // namespace lingtai
