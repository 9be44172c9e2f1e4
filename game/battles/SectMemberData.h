#pragma once
// The player's sect membership: sect, office rank, contribution earned and
// spent, the salary countdown, competition wins and sect-shop purchases.
#include <cstddef>  // before AttrBonusSet.h, which uses size_t
#include "game/characters/AttrBonusSet.h"
#include "game/characters/CharacterTypes.h"
#include "game/items/OwnedData.h"

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lingtai {

class GameData;
class PeoInfo;

// What a sect-shop purchase is counted under.
enum class SectGoodsKind : int32_t { item = 0, gf = 1, eqm = 2 };

class SectMemberData : public OwnedData {
public:
    SectMemberData() = default;
    explicit SectMemberData(int32_t id) : OwnedData(id) {}

    // The sect's name.
    std::string GetName() const override;
    void WriteXml(pugi::xml_node parent) const override;
    bool LoadXml(const pugi::xml_node& element) override;
    std::string GetTag() const override { return kTag; }

    int32_t GetSectId() const { return sectId; }
    void SetSectId(int32_t v) { sectId = v; }
    int32_t GetOffice() const { return office; }
    void SetOffice(int32_t v) { office = v; }
    int64_t GetEarnedGongxian() const { return earned; }
    int64_t GetSpentGongxian() const { return spent; }
    // Earned minus spent, never below 0.
    int64_t GetFreeGongxian() const;
    // Pays from the free contribution; with `tip` a refusal shows a notice
    // on the screen of the membership's state.
    bool SpendGongxian(int64_t amount, bool tip);
    // The state whose registry holds the membership.
    void SetGame(GameData* game) { game_ = game; }

    // ---- salary ----
    int64_t GetOfficeFactor() const;
    int64_t GetSalaryCountdown() const { return countdown; }
    void SetSalaryCountdown(int64_t v) { countdown = v; }
    // Pays `periods` salaries into the earned contribution; returns the amount.
    int64_t PaySalary(int32_t periods);
    // The salary step of one tick batch; the character is not used.
    void TickSalary(int64_t ticks, const PeoInfo* character = nullptr);
    void TickSalary(int64_t ticks, const PeoInfo& character) { TickSalary(ticks, &character); }
    void RestartSalary();
    // Immortal jade for one salary at once.
    int64_t GetQuickSalaryCost() const { return GetOfficeFactor() * 5; }

    void JoinSect(int32_t sect);
    void LeaveSect();

    // ---- competition wins ----
    static int32_t WinKey(int32_t tier, int32_t slot) { return slot + tier * 1000 + 1000; }
    bool HasWon(int32_t tier, int32_t slot) const;
    bool AddWin(int32_t tier, int32_t slot);
    bool IsTierCleared(int32_t tier) const;
    const std::vector<int32_t>& GetWins() const { return wins; }

    // ---- shop purchases ----
    static int32_t PurchaseKey(SectGoodsKind kind, int32_t index) {
        return index + static_cast<int32_t>(kind) * 10000 + 10000;
    }
    int64_t GetPurchaseCount(SectGoodsKind kind, int32_t index) const;
    void AddPurchase(SectGoodsKind kind, int32_t index);
    void ClearPurchases() { purchases.clear(); }

    // ---- sect bonus ----
    AttrType GetEffectAttr() const;
    void AddSectAttrs(AttrDict& bonus) const;

    static constexpr const char* kTag = "member";
    static constexpr const char* kAttrSect = "sect";
    static constexpr const char* kAttrOffice = "office";
    static constexpr const char* kAttrSpent = "spent";
    static constexpr const char* kAttrEarned = "earned";
    static constexpr const char* kAttrCountdown = "countdown";
    static constexpr const char* kWinsTag = "wins";
    static constexpr const char* kPurchasesTag = "buys";

private:
    GameData* game_ = nullptr;
    std::map<int, int64_t> purchases;
    int32_t sectId = 0;
    int32_t office = 0;
    int64_t spent = 0;
    int64_t earned = 0;
    int64_t countdown = 0;
    std::vector<int32_t> wins;
};

}  // namespace lingtai
