/*
 * Keeps the registry of sect memberships and works out the fixed sect rules from small tables.
 * Joining goes through the entry stored under the player's id, created when absent, while that
 * entry itself holds rank and contribution. The rule methods are static and read no registry
 * state. Memberships call back into them for names, salaries, factors and bonuses, so a change to
 * a table reaches both.
 */
#include "game/battles/SectManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/OwnedData.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/SaveXml.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <sstream>

namespace lingtai {

namespace {

// The position is the sect id: entry k here and entry k of kSectNameIds describe the same sect,
// and GetSectCount must match both lengths. The list is also the full set of attributes that the
// sect bonus raises.
constexpr std::array<AttrType, 12> kSectAttrs = {
    AttrType::hp,     AttrType::atk,       AttrType::def,         AttrType::sudu,
    AttrType::baoji,  AttrType::rengxing,  AttrType::shanbi,      AttrType::mingzhong,
    AttrType::lingshidudu, AttrType::xiuweisudu, AttrType::battleexpsudu, AttrType::gf_sudu,
};

constexpr std::array<TxtId<0>, 12> kSectNameIds = {
    Txt::SectWanshou,  Txt::SectTianjian, Txt::SectXuangui, Txt::SectYufeng,   Txt::SectXueren,   Txt::SectBudong,
    Txt::SectHuanying, Txt::SectShenjian, Txt::SectJubao,   Txt::SectTaixuan,  Txt::SectZhanshen, Txt::SectCangjing};

constexpr std::array<int64_t, 15> kOfficeFactors = {1, 2, 5, 10, 15, 20, 25, 30, 100, 200, 400, 800, 1500, 2000, 5000};

constexpr int kLowOfficeCount = 6;

int64_t SatMul(int64_t a, int64_t b) {
    int64_t r = 0;
    // An overflowing product has two nonzero operands, so their signs alone decide which limit to
    // return.
    if (__builtin_mul_overflow(a, b, &r)) {
        return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    return r;
}

int64_t SatSub(int64_t a, int64_t b) {
    // Negating the minimum would overflow, so it has its own case; for a = -1 the difference is
    // exactly the maximum and still fits.
    if (b == std::numeric_limits<int64_t>::min()) return a >= 0 ? std::numeric_limits<int64_t>::max() : a - b;
    return Util::SatAdd(a, -b);
}

}  // namespace

std::string ScetConfig::GetName() const { return TextTable::GetText(nameid); }

SectManager::SectManager() = default;

// ---- registry -------------------------------------------------------------------

std::shared_ptr<SectMemberData> SectManager::GetPlayerSect() const {
    // An entry stays registered after its sect is left, so a negative sect id means "no sect" just
    // as a missing entry does.
    std::shared_ptr<SectMemberData> member = Get(kPlayerMemberId);
    if (!member || member->GetSectId() < 0) return nullptr;
    return member;
}

std::shared_ptr<SectMemberData> SectManager::CreateMember(bool persisted) {
    SkipId();
    auto member = std::make_shared<SectMemberData>(nextId);
    member->SetPersisted(persisted);
    if (!Add(member)) return nullptr;
    return member;
}

void SectManager::JoinSect(int32_t sect) {
    // Get is used here, not GetPlayerSect, so that an entry left over from a former sect is
    // reused. A new entry takes its id from nextId, which need not be the player's, hence the
    // second lookup and the error.
    if (!Get(kPlayerMemberId)) CreateMember(true);
    const std::shared_ptr<SectMemberData> member = Get(kPlayerMemberId);
    if (!member) {
        eng::LogError("sects: no membership under id {} to join sect {} with (next id {})", kPlayerMemberId, sect,
                      nextId);
        return;
    }
    member->JoinSect(sect);
}

void SectManager::LeaveSect() {
    if (const std::shared_ptr<SectMemberData> member = GetPlayerSect()) member->LeaveSect();
}

// ---- save element ---------------------------------------------------------------

void SectManager::WriteXml(pugi::xml_node parent) const {
    SaveXml::WriteRegistry(parent, kTag, kAttrNextId, kListTag, nextId, items);
}

bool SectManager::LoadXml(const pugi::xml_node& element) {
    Clear();
    if (SaveXml::ReadRegistry(element, kAttrNextId, kListTag, "membership", items, nextId)) {
        AdoptAll();
        return true;
    }
    // Drops whatever was read before the failure.
    Clear();
    return false;
}

// ---- sect rules -----------------------------------------------------------------

ScetConfig SectManager::GetSectConfig(int32_t sect) {
    if (sect < 0 || sect >= GetSectCount()) {
        eng::LogError("sect {} is not in the sect table; sect 0 used", sect);
        sect = 0;
    }
    const auto k = static_cast<size_t>(sect);
    return ScetConfig(sect, kSectNameIds[k], kSectAttrs[k]);
}

void SectManager::GetSectAttrList(std::vector<AttrType>& list) {
    list.insert(list.end(), kSectAttrs.begin(), kSectAttrs.end());
}

// Ranks below 6 pick a word from one text by index; from rank 6 the name is built around the realm
// name of that rank.
std::string SectManager::GetOfficeName(int32_t rank) {
    if (rank < kLowOfficeCount) return TextTable::GetText(Txt::SectLowOffices, rank);
    return TextTable::Format(Txt::SectElderOffice, JingjieInfo::GetJingjieName(rank));
}

int64_t SectManager::GetOfficeFactor(int32_t rank) {
    // Ranks outside the table use its nearest end: 20 gives 5000 and -1 gives 1.
    const int32_t k = std::clamp(rank, 0, static_cast<int32_t>(kOfficeFactors.size()) - 1);
    return kOfficeFactors[static_cast<size_t>(k)];
}

int64_t SectManager::GetGongxianNeed(int32_t rank) {
    int64_t e = 1000;
    int64_t d = 100;
    // Each rank adds its gap in cumulative years, at least 10, times a weight that grows by 100.
    // With both gaps at 10, rank 2 reaches 1000 + 100 * 10 + 200 * 10 = 4000 before scaling.
    for (int32_t k = 1; k <= rank; ++k) {
        const int64_t diff = SatSub(PeoManager::GetCumulativeYears(k, 1), PeoManager::GetCumulativeYears(k - 1, 1));
        e = Util::SatAdd(e, SatMul(d, std::max<int64_t>(diff, 10)));
        d = Util::SatAdd(d, 100);
    }
    const float f = static_cast<float>(e);
    // A product beyond the 64-bit range asks for the largest need, never a negative one.
    const int64_t m = rank <= 0 ? 0 : Util::SaturateToLong(Util::Lerp(0, 1, 30, 1.25f, static_cast<float>(rank)) * f);
    // Rounds down to a tidy figure, so 2345 becomes 2300.
    if (m >= 1000) return m / 100 * 100;
    if (m >= 100) return m / 50 * 50;
    return m / 10 * 10;
}

void SectManager::GetSectOfficeNeeds(int32_t rank, std::map<SectOfficeField, int64_t>& needs) {
    needs[SectOfficeField::biglvl] = rank;
    needs[SectOfficeField::fenglu] = GetFenglu(rank);
    needs[SectOfficeField::gongxian] = GetGongxianNeed(rank);
    // Rank 0 has no office before it. The map is not cleared, so a caller reusing one keeps an
    // older entry here.
    if (rank >= 1) needs[SectOfficeField::front_sectoffice] = rank - 1;
}

int SectManager::GetRealmCount() { return JingjieInfo::GetJingjieCount(); }

double SectManager::GetSectAttrValue(int32_t lvl, double t) { return 0.4 * JingjieInfo::LerpGradeValue(lvl, t); }

void SectManager::AddSectAttrBonus(int32_t lvl, int32_t small, AttrType favoured, int32_t seed,
                                   AttrDict& bonus) {
    if (favoured == AttrType::count) {
        // The same seed must pick the same attribute each time. Without the reseed, later draws on
        // the shared generator would follow from this seed too.
        eng::Random::InitState(seed);
        favoured = kSectAttrs[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(kSectAttrs.size())))];
        Util::ReseedRandom();
    }
    // `small` counts tenths, so 10 means t = 1. With v = 50, the favoured attribute gains 60 and
    // the other eleven gain 50.
    const double v = GetSectAttrValue(lvl, small * 0.1);
    for (AttrType a : kSectAttrs) PeoManager::AddAttr(bonus, a, a == favoured ? v * 1.2 : v);
}

}  // namespace lingtai
