/*
 * Shows one technique, prices its two rerolls and carries out the one clicked. OpenFor stores the
 * technique before Open paints it, and both Refresh and XiLian return early without a technique or
 * a player. Both clicks end in XiLian, which pays first, then changes the shared technique object
 * and repaints, so a failed payment leaves it untouched. CalcXiLianCost feeds the painted prices
 * and the charge alike, which keeps the two equal.
 */
#include "game/items/ui/GfXiLianUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/characters/PeoInfo.h"
#include "game/items/GfData.h"
#include "game/items/GfManager.h"
#include "game/items/ui/GfListUI.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/shell/BigNum.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/GameManager.h"
#include "game/state/GameData.h"

#include <cmath>
#include <string>
#include <vector>

namespace lingtai {

// The table holds prices in thousands, and the second price is 1.2 times the first, both cut to
// whole numbers. An entry of 1 gives 1000 for the full reroll and 1200 for keeping the quality.
std::tuple<CurrencyType, int64_t, int64_t> GfXiLianUI::CalcXiLianCost(int32_t grade) {
    static const std::vector<float> kTable = {0.05f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.8f, 1.f, 1.5f};
    const float p = std::trunc(Util::LookupExtended(grade, 0.5f, kTable) * 1000.f);
    const float p2 = std::trunc(p * 1.2f);
    return {CurrencyType::xianyu, Util::SaturateToLong(p), Util::SaturateToLong(p2)};
}

void GfXiLianUI::Init() {
    jadeText = Bind<eng::Text>(kJadePath);
    nameText = Bind<eng::Text>(kNamePath);
    rangeText = Bind<eng::Text>(kRangePath);
    detailText = Bind<eng::Text>(kDetailPath);
    qualityBtn.button = BindButton(kQualityPath, [this] { OnXiLianQualityClick(); });
    qualityBtn.cost = Bind<eng::Text>(qualityBtn.button->node(), kCostChild);
    attrsBtn.button = BindButton(kAttrsPath, [this] { OnXiLianAttrsClick(); });
    attrsBtn.cost = Bind<eng::Text>(attrsBtn.button->node(), kCostChild);
    BindButton(kClosePath, [this] { OnCloseClick(); });
    Close();
}

void GfXiLianUI::OpenFor(std::shared_ptr<GfData> technique) {
    gf = std::move(technique);
    Open();
}

void GfXiLianUI::Open() {
    Refresh();
    BaseUI::Open();
}

void GfXiLianUI::Refresh() {
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!player || !gf) return;
    const int32_t grade = gf->GetGrade();
    nameText->SetText(GfListUI::ShownName(*gf));
    // Joins the low end of range 1 to the high end of range 4, so the line depends on the grade
    // alone and stays the same after a quality reroll.
    const double low = GfData::GetRollRange(grade, 1).first;
    const double high = GfData::GetRollRange(grade, 4).second;
    rangeText->SetText(TextTable::Format(Txt::GfRollRange, GfManager::GetGradeName(grade),
                                         GfManager::FormatAttrValue(low, true), GfManager::FormatAttrValue(high, true)));
    detailText->SetText(TextTable::FormatWith(
        kDetailFormat, TextTable::FormatWith(kGradeLineFormat, GfManager::GetGradeQualityText(grade, gf->GetQuality())),
        GfListUI::GetGfAttrsText(*gf)));
    const BigNum& jade = player->GetMoney(CurrencyType::xianyu);
    jadeText->SetText(Label(TextTable::GetCurrencyName(CurrencyType::xianyu), Util::FormatBigNumText(jade)));
    const auto [currency, p, p2] = CalcXiLianCost(grade);
    ShowCostButton(qualityBtn, p);
    ShowCostButton(attrsBtn, p2);
}

void GfXiLianUI::ShowCostButton(const CostButton& b, int64_t price) {
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!player) return;
    const BigNum& owned = player->GetMoney(CurrencyType::xianyu);
    const BigNum cost = BigNum::FromLong(price);
    b.cost->SetText(TextTable::FormatCost(CurrencyType::xianyu, cost, owned));
    // Owning exactly the price is enough, hence the negated less-than.
    b.button->SetInteractable(!(owned < cost));
}

void GfXiLianUI::XiLian(int kind) {
    auto* gm = BeginAction();
    if (!gm || !gf) return;
    GameData& data = gm->GetGameData();
    auto player = data.GetPlayer();
    if (!player) return;
    const auto [currency, p, p2] = CalcXiLianCost(gf->GetGrade());
    if (!player->SpendMoney(currency, BigNum::FromLong(kind == 0 ? p : p2), true)) return;
    if (kind == 0) gf->SetQuality(GfManager::RandomQuality());
    // Both kinds draw a new seed; the quality drawn above is the sole difference between them.
    gf->SetSeed(GfManager::RandomSeed());
    Refresh();
    ShowNotice(TextTable::GetText(Txt::GfXiLianDone), kNoticeSeconds);
    data.achieveManager.AddAchieveProgress(AchieveType::xilian_gf, 1);
}

void GfXiLianUI::OnCloseClick() {
    PlaySound(SoundId::back);
    // The callback is moved out and the member cleared before the call, so it runs at most once
    // and a handler that sets a new one doesn't have it wiped here. It runs while the panel is
    // still open.
    if (auto callback = std::move(onCloseCallBack)) {
        onCloseCallBack = nullptr;
        callback(0);
    }
    Close();
}

}  // namespace lingtai
