/*
 * Runs one workshop panel in two modes, forging equipment and making pills. OpenLianZhi sets the
 * mode, fills the grade list, selects a grade and loads its recipes before the panel opens. List
 * rows carry little more than an id; painting and clicks work out the rest from the shared mode,
 * selected grade and batch size. The static rules supply prices and odds to both painting and
 * handlers, so the two agree. Learning, crafting and ranking up check their conditions, then
 * spend, then change the game and repaint.
 */
#include "game/items/ui/LianZhiUI.h"

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/EqmData.h"
#include "game/items/EqmManager.h"
#include "game/items/ItemManager.h"
#include "game/items/ui/BagListUI.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/shell/ListItemData.h"
#include "game/shell/LvlExpTrack.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/CurrentPlayer.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/InputNumUI.h"
#include "game/shell/ui/ListView.h"
#include "game/state/GameData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace lingtai {

namespace {

// Gives 0 when there is no game manager; the learning and rank-up prices then fall to their
// floors, and the crafting price to nothing.
double RealmLingshi(int32_t lvl) {
    auto* gm = GameManager::Instance();
    return gm ? gm->GetGameData().peoManager.GetRealmLingshi(lvl) : 0.0;
}

std::string RealmName(int32_t big, int32_t small) { return JingjieInfo::GetJingjieInfo(big, small).name; }

std::string RequireLine(int32_t big, int32_t small) {
    return TextTable::FormatWith(LianZhiUI::kRequireFormat, RealmName(big, small),
                                 TextTable::GetText(Txt::UnlocksSuffix));
}

}  // namespace

// ---- rules -----------------------------------------------------------------------

int32_t LianZhiUI::GetCraftCount(int32_t index) {
    // The second modulo is for negative indexes, because C++ keeps the sign of the dividend. With
    // four entries, say, -1 % 4 stays -1, and adding 4 before the second modulo gives 3, the last
    // entry.
    const auto n = static_cast<int32_t>(kCraftCounts.size());
    return kCraftCounts[static_cast<size_t>(((index % n) + n) % n)];
}

// The price of one unit. The tables hold thousands, so a pill entry of 0.2 gives 200 and a forging
// entry of 5 gives 5000. The mode chooses both the table and the value handed to LookupExtended
// beside it.
int64_t LianZhiUI::GetBuyPrice(LianZhiMode mode, int32_t grade) {
    static const std::vector<float> pills = {0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 1.0f};
    static const std::vector<float> pieces = {0.5f, 0.8f, 1.f, 5.f, 10.f, 20.f, 30.f, 40.f, 60.f, 80.f, 100.f};
    const bool forging = mode == LianZhiMode::lianqi;
    const float unit = Util::LookupExtended(grade, forging ? 20.f : 0.2f, forging ? pieces : pills) * 1000.f;
    return static_cast<int64_t>(unit);
}

// A share of the realm's lingshi figure that grows from 1% at level 0 to 2% at level 20, but never
// below 100. At level 0 a figure of 50000 gives 500, while 4000 would give 40 and is raised to
// 100.
BigNum LianZhiUI::GetLearnCost(int32_t lvl) {
    return Util::ToBigNum(std::max(RealmLingshi(lvl) * Util::LerpDouble(0, 0.01, 20, 0.02, lvl), 100.0));
}

// The price of a single attempt; callers multiply it by the batch size. The realm's lingshi figure
// is spread over the demand, then scaled by a share that is 0.5 at level 0 and 0.8 at level 18.
// For pills at level 0 with demands 10, 20 and 30, a figure of 12000 gives 12000 / 60 * 0.5 = 100.
BigNum LianZhiUI::GetCraftCost(LianZhiMode mode, int32_t lvl, int32_t small) {
    double demand = 0;
    if (mode == LianZhiMode::lianqi) {
        demand = 7.0 * ItemManager::GetEqmDemand(lvl);
    } else {
        const auto p = ItemManager::GetPillDemand(lvl, small);
        demand = static_cast<double>(p[0]) + p[1] + p[2];
    }
    // No demand means no price, and leaving here also keeps the division below from dividing by
    // zero.
    if (demand <= 0) return BigNum();
    return Util::ToBigNum(RealmLingshi(lvl) / demand * Util::LerpDouble(0, 0.5, 18, 0.8, lvl));
}

