/*
 * Owns the achievement records and the fixed table of their goals and rewards. Records sit in a
 * vector, and index_ maps the number of a kind to its position there, so the two must change
 * together. Progress reports pass through EnsureRecords to the record, which asks GetAchieveLadder
 * for its stages, and GrantCurrency pays a claimed one. Saving writes the records with progress;
 * loading rebuilds both containers from them.
 */
#include "game/screens/AchieveManager.h"

#include "engine/core/Log.h"
#include "game/characters/JingjieInfo.h"
#include "game/items/OwnedData.h"
#include "game/shell/ShellTypes.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"
#include "game/state/SaveXml.h"

#include <array>

namespace lingtai {

namespace {

// One row of the table. The two arrays run in parallel: the reward at a position belongs to the
// threshold at the same position. The title takes no argument, the description one.
struct Ladder {
    TxtId<0> title;
    TxtId<1> des;  // takes the goal of the stage
    std::array<int64_t, 8> thresholds;
    std::array<int64_t, 8> rewards;
};

// Rows are found by the number of the kind, so their order must be that of AchieveType: zc_gf is
// 30 and reads the row at index 30. A constant added in the middle of the enum shifts the rows
// after it and also the kind numbers already written in saves. Thresholds rise along a row and are
// running totals: the second ads stage asks for 70 in all, not 70 more after the first 5.
constexpr Ladder kLadders[static_cast<int>(AchieveType::count)] = {
    {Txt::AchieveAdsTitle, Txt::AchieveAdsDes, {5, 70, 600, 3600, 6666, 10000, 20000, 50000},
     {100, 500, 3000, 10000, 20000, 40000, 100000, 200000}},
    {Txt::AchieveLiandannumTitle, Txt::AchieveLiandannumDes, {10, 500, 6000, 10000, 20000, 40000, 80000, 200000},
     {100, 600, 5000, 20000, 30000, 50000, 100000, 200000}},
    {Txt::AchieveLianqinumTitle, Txt::AchieveLianqinumDes, {10, 20, 1000, 2000, 3000, 6000, 12000, 25000},
     {500, 2000, 8000, 20000, 30000, 50000, 100000, 200000}},
    {Txt::AchieveTiaozhanLlTitle, Txt::AchieveTiaozhanLlDes, {10, 100, 250, 390, 513, 530, 1070, 1990},
     {300, 1000, 5000, 20000, 40000, 50000, 100000, 200000}},
    {Txt::AchieveKillMjMonsterTitle, Txt::AchieveKillMjMonsterDes, {10, 100, 1000, 2500, 20000, 45000, 150000, 400000},
     {500, 1000, 5000, 20000, 40000, 80000, 150000, 250000}},
    {Txt::AchieveKillMjBossTitle, Txt::AchieveKillMjBossDes, {2, 50, 800, 3000, 20000, 30000, 90000, 500000},
     {300, 1000, 5000, 20000, 40000, 80000, 150000, 250000}},
    {Txt::AchieveRankTop10Title, Txt::AchieveRankTop10Des, {1, 5, 12, 15, 19, 20, 30, 45},
     {2000, 5000, 10000, 30000, 40000, 100000, 200000, 300000}},
    {Txt::AchieveRankTop1Title, Txt::AchieveRankTop1Des, {1, 5, 12, 15, 18, 20, 30, 45},
     {10000, 50000, 100000, 150000, 200000, 300000, 400000, 500000}},
    {Txt::AchievePlayerlvlTitle, Txt::AchievePlayerlvlDes, {14, 54, 114, 150, 193, 203, 310, 460},
     {500, 2000, 10000, 50000, 80000, 100000, 200000, 300000}},
    {Txt::AchieveLianyaoshilvlTitle, Txt::AchieveLianyaoshilvlDes, {1, 5, 12, 15, 18, 19, 30, 45},
     {800, 4000, 10000, 30000, 50000, 100000, 200000, 300000}},
    {Txt::AchieveLianqishilvlTitle, Txt::AchieveLianqishilvlDes, {1, 3, 5, 7, 9, 10, 30, 45},
     {1000, 5000, 10000, 20000, 50000, 100000, 200000, 300000}},
    {Txt::AchieveTfLvlTitle, Txt::AchieveTfLvlDes, {2, 5, 12, 15, 18, 20, 30, 45},
     {500, 1000, 5000, 10000, 20000, 50000, 100000, 200000}},
    {Txt::AchieveLgLvlTitle, Txt::AchieveLgLvlDes, {2, 5, 12, 15, 18, 20, 30, 45},
     {500, 1000, 5000, 10000, 20000, 100000, 200000, 300000}},
    {Txt::AchieveJmLvlTitle, Txt::AchieveJmLvlDes, {2, 5, 12, 15, 18, 20, 30, 50},
     {500, 1000, 5000, 20000, 40000, 200000, 300000, 400000}},
    {Txt::AchieveXilianGfTitle, Txt::AchieveXilianGfDes, {5, 20, 100, 500, 1000, 2000, 3000, 5000},
     {800, 3000, 10000, 50000, 100000, 250000, 300000, 500000}},
    {Txt::AchieveDjSucesscountTitle, Txt::AchieveDjSucesscountDes, {5, 20, 120, 150, 190, 200, 300, 450},
     {500, 5000, 10000, 20000, 30000, 100000, 200000, 300000}},
    {Txt::AchieveTianjieSucesscountTitle, Txt::AchieveTianjieSucesscountDes,
     {10, 40, 100, 300, 1000, 1800, 4500, 20000}, {5000, 10000, 20000, 100000, 200000, 250000, 400000, 500000}},
    {Txt::AchieveZhanlingKuangmaiTitle, Txt::AchieveZhanlingKuangmaiDes, {10, 50, 120, 150, 190, 202, 300, 450},
     {1000, 2000, 5000, 20000, 40000, 80000, 150000, 200000}},
    {Txt::AchieveShiliantaTitle, Txt::AchieveShiliantaDes, {21, 121, 240, 300, 360, 400, 600, 900},
     {1000, 2000, 5000, 20000, 40000, 80000, 150000, 200000}},
    {Txt::AchieveXianzhanFailTitle, Txt::AchieveXianzhanFailDes, {20, 100, 500, 1000, 2000, 4000, 6000, 10000},
     {1000, 5000, 10000, 20000, 40000, 80000, 100000, 150000}},
    {Txt::AchieveLinghuanFullTitle, Txt::AchieveLinghuanFullDes, {3, 8, 11, 15, 18, 20, 30, 45},
     {5000, 50000, 100000, 120000, 150000, 200000, 400000, 500000}},
    {Txt::AchieveLiandanFailTitle, Txt::AchieveLiandanFailDes, {10, 100, 500, 1000, 2000, 4000, 8000, 15000},
     {1000, 5000, 10000, 20000, 40000, 100000, 200000, 300000}},
    {Txt::AchieveLianqiFailTitle, Txt::AchieveLianqiFailDes, {10, 50, 100, 200, 1000, 2000, 5000, 10000},
     {1000, 5000, 10000, 20000, 40000, 100000, 200000, 250000}},
    {Txt::AchieveTunshiGfTitle, Txt::AchieveTunshiGfDes, {30, 400, 800, 1100, 1800, 5900, 22000, 68890},
     {2000, 6000, 20000, 50000, 80000, 100000, 200000, 300000}},
    {Txt::AchieveTunshiEqmTitle, Txt::AchieveTunshiEqmDes, {70, 200, 500, 2500, 3000, 3640, 18000, 367290},
     {2000, 8000, 30000, 50000, 80000, 100000, 200000, 300000}},
    {Txt::AchieveUseXiuweidanTitle, Txt::AchieveUseXiuweidanDes,
     {10, 100, 5000, 100000, 1000000, 2000000, 25000000, 270000000},
     {1000, 10000, 30000, 40000, 80000, 200000, 400000, 500000}},
    {Txt::AchieveUseBattleexpdanTitle, Txt::AchieveUseBattleexpdanDes,
     {10, 100, 5000, 100000, 1000000, 2000000, 25000000, 270000000},
     {1000, 10000, 30000, 40000, 80000, 200000, 400000, 500000}},
    {Txt::AchieveTjctUplvlTitle, Txt::AchieveTjctUplvlDes, {1, 5, 11, 15, 18, 19, 30, 45},
     {10000, 20000, 30000, 50000, 80000, 100000, 200000, 400000}},
    {Txt::AchieveQhGfTitle, Txt::AchieveQhGfDes, {3, 50, 100, 200, 500, 800, 2000, 5000},
     {10000, 20000, 30000, 50000, 80000, 100000, 150000, 200000}},
    {Txt::AchieveQhEqmTitle, Txt::AchieveQhEqmDes, {10, 60, 120, 240, 500, 800, 2000, 5000},
     {10000, 20000, 30000, 50000, 80000, 100000, 150000, 200000}},
    {Txt::AchieveZcGfTitle, Txt::AchieveZcGfDes, {5, 30, 500, 1000, 5000, 10000, 20000, 50000},
     {1000, 5000, 10000, 10000, 50000, 100000, 200000, 250000}},
    {Txt::AchieveBattleSjbossTitle, Txt::AchieveBattleSjbossDes, {5, 30, 210, 500, 1000, 2000, 5000, 10000},
     {1000, 5000, 10000, 10000, 50000, 100000, 200000, 400000}},
    {Txt::AchieveXyCostTitle, Txt::AchieveXyCostDes,
     {100000, 500000, 2000000, 5000000, 20000000, 50000000, 80000000, 120000000},
     {20000, 100000, 500000, 1000000, 4000000, 10000000, 16000000, 20000000}},
};

// A kind can come from a number in a save, cast to the enum unchecked, so it is tested before it
// indexes the table. The count constant itself is refused.
bool IsKnownKind(AchieveType kind) {
    const int v = static_cast<int>(kind);
    return v >= 0 && v < static_cast<int>(AchieveType::count);
}

}  // namespace

AchieveManager::AchieveManager() = default;


// Builds a fresh ladder on each call and returns it by value, so a caller cannot alter the table.
// An unknown kind is logged and gives a ladder without stages.
TaskConfig AchieveManager::GetAchieveLadder(AchieveType kind) {
    TaskConfig ladder(RewardType::xianyu);
    if (!IsKnownKind(kind)) {
        eng::LogError("no achievement ladder for kind {}", static_cast<int>(kind));
        return ladder;
    }
    const Ladder& l = kLadders[static_cast<int>(kind)];
    ladder.processlist.reserve(l.thresholds.size());
    // For ads, the pass with i = 1 adds the goal 70 with the reward 500.
    for (size_t i = 0; i < l.thresholds.size(); ++i) ladder.AddStage(l.thresholds[i], l.rewards[i]);
    return ladder;
}

// The stored positions hold as long as records are just appended, or cleared together with the
// index. Erasing or reordering records_ alone would make a kind find the wrong record.
AchieveData* AchieveManager::FindRecord(AchieveType kind) const {
    const auto it = index_.find(static_cast<int32_t>(kind));
    return it == index_.end() ? nullptr : records_[it->second].get();
}

AchieveData& AchieveManager::Record(AchieveType kind) {
    if (AchieveData* r = FindRecord(kind)) return *r;
    // The size before the push is the position the new record is about to take, so the index entry
    // has to be made first.
    index_.emplace(static_cast<int32_t>(kind), records_.size());
    records_.push_back(std::make_shared<AchieveData>(kind, this));
    // The reference outlives later growth of the vector, which moves the shared pointers and not
    // the records they own.
    return *records_.back();
}

// Makes the missing kinds and, when asked, appends the records to the caller's rows in the order
// of the enum. That order can differ from records_, which starts in the order of the save: if kind
// 30 was listed first there, it still comes after kind 29 in the rows.
void AchieveManager::EnsureRecords(RowList* rows) {
    for (int k = 0; k < static_cast<int>(AchieveType::count); ++k) {
        Record(static_cast<AchieveType>(k));
        // The call to Record above guarantees the entry, so at() finds it.
        if (rows) rows->push_back(records_[index_.at(k)]);
    }
}

void AchieveManager::AddAchieveProgress(AchieveType kind, int64_t amount) {
    // Making the full set first lets CountCompleted count kinds that have had no progress yet. The
    // lookup that follows uses FindRecord and not Record, so a kind outside the enum gets no new
    // record.
    EnsureRecords();
    if (AchieveData* r = FindRecord(kind)) r->AddProgress(amount);
}

// Replaces the value where AddAchieveProgress adds to it, which suits kinds that follow a level
// and not a count.
void AchieveManager::SetAchieveProgress(AchieveType kind, int64_t value) {
    EnsureRecords();
    if (AchieveData* r = FindRecord(kind)) r->SetProgress(value);
}

// Being const, it cannot make a missing record; it answers 0, the same as a fresh record would.
int64_t AchieveManager::GetProgress(AchieveType kind) const {
    const AchieveData* r = FindRecord(kind);
    return r ? r->GetProgress() : 0;
}

void AchieveManager::GrantCurrency(RewardType type, int64_t amount, bool toast, GameData& game) {
    // Just the two currencies are paid here. Another reward type returns at once, with neither
    // payment nor notice.
    if (type != RewardType::lingshi && type != RewardType::xianyu) return;
    const CurrencyType c = type == RewardType::lingshi ? CurrencyType::lingshi : CurrencyType::xianyu;
    if (auto player = game.GetPlayer()) player->AddMoney(c, BigNum::FromLong(amount));
    if (!toast) return;
    game.Port().ShowNotice(
        TextTable::FormatWith(kRewardToastFormat, GetRewardName(type), Util::FormatLongText(amount)), kToastSeconds);
}

// Anything but lingshi gets the name of xianyu, so the type has to be one of the two.
// GrantCurrency makes sure of that before it asks.
std::string AchieveManager::GetRewardName(RewardType type) {
    return type == RewardType::lingshi ? TextTable::GetText(Txt::CurrencyLingshi)
                                      : TextTable::GetText(Txt::CurrencyXianyu);
}

std::string AchieveManager::GetValueText(AchieveType kind, int64_t value) {
    // The level names take a 32-bit number. A plain cast would turn 4294967296 into 0, while the
    // clamp gives 2147483647. The default case prints the full value, unclamped.
    const int32_t v = static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    switch (kind) {
        case AchieveType::playerlvl: {
            // The player's level is tracked as one total, so it is split into big and small level
            // before it can be named. The level kinds below pass their value on unsplit.
            const auto [big, small] = JingjieInfo::SplitTotalLvl(v);
            return JingjieInfo::GetJingjieInfo(big, small).name;
        }
        case AchieveType::lianyaoshilvl:
            return JingjieInfo::GetLianDanLvlName(v);
        case AchieveType::lianqishilvl:
            return JingjieInfo::GetLianQiLvlName(v);
        case AchieveType::tf_lvl:
        case AchieveType::lg_lvl:
        case AchieveType::jm_lvl:
        case AchieveType::tjct_uplvl:
            return JingjieInfo::GetJingjieName(v);
        default:
            return std::to_string(value);
    }
}

// Gives the title and the description, with the value filled in as the goal: a name for level
// kinds, digits for the others. An unknown kind gives two empty strings.
std::pair<std::string, std::string> AchieveManager::GetTexts(AchieveType kind, int64_t value) {
    if (!IsKnownKind(kind)) return {};
    const Ladder& l = kLadders[static_cast<int>(kind)];
    return {TextTable::GetText(l.title), TextTable::Format(l.des, GetValueText(kind, value))};
}

// The total is the number of records that exist at the moment. Right after loading, that is the
// kinds listed in the save; once EnsureRecords has run, it covers each kind of the enum.
std::pair<int32_t, int32_t> AchieveManager::CountCompleted() const {
    int32_t done = 0;
    for (const auto& r : records_)
        if (r->IsAllClaimed()) ++done;
    return {done, static_cast<int32_t>(records_.size())};
}

void AchieveManager::WriteXml(pugi::xml_node parent) const {
    pugi::xml_node root = parent.append_child(kTag);
    // A first pass finds out whether there is anything to list, so that no empty list element is
    // written. The root element is written in either case. Kinds without progress are skipped, and
    // EnsureRecords makes them again at zero.
    bool any = false;
    for (const auto& r : records_) any = any || r->HasProgress();
    if (any) {
        pugi::xml_node list = root.append_child(kListTag);
        for (const auto& r : records_)
            if (r->HasProgress()) r->WriteXml(list);
    }
}

bool AchieveManager::LoadXml(const pugi::xml_node& element) {
    // Both containers are emptied before the element is tested, so a missing element leaves the
    // manager empty and not with the records of an earlier game.
    records_.clear();
    index_.clear();
    if (!element) return false;
    for (const pugi::xml_attribute& attr : element.attributes())
        eng::LogInfo("<{}>: unknown attribute \"{}\" skipped", element.name(), attr.name());
    return SaveXml::ReadListChildren(element, kListTag, [&](const pugi::xml_node& e) {
        // The kind given here is a placeholder that the record's own LoadXml replaces. The manager
        // is passed now because that call already tries to light the badge through it.
        auto rec = std::make_shared<AchieveData>(AchieveType::ads, this);
        if (!rec->LoadXml(e)) return false;
        const int32_t kind = static_cast<int32_t>(rec->GetKind());
        // The kind is read after the record has loaded, and emplace does not overwrite an entry,
        // so a second record of the same kind is noticed here. It is refused before the push,
        // which keeps index_ and records_ in step.
        if (!index_.emplace(kind, records_.size()).second) {
            eng::LogError("<{}>: achievement kind {} is listed twice", element.name(), kind);
            return false;
        }
        records_.push_back(std::move(rec));
        return true;
    });
}

}  // namespace lingtai
