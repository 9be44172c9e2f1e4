#pragma once
// A level with experience: the counter behind every bar that fills and then
// raises a level. The owner installs the level table.
#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace lingtai {

// The level tracks of a character (meridian k is jm_0 + k).
enum class TrackType : int {
    NULL_ = 0,
    liandan = 0,
    lianqi = 1,
    xiuwei = 2,
    battleexp = 3,
    jm_0 = 4, jm_1, jm_2, jm_3, jm_4, jm_5, jm_6, jm_7,
    tunshi_gf = 12,
    tunshi_eqm_wuqi = 13,
    tunshi_eqm_hujia,
    tunshi_eqm_toukui,
    tunshi_eqm_yaodai,
    tunshi_eqm_xiezi,
    tunshi_eqm_xiangliang,
    tunshi_eqm_jiezhi,
    tunshi_eqm_shouhuan,
    tj_0 = 21, tj_1, tj_2, tj_3, tj_4, tj_5, tj_6, tj_7,
};
inline constexpr int kTrackTypeCount = 29;

// What happens to experience beyond the need of the level.
enum class OverflowPolicy : int {
    canspill = 0,   // stored unchanged
    notspill = 1,   // capped at the need
    autouplvl = 2,  // surplus raises whole levels
};

// One row of a level table. maxLvl counts levels: the last level is maxLvl - 1.
struct LvlTableRow {
    double rate = 0;
    double need = 0;
    int32_t maxLvl = 0;
};

struct LvlNeed {
    double need = 0;
    int32_t maxLvl = 0;
};

class LvlExpTrack {
public:
    static constexpr const char* kLvlAttr = "lvl";
    static constexpr const char* kExpAttr = "exp";
    // Need and level count of a track without any table.
    static constexpr double kDefaultNeed = 99999;
    static constexpr int32_t kDefaultMaxLvl = 9999;

    LvlExpTrack(TrackType kind, OverflowPolicy policy) : kind_(kind), policy_(policy) {}

    int32_t GetLvl() const { return level_; }
    void SetLvl(int32_t v) { level_ = v; }
    void AddLvl() { ++level_; }

    double GetExp() const { return exp_; }
    // Stores the experience under the policy.
    void SetExp(double v);
    // Floors the added amount (not the stored experience), then SetExp.
    void AddExp(double v);

    LvlNeed GetLvlNeed() const;
    double GetRateAt(int32_t lvl) const;
    double GetRate() const { return GetRateAt(level_); }
    bool IsMaxLvl() const;
    bool IsExpFull() const;
    // One level up when the experience covers the need; ignores the maximum.
    bool TryLvlUp();
    bool HasProgress() const { return level_ > 0 || exp_ > 0; }
    void Reset() {
        level_ = 0;
        exp_ = 0;
    }

    TrackType GetKind() const { return kind_; }
    OverflowPolicy GetPolicy() const { return policy_; }
    // Fixed name of the track, for log lines.
    std::string GetTag() const;

    // Tag of the track's save element: "t" and the kind's number ("t2" for xiuwei).
    const char* GetSaveTag() const;
    // Save element: <t2 lvl=".." exp=".."/>.
    void WriteXml(pugi::xml_node parent) const;
    // Attributes in any order; the experience bypasses the policy. Unknown
    // attributes and children are logged and skipped; a missing one keeps its
    // value. False when a value does not parse (nothing changed then).
    bool LoadXml(const pugi::xml_node& element);

    // Installed by the owner; levelTable wins over rateTable and needTable.
    std::function<LvlTableRow(int32_t)> levelTable;
    std::function<double(int32_t)> rateTable;
    std::function<LvlNeed(int32_t)> needTable;

private:
    int32_t level_ = 0;
    double exp_ = 0;
    TrackType kind_;
    OverflowPolicy policy_;
};

}  // namespace lingtai