// Here lvl is the rank being bought, not the one held: callers pass the current rank plus one. The
// share runs from 10% at level 0 to 20% at level 20, with a floor of 10000.
BigNum LianZhiUI::GetRankUpCost(int32_t lvl) {
    return Util::ToBigNum(std::max(RealmLingshi(lvl) * Util::LerpDouble(0, 0.1, 20, 0.2, lvl), 10000.0));
}

std::string LianZhiUI::GetRankName(LianZhiMode mode, int32_t lvl) {
    return mode == LianZhiMode::lianqi ? JingjieInfo::GetLianQiLvlName(lvl) : JingjieInfo::GetLianDanLvlName(lvl);
}

// Compares the player's rank with the recipe's level. Each missing rank takes away half of the
// base chance: base 0.6 becomes 0.3 one rank short and 0 two short. Each spare rank adds 30% of
// the base, up to certainty: 0.6 becomes 0.78 one rank above. Experience moves the other way: one
// rank short, a rate of 10 pays 12, while two or more ranks above pays nothing. Equal ranks take
// the second branch with a step of 0, so the base chance and the whole part of the rate apply.
CraftChance LianZhiUI::GetCraftChance(int32_t recipeLvl, int32_t rankLvl, float base, double rate) {
    CraftChance c;
    const int32_t d = std::abs(rankLvl - recipeLvl);
    if (rankLvl < recipeLvl) {
        c.step = 0.5f * static_cast<float>(d);
        c.chance = std::max((1.f - c.step) * base, 0.f);
        c.exp = std::trunc((1 + 0.2 * d) * rate);
        c.info = TextTable::Format(Txt::LianZhiChanceBelow, TextTable::FormatPercent(c.chance),
                                   TextTable::FormatPercent(base), TextTable::FormatPercent(c.step));
    } else {
        c.step = 0.3f * static_cast<float>(d);
        c.chance = std::min((1.f + c.step) * base, 1.f);
        c.exp = std::max(std::trunc((1 - 0.8 * d) * rate), 0.0);
        c.info = TextTable::Format(Txt::LianZhiChanceAbove, TextTable::FormatPercent(c.chance),
                                   TextTable::FormatPercent(base), TextTable::FormatPercent(c.step));
    }
    return c;
}

// Each mode has its own counter, so forging and pill ranks rise separately. The reference is to
// the player's live track, and changes through it stick.
LvlExpTrack& LianZhiUI::GetRankTrack(PeoInfo& player, LianZhiMode mode) {
    return player.GetCounter(mode == LianZhiMode::lianqi ? TrackType::lianqi : TrackType::liandan);
}

// Checks the materials for all n attempts at once, in the product's own grade. SatMul stops at the
// type's limit, so a huge need can't wrap round to a small number and pass. A recipe with no
// ingredients passes.
bool LianZhiUI::HasIngredients(const ItemManager& bag, ItemId product, int32_t grade, int32_t n) {
    for (const Data_3& in : ItemManager::GetPeiFang(product, grade).inlist)
        if (bag.GetItemCount(static_cast<ItemId>(in.v1), grade) < Util::SatMul(in.v2, int64_t{n})) return false;
    return true;
}

// ---- set-up ----------------------------------------------------------------------

