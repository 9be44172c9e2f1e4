#pragma once
// The list of the player's techniques, grade by grade, in three uses:
// browsing (look, sell, enhance, reroll, buy, merge), a single pick handed to
// a caller's callback, and a select mode where the player ticks up to a
// maximum of techniques of one grade and confirms. Besides the panel it holds
// the text rules every technique and equipment panel shares: the name of a
// perfect (enhanced) object, the one-line text of a technique's three rolls,
// and the material an enhancement takes.
#include "game/characters/ui/TierLvlUpBlock.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListPanel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Button;
class Image;
class Node;
class Text;
}  // namespace eng

namespace lingtai {

class GfData;
class ListItemData;
class ListView;
class PeoInfo;

class GfListUI : public ListPanel {
public:
    using GfList = std::vector<std::shared_ptr<GfData>>;
    // Gets the chosen techniques; 0 ends the use (the list closes), any other
    // value keeps the list open.
    using SelectFn = std::function<int(const GfList&)>;

    static constexpr int32_t kMergeBigLvl = 8;
    static constexpr int32_t kRowGap = 16;
    // Click types of a technique row's buttons.
    static constexpr int32_t kClickRow = 0;
    static constexpr int32_t kClickXiLian = 1;
    static constexpr int32_t kClickSell = 10;
    static constexpr int32_t kClickEnhance = 20;

    // Child names of the layout.
    static constexpr const char* kHeaderPath = "header";
    static constexpr const char* kGradeListPath = "grades";
    static constexpr const char* kGfListPath = "list";
    static constexpr const char* kBuyPath = "buy";
    static constexpr const char* kMergePath = "merge";
    static constexpr const char* kSellAllPath = "sellAll";
    static constexpr const char* kConfirmPath = "confirm";
    static constexpr const char* kBackPath = "back";
    static constexpr const char* kGradeRowLayout = "GfListGradeCell";
    static constexpr const char* kGfRowLayout = "GfListCell";
    // Children of a grade row.
    static constexpr const char* kGradeName = "name";
    static constexpr const char* kGradeCount = "count";
    static constexpr const char* kGradeSelected = "selected";
    // Children of a technique row.
    static constexpr const char* kCellName = "name";
    static constexpr const char* kCellGrade = "grade";
    static constexpr const char* kCellDes = "des";
    static constexpr const char* kCellStudied = "studied";
    static constexpr const char* kCellZiChuang = "zichuang";
    static constexpr const char* kCellSelected = "selected";
    static constexpr const char* kCellOrder = "selected/order";
    static constexpr const char* kCellXiLian = "xilian";
    static constexpr const char* kCellSell = "sell";
    static constexpr const char* kCellEnhance = "enhance";
    static constexpr const char* kCellEnhanceCaption = "enhance/caption";

    // Fixed formats.
    static constexpr std::string_view kHeaderFormat = "{0} - {1}";
    static constexpr std::string_view kGradeLineFormat = "[{0}]";
    static constexpr std::string_view kDesFormat = "{0}\n{1}\n{2}";
    static constexpr std::string_view kCountFormat = "{0}";
    static constexpr std::string_view kOrderFormat = "{0}";
    static constexpr std::string_view kConfirmFormat = "{0} ({1}/{2})";
    static constexpr std::string_view kEnhanceFormat = "{0}\n{1}";
    static constexpr std::string_view kSaleFormat = "{0} +{1}";

    PanelId GetPanelId() override { return PanelId::gflistui; }
    void Init() override;
    void Open() override;
    // Repaints only after its own actions; ends the walk here.
    bool RefreshOnTick() override { return true; }

    // Opens the list: grade -1 lists every grade from the player's big level
    // down to 0, another value that grade only. Clears onGfSelEvent, so the
    // caller sets its callback after the call.
    void OpenGfList(std::string_view title, bool selectMode, int32_t maxSelect, int32_t grade);

