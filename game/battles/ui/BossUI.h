#pragma once
// The world boss: a daily damage challenge against a foe that cannot fall.
// Each of the day's sixty fights lasts until the boss's tenth blow fells the
// player; the damage dealt against the realms' thresholds decides the reward.
// Time stands still while the boss panel is open.
#include "game/characters/BattleUnit.h"
#include "game/characters/JingjieInfo.h"
#include "game/shell/BigNum.h"
#include "game/shell/ui/ListPanel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace lingtai {

class GameData;
class PeoManager;

// The reward of one boss fight. The spirit stones of the top realms run past
// 64 bits, so they are a big number like every purse.
struct BossFaillInfo {
    BigNum ls = BigNum::FromLong(0);
    int64_t xy = 0;
    int64_t gf_qh_sp = 0;
    int64_t eqm_qh_sp = 0;
    int32_t hurtlvl = -1;
};

class BossUI : public ListPanel {
public:
    static constexpr int32_t kTries = 5;
    static constexpr int32_t kExtraTries = 55;
    static constexpr int32_t kDailyFights = kTries + kExtraTries;

    static constexpr const char* kBackPath = "box/back";
    static constexpr const char* kTriesPath = "box/scroll/Viewport/Content/tries";
    static constexpr const char* kExtraTriesPath = "box/scroll/Viewport/Content/extra";
    static constexpr const char* kFightPath = "box/scroll/Viewport/Content/fight";
    static constexpr const char* kVersionPath = "box/scroll/Viewport/Content/version";

    static constexpr std::string_view kFightFormat = "{0} {1}/{2}";
    static constexpr std::string_view kBattleTitleFormat = "{0}: {1}";
    static constexpr std::string_view kItemLineFormat = "{0}\n{1} x{2}";

    static bool HasTriesLeft(const GameData& data);
    // Ten times the attack of a full enemy of every realm, built once.
    static const std::vector<double>& BuildDamageTiers();
    static std::pair<float, int64_t> GetTierRate(int32_t tier);
    static BossFaillInfo CalcBossReward(double damage, PeoManager& roster);
    // The boss against this player's fighter.
    static BattleUnit MakeBoss(const BattleUnit& player);

    PanelId GetPanelId() override { return PanelId::bossui; }
    void Init() override;
    void Open() override;
    bool RefreshOnTick() override { return true; }

    void Refresh();
    void StartBossFight();
    void OnFightClosed();
    void OnBackClick();

private:
    struct Fight {
        JingjieInfo jingjie;
        BattleUnit player;
        BattleUnit boss;
    };

    eng::Text* triesText = nullptr;
    eng::Text* extraText = nullptr;
    eng::Button* fightButton = nullptr;
    eng::Text* fightCaption = nullptr;
    eng::Text* versionText = nullptr;
    std::unique_ptr<Fight> fight;
};

}  // namespace lingtai
