/*
 * Holds one sect membership and its running totals. Earned and spent contribution are kept as two
 * rising sums, and what can be spent is their difference. Office rank drives the salary: it sets
 * both the amount and the interval that the countdown restarts from. Joining starts that countdown
 * and leaving wipes the progress, while the rules themselves come from SectManager. Sums saturate
 * at the 64-bit limits instead of wrapping.
 */
#include "game/battles/SectMemberData.h"

#include "engine/core/Log.h"
#include "game/battles/SectManager.h"
#include "game/shell/GamePort.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"
#include "game/state/SaveXml.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

namespace lingtai {

namespace {

int64_t SatSub(int64_t a, int64_t b) {
    // Handled apart because -b does not exist for the minimum.
    if (b == std::numeric_limits<int64_t>::min()) return a >= 0 ? std::numeric_limits<int64_t>::max() : a - b;
    return Util::SatAdd(a, -b);
}

int64_t SatMul(int64_t a, int64_t b) {
    int64_t r = 0;
    // The result is pinned to the limit on the side of the true product's sign.
    if (__builtin_mul_overflow(a, b, &r)) {
        return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    return r;
}

// Parses a 64-bit attribute into `field`; false (with an error line) when it is not a whole number.
bool ReadLong(const pugi::xml_node& element, const pugi::xml_attribute& attr, int64_t& field) {
    const std::optional<int64_t> v = SaveXml::ParseInt64(attr.value());
    if (!v) {
        eng::LogError("<{}>: attribute \"{}\" is not a whole number: \"{}\"", element.name(), attr.name(),
                      attr.value());
        return false;
    }
    field = *v;
    return true;
}

}  // namespace

// Needs a real sect: after LeaveSect the id is -1, which yields the name of row 0 and an error
// line.
std::string SectMemberData::GetName() const { return SectManager::GetSectConfig(sectId).GetName(); }

int64_t SectMemberData::GetFreeGongxian() const { return std::max<int64_t>(SatSub(earned, spent), 0); }

bool SectMemberData::SpendGongxian(int64_t amount, bool tip) {
    // With 500 earned and 200 spent, a price of 300 passes and 301 is refused. Only `spent` moves,
    // so purchases never lower the earned total.
    if (GetFreeGongxian() >= amount) {
        spent = Util::SatAdd(spent, amount);
        return true;
    }
    // Without a game there is no screen for the notice, but the refusal still stands.
    if (tip && game_ != nullptr)
        game_->Port().ShowNotice(TextTable::GetText(Txt::SectGongxianShort), GamePort::kNoticeSeconds);
    return false;
}

int64_t SectMemberData::GetOfficeFactor() const { return SectManager::GetOfficeFactor(office); }

int64_t SectMemberData::PaySalary(int32_t periods) {
    // At office 2 the base is 300 and the factor 5, so two periods pay 300 * 2 * 5 = 3000. The
    // return value is this full amount even if `earned` stops at its limit.
    const int64_t amount = SatMul(SatMul(SectManager::GetFenglu(office), periods), GetOfficeFactor());
    earned = Util::SatAdd(earned, amount);
    return amount;
}

void SectMemberData::TickSalary(int64_t ticks, const PeoInfo* /*character*/) {
    // One batch can cover several intervals, and `fired` says how many to pay. The factor
    // stretches the interval as much as it raises the pay, so over time the rate depends on the
    // base salary alone.
    const CountdownStep step = Util::TickCountdown(countdown, GetOfficeFactor() * Util::GetDaysPerYear(), ticks);
    if (step.fired > 0) PaySalary(step.fired);
    countdown = step.countdown;
}

void SectMemberData::RestartSalary() { countdown = GetOfficeFactor() * Util::GetDaysPerYear(); }

// Sets only the sect and the countdown. Rank, contribution, wins and purchases carry over unless
// LeaveSect ran first.
void SectMemberData::JoinSect(int32_t sect) {
    sectId = sect;
    RestartSalary();
}

void SectMemberData::LeaveSect() {
    // -1 is the mark that GetPlayerSect reads as "no sect". The countdown may stay as it is, since
    // JoinSect restarts it.
    sectId = -1;
    spent = 0;
    earned = 0;
    office = 0;
    wins.clear();
    purchases.clear();
}

bool SectMemberData::HasWon(int32_t tier, int32_t slot) const {
    return std::find(wins.begin(), wins.end(), WinKey(tier, slot)) != wins.end();
}

bool SectMemberData::AddWin(int32_t tier, int32_t slot) {
    // Keeps each key in the list once, so its length is the number of different wins. Tier 2, slot
    // 3 is stored as 3003.
    if (HasWon(tier, slot)) return false;
    wins.push_back(WinKey(tier, slot));
    return true;
}

bool SectMemberData::IsTierCleared(int32_t tier) const {
    // A tier has ten slots, 0 to 9, and a single missing one leaves it uncleared.
    for (int32_t slot = 0; slot < 10; ++slot) {
        if (!HasWon(tier, slot)) return false;
    }
    return true;
}

int64_t SectMemberData::GetPurchaseCount(SectGoodsKind kind, int32_t index) const {
    // Looks up with find so that asking about goods never bought adds no zero entry to the saved
    // map.
    const auto it = purchases.find(PurchaseKey(kind, index));
    return it == purchases.end() ? 0 : it->second;
}

void SectMemberData::AddPurchase(SectGoodsKind kind, int32_t index) {
    // A first purchase creates the entry at 0 and then raises it to 1.
    int64_t& count = purchases[PurchaseKey(kind, index)];
    count = Util::SatAdd(count, 1);
}

AttrType SectMemberData::GetEffectAttr() const { return SectManager::GetSectConfig(sectId).sc_effect; }

void SectMemberData::AddSectAttrs(AttrDict& bonus) const {
    // 10 selects the top of the grade. The seed has no effect here, because each row of the sect
    // table names a favoured attribute.
    SectManager::AddSectAttrBonus(office, 10, GetEffectAttr(), 1, bonus);
}

// ---- save element ---------------------------------------------------------------

void SectMemberData::WriteXml(pugi::xml_node parent) const {
    pugi::xml_node el = parent.append_child(kTag);
    el.append_attribute(kAttrId).set_value(GetId());
    el.append_attribute(kAttrSect).set_value(sectId);
    el.append_attribute(kAttrOffice).set_value(office);
    // Zero values are left out of the save.
    if (spent > 0) el.append_attribute(kAttrSpent).set_value(static_cast<long long>(spent));
    if (earned > 0) el.append_attribute(kAttrEarned).set_value(static_cast<long long>(earned));
    if (countdown > 0) el.append_attribute(kAttrCountdown).set_value(static_cast<long long>(countdown));
    SaveXml::WriteIntList(el, kWinsTag, wins);
    SaveXml::WriteIntLongDict(el, kPurchasesTag, purchases);
}

// Expects a fresh object: an absent spent, earned or countdown attribute leaves that field as it
// was. A value that does not parse fails the whole load, while unknown names are only logged.
bool SectMemberData::LoadXml(const pugi::xml_node& element) {
    wins.clear();
    if (!element) return false;
    for (const pugi::xml_attribute& attr : element.attributes()) {
        const char* name = attr.name();
        bool ok = true;
        if (std::strcmp(name, kAttrId) == 0 || std::strcmp(name, kAttrSect) == 0 ||
            std::strcmp(name, kAttrOffice) == 0) {
            const std::optional<int32_t> v = SaveXml::ParseInt32(attr.value());
            if (v) {
                if (std::strcmp(name, kAttrId) == 0) {
                    SetId(*v);
                } else if (std::strcmp(name, kAttrSect) == 0) {
                    sectId = *v;
                } else {
                    office = *v;
                }
            } else {
                LogBadValue(element, attr);
                ok = false;
            }
        } else if (std::strcmp(name, kAttrSpent) == 0) {
            ok = ReadLong(element, attr, spent);
        } else if (std::strcmp(name, kAttrEarned) == 0) {
            ok = ReadLong(element, attr, earned);
        } else if (std::strcmp(name, kAttrCountdown) == 0) {
            ok = ReadLong(element, attr, countdown);
        } else {
            LogUnknownAttr(element, attr);
        }
        if (!ok) return false;
    }
    for (const pugi::xml_node& child : element.children()) {
        // Text and comment nodes are children in pugixml too, so they are passed over.
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), kWinsTag) == 0) {
            if (!SaveXml::ReadIntList(child, wins)) {
                eng::LogError("<{}>: wins list \"{}\" does not parse", element.name(), child.text().get());
                return false;
            }
        } else if (std::strcmp(child.name(), kPurchasesTag) == 0) {
            if (!SaveXml::ReadIntLongDict(child, purchases)) {
                eng::LogError("<{}>: purchase counts do not parse", element.name());
                return false;
            }
        } else {
            LogUnknownChild(element, child);
        }
    }
    return true;
}

}  // namespace lingtai