void LianZhiUI::Init() {
    title = Bind<eng::Text>(kTitlePath);
    Bind<eng::Text>(kHintPath)->SetText(TextTable::GetText(Txt::LianZhiHint));
    rank = Bind<eng::Text>(kRankPath);
    rankUp = BindButton(kRankUpPath, [this] { OnRankUpClick(); });
    rankUpCaption = Bind<eng::Text>(kRankUpCaptionPath);
    rankUpCost = Bind<eng::Text>(kRankUpCostPath);
    lingshi = Bind<eng::Text>(kLingshiPath);
    BindButton(kCraftCountPath, [this] { OnCraftCountClick(); });
    craftCountLabel = Bind<eng::Text>(*Bind(kCraftCountPath), kButtonLabelChild);
    BindButton(kBackPath, [this] { OnCloseClick(); });
    // For both lists the first callback finds a cell's widgets, the second paints a row into them
    // and the third takes clicks. Painting fetches the parts that the first one made, so a widget
    // must be bound there before a paint can use it.
    gradeList = &AddListView(
        *Bind<eng::ScrollRect>(kGradeListPath), RowTemplateFromChild(kGradeRowPath), kRowGap,
        [this](ListCell& c) { BindGradeRow(c); }, [this](ListCell& c, ListItemData& r) { OnUpdateGradeRow(c, r); },
        [this](ListCell&, ListItemData& r, int32_t) { OnGradeClick(r); });
    recipeList = &AddListView(
        *Bind<eng::ScrollRect>(kListPath), RowTemplateFromChild(kRowPath), kRowGap,
        [this](ListCell& c) { BindRecipeRow(c); }, [this](ListCell& c, ListItemData& r) { OnUpdateRecipeRow(c, r); },
        [this](ListCell& c, ListItemData& r, int32_t action) { OnRecipeClick(c, r, action); });
    Close();
    // One batch index per mode, so each mode keeps its own choice when the player switches or
    // reopens the panel.
    craftIndex = {0, 0};
}

void LianZhiUI::BindGradeRow(ListCell& cell) {
    auto& r = cell.MakeParts<GradeRow>();
    r.name = Bind<eng::Text>(cell.node(), kGradeName);
    r.selected = Bind(cell.node(), kGradeSelected);
}

void LianZhiUI::BindRecipeRow(ListCell& cell) {
    auto& r = cell.MakeParts<RecipeRow>();
    eng::Node& root = cell.node();
    r.name = Bind<eng::Text>(root, kCellName);
    r.slot = Bind<eng::Text>(root, kCellSlot);
    r.require = Bind<eng::Text>(root, kCellRequire);
    r.des = Bind<eng::Text>(root, kCellDes);
    r.detail = Bind<eng::Text>(root, kCellDetail);
    r.info = Bind<eng::Text>(root, kCellInfo);
    r.craft = Bind<eng::Button>(root, kCellCraft);
    r.craftCaption = Bind<eng::Text>(root, kCellCraftCaption);
    r.craftCost = Bind<eng::Text>(root, kCellCraftCost);
    // No paint code changes the buy button, so its pointer isn't kept in the row's parts.
    Bind<eng::Button>(root, kCellBuy);
    r.learnBox = Bind(root, kCellLearnBox);
    r.learn = Bind<eng::Button>(root, kCellLearn);
    r.learnCaption = Bind<eng::Text>(root, kCellLearnCaption);
    r.learnCost = Bind<eng::Text>(root, kCellLearnCost);
}

// ---- opening ---------------------------------------------------------------------

void LianZhiUI::OpenLianZhi(LianZhiMode m) {
    // The order matters. The batch index, the recipe list and the painting all read the mode, so
    // it is set first. The grade rows must be in the list before one can be selected, and
    // LoadRecipes reads that selection to know which recipes to fetch.
    mode = m;
    SetCraftCountIndex(craftIndex[static_cast<size_t>(mode)]);
    auto player = CurrentPlayer();
    const int32_t big = player ? player->GetBigLvl() : 0;
    const ListView::RowList rows = IdRows(big, 0);
    gradeList->SetData(rows, true);
    SelectGradeAt(0);
    LoadRecipes(true);
    gradeList->SetData(rows, true);
    Open();
}

void LianZhiUI::Open() {
    Refresh();
    BaseUI::Open();
}

// A row's id is its grade. With no row selected the answer is 0, which callers can't tell from a
// selected row whose id is 0.
int32_t LianZhiUI::GetSelectedGrade() const {
    for (const auto& r : gradeList->Rows())
        if (r->IsSelected()) return static_cast<int32_t>(r->GetId());
    return 0;
}

