/*
 * Prices and performs meridian trainings, raises the tier for items, and handles buying and
 * recycling those items. The selected currency is set by SelectCurrency and read through
 * GetTrainCost by both the row paint and TrainOnce, so the price shown and the price charged come
 * from one formula. Single, run-to-full and train-all clicks all go through TrainOnce. Answers
 * from the buy and recycle dialogs arrive later through callbacks, which look up the game data
 * afresh.
 */
#include "game/characters/ui/JingMaiListUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/battles/DungeonManager.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/GfManager.h"
#include "game/items/ItemManager.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/InputNumUI.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ListItemData.h"
#include "game/shell/ui/ListView.h"
#include "game/shell/TextTable.h"
#include "game/shell/TipsBoxInfo.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"

#include <algorithm>
#include <cmath>

namespace lingtai {

namespace {

// Counting, buying, spending and recycling all use this item and level pair, so a change here
// reaches all four.
constexpr ItemId kTierItem = ItemId::stuff_jm_uplvl;
constexpr int32_t kTierItemLvl = 0;

GameData* Data() {
    auto* gm = GameManager::Instance();
    return gm ? &gm->GetGameData() : nullptr;
}

// The result is null without a game manager, so callers test it before use. The shared pointer
// keeps the player alive while the caller works.
std::shared_ptr<PeoInfo> Player() {
    GameData* data = Data();
    return data ? data->GetPlayer() : nullptr;
}

// Trainings that fill all eight meridians at level L: 80 × (L + 1).
int64_t TrainingsPerTier(int32_t lvl) {
    // A row with need 100 and rate 10 gives 100 / 10 × 8 = 80. The result is never below 1, and a
    // rate of zero or less returns early, so callers can divide by it.
    const LvlTableRow row = PeoManager::GetJingMaiLvlRow(lvl);
    if (row.rate <= 0) return 1;
    return std::max<int64_t>(1, static_cast<int64_t>(row.need / row.rate * 8.0));
}

// A tier has one total price, spread evenly over its trainings and rounded down to a multiple of
// ten. A total of 5000 over 80 trainings gives 62 by integer division, then 6, then 60.
int64_t XianyuTrainPrice(int32_t lvl) {
    static const std::vector<float> kTable = {5, 10, 30, 50, 80, 120, 150, 210, 280, 350, 430, 500, 600};
    const float p = 1000.0f * Util::LookupExtended(lvl, 100.0f, kTable);
    const int64_t total = static_cast<int64_t>(p);
    return total / TrainingsPerTier(lvl) / 10 * 10;
}

}  // namespace

// ---- prices and needs ----------------------------------------------------------

BigNum JingMaiListUI::TrainPrice(CurrencyType c, int32_t lvl, PeoManager& roster) {
    // The roster serves only the other branch. There the realm's figure is divided by the
    // trainings of the tier and scaled by a share from 0.6 at level 0 to 0.8 at level 23. A figure
    // of 8000 at level 0 with 80 trainings comes to about 60 each.
    if (c == CurrencyType::xianyu) return BigNum::FromLong(XianyuTrainPrice(lvl));
    const double curve = static_cast<double>(Util::Lerp(0.0f, 0.6f, 23.0f, 0.8f, static_cast<float>(lvl)));
    const double s = static_cast<double>(TrainingsPerTier(lvl));
    return Util::ToBigNum(roster.GetRealmLingshi(lvl) / s * curve);
}

int64_t JingMaiListUI::GetTierItemNeed(int32_t tier) {
    // The share grows from 0.72 at tier 0 to 0.77 at tier 20 and is capped at 1, so the need never
    // passes the stage's material total. The fraction is dropped: a total of 99 at tier 0 gives
    // 71.28, hence 71.
    const float share = std::min(Util::Lerp(0.0f, 0.72f, 20.0f, 0.77f, static_cast<float>(tier)), 1.0f);
    const float need = share * static_cast<float>(DungeonManager::GetStageStuffTotal(tier));
    return static_cast<int64_t>(need);
}

// Tiers go four past the number of realms. Callers compare with <, so a tier equal to this value
// is the last and cannot be raised.
int32_t JingMaiListUI::GetMaxTier() { return PeoManager::GetJingjieCount() + 4; }

std::string JingMaiListUI::GetTierItemName() { return ItemManager::GetItemConfig(kTierItem, kTierItemLvl).GetName(); }

std::pair<CurrencyType, BigNum> JingMaiListUI::GetTrainCost(int32_t lvl) const {
    GameData* data = Data();
    // Without game data the currency is still valid, but the price is a default BigNum.
    if (!data) return {currency, BigNum()};
    return {currency, TrainPrice(currency, lvl, data->peoManager)};
}

// ---- set-up ----------------------------------------------------------------------

namespace {

// The widgets of a meridian's row.
struct MeridianRow : ListCell::Parts {
    // These point at widgets of the cell itself. BindRow fills them, and OnUpdateRow relies on
    // that having happened.
    eng::Text* name = nullptr;
    eng::Text* attr = nullptr;
    MainFunUI::ProgressBar bar;
    eng::Button* train = nullptr;
    eng::Text* trainCaption = nullptr;
};

}  // namespace

void JingMaiListUI::Init() {
    BindButton(kBackPath, [this] { OnBackClick(); });
    moneyText = Bind<eng::Text>(kMoneyPath);
    tierText = Bind<eng::Text>(kTierPath);
    requireText = Bind<eng::Text>(kRequirePath);
    tierUpButton = BindButton(kTierUpPath, [this] { OnTierUpClick(); });
    // Captions are looked up under their own button's node, which lets one child name serve
    // several buttons.
    tierUpCaption = Bind<eng::Text>(tierUpButton->node(), kCaptionChild);
    buyButton = BindButton(kBuyPath, [this] { OnBuyClick(); });
    buyCaption = Bind<eng::Text>(buyButton->node(), kCaptionChild);
    recycleButton = BindButton(kRecyclePath, [this] { OnRecycleClick(); });
    BindButton(kTrainAllPath, [this] { OnTrainAllClick(); });

    Bind<eng::Text>(kCurrencyLabelPath)->SetText(TextTable::GetText(Txt::JingMaiCurrencyLabel));
    // The order must follow CurrencyType, because k is both the index into these paths and the
    // value cast to a currency.
    const char* togglePaths[2] = {kLingshiTogglePath, kXianyuTogglePath};
    for (int k = 0; k < 2; ++k) {
        eng::Toggle* t = Bind<eng::Toggle>(togglePaths[k]);
        toggles[static_cast<size_t>(k)] = t;
        // The first toggle starts on and the other off, so the pair begins with one choice.
        t->SetIsOnWithoutNotify(k == 0);
        Bind<eng::Text>(t->node(), kCaptionChild)->SetText(TextTable::GetCurrencyName(static_cast<CurrencyType>(k)));
        // Every tap, on or off, comes here; the choice then puts the pair right.
        t->onValueChanged.AddListener([this, k](bool) { SelectCurrency(k); });
    }

    listView = &AddListView(*Bind<eng::ScrollRect>(kListPath), RowTemplateFromChild(kRowPath), kRowGap);
    Close();
}

void JingMaiListUI::BindRow(ListCell& cell) {
    auto& row = cell.MakeParts<MeridianRow>();
    eng::Node& root = cell.node();
    row.name = Bind<eng::Text>(root, kRowNameChild);
    row.attr = Bind<eng::Text>(root, kRowAttrChild);
    row.bar = MainFunUI::BindProgressBar(*this, root, kRowBarChild);
    row.train = Bind<eng::Button>(root, kRowTrainChild);
    row.trainCaption = Bind<eng::Text>(row.train->node(), kCaptionChild);
}

void JingMaiListUI::Open() {
    // The rows are rebuilt on each opening, with ids from 0 to kMeridians - 1 that are later cast
    // to JingMaiType. They must be in the list before Refresh repaints its cells.
    rows.clear();
    for (int k = 0; k < kMeridians; ++k) {
        auto r = std::make_shared<ListItemData>();
        r->SetId(k);
        rows.push_back(std::move(r));
    }
    listView->SetData(rows, true);
    Refresh();
    BaseUI::Open();
}

// Repainting on the tick lets money or items gained elsewhere change the buttons while the panel
// is open.
bool JingMaiListUI::RefreshOnTick() {
    Refresh();
    return true;
}

// ---- repaint -------------------------------------------------------------------

void JingMaiListUI::Refresh() {
    listView->RefreshVisibleCells();
    GameData* data = Data();
    auto player = Player();
    if (!data || !player) return;
    const PeoInfo& p = *player;
    const TierInfo tier = p.GetJingMaiTier();

    moneyText->SetText(TextTable::FormatWith(
        kMoneyFormat,
        Label(TextTable::GetCurrencyName(CurrencyType::lingshi), Util::FormatBigNum(p.GetMoney(CurrencyType::lingshi))),
        Label(TextTable::GetCurrencyName(CurrencyType::xianyu),
              Util::FormatBigNumText(p.GetMoney(CurrencyType::xianyu)))));
    tierText->SetText(Label(TextTable::GetText(Txt::JingMaiTier), PeoManager::GetJingjieName(tier.lvl)));
    // The next tier is added in 64 bits and clamped, so the sum cannot overflow int32_t.
    tierUpCaption->SetText(
        TextTable::Format(Txt::JingMaiTierUp, PeoManager::GetJingjieName(tier.lvl),
                          PeoManager::GetJingjieName(Util::ClampToInt(int64_t{tier.lvl} + 1))));

    // Both flags start false and only the middle case can set them. An unfilled tier asks for more
    // training even at the top, because that test comes first. In the middle case the buy button
    // shows whatever the count, while the raise needs have >= need: 71 of 71 is enough, 70 is not.
    bool canTierUp = false;
    bool showBuy = false;
    std::string require;
    if (!tier.complete) {
        require = TextTable::GetText(Txt::JingMaiTierUpNeed);
    } else if (tier.lvl < GetMaxTier()) {
        const int64_t need = GetTierItemNeed(tier.lvl);
        const int64_t have = data->itemManager.GetItemCount(kTierItem, kTierItemLvl);
        showBuy = true;
        require = TextTable::FormatWith(kRequireFormat, GetTierItemName(),
                                        TextTable::FormatHaveNeed(static_cast<double>(have), static_cast<double>(need)));
        canTierUp = have >= need;
    } else {
        require = TextTable::GetText(Txt::JingMaiTopTier);
    }
    requireText->SetText(require);
    tierUpButton->SetInteractable(canTierUp);
    buyButton->node().SetActive(showBuy);
    buyCaption->SetText(TextTable::FormatWith(kBuyCaptionFormat, TextTable::GetText(Txt::Buy), GetTierItemName()));
    // The button depends on the tier alone; an empty bag is dealt with in OnRecycleClick.
    recycleButton->node().SetActive(tier.lvl >= kBuyBackFromTier);
}

void JingMaiListUI::OnUpdateRow(ListCell& cell, ListItemData& row) {
    auto player = Player();
    if (!player) return;
    const int k = static_cast<int>(row.GetId());
    // The id becomes a JingMaiType and picks a track, so anything outside the range is dropped
    // first.
    if (k < 0 || k >= kMeridians) return;
    LvlExpTrack& track = player->GetJingMaiTrack(static_cast<JingMaiType>(k));
    const int32_t lvl = track.GetLvl();
    const double exp = track.GetExp();
    const double need = track.GetLvlNeed().need;

    MeridianRow& r = cell.GetParts<MeridianRow>();
    r.name->SetText(JingjieInfo::GetJingMaiName(static_cast<JingMaiType>(k)));
    const auto [type, value] = PeoManager::GetJingMaiBonus(k, lvl, exp, need);
    r.attr->SetText(GfManager::GetAttrText(type, value));
    MainFunUI::SetProgressBar(r.bar, Txt::JingMaiProgress, exp, need);

    // A full meridian can take no training until the tier rises, so it names the next realm
    // instead of a price. Returning here keeps the lines below from enabling the button again.
    if (need <= exp) {
        r.train->SetInteractable(false);
        r.trainCaption->SetText(TextTable::Format(Txt::JingMaiFullAwaiting, PeoManager::GetJingjieName(Util::ClampToInt(int64_t{lvl} + 1))));
        return;
    }
    const auto [c, price] = GetTrainCost(lvl);
    const BigNum& owned = player->GetMoney(c);
    r.trainCaption->SetText(TextTable::FormatCost(c, price, owned));
    r.train->SetInteractable(owned >= price);
}

// ---- handlers ------------------------------------------------------------------

void JingMaiListUI::OnBackClick() { CloseAndRefreshBelow(); }

// The two toggles act as a radio pair: whichever is tapped ends up on and the other off, even if
// the tap had switched it off. The change is made without notifying, since a notification would
// call this method again.
void JingMaiListUI::SelectCurrency(int k) {
    PlaySound(SoundId::btn);
    if (k < 0 || k > 1) return;
    currency = static_cast<CurrencyType>(k);
    for (int i = 0; i < 2; ++i) toggles[static_cast<size_t>(i)]->SetIsOnWithoutNotify(i == k);
    Refresh();
}

// Returns true only when one training was paid for and added. The fullness test precedes the
// payment, so a full track costs nothing, and the payment precedes AddExp, so a refused one gains
// nothing. Callers that train in a loop pass false for showNotices and give one summary instead.
bool JingMaiListUI::TrainOnce(int k, bool showNotices) {
    GameData* data = Data();
    auto player = Player();
    if (!data || !player || k < 0 || k >= kMeridians) return false;
    const JingMaiType type = static_cast<JingMaiType>(k);
    LvlExpTrack& track = player->GetJingMaiTrack(type);
    if (track.GetExp() >= track.GetLvlNeed().need) return false;
    const int32_t lvl = track.GetLvl();
    const auto [c, price] = GetTrainCost(lvl);
    if (!player->SpendMoney(c, price, showNotices)) return false;
    // This is the same figure TrainPrice wraps in a BigNum, so the progress matches the amount
    // just spent.
    if (c == CurrencyType::xianyu) data->achieveManager.AddAchieveProgress(AchieveType::xy_cost, XianyuTrainPrice(lvl));
    const double gain = track.GetRateAt(lvl);
    track.AddExp(gain);
    if (showNotices)
        Notice(TextTable::Format(Txt::JingMaiTrainNotice, JingjieInfo::GetJingMaiName(type), Util::FormatDouble(gain)));
    return true;
}

void JingMaiListUI::OnRowClick(ListCell&, ListItemData& row, int32_t type) {
    auto* gm = BeginAction();
    if (!gm) return;
    auto player = Player();
    if (!player) return;
    const int k = static_cast<int>(row.GetId());
    if (k < 0 || k >= kMeridians) return;
    const JingMaiType meridian = static_cast<JingMaiType>(k);
    if (type == kClickTrainFull) {
        LvlExpTrack& track = player->GetJingMaiTrack(meridian);
        const double rate = track.GetRate();
        const double left = track.GetLvlNeed().need - track.GetExp();
        // This is an upper limit, with one extra try for a remainder. With 95 left at rate 10 it
        // is 9 + 1 = 10, all of them needed. With 100 left it is 11, and TrainOnce refuses the
        // last because the track is full. A rate of zero gives no tries.
        const int64_t m = rate > 0 ? static_cast<int64_t>(left / rate) + 1 : 0;
        int64_t count = 0;
        for (int64_t i = 0; i < m; ++i) {
            if (!TrainOnce(k, false)) break;
            ++count;
        }
        Notice(TextTable::Format(Txt::JingMaiTrainedTimes, JingjieInfo::GetJingMaiName(meridian), count));
    } else if (type == kClickTrainOnce) {
        TrainOnce(k, true);
    }
    Refresh();
}

// Each meridian gets at most one training per click. A refusal does not end the loop, as it does
// in the run-to-full case, because the next meridian may have room or a lower price.
void JingMaiListUI::OnTrainAllClick() {
    auto* gm = BeginAction();
    if (!gm) return;
    int trained = 0;
    for (int k = 0; k < kMeridians; ++k)
        if (TrainOnce(k, false)) ++trained;
    Notice(TextTable::Format(Txt::JingMaiTrainAllNotice, trained));
    Refresh();
}

void JingMaiListUI::OnTierUpClick() {
    auto* gm = BeginAction();
    if (!gm) return;
    GameData& data = gm->GetGameData();
    auto player = data.GetPlayer();
    if (!player) return;
    const TierInfo tier = player->GetJingMaiTier();
    // The need is worked out from the tier before the raise, and the same number is tested and
    // taken. The conditions match those in Refresh and are tested again here, so the click does
    // not rely on the button state.
    const int64_t need = GetTierItemNeed(tier.lvl);
    if (tier.complete && tier.lvl < GetMaxTier() && data.itemManager.GetItemCount(kTierItem, kTierItemLvl) >= need) {
        data.itemManager.TakeItem(kTierItem, kTierItemLvl, need);
        player->JingMaiTierUp();
        Refresh();
        Notice(TextTable::GetText(Txt::JingMaiTierUpDone));
        // The tier is read again because the local copy still holds the level before the raise.
        data.achieveManager.SetAchieveProgress(AchieveType::jm_lvl, player->GetJingMaiTier().lvl);
        return;
    }
    Refresh();
}

void JingMaiListUI::OnBuyClick() {
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    if (!gm) return;
    auto& dialog = gm->GetPanelAs<InputNumUI>(PanelId::inputnumui);
    dialog.OpenInputNum(kTierItemPrice, GetTierItemName());
    // The amount comes back through this callback once the dialog is confirmed; nothing is added
    // to the bag before that.
    dialog.onBuyEvent = [this](int32_t n) { OnBuyConfirmed(n); };
}

// An amount below 1 changes nothing. Refresh follows AddItem because the larger count may now
// allow the tier to be raised.
void JingMaiListUI::OnBuyConfirmed(int32_t n) {
    GameData* data = Data();
    if (!data || n < 1) return;
    data->itemManager.AddItem(kTierItem, kTierItemLvl, n);
    Refresh();
    data->achieveManager.AddAchieveProgress(AchieveType::xy_cost, kTierItemPrice * static_cast<int64_t>(n));
}

void JingMaiListUI::OnRecycleClick() {
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    if (!gm) return;
    // This count only serves the empty-bag test and the total in the question. OnRecycleAnswer
    // counts again before it pays.
    const int64_t m = gm->GetGameData().itemManager.GetItemCount(kTierItem, kTierItemLvl);
    if (m <= 0) {
        Notice(TextTable::GetText(Txt::JingMaiNothingToRecycle));
        return;
    }
    TipsBoxUI* box = gm->GetTipsBox();
    if (!box) return;
    TipsBoxInfo info;
    info.des = TextTable::Format(Txt::JingMaiRecycleQuestion, GetTierItemName(), kTierItemBuyBack,
                                 Util::FormatBigNum(BigNum::FromLong(kTierItemBuyBack) * BigNum::FromLong(m)));
    // The order of the titles matters: OnRecycleAnswer takes button 0 as the confirmation and
    // ignores the others.
    info.btnTitle[0] = TextTable::GetText(Txt::ButtonConfirm);
    info.btnTitle[1] = TextTable::GetText(Txt::ButtonCancel);
    info.onClickEvent = [this](int32_t button) { return OnRecycleAnswer(button); };
    box->ShowTips(info);
}

int32_t JingMaiListUI::OnRecycleAnswer(int32_t button) {
    if (button != 0) return 0;
    GameData* data = Data();
    auto player = Player();
    if (!data || !player) return 0;
    // The bag may have changed while the question was open.
    const int64_t d = data->itemManager.GetItemCount(kTierItem, kTierItemLvl);
    if (d <= 0) return 0;
    // Payment and removal use the same count d, so exactly the items paid for leave the bag.
    // Multiplying as BigNum avoids an int64_t overflow with a very large count.
    const BigNum paid = BigNum::FromLong(kTierItemBuyBack) * BigNum::FromLong(d);
    player->AddMoney(CurrencyType::xianyu, paid);
    data->itemManager.TakeItem(kTierItem, kTierItemLvl, d);
    Refresh();
    Notice(TextTable::Format(Txt::JingMaiRecycleNotice, Util::FormatBigNum(paid)));
    return 0;
}

}  // namespace lingtai
