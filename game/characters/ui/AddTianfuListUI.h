#pragma once
// The talent panel: the five aptitudes of the player, raised one point at a
// time by aptitude pills of the current talent level, and the talent level,
// raised with talent stones once every aptitude stands at its cap. Talent
// stones can be bought here for immortal jade. The panel also shows the
// attribute bonuses the aptitudes give.
#include "game/characters/AttrBonusSet.h"
#include "game/characters/CharacterTypes.h"
#include "game/characters/ui/TierLvlUpBlock.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListPanel.h"
#include "game/items/ItemTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace lingtai {

class ListItemData;
class ListView;

// Successes and failures of a run of pills; Count is false once a pill is refused.
struct PillTally {
    int64_t successes = 0;
    int64_t failures = 0;
    bool Count(int result) {
        if (result == 0) ++successes;
        else if (result == 1) ++failures;
        else return false;
        return true;
    }
};

// The widgets of a pill row, which the talent and spirit-root panels share.
struct PillRow : ListCell::Parts {
    eng::Text* title = nullptr;
    eng::Text* des = nullptr;
    eng::Text* rate = nullptr;
    eng::Button* pill = nullptr;
    eng::Text* caption = nullptr;
};

class AddTianfuListUI : public ListPanel {
public:
    // What a pill acts on: the aptitude's points, its cap, the talent level.
    struct AptitudeInfo {
        int32_t value = 0;
        int32_t cap = 0;
        int32_t lvl = 0;
    };

    static constexpr int64_t kLvlUpItemPrice = 80;
    static constexpr int32_t kRowGap = 20;
    static constexpr int kAptitudeCount = 5;
    // UsePill results.
    static constexpr int kPillRefused = -1;
    static constexpr int kPillSuccess = 0;
    static constexpr int kPillFailure = 1;

    // Child names of the layout.
    static constexpr const char* kRowLayout = "AddTianfuListCell";
    static constexpr const char* kLvlPath = "lvl";
    static constexpr const char* kAttr0Path = "attrs/attr0";
    static constexpr const char* kAttr1Path = "attrs/attr1";
    static constexpr const char* kListPath = "list";
    static constexpr const char* kLvlUpPath = TierLvlUpBlock::kLvlUpPath;
    static constexpr const char* kLvlUpCaptionChild = TierLvlUpBlock::kLvlUpCaptionChild;
    static constexpr const char* kLvlUpCostChild = TierLvlUpBlock::kLvlUpCostChild;
    static constexpr const char* kBuyPath = TierLvlUpBlock::kBuyPath;
    static constexpr const char* kBuyCaptionChild = TierLvlUpBlock::kBuyCaptionChild;
    static constexpr const char* kUseAllPath = "useAll";
    static constexpr const char* kBackPath = "back";
    // Children of a row; the pill button sends click type 0, the
    // "until refused" button type 1.
    static constexpr const char* kCellTitle = "title";
    static constexpr const char* kCellDes = "des";
    static constexpr const char* kCellRate = "rate";
    static constexpr const char* kCellPill = "pill";
    static constexpr const char* kCellPillCaption = "pill/caption";
    static constexpr const char* kCellPillAll = "pillAll";

    // Fixed formats of the panel's composed texts.
    static constexpr std::string_view kRowTitleFormat = "{0}  {1}/{2}";
    static constexpr std::string_view kPillCaptionFormat = "{0}\n{1}";
    static constexpr std::string_view kBuyCaptionFormat = TierLvlUpBlock::kBuyCaptionFormat;
    static constexpr std::string_view kCostLineFormat = TierLvlUpBlock::kCostLineFormat;
    static constexpr std::string_view kAttr4Format = "{0}\n{1}\n{2}\n{3}";
    static constexpr std::string_view kAttr3Format = "{0}\n{1}\n{2}";

    PanelId GetPanelId() override { return PanelId::addtianfulistui; }
    void Init() override;
    void Open() override;
    // Shows fresh values only after its own actions; ends the walk here.
    bool RefreshOnTick() override { return true; }

    // Handlers.
    void OnBack();
    void BuyLvlUpItem();
    void LvlUp();
    void UseAllPills();
    void OnRowClick(ListCell& cell, ListItemData& row, int32_t type) override;

    void Refresh(bool scrollToTop);
    void BindRow(ListCell& cell) override;
    void OnUpdateRow(ListCell& cell, ListItemData& row) override;
    // One pill on aptitude k: kPillRefused, kPillSuccess or kPillFailure.
    int UsePill(AptitudeType k, bool notify);
    AptitudeInfo GetAptitudeInfo(AptitudeType k) const;

    static std::pair<ItemId, int32_t> GetAptitudePill(AptitudeType k, int32_t level);
    static LvlUpCost GetLvlUpCost(int32_t lvl);
    // Level-up items one tier step of talent or spirit root needs at level lvl:
    // the trial-stage material total, scaled by 0.7 + 0.005 lvl (at most 1).
    static int64_t GetLvlUpItemNeed(int32_t lvl);
    // The attribute line of a value from the dictionary (0 when absent).
    static std::string AttrText(AttrType attr, const AttrDict& dict);
    // The seven attributes that talents and spirit rings raise, in two texts:
    // life, attack, defence and cultivation speed in `first` (fourFormat),
    // battle experience, spirit stone and technique speed in `second`.
    static void ShowGrowthAttrs(eng::Text& first, eng::Text& second, std::string_view fourFormat,
                                std::string_view threeFormat, const AttrDict& attrs);
    // What an aptitude or element raises: a heading and the attribute names.
    static std::string GetAptitudeDes(AptitudeType k);
    static std::string GetElementDes(ElementType e);
    // Binds the children of a pill row (kCell* above) for the panel.
    static void BindPillRow(BaseUI& panel, ListCell& cell);

    ListView* GetListView() const { return listView; }

private:

    eng::Text* lvlText = nullptr;
    eng::Text* attr0Text = nullptr;
    eng::Text* attr1Text = nullptr;
    TierLvlUpBlock lvlUpBlock;
    ListView* listView = nullptr;
};

}  // namespace lingtai
