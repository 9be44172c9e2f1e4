/*
 * Keeps a save slot's registry of equipment pieces and computes the numbers and texts that go with
 * equipment. CreateEqm fills in a new piece before handing it to the registry, and saving and
 * loading pass the registry with its next id through SaveXml. The text, number and enemy functions
 * are static and do not touch the registry. The enemy functions roll gear from seeds and add it
 * straight to an attribute table, so no piece is created for an enemy.
 */
#include "game/items/EqmManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/GfManager.h"
#include "game/items/ItemManager.h"
#include "game/items/OwnedData.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/SaveXml.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <sstream>

namespace lingtai {

namespace {

// In EqmSlot order; GetSlotName looks a slot up by its number.
constexpr std::array<TxtId<0>, 8> kSlotTextIds = {Txt::EqmWuqi,   Txt::EqmHujia,       Txt::EqmToukui,
                                                  Txt::EqmYaodai, Txt::EqmXiezi,       Txt::EqmXiangliang,
                                                  Txt::EqmJiezhi, Txt::EqmShouhuan};

// Adds in unsigned arithmetic because signed overflow is undefined. The enemy seeds may run past
// the limit and wrap: INT32_MAX plus 1 gives INT32_MIN.
int32_t WrapAdd(int32_t a, int64_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(static_cast<int64_t>(b)));
}

int32_t ClampToInt(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

EqmManager::EqmManager() = default;

// ---- registry -------------------------------------------------------------------

std::shared_ptr<EqmData> EqmManager::CreateEqm(bool persist) {
    auto piece = std::make_shared<EqmData>(nextId);
    piece->SetPersisted(persist);
    piece->SetGrade(1);
    piece->SetQuality(RandomQuality());
    piece->SetSeed(eng::Random::Range(-9999, 99999));
    piece->SetSlot(static_cast<EqmSlot>(eng::Random::Range(0, GetSlotCount())));
    // The registry can refuse the piece; the caller then gets null and must check for it.
    if (!Add(piece)) return nullptr;
    return piece;
}

void EqmManager::RemoveEqm(const std::shared_ptr<EqmData>& piece) {
    if (piece) RemoveById(piece->GetId());
}

// ---- save element ---------------------------------------------------------------

void EqmManager::WriteXml(pugi::xml_node parent) const {
    SaveXml::WriteRegistry(parent, kTag, kAttrNextId, kListTag, nextId, items);
}

bool EqmManager::LoadXml(const pugi::xml_node& element) {
    Clear();
    if (SaveXml::ReadRegistry(element, kAttrNextId, kListTag, "equipment", items, nextId)) return true;
    // A read that fails midway may have stored some pieces already; drop them so that no partial
    // registry remains.
    Clear();
    return false;
}

// ---- texts ----------------------------------------------------------------------

std::string EqmManager::GetGradeName(int32_t grade) { return JingjieInfo::GetJingjieName(grade); }

std::string EqmManager::GetQualityName(int32_t quality) { return GfManager::GetQualityName(quality); }

std::string EqmManager::GetSlotName(EqmSlot slot) {
    const int k = static_cast<int>(slot);
    if (k < 0 || k >= static_cast<int>(kSlotTextIds.size())) return TextTable::GetText(Txt::EqmSlotUnknown);
    return TextTable::GetText(kSlotTextIds[static_cast<size_t>(k)]);
}

std::string EqmManager::GetGradeQualityText(int32_t grade, int32_t quality) {
    return TextTable::FormatWith(kTwoPartFormat, GetGradeName(grade), GetQualityName(quality));
}

std::string EqmManager::GetGradeSlotText(int32_t grade, EqmSlot slot) {
    return TextTable::FormatWith(kTwoPartFormat, GetGradeName(grade), GetSlotName(slot));
}

std::string EqmManager::GetEqmTitle(int32_t grade, int32_t quality, EqmSlot slot) {
    return TextTable::FormatWith(kTitleFormat, GetGradeName(grade), GetQualityName(quality), GetSlotName(slot));
}

// ---- numbers --------------------------------------------------------------------

int32_t EqmManager::RandomQuality() { return Util::PickWeightedIndex({30, 30, 25, 15}) + 1; }

int32_t EqmManager::GetDevourNeed(int32_t lvl) {
    const float demand = static_cast<float>(ItemManager::GetEqmDemand(lvl));
    // The share of the demand grows from 0.4 at level 0 to 0.9 at level 20 and is capped at 1.
    const float f = std::min(Util::Lerp(0, 0.4f, 20, 0.9f, static_cast<float>(lvl)), 1.0f);
    int64_t e = Util::SaturateToLong(f * demand);
    // At least 4, then down to an even number, and from 10 on down to a multiple of ten: 3 gives
    // 4, 9 gives 8, 37 gives 30. The floor also keeps GetDevourFactor from dividing by zero.
    if (e <= 4) e = 4;
    e &= ~int64_t{1};
    if (e >= 10) e = e / 10 * 10;
    return ClampToInt(e);
}

float EqmManager::GetDevourFactor(int32_t lvl) { return 1.0f / static_cast<float>(GetDevourNeed(lvl)); }

std::pair<int32_t, int32_t> EqmManager::GetEqmqhReward(int32_t grade, int32_t stage) {
    const int64_t g = grade;
    const int64_t n = GetDevourNeed(grade);
    const float k = std::max(Util::Lerp(0, 0.3f, 12, 0.1f, static_cast<float>(grade)), 0.1f);
    const int64_t total = Util::SaturateToLong(k * static_cast<float>(n * (g * 200 + 200)));
    const int64_t layers = g + 19;  // trial stages of the realm's dungeon
    const int64_t b = g + 5;
    const int64_t e = (layers - 1) * b;
    const int64_t p = (layers - 1) * (layers - 2);
    // Stage amounts start at b and change by a fixed step. At grade 1 there are 20 layers, b is 6,
    // e is 114 and p is 342; a step of 2 then gives 12 units at stage 3 and 114 + 342 = 456 in
    // total, the sum over stages 0 to 18. The test covers grades -18 and -17, where p is zero.
    const int64_t step = p != 0 ? (total - e) / p : 0;
    return {ClampToInt(b + step * stage), ClampToInt(e + (step * p) / 2)};
}

// ---- enemies --------------------------------------------------------------------

void EqmManager::AddEnemyEqmAttrs(int32_t grade, int32_t small, int32_t seed, AttrDict& dict) {
    if (grade <= 0) return;
    // Strength grows linearly from 0.1 at zero to 1 at the last small level: with 10 of them,
    // small 5 gives 0.55. A small below 1 counts as 1.
    const float scale = Util::Lerp(0, 0.1f, static_cast<float>(JingjieInfo::GetSmallLvlCount(grade)), 1,
                                   static_cast<float>(std::max(small, 1)));
    static constexpr std::array<double, 3> kWeights = {1, 0.2, 0.2};
    for (int k = 0; k < GetSlotCount(); ++k) {
        // The seed shifts by 10086 per slot, so the slots draw from different seeds while the same
        // enemy seed repeats the same gear.
        const AddEffectList rolls =
            EqmData::RollAttrs(grade, static_cast<EqmSlot>(k), 4, WrapAdd(seed, int64_t{k} * 10086), grade > 18);
        for (int r = 0; r < EqmData::kRollCount; ++r) {
            const auto [attr, value] = rolls.Get(r);
            double add = kWeights[static_cast<size_t>(r)] * static_cast<double>(scale);
            if (grade >= 40) add *= value;
            PeoManager::AddAttr(dict, attr, add);
        }
    }
}

void EqmManager::AddEnemyBenmingEqmAttrs(int32_t grade, int32_t small, int32_t seed, float rate,
                                         AttrDict& dict) {
    if (grade <= 0) return;
    const float scale = Util::Lerp(1, 0.01f, static_cast<float>(JingjieInfo::GetSmallLvlCount(grade)), 1,
                                   static_cast<float>(small)) *
                        rate;
    // c runs on from slot to slot, while s starts from it anew with a shift of 4000 per slot
    // number. If the walk covers grades 0 to 2, slot 1 starts at seed + 3 * 983 + 4000 = seed +
    // 6949.
    int32_t c = seed;
    for (int k = 0; k < GetSlotCount(); ++k) {
        AttrDict m;
        int32_t s = WrapAdd(c, int64_t{4000} * k);
        for (int32_t g = 0; g <= JingjieInfo::WalkLimit(grade); ++g) {
            EqmData::CollectRolledAttrs(g, static_cast<EqmSlot>(k), 4, s, grade >= 20, m);
            c = WrapAdd(c, 983);
            s = WrapAdd(s, 990);
        }
        // m holds this slot's sum over the walked grades, so the scale is applied once to the sum
        // and not to the single rolls.
        for (const auto& [attr, v] : m) PeoManager::AddAttr(dict, attr, v * static_cast<double>(scale));
    }
}

}  // namespace lingtai
