#pragma once
// The breakthrough panel: the current and the next level, the conditions of
// the next step with their progress, the odds with the two boost items that
// improve them, the failures since the last success, two pill buttons that
// turn pills into experience, and the attempt itself.
#include "game/characters/DuJieTermInfo.h"
#include "game/items/ItemTypes.h"
#include "game/shell/ui/ListPanel.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class Button;
class Node;
class Text;
}  // namespace eng

namespace lingtai {

class TuPoUI : public ListPanel {
public:
    static constexpr int kTermRows = 9;

    // Child names of the layout.
    static constexpr const char* kCurLvlPath = "levels/cur";
    static constexpr const char* kNextLvlPath = "levels/next";
    static constexpr const char* kTermsTitlePath = "terms/title";
    static constexpr const char* kTermsSummaryPath = "terms/summary";
    static constexpr const char* kTermRowsPath = "terms/rows";
    static constexpr std::string_view kTermRowFormat = "row_{0}";
    static constexpr const char* kRowTextChild = "text";
    static constexpr const char* kRowDoneChild = "done";
    static constexpr std::string_view kBoostBoxFormat = "boost_{0}";
    static constexpr const char* kBoostValueChild = "value";
    static constexpr const char* kBoostDesChild = "des";
    static constexpr const char* kBoostItemChild = "item";
    static constexpr const char* kBoostCountChild = "count";
    static constexpr const char* kFailCountPath = "failCount";
    static constexpr const char* kTupoPath = "tupo";
    static constexpr std::string_view kPillFormat = "pill_{0}";
    static constexpr const char* kPillNameChild = "name";
    static constexpr const char* kPillCountChild = "count";
    static constexpr const char* kPillStepChild = "step";
    static constexpr const char* kPillAmountChild = "step/amount";
    static constexpr const char* kBackPath = "back";

    // Fixed formats of the panel's composed texts.
    static constexpr std::string_view kSummaryFormat = "{0} {1}/{2}      {3} {4}/{5}";
    static constexpr std::string_view kRateNumberFormat = "{:.2f}";
    static constexpr std::string_view kItemLineFormat = "{0}  {1}";
    static constexpr std::string_view kAmountFormat = "×{0}";
    static constexpr int64_t kPillAmounts[6] = {1, 10, 99, 999, 9999, 0};

    PanelId GetPanelId() override { return PanelId::tupoui; }
    void Init() override;
    void Open() override;
    // Repaints; the walk goes on to the panels opened before this one.
    bool RefreshOnTick() override;

    // Handlers.
    void OnBackClick();
    void UseBoostItem(int which);
    void TryTuPo();
    void UsePills(int which);
    void CyclePillStep(int which);

    void Refresh();
    void FillTermRows(const std::vector<DuJieTermInfo>& list, int32_t big);
    static std::string GetTermText(const DuJieTermInfo& term, int32_t big);
    // The boost item of a realm: success pills (0) or loss-cutting pills (1).
    static std::pair<ItemId, int32_t> GetBoostItem(int32_t big, int which);
    // Units one press takes (0: every pill in the bag) and its label.
    static std::pair<int64_t, std::string> GetPillAmount(int step);
    // Rank text of a ladder position: none below 0, else the rank 10 − position.
    static std::string GetRankText(int32_t position);

    int GetPillStep(int which) const { return which == 0 ? xiuweiPillStep : battleExpPillStep; }

private:
    struct BoostBox {
        eng::Button* button = nullptr;
        eng::Text* value = nullptr;
        eng::Text* des = nullptr;
        eng::Text* item = nullptr;
        eng::Text* count = nullptr;
    };
    struct PillButton {
        eng::Button* button = nullptr;
        eng::Text* name = nullptr;
        eng::Text* count = nullptr;
        eng::Text* amount = nullptr;
    };
    struct TermRow {
        eng::Node* row = nullptr;
        eng::Text* text = nullptr;
        eng::Node* done = nullptr;
    };

    void ShowBoostBox(const BoostBox& box, int which, int32_t big, const std::string& value, int32_t used);
    void ShowPillButton(const PillButton& pill, int which, int step, int64_t bagCount);

    int xiuweiPillStep = 0;
    int battleExpPillStep = 0;

    eng::Text* curLvlText = nullptr;
    eng::Text* nextLvlText = nullptr;
    eng::Text* termsTitleText = nullptr;
    eng::Text* termsSummaryText = nullptr;
    std::array<TermRow, kTermRows> termRows{};
    std::array<BoostBox, 2> boosts{};
    eng::Text* failCountText = nullptr;
    eng::Button* tupoButton = nullptr;
    std::array<PillButton, 2> pills{};
    // Reused by each repaint.
    std::vector<DuJieTermInfo> terms;
};

}  // namespace lingtai