void LianZhiUI::SelectGradeAt(size_t i) {
    // Sets every row's flag, not just the chosen one, so at most one stays selected. An index past
    // the end clears the selection.
    const auto& rows = gradeList->Rows();
    for (size_t k = 0; k < rows.size(); ++k) rows[k]->SetSelected(k == i);
}

void LianZhiUI::LoadRecipes(bool top) {
    std::vector<ItemId> ids;
    // Recipes belong to the selected grade, so the selection must be up to date before this runs.
    // The rows get the product id and nothing else; names, prices and odds are worked out at each
    // paint.
    const int32_t g = GetSelectedGrade();
    if (mode == LianZhiMode::lianqi)
        ItemManager::GetEqmRecipeIds(g, ids);
    else
        ItemManager::GetPillRecipeIds(g, ids);
    ListView::RowList rows;
    for (ItemId id : ids) {
        auto row = std::make_shared<ListItemData>();
        row->SetId(static_cast<int64_t>(id));
        rows.push_back(std::move(row));
    }
    recipeList->SetData(rows, top);
}

void LianZhiUI::SetCraftCountIndex(int32_t index) {
    // Stored under the current mode before the label is written, as the label shows the count now
    // in force. The modulo takes the index after the last one back to the first.
    craftIndex[static_cast<size_t>(mode)] = index % static_cast<int32_t>(kCraftCounts.size());
    craftCountLabel->SetText(TextTable::FormatWith(kCraftCountFormat, CraftCount()));
}

// ---- repaint ---------------------------------------------------------------------

void LianZhiUI::Refresh() {
    auto player = CurrentPlayer();
    if (!player) return;
    const bool forging = mode == LianZhiMode::lianqi;
    title->SetText(forging ? TextTable::GetText(Txt::LianZhiTitleLianQi) : TextTable::GetText(Txt::LianZhiTitleLianDan));
    const LvlExpTrack& track = GetRankTrack(*player, mode);
    const int32_t K = track.GetLvl();
    rank->SetText(TextTable::FormatWith(
        kRankFormat,
        Label(forging ? TextTable::GetText(Txt::LianZhiRankLianQi) : TextTable::GetText(Txt::LianZhiRankLianDan),
              GetRankName(mode, K)),
        Label(TextTable::GetText(Txt::LianZhiRankExp),
              TextTable::FormatDoublePair(track.GetExp(), track.GetLvlNeed().need))));
    const BigNum& owned = player->GetMoney(CurrencyType::lingshi);
    // At the top rank there is no next rank to name or price, so the button is hidden and the
    // block below is skipped.
    rankUp->node().SetActive(!track.IsMaxLvl());
    if (!track.IsMaxLvl()) {
        rankUpCaption->SetText(TextTable::Format(Txt::LianZhiRankUp, GetRankName(mode, K + 1)));
        const auto [big, small] = GetRankRequirement(K + 1);
        // A realm that is too low shows the requirement in place of the price. Once the realm is
        // reached the price appears, but the button still waits for both enough lingshi and a full
        // experience bar.
        if (player->GetJingjie().totallvl < JingjieInfo::ToTotalLvl(big, small)) {
            rankUpCost->SetText(RequireLine(big, small));
            rankUp->SetInteractable(false);
        } else {
            const BigNum cost = GetRankUpCost(K + 1);
            rankUpCost->SetText(TextTable::FormatCost(CurrencyType::lingshi, cost, owned));
            rankUp->SetInteractable(owned >= cost && track.IsExpFull());
        }
    }
    lingshi->SetText(Label(TextTable::GetText(Txt::CurrencyLingshi), Util::FormatBigNum(owned)));
    // The cells take their prices, counts and selection marks from the current state when painted,
    // so both lists are repainted whenever the header is.
    gradeList->RefreshVisibleCells();
    recipeList->RefreshVisibleCells();
}

