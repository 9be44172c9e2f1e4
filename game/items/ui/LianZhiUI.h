#pragma once
// The workshop: alchemy (pills) or forging (equipment). The grades from the
// player's big level down to 0 on the left; the eight recipes of the chosen
// grade on the right. A recipe is learned once for spirit stones, then
// crafted n times at once for spirit stones and its ingredients; each attempt
// succeeds by a chance that depends on the workshop rank and gives the
// product and rank experience. Products can also be bought for immortal jade.
// Each mode has its own rank, raised here with experience and spirit stones.
#include "game/items/ItemTypes.h"
#include "game/shell/BigNum.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListPanel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace lingtai {

class LvlExpTrack;
class ListItemData;
class ListView;
class PeoInfo;

// The chance of one attempt and what a success teaches.
struct CraftChance {
    float step = 0;
    float chance = 0;
    double exp = 0;
    std::string info;
};

class LianZhiUI : public ListPanel {
public:
    static constexpr int32_t kRowGap = 16;
    static constexpr std::array<int32_t, 6> kCraftCounts = {1, 2, 5, 10, 50, 100};
    // Click types of a recipe row.
    static constexpr int32_t kClickBuy = 1;
    static constexpr int32_t kClickCraft = 2;
    static constexpr int32_t kClickLearn = 100;

    // Child names of the layout.
    static constexpr const char* kTitlePath = "title";
    static constexpr const char* kHintPath = "hint";
    static constexpr const char* kRankPath = "rank";
    static constexpr const char* kRankUpPath = "rankUp";
    static constexpr const char* kRankUpCaptionPath = "rankUp/caption";
    static constexpr const char* kRankUpCostPath = "rankUp/cost";
    static constexpr const char* kLingshiPath = "lingshi";
    static constexpr const char* kCraftCountPath = "craftCount";
    static constexpr const char* kGradeListPath = "grades";
    static constexpr const char* kGradeRowPath = "gradeRow";
    static constexpr const char* kListPath = "list";
    static constexpr const char* kRowPath = "row";
    static constexpr const char* kBackPath = "back";
    // Children of a grade row.
    static constexpr const char* kGradeName = "name";
    static constexpr const char* kGradeSelected = "selected";
    // Children of a recipe row.
    static constexpr const char* kCellName = "name";
    static constexpr const char* kCellSlot = "slot";
    static constexpr const char* kCellRequire = "require";
    static constexpr const char* kCellDes = "des";
    static constexpr const char* kCellDetail = "detail";
    static constexpr const char* kCellInfo = "info";
    static constexpr const char* kCellCraft = "craft";
    static constexpr const char* kCellCraftCaption = "craft/caption";
    static constexpr const char* kCellCraftCost = "craft/cost";
    static constexpr const char* kCellBuy = "buy";
    static constexpr const char* kCellLearnBox = "learnBox";
    static constexpr const char* kCellLearn = "learnBox/learn";
    static constexpr const char* kCellLearnCaption = "learnBox/learn/caption";
    static constexpr const char* kCellLearnCost = "learnBox/learn/cost";

    // Fixed formats of the panel's composed texts.
    static constexpr std::string_view kRequireFormat = "{0}{1}";
    static constexpr std::string_view kRankFormat = "{0}\n{1}";
    static constexpr std::string_view kDetailFormat = "{0}\n{1}\n{2}\n{3}";
    static constexpr std::string_view kIngredientFormat = "{0} {1}";
    static constexpr std::string_view kCraftCaptionFormat = "{0}×{1}";
    static constexpr std::string_view kCraftCountFormat = "×{0}";

    PanelId GetPanelId() override { return PanelId::lianzhiui; }
    void Init() override;
    void Open() override;
    bool RefreshOnTick() override {
        Refresh();
        return true;
    }

    void OpenLianZhi(LianZhiMode mode);

    // ---- rules ----
    static int32_t GetCraftCount(int32_t index);
    // Immortal jade of one bought product at the grade.
    static int64_t GetBuyPrice(LianZhiMode mode, int32_t grade);
    static BigNum GetLearnCost(int32_t lvl);
    static BigNum GetCraftCost(LianZhiMode mode, int32_t lvl, int32_t small);
    static BigNum GetRankUpCost(int32_t lvl);
    static std::pair<int32_t, int32_t> GetRankRequirement(int32_t lvl) { return {lvl, 1}; }
    static std::string GetRankName(LianZhiMode mode, int32_t lvl);
    static CraftChance GetCraftChance(int32_t recipeLvl, int32_t rankLvl, float base, double rate);
    static LvlExpTrack& GetRankTrack(PeoInfo& player, LianZhiMode mode);

    // ---- handlers ----
    void OnCloseClick();
    void OnRankUpClick();
    void OnCraftCountClick();
    void OnGradeClick(ListItemData& row);
    void OnRecipeClick(ListCell& cell, ListItemData& row, int32_t action);
    // The n attempts of a paid craft of the product at the selected grade.
    void CraftRecipe(ItemId product, int32_t n);
    void Refresh();

    LianZhiMode GetMode() const { return mode; }
    int32_t GetSelectedGrade() const;
    int32_t GetCraftCountIndex(LianZhiMode m) const { return craftIndex[static_cast<size_t>(m)]; }
    ListView* GetListView() const { return recipeList; }
    ListView* GetGradeListView() const { return gradeList; }

private:
    struct GradeRow : ListCell::Parts {
        eng::Text* name = nullptr;
        eng::Node* selected = nullptr;
    };
    struct RecipeRow : ListCell::Parts {
        eng::Text* name = nullptr;
        eng::Text* slot = nullptr;
        eng::Text* require = nullptr;
        eng::Text* des = nullptr;
        eng::Text* detail = nullptr;
        eng::Text* info = nullptr;
        eng::Button* craft = nullptr;
        eng::Text* craftCaption = nullptr;
        eng::Text* craftCost = nullptr;
        eng::Node* learnBox = nullptr;
        eng::Button* learn = nullptr;
        eng::Text* learnCaption = nullptr;
        eng::Text* learnCost = nullptr;
    };

    void BindGradeRow(ListCell& cell);
    void BindRecipeRow(ListCell& cell);
    void OnUpdateGradeRow(ListCell& cell, ListItemData& row);
    void OnUpdateRecipeRow(ListCell& cell, ListItemData& row);
    void SelectGradeAt(size_t i);
    void LoadRecipes(bool top);
    void SetCraftCountIndex(int32_t index);
    int32_t CraftCount() const { return GetCraftCount(craftIndex[static_cast<size_t>(mode)]); }
    // Every ingredient of the recipe is in the bag n times over.
    static bool HasIngredients(const class ItemManager& bag, ItemId product, int32_t grade, int32_t n);
    void Learn(ItemId product);
    void Craft(ItemId product);
    void Buy(ItemId product);

    eng::Text* title = nullptr;
    eng::Text* rank = nullptr;
    eng::Button* rankUp = nullptr;
    eng::Text* rankUpCaption = nullptr;
    eng::Text* rankUpCost = nullptr;
    eng::Text* lingshi = nullptr;
    eng::Text* craftCountLabel = nullptr;
    ListView* gradeList = nullptr;
    ListView* recipeList = nullptr;
    LianZhiMode mode = LianZhiMode::liandan;
    std::array<int32_t, 2> craftIndex{};
};

}  // namespace lingtai