    // The name of a perfect technique or equipment piece as every panel shows it.
    static std::string FormatPerfectName(std::string_view name);
    // The name a panel shows for the technique: perfect ones through FormatPerfectName.
    static std::string ShownName(const GfData& gf);
    // The technique's three rolls (unweighted values) on one line.
    static std::string GetGfAttrsText(const GfData& gf);
    // (stuff_gfqh, item level 0, count) that enhancing a technique of the grade takes.
    static LvlUpCost GetEnhanceCost(int32_t grade);
    // What selling the technique pays in spirit stones.
    static double GetSellPrice(int32_t grade, int32_t quality);
    // The price in immortal jade of one technique bought at the grade.
    static int64_t GetBuyPrice(int32_t grade);
    // The row description: elements, rolls and the realm that may study it.
    static std::string GetGfDes(const GfData& gf);
    // The order of the rows: studied first, then self-created, then by
    // quality, each from high to low; then by id, the larger first.
    static bool CompareGf(const PeoInfo& player, const GfData& a, const GfData& b);

    // Handlers.
    void OnCloseClick();
    void BuyGfPrompt();
    void ConfirmSelection();
    void MergePrompt();
    void SellAllPrompt();
    void OnGradeRowClick(ListItemData& row);
    void OnGfCellClick(ListCell& cell, GfData& gf, int32_t action);
    // Sells the techniques unless one of them is studied.
    void SellGfs(const GfList& list);
    // Buys count techniques of the grade (the quantity dialog has paid).
    void OnBuy(int32_t grade, int32_t count);

    void RefreshItems(bool top, bool clearSelection);
    void RefreshCells();

    void BindRow(ListCell& cell) override;
    void OnUpdateRow(ListCell& cell, ListItemData& row) override;
    void OnRowClick(ListCell& cell, ListItemData& row, int32_t type) override;

    SelectFn onGfSelEvent;

    ListView* GetListView() const { return gfList; }
    ListView* GetGradeListView() const { return gradeList; }
    int32_t GetSelectedGrade() const;
    bool IsSelectMode() const { return selectMode; }
    int32_t GetMaxSelect() const { return maxSelect; }
    const std::shared_ptr<GfData>& GetCurrentGf() const { return curGf; }
    // The listed techniques that are selected, in row order.
    GfList SelectedGfs() const;

private:
    struct GradeRow : ListCell::Parts {
        eng::Text* name = nullptr;
        eng::Text* count = nullptr;
        eng::Node* selected = nullptr;
    };
    struct GfRow : ListCell::Parts {
        eng::Text* name = nullptr;
        eng::Text* grade = nullptr;
        eng::Text* des = nullptr;
        eng::Node* studied = nullptr;
        eng::Node* zichuang = nullptr;
        eng::Node* selected = nullptr;
        eng::Text* order = nullptr;
        eng::Node* enhance = nullptr;
        eng::Button* enhanceBtn = nullptr;
        eng::Text* enhanceCaption = nullptr;
    };

    void BindGradeRow(ListCell& cell);
    void UpdateGradeRow(ListCell& cell, ListItemData& row);
    void UpdateGfRow(ListCell& cell, GfData& gf);
    void SelectGrade(int32_t grade);
    void ShowGradeTitles();
    void UpdateConfirmButton();
    void EnhancePrompt(const std::shared_ptr<GfData>& gf);
    void OnEnhanceConfirm(const std::shared_ptr<GfData>& gf);
    void OnMergeConfirm(const GfList& top, const GfList& fodder, int32_t n, int32_t grade);
    void SelectRow(GfData& gf);
    // Takes the technique from the player's list and the registry.
    void RemoveGf(PeoInfo& player, const std::shared_ptr<GfData>& gf);
    std::shared_ptr<GfData> FindListed(const GfData& gf) const;

    eng::Text* headerText = nullptr;
    eng::Button* buyBtn = nullptr;
    eng::Text* buyLabel = nullptr;
    eng::Button* confirmBtn = nullptr;
    eng::Text* confirmLabel = nullptr;
    eng::Text* sellAllLabel = nullptr;
    ListView* gradeList = nullptr;
    ListView* gfList = nullptr;
    std::vector<std::shared_ptr<ListItemData>> gradeRows;
    std::shared_ptr<GfData> curGf;
    bool selectMode = false;
    int32_t maxSelect = 1;
    int32_t selectCounter = 0;
};

}  // namespace lingtai