void LianZhiUI::OnUpdateGradeRow(ListCell& cell, ListItemData& row) {
    const auto g = static_cast<int32_t>(row.GetId());
    auto& r = cell.GetParts<GradeRow>();
    r.name->SetText(mode == LianZhiMode::lianqi ? EqmManager::GetGradeName(g) : PeoManager::GetJingjieName(g));
    r.selected->SetActive(row.IsSelected());
}

void LianZhiUI::OnUpdateRecipeRow(ListCell& cell, ListItemData& row) {
    auto* gm = GameManager::Instance();
    auto player = CurrentPlayer();
    if (!gm || !player) return;
    const ItemManager& bag = gm->GetGameData().itemManager;
    const auto p = static_cast<ItemId>(row.GetId());
    const int32_t g = GetSelectedGrade();
    const int32_t n = CraftCount();
    const bool forging = mode == LianZhiMode::lianqi;
    const PeiFangInfo recipe = ItemManager::GetPeiFang(p, g);
    const ItemConfigInfo config = ItemManager::GetItemConfig(p, g);
    const BigNum& owned = player->GetMoney(CurrencyType::lingshi);
    auto& r = cell.GetParts<RecipeRow>();
    r.require->SetText(RequireLine(recipe.unlockbiglvl, recipe.unlocksmalllvl));
    r.name->SetText(config.GetName());

    // An unlearned recipe shows the learning box with a price or the realm it needs, then returns.
    // The crafting figures below are worked out for learned recipes alone.
    if (!bag.HasLearned(p, g)) {
        r.learnBox->SetActive(true);
        // Clears what the learned branch writes, since the cell may still hold another row's texts
        // or its own older ones.
        r.slot->SetText("");
        r.des->SetText("");
        r.detail->SetText("");
        r.info->SetText("");
        r.learnCaption->SetText(TextTable::Format(Txt::LianZhiLearnCaption, config.GetName()));
        if (player->GetJingjie().totallvl < JingjieInfo::ToTotalLvl(recipe.unlockbiglvl, recipe.unlocksmalllvl)) {
            r.learn->SetInteractable(false);
            r.learnCost->SetText(RequireLine(recipe.unlockbiglvl, recipe.unlocksmalllvl));
        } else {
            const BigNum cost = GetLearnCost(recipe.unlockbiglvl);
            r.learnCost->SetText(TextTable::FormatCost(CurrencyType::lingshi, cost, owned));
            r.learn->SetInteractable(owned >= cost);
        }
        return;
    }

    r.learnBox->SetActive(false);
    // Pills have no slot; count merely fills the variable and isn't used as a slot, because the
    // owned amount then comes from the bag.
    const EqmSlot slot = forging ? ItemManager::GetEqmSlot(p) : EqmSlot::count;
    r.slot->SetText(forging ? Label(TextTable::GetText(Txt::LianZhiSlot), EqmManager::GetSlotName(slot)) : "");
    r.des->SetText(forging ? BagListUI::RecipeAttrRangeText(p, g) : config.GetDes());
    const int64_t have = forging ? player->FindOwnedEqm(g, slot, nullptr, false) : bag.GetItemCount(p, g);
    std::string mains;
    std::string others;
    bool enough = true;
    for (const Data_3& in : recipe.inlist) {
        const auto item = static_cast<ItemId>(in.v1);
        const int64_t count = bag.GetItemCount(item, g);
        // The need covers the whole batch: 3 per attempt with a batch of 10 asks for 30. One
        // ingredient that falls short makes enough false for the rest of the loop, and so disables
        // crafting.
        const int64_t need = Util::SatMul(in.v2, int64_t{n});
        enough = enough && count >= need;
        const std::string line =
            TextTable::FormatWith(kIngredientFormat, ItemManager::GetItemConfig(item, g).GetName(),
                                  TextTable::FormatHaveNeed(static_cast<double>(count), static_cast<double>(need)));
        // A v3 of 1 puts the ingredient on the main line; other values go to the second line. The
        // reference lets one join step serve both strings.
        std::string& list = in.v3 == 1 ? mains : others;
        list = list.empty() ? line : TextTable::Format(Txt::ListJoin, list, line);
    }
    r.detail->SetText(TextTable::FormatWith(
        kDetailFormat, Label(TextTable::GetText(Txt::ItemCount), Util::FormatNum(static_cast<double>(have))),
        Label(TextTable::GetText(Txt::LianZhiRecipeLvl), GetRankName(mode, recipe.lianzhilvl)),
        Label(TextTable::GetText(Txt::LianZhiMainStuff), mains), Label(TextTable::GetText(Txt::LianZhiOtherStuff), others)));
    r.craftCaption->SetText(TextTable::FormatWith(kCraftCaptionFormat, TextTable::GetText(Txt::LianZhiCraft), n));
    const LvlExpTrack& track = GetRankTrack(*player, mode);
    // CraftRecipe calls this with the same arguments, so the odds shown are the odds rolled.
    // Change the two calls together. The odds use the recipe's lianzhilvl, whereas the price below
    // uses its unlock levels.
    const CraftChance chance =
        GetCraftChance(recipe.lianzhilvl, track.GetLvl(), ItemManager::GetCraftBaseRate(mode, recipe.lianzhilvl),
                       track.GetRateAt(recipe.lianzhilvl));
    r.info->SetText(Label(TextTable::GetText(Txt::PillSuccessRate), chance.info));
    // Craft repeats this sum when it charges, so a change here must be made there too.
    const BigNum cost = GetCraftCost(mode, recipe.unlockbiglvl, recipe.unlocksmalllvl) * BigNum::FromLong(n);
    r.craftCost->SetText(TextTable::FormatCost(CurrencyType::lingshi, cost, owned));
    r.craft->SetInteractable(enough && owned >= cost);
}

