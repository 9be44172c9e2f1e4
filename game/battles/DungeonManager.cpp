/*
 * Owns the dungeon records and works out the rules they share. Records sit in a vector in the
 * order they were added, while a map from id to position finds them; both must change together.
 * GetCurDungeon makes the record of the player's realm on demand, whereas Tick advances a record
 * only if it exists. The static functions need no instance: they derive the figures of a realm,
 * the material roll and the stage rewards from the level, and the records call back into
 * GetDungeonConfig for theirs.
 */
#include "game/battles/DungeonManager.h"

#include "engine/core/Log.h"
#include "game/characters/JingjieInfo.h"
#include "game/items/ItemManager.h"
#include "game/items/OwnedData.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"
#include "game/state/SaveXml.h"

#include <algorithm>
#include <cmath>

namespace lingtai {

namespace {

constexpr float kItemRates[] = {0.5f, 0.6f, 0.7f, 0.8f, 0.85f, 0.9f};
constexpr float kMonsterRates[] = {0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.05f};

// Drops of the k-th entry of a realm, k = 1 .. 18 (index 0 unused by the roll).
constexpr float kDropCounts[] = {0.2f, 0.3f, 0.35f, 0.4f, 0.5f, 0.6f, 0.65f, 0.7f, 0.8f, 0.95f,
                                 0.95f, 0.95f, 0.95f, 0.95f, 1.f, 1.f, 1.f, 1.f, 1.f};
constexpr int kLastDropIndex = 18;

int64_t SatMul(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) return ((a < 0) != (b < 0)) ? INT64_MIN : INT64_MAX;
    return r;
}

int32_t ClampToInt(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Round half to even, as a 64-bit integer.
int64_t RoundEven(double v) { return Util::SaturateToLong(std::nearbyint(v)); }

}  // namespace


// Realm 0 stands in when there is no owner or no player yet.
int32_t DungeonManager::PlayerBigLvl() const {
    GameData* g = Owner();
    auto p = g ? g->GetPlayer() : nullptr;
    return p ? p->GetBigLvl() : 0;
}

// Accepts any level: the stage count saturates and the name index is clamped.
DungeonConfig DungeonManager::GetDungeonConfig(int32_t l) {
    DungeonConfig c;
    const JingjieRow row = JingjieInfo::GetJingjieRow(l);
    c.row = 10;
    c.col = 8;
    c.ll_layers = ClampToInt(int64_t{l} + 19);
    c.mj_layers = 4;
    c.mj_opencount = row.openings;
    // A realm's years are shared out among its openings and turned into days. Without openings the
    // period is 0, which also avoids a division by zero.
    c.mj_opencd = row.openings > 0 ? SatMul(row.realmYears / row.openings, Util::GetDaysPerYear()) : 0;
    int64_t add = 50;
    if (l >= 1) {
        const int64_t b = l;
        // Level 1 gives 69 and level 3 gives 110; levels below 1 keep 50. The 64-bit copy of the
        // level keeps the product from overflowing.
        add = Util::SatAdd(20 * b + (b - 1) * (b - 2) / 2, 49);
    }
    c.addxiuwei = add;
    c.addbattleexp = add;
    c.addlingshi = add;
    c.addgf = 0;
    // One place and its beasts per big realm; the last pair serves every realm beyond.
    const int n = std::clamp(l, 0, kNameCount - 1);
    const std::string& place = TextTable::GetText(Txt::DungeonPlaces, n);
    c.ll_name = TextTable::Format(Txt::DungeonTrialName, place);
    c.mj_name = TextTable::Format(Txt::DungeonMijingName, place);
    c.yaoshou_name = TextTable::GetText(Txt::DungeonBeasts, n);
    return c;
}

std::pair<float, float> DungeonManager::GetFloorRates(int32_t floor) {
    // Floors past the table use its last entry, so floor 7 gets 0.9 and 0.05; negative floors use
    // the first.
    const int i = std::clamp(floor, 0, 5);
    return {kItemRates[i], kMonsterRates[i]};
}

// First estimates how many drops the realm yields in total, then weighs each material by the
// demand for the recipes that use it. Total weight divided by drops is the number of pieces per
// draw, and the draws pick materials in proportion to weight.
std::pair<ItemId, int64_t> DungeonManager::RollStuffDrop(int32_t g, StuffWeights* weights, int32_t count,
                                                        std::vector<ItemId>* out) {
    const auto demand = ItemManager::GetPillDemand(g, 0);
    const DungeonConfig cfg = GetDungeonConfig(g);

    // The item rates of the floors are added up; four floors give 0.5 + 0.6 + 0.7 + 0.8 = 2.6.
    double s = 0;
    for (int f = 0; f < cfg.mj_layers; ++f) s += static_cast<double>(GetFloorRates(f).first);
    double t = 0;
    const int64_t opens = cfg.mj_opencount;
    for (int64_t k = 1; k <= std::min<int64_t>(opens, kLastDropIndex); ++k)
        t += static_cast<double>(kDropCounts[k]);
    // Openings beyond the table count at its last value. With 2 openings t is 0.65, and e below
    // comes to about 169.
    if (opens > kLastDropIndex) t += static_cast<double>(opens - kLastDropIndex) * static_cast<double>(kDropCounts[kLastDropIndex]);
    const int64_t e = Util::SaturateToLong(s * 50.0 * t * 2.0);

    const float m = static_cast<float>(ItemManager::GetEqmDemand(g));
    std::vector<ItemId> outputs;
    ItemManager::GetPillRecipeIds(g, outputs);
    ItemManager::GetEqmRecipeIds(g, outputs);
    // Demand per recipe output. Five outputs share the first pill figure equally, dy_dj and dy_jh
    // take half of theirs, and whatever is not listed, equipment included, uses the equipment
    // demand.
    const auto weightOf = [&](ItemId o) -> float {
        switch (o) {
            case ItemId::dy_qg:
            case ItemId::dy_ss:
            case ItemId::dy_gg:
            case ItemId::dy_wx:
            case ItemId::dy_jy:
                return static_cast<float>(demand[0]) / 5.0f;
            case ItemId::dy_lg:
                return static_cast<float>(demand[1]);
            case ItemId::dy_dj:
                return static_cast<float>(demand[2]) * 0.5f;
            case ItemId::dy_jh:
                return static_cast<float>(demand[3]) * 0.5f;
            default:
                return m;
        }
    };
    // The factor shrinks from 1.2 at grade 0 to 1 at grade 30 and is never less than 0.85.
    const float f = std::max(Util::Lerp(0.f, 1.2f, 30.f, 1.f, static_cast<float>(g)), 0.85f);

    StuffWeights local;
    // A caller's list is added to, not cleared. Old weights in it take part in the draws but not
    // in the sum, so pass an empty list to get the weights of one grade alone.
    StuffWeights& w = weights ? *weights : local;
    double sum = 0;
    for (ItemId o : outputs) {
        const float wo = weightOf(o);
        for (const Data_3& in : ItemManager::GetPeiFang(o, g).inlist) {
            const float product = f * (wo * static_cast<float>(in.v2));
            const int64_t add = Util::SaturateToLong(static_cast<double>(product));
            const ItemId item = static_cast<ItemId>(in.v1);
            // Several recipes may need the same material; its weights are merged into one entry,
            // which keeps its first position.
            auto it = std::find_if(w.begin(), w.end(), [&](const auto& p) { return p.first == item; });
            if (it == w.end())
                w.emplace_back(item, add);
            else
                it->second = Util::SatAdd(it->second, add);
            sum += static_cast<double>(add);
        }
    }

    // A sum of 1690 over 169 drops gives 10 pieces per draw. A realm without openings has no
    // drops, so it takes the fallback of 1 and logs an error.
    int64_t a = e > 0 ? Util::SaturateToLong(sum / static_cast<double>(e)) : 0;
    if (a <= 0) {
        eng::LogError("drop roll of grade {}: weights {} over entries {} give no pieces; {} per draw", g, sum, e, 1);
        a = 1;
    }

    std::vector<float> fw;
    fw.reserve(w.size());
    for (const auto& p : w) fw.push_back(static_cast<float>(p.second));
    const auto draw = [&]() -> ItemId {
        // With no recipes there is nothing to pick, so NULL_ is returned and callers must expect
        // it.
        if (w.empty()) return ItemId::NULL_;
        const int i = Util::PickWeightedIndex(fw);
        return w[static_cast<size_t>(std::clamp<int>(i, 0, static_cast<int>(w.size()) - 1))].first;
    };
    // The returned material is a draw of its own and is not put in the out list, so count + 1
    // draws are made in all.
    const ItemId first = draw();
    for (int32_t i = 0; i < count; ++i) {
        const ItemId item = draw();
        if (out) out->push_back(item);
    }
    return {first, a};
}

// At grade 4 the step m is 6, so stage 0 gives 6 to 12 and stage 3 gives 24 to 30. Stages count
// from 0.
std::pair<int32_t, int32_t> DungeonManager::GetStageStuffRange(int32_t g, int32_t s) {
    const float mf = (static_cast<float>(g) + 1.0f) * 1.2f;
    const int64_t m = RoundEven(static_cast<double>(mf));
    return {ClampToInt(SatMul(int64_t{s} + 1, m)), ClampToInt(SatMul(int64_t{s} + 2, m))};
}

// Adds up the upper ends of GetStageStuffRange. Grade 0 has 19 stages and a step of 1, so stages 1
// to 18 give 171 + 36 = 207.
int64_t DungeonManager::GetStageStuffTotal(int32_t g) {
    // Sum over stages 1 .. ll_layers - 1 of (s + 2) * m.
    const float mf = (static_cast<float>(g) + 1.0f) * 1.2f;
    const int64_t m = RoundEven(static_cast<double>(mf));
    const int64_t n = int64_t{GetDungeonConfig(g).ll_layers} - 1;
    if (n <= 0) return 0;
    // The closed form avoids a loop over the stages, and 128 bits hold the product until it is
    // clamped.
    const __int128 sum = static_cast<__int128>(n) * (n + 1) / 2 + 2 * static_cast<__int128>(n);
    const __int128 total = sum * m;
    if (total > INT64_MAX) return INT64_MAX;
    if (total < INT64_MIN) return INT64_MIN;
    return static_cast<int64_t>(total);
}

std::string DungeonManager::GetStageText(int32_t stage, int32_t stages) {
    // Stages count from 0 but are shown from 1; widening first keeps the largest int from
    // overflowing.
    return TextTable::Format(Txt::DungeonStage, int64_t{stage} + 1, stages);
}

std::string DungeonManager::GetStageTitle(int32_t l, int32_t stage, int32_t stages) {
    return TextTable::FormatWith(kStageTitleFormat, GetDungeonConfig(l).ll_name, GetStageText(stage, stages));
}

int64_t DungeonManager::GetLayerStep(int32_t stage, int32_t) { return int64_t{stage} + 1; }

// The record is ensured first, so the lookup cannot return null. The reference survives later
// additions, because the vector holds pointers, but not LoadXml, which clears the records.
DungeonData& DungeonManager::GetCurDungeon() {
    const int32_t id = PlayerBigLvl();
    EnsureRecord(id);
    return *FindRecord(id);
}

bool DungeonManager::EnsureRecord(int32_t id) {
    if (index_.count(id)) return false;
    auto rec = std::make_shared<DungeonData>(id, this);
    // A new record has a countdown of 0 and no entries; this starts its first full period.
    rec->ResetEntryCooldown();
    // The size before the push is the position the record is about to take, so these two lines
    // must keep their order.
    index_.emplace(id, records_.size());
    records_.push_back(std::move(rec));
    return true;
}

// Stored positions stay valid because records are only appended or all cleared together.
DungeonData* DungeonManager::FindRecord(int32_t id) const {
    const auto it = index_.find(id);
    return it == index_.end() ? nullptr : records_[it->second].get();
}

// Records of other realms stand still. The ticks and realm are noted even when no record is found.
void DungeonManager::Tick(int64_t ticks, int32_t bigLvl) {
    lastTicks_ = ticks;
    lastBigLvl_ = bigLvl;
    if (DungeonData* rec = FindRecord(bigLvl)) rec->TickEntries(ticks);
}

void DungeonManager::WriteXml(pugi::xml_node parent) const {
    pugi::xml_node root = parent.append_child(kTag);
    // Without records the outer element is still written, but with no list inside.
    if (!records_.empty()) {
        pugi::xml_node list = root.append_child(kListTag);
        for (const auto& r : records_) r->WriteXml(list);
    }
}

bool DungeonManager::LoadXml(const pugi::xml_node& element) {
    // Clearing comes before the check, so a missing element returns false and leaves no records. A
    // failure further on keeps the records read up to that point.
    records_.clear();
    index_.clear();
    if (!element) return false;
    for (const pugi::xml_attribute& attr : element.attributes())
        eng::LogInfo("<{}>: unknown attribute \"{}\" skipped", element.name(), attr.name());
    return SaveXml::ReadListChildren(element, kListTag, [&](const pugi::xml_node& e) {
        // The id is known only once the element has been read, so the record starts with 0 and is
        // indexed afterwards.
        auto rec = std::make_shared<DungeonData>(0, this);
        if (!rec->LoadXml(e)) return false;
        const int32_t id = rec->GetDungeonId();
        if (index_.count(id)) {
            eng::LogError("<{}>: dungeon {} is listed twice", element.name(), id);
            return false;
        }
        index_.emplace(id, records_.size());
        records_.push_back(std::move(rec));
        return true;
    });
}

}  // namespace lingtai
