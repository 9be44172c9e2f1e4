#pragma once
// The progress record of one achievement kind: the stages claimed and the
// counter or level the kind tracks.
#include "game/screens/TaskConfig.h"
#include "game/shell/ListItemData.h"

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <tuple>

namespace lingtai {

class AchieveManager;

// The 33 achievement kinds.
enum class AchieveType : int32_t {
    ads = 0,
    liandannum,
    lianqinum,
    tiaozhan_ll,
    kill_mj_monster,
    kill_mj_boss,
    rank_top10,
    rank_top1,
    playerlvl,
    lianyaoshilvl,
    lianqishilvl,
    tf_lvl,
    lg_lvl,
    jm_lvl,
    xilian_gf,
    dj_sucesscount,
    tianjie_sucesscount,
    zhanling_kuangmai,
    shilianta,
    xianzhan_fail,
    linghuan_full,
    liandan_fail,
    lianqi_fail,
    tunshi_gf,
    tunshi_eqm,
    use_xiuweidan,
    use_battleexpdan,
    tjct_uplvl,
    qh_gf,
    qh_eqm,
    zc_gf,
    battle_sjboss,
    xy_cost,
    count  // 33
};

class AchieveData : public ListItemData {
public:
    AchieveData() = default;
    explicit AchieveData(AchieveType kind, AchieveManager* manager = nullptr) : kind(kind), manager_(manager) {}

    AchieveType GetKind() const { return kind; }
    int32_t GetClaimed() const { return claimed; }
    void SetManager(AchieveManager* m) { manager_ = m; }

    TaskConfig GetLadder() const;
    int64_t GetProgress() const { return progress; }
    // Saturating.
    void AddProgress(int64_t amount);
    void SetProgress(int64_t value);
    // Lights the achievement badge when a stage can be claimed.
    void UpdateBadge() const;
    bool IsClaimable() const;
    bool IsAllClaimed() const;
    bool HasProgress() const { return progress > 0; }
    // (progress, threshold, reward type, reward) of the next stage to claim.
    std::tuple<int64_t, int64_t, RewardType, int64_t> GetStageInfo() const;
    // Pays the next stage and counts it (the caller checks IsClaimable).
    void ClaimStage(bool toast);

    std::string GetTag() const { return kTag; }
    void WriteXml(pugi::xml_node parent) const;
    // False when a value is not a decimal number.
    bool LoadXml(const pugi::xml_node& element);

    static constexpr const char* kTag = "achieve";
    static constexpr const char* kAttrKind = "kind";
    static constexpr const char* kAttrClaimed = "claimed";
    static constexpr const char* kAttrProgress = "progress";

private:
    AchieveType kind = AchieveType::ads;
    int32_t claimed = 0;
    int64_t progress = 0;
    AchieveManager* manager_ = nullptr;
};

}  // namespace lingtai