// ---- handlers --------------------------------------------------------------------

void LianZhiUI::OnCloseClick() { CloseAndRefreshBelow(); }

void LianZhiUI::OnCraftCountClick() {
    PlaySound(SoundId::btn);
    SetCraftCountIndex(craftIndex[static_cast<size_t>(mode)] + 1);
    Refresh();
}

void LianZhiUI::OnGradeClick(ListItemData& row) {
    // Clicking the grade already selected just plays the sound. Otherwise the selection moves
    // first, because LoadRecipes reads it, and Refresh follows to repaint the selection marks.
    if (!row.IsSelected()) {
        for (const auto& r : gradeList->Rows()) r->SetSelected(r.get() == &row);
        LoadRecipes(false);
        Refresh();
    }
    PlaySound(SoundId::btn);
}

void LianZhiUI::OnRecipeClick(ListCell&, ListItemData& row, int32_t action) {
    // When BeginAction refuses, the click is dropped before it can reach learning, crafting or
    // buying.
    if (!BeginAction()) return;
    const auto p = static_cast<ItemId>(row.GetId());
    switch (action) {
        case kClickLearn: Learn(p); return;
        case kClickCraft: Craft(p); return;
        case kClickBuy: Buy(p); return;
        default: return;
    }
}

void LianZhiUI::Learn(ItemId p) {
    auto* gm = GameManager::Instance();
    auto player = CurrentPlayer();
    if (!gm || !player) return;
    const int32_t g = GetSelectedGrade();
    ItemManager& bag = gm->GetGameData().itemManager;
    // A second click on a recipe already learned stops here, before it can be charged again.
    if (bag.HasLearned(p, g)) return;
    // Payment comes before the recipe is recorded, so a failed payment teaches nothing. The price
    // is worked out afresh by the rule the row was painted with.
    if (!player->SpendMoney(CurrencyType::lingshi, GetLearnCost(ItemManager::GetPeiFang(p, g).unlockbiglvl), true))
        return;
    bag.Learn(p, g);
    Refresh();
    Notice(TextTable::Format(Txt::LianZhiLearned, ItemManager::GetItemConfig(p, g).GetName()));
}

void LianZhiUI::Craft(ItemId p) {
    auto* gm = GameManager::Instance();
    auto player = CurrentPlayer();
    if (!gm || !player) return;
    const int32_t g = GetSelectedGrade();
    const int32_t n = CraftCount();
    ItemManager& bag = gm->GetGameData().itemManager;
    const PeiFangInfo recipe = ItemManager::GetPeiFang(p, g);
    // The bag may have changed since the row was painted: never take more than it holds.
    if (!bag.HasLearned(p, g) || !HasIngredients(bag, p, g, n)) {
        // Repainting brings the stale row back in line with the bag; nothing has been spent or
        // taken yet.
        Refresh();
        return;
    }
    const BigNum cost = GetCraftCost(mode, recipe.unlockbiglvl, recipe.unlocksmalllvl) * BigNum::FromLong(n);
    if (!player->SpendMoney(CurrencyType::lingshi, cost, true)) return;
    // Materials for the whole batch go before the first draw, so failed attempts use theirs up
    // too. This must stay after the payment, or a player short of lingshi would lose materials for
    // nothing.
    for (const Data_3& in : recipe.inlist) bag.TakeItem(static_cast<ItemId>(in.v1), g, Util::SatMul(in.v2, int64_t{n}));
    CraftRecipe(p, n);
    Refresh();
}

// Makes the n draws and hands out the results. It neither charges nor takes materials, so the
// caller must have done both, as Craft does.
void LianZhiUI::CraftRecipe(ItemId p, int32_t n) {
    auto* gm = GameManager::Instance();
    auto player = CurrentPlayer();
    if (!gm || !player) return;
    GameData& data = gm->GetGameData();
    const int32_t g = GetSelectedGrade();
    const bool forging = mode == LianZhiMode::lianqi;
    const int32_t L = ItemManager::GetPeiFang(p, g).lianzhilvl;
    LvlExpTrack& track = GetRankTrack(*player, mode);
    const int32_t W = track.GetLvl();
    // Worked out once for the batch, from the rank held at its start; experience gained during the
    // loop doesn't alter the odds of later attempts.
    const CraftChance c = GetCraftChance(L, W, ItemManager::GetCraftBaseRate(mode, L), track.GetRateAt(L));
    int64_t successes = 0;
    int64_t bestPieces = 0;
    double totalExp = 0;
    for (int32_t i = 0; i < n; ++i) {
        // A draw equal to the chance still succeeds: at 0.3, draws of 0.25 and 0.3 succeed and
        // 0.31 fails. A failed attempt pays no experience, and the loop goes on to the next one.
        const float r = eng::Random::Value();
        // A chance of nothing never succeeds, whatever the draw.
        if (c.chance <= 0.f || r > c.chance) {
            Notice(TextTable::GetText(Txt::LianZhiFailed));
            data.achieveManager.AddAchieveProgress(forging ? AchieveType::lianqi_fail : AchieveType::liandan_fail, 1);
            continue;
        }
        double gained = 0;
        if (c.exp > 0) {
            // Each success varies the experience by up to a tenth either way and drops the
            // fraction. A base of 14 gives 12 at the lowest and 15 at the highest, and a base of 1
            // gives 0 whenever the variation is negative.
            const float u = eng::Random::Range(-0.1f, 0.1f);
            gained = std::trunc(static_cast<double>(static_cast<float>(c.exp) * (1.f + u)));
        }
        track.AddExp(gained);
        if (forging) {
            // The registry refuses a piece only when a damaged save's ids clash.
            if (auto piece = data.eqmManager.CreateEqm(true)) {
                piece->SetGrade(g);
                piece->SetSlot(ItemManager::GetEqmSlot(p));
                // A rank above the recipe's level guarantees the best quality; at or below it the
                // quality is drawn. The count of best pieces below takes in both kinds.
                piece->SetQuality(L < W ? EqmManager::GetMaxQuality() : EqmManager::RandomQuality());
                // The player holds the piece by its id, while the piece itself stays with the
                // equipment manager that created it.
                player->AddOwnedEqm(piece->GetId());
                if (piece->GetQuality() == EqmManager::GetMaxQuality()) ++bestPieces;
            }
            data.achieveManager.AddAchieveProgress(AchieveType::lianqinum, 1);
        } else {
            data.itemManager.AddItem(p, g, 1);
            data.achieveManager.AddAchieveProgress(AchieveType::liandannum, 1);
        }
        ++successes;
        totalExp += gained;
    }
    // Only forging adds the line about best-quality pieces; for pills the last part of the message
    // stays empty.
    const std::string summary =
        forging ? TextTable::Format(Txt::LianZhiForgeSummary, EqmManager::GetQualityName(EqmManager::GetMaxQuality()),
                                    bestPieces)
                : std::string();
    Notice(TextTable::Format(Txt::LianZhiCraftResult, successes, n, Util::FormatNum(totalExp), summary));
}

void LianZhiUI::Buy(ItemId p) {
    auto* gm = GameManager::Instance();
    if (!gm) return;
    const int32_t g = GetSelectedGrade();
    // Mode, grade and product are copied into the callback, so it delivers what the dialog was
    // opened for even if the panel's mode or grade changes in the meantime.
    const LianZhiMode m = mode;
    auto& dialog = gm->GetPanelAs<InputNumUI>(PanelId::inputnumui);
    dialog.OpenInputNum(GetBuyPrice(m, g), ItemManager::GetItemConfig(p, g).GetName());
    dialog.onBuyEvent = [this, p, g, m](int32_t count) {
        // The callback runs later, so it looks up the game and the player again instead of keeping
        // the pointers from the opening. It also captures this panel, which must outlive it.
        auto* g2 = GameManager::Instance();
        auto player = CurrentPlayer();
        if (!g2 || !player || count < 1) return;
        GameData& data = g2->GetGameData();
        if (m == LianZhiMode::liandan) {
            data.itemManager.AddItem(p, g, count);
        } else {
            // Pills stack, so one call adds the whole count, but each piece of equipment is an
            // object of its own with its own id and quality. A piece that can't be created is
            // skipped and the loop goes on.
            for (int32_t i = 0; i < count; ++i) {
                auto piece = data.eqmManager.CreateEqm(true);
                if (!piece) continue;
                piece->SetGrade(g);
                piece->SetSlot(ItemManager::GetEqmSlot(p));
                // A draw below 40 gives quality 4 and any other gives 3, whatever the player's
                // rank.
                piece->SetQuality(eng::Random::Range(0, 100) < 40 ? 4 : 3);
                player->AddOwnedEqm(piece->GetId());
            }
        }
        Refresh();
    };
}

void LianZhiUI::OnRankUpClick() {
    auto* gm = BeginAction();
    if (!gm) return;
    auto player = gm->GetGameData().GetPlayer();
    if (!player) return;
    LvlExpTrack& track = GetRankTrack(*player, mode);
    // Read before the rank changes: K + 1 is the rank whose requirement and price are checked, and
    // later the one recorded.
    const int32_t K = track.GetLvl();
    const auto [big, small] = GetRankRequirement(K + 1);
    // Repeats the conditions that Refresh uses to enable the button, so a click that comes after
    // the state has changed is refused before any lingshi is spent.
    if (track.IsMaxLvl() || player->GetJingjie().totallvl < JingjieInfo::ToTotalLvl(big, small) ||
        !track.IsExpFull())
        return;
    if (!player->SpendMoney(CurrencyType::lingshi, GetRankUpCost(K + 1), true)) return;
    track.TryLvlUp();
    Refresh();
    Notice(TextTable::GetText(Txt::LianZhiRankUpDone));
    // Sets the progress to the new rank itself instead of adding 1, so it matches the rank however
    // the earlier ones were gained.
    gm->GetGameData().achieveManager.SetAchieveProgress(
        mode == LianZhiMode::lianqi ? AchieveType::lianqishilvl : AchieveType::lianyaoshilvl, K + 1);
}

}  // namespace lingtai
