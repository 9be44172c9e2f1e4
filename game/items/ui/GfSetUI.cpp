/*
 * Shows a single technique with its proficiency, current attributes and time to the next level,
 * and lets the player buy a level, rename, reroll or unequip it. OpenFor stores the shared
 * technique and opens the panel, and the handlers and callbacks work on that stored pointer.
 * Refresh rebuilds every text from the technique and the player, so an action only has to change
 * the data and call it. It also runs on ticks, which keeps progress and the jade balance current
 * while the panel is open.
 */
#include "game/items/ui/GfSetUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/AttrBonusSet.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/characters/ResAddRateConfig.h"
#include "game/items/GfData.h"
#include "game/items/GfManager.h"
#include "game/items/ui/GfListUI.h"
#include "game/items/ui/GfXiLianUI.h"
#include "game/screens/ui/HelpUI.h"
#include "game/shell/BigNum.h"
#include "game/shell/TextTable.h"
#include "game/shell/TipsBoxInfo.h"
#include "game/shell/Util.h"
#include "game/shell/ui/CurrentPlayer.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/InputNameUI.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/state/GameData.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lingtai {

// ---- rules -------------------------------------------------------------------------

int64_t GfSetUI::CalcBuyLevelCost(int32_t grade, int32_t level) {
    static const std::vector<float> kCurve = {0.1f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.7f, 1.f,
                                              1.5f, 2.f,  2.5f, 3.f,  4.f,  5.f,  10.f, 15.f};
    const double curve = Util::LookupExtended(grade, 5.f, kCurve);
    return Util::SaturateToLong(std::trunc((level * 0.25 + 1) * curve * 1000));
}

// Puts two attributes on a line. With three, the first waits in pair, the second completes the
// line and moves it to text, and the third stays in pair until after the loop. An empty dictionary
// gives an empty string.
std::string GfSetUI::FormatAttrLines(const AttrDict& attrs) {
    std::string text;
    std::string pair;
    int k = 0;
    for (const auto& [attr, value] : attrs) {
        const std::string line = GfManager::GetAttrText(attr, value);
        pair = k % 2 == 0 ? line : TextTable::FormatWith(kAttrPairFormat, pair, line);
        if (k % 2 == 1) {
            text = text.empty() ? pair : TextTable::FormatWith(kAttrLineFormat, text, pair);
            pair.clear();
        }
        ++k;
    }
    // An odd count leaves one attribute waiting, which gets a line of its own here.
    if (!pair.empty()) text = text.empty() ? pair : TextTable::FormatWith(kAttrLineFormat, text, pair);
    return text;
}

std::string GfSetUI::FormatTimeToLevel(double need, double exp, double rate) {
    const std::string& head = TextTable::GetText(Txt::GfTimeToLevel);
    // Ticks still needed times the base tick rate: a need of 500 with 200 gained at a rate of 3
    // takes 100 ticks. A zero rate gives infinity or NaN here, not a trap, because these are
    // doubles; the test below catches it.
    const double days = (need - exp) / rate * Util::GetBaseTickRate();
    // No practice, no end: a fixed text rather than a number that has none.
    if (!(rate > 0) || !std::isfinite(days))
        return TextTable::FormatWith(kTimeLineFormat, head, TextTable::GetText(Txt::GfNoProgress));
    // Experience past the need makes the days negative, so they are held at 0 before being split
    // into years and days.
    const YearDay yd = Util::SplitYearDay(Util::SaturateToLong(std::trunc(std::max(days, 0.0))));
    return TextTable::FormatWith(kTimeLineFormat, head, TextTable::FormatYearDay(yd.year, yd.day));
}

// ---- set-up ------------------------------------------------------------------------

void GfSetUI::Init() {
    jadeText = Bind<eng::Text>(kJadePath);
    nameText = Bind<eng::Text>(kNamePath);
    zichuangMark = Bind(kZiChuangPath);
    gradeText = Bind<eng::Text>(kGradePath);
    desText = Bind<eng::Text>(kDesPath);
    bar = MainFunUI::BindProgressBar(*this, node(), kBarPath);
    timeText = Bind<eng::Text>(kTimePath);
    attrText = Bind<eng::Text>(kAttrPath);
    buyLevelBtn = BindButton(kBuyLevelPath, [this] { BuyLevel(); });
    buyLevelCost = Bind<eng::Text>(buyLevelBtn->node(), kBuyLevelCostChild);
    BindButton(kClosePath, [this] { OnCloseClick(); });
    BindButton(kCloseTopPath, [this] { OnCloseClick(); });
    BindButton(kXiLianPath, [this] { OpenXiLian(); });
    BindButton(kRenamePath, [this] { Rename(); });
    BindButton(kUnequipPath, [this] { UnequipPrompt(); });
    BindButton(kHelpPath, [this] { HelpCLick(); });
    Close();
}

// The technique has to be stored before Open, because Open fills the texts from it before the
// panel is shown.
void GfSetUI::OpenFor(std::shared_ptr<GfData> technique) {
    gf = std::move(technique);
    Open();
}

void GfSetUI::Open() {
    Refresh();
    BaseUI::Open();
}

// Repaints on the tick and returns false, unlike the technique list, which returns true to end the
// walk.
bool GfSetUI::RefreshOnTick() {
    Refresh();
    return false;
}

// Does nothing without a player or technique, so ticks and callbacks may call it at any time.
void GfSetUI::Refresh() {
    auto player = CurrentPlayer();
    if (!player || !gf) return;
    const BigNum& jade = player->GetMoney(CurrencyType::xianyu);
    jadeText->SetText(Label(TextTable::GetCurrencyName(CurrencyType::xianyu), jade.ToString()));

    const LvlExpTrack& track = gf->GetProficiency();
    const double need = track.GetLvlNeed().need;
    const double rate = track.GetRate();
    const double exp = track.GetExp();
    const int32_t level = track.GetLvl();
    const int32_t grade = gf->GetGrade();

    nameText->SetText(
        TextTable::FormatWith(kNameLineFormat, GfListUI::ShownName(*gf), GfManager::GetProficiencyText(level)));
    // At full experience there is no level to buy, so the button is hidden and the price is not
    // worked out. Otherwise holding exactly the price is enough to enable it.
    buyLevelBtn->node().SetActive(!track.IsExpFull());
    if (!track.IsExpFull()) {
        const BigNum price = BigNum::FromLong(CalcBuyLevelCost(grade, level));
        buyLevelCost->SetText(TextTable::FormatCost(CurrencyType::xianyu, price, jade));
        buyLevelBtn->SetInteractable(!(jade < price));
    }
    gradeText->SetText(TextTable::FormatWith(kGradeLineFormat, GfManager::GetGradeQualityText(grade, gf->GetQuality())));
    desText->SetText(GfListUI::GetGfDes(*gf));
    MainFunUI::SetProgressBar(bar, Txt::JingMaiProgress, exp, need);

    // The attributes are collected anew on each refresh, so a new level or reroll shows at once; a
    // technique that gives none gets a fixed text instead of an empty line.
    AttrDict attrs;
    gf->CollectAttrs(attrs);
    attrText->SetText(TextTable::Format(Txt::GfGivesNow,
                                        attrs.empty() ? TextTable::GetText(Txt::GfGivesNothing) : FormatAttrLines(attrs)));
    timeText->SetText(FormatTimeToLevel(need, exp, rate));
    zichuangMark->SetActive(gf->IsZiChuang());
}

// ---- handlers ----------------------------------------------------------------------

void GfSetUI::OnCloseClick() { CloseAndRefreshBelow(); }

void GfSetUI::BuyLevel() {
    auto* gm = BeginAction();
    auto player = CurrentPlayer();
    if (!gm || !player || !gf) return;
    LvlExpTrack& track = gf->GetProficiency();
    // A full level has nothing left to buy.
    if (track.IsExpFull()) return;
    // The level is read before paying, so the price charged comes from the same formula and level
    // as the price on the button.
    const int32_t level = track.GetLvl();
    // A payment that fails ends the purchase here, with the experience unchanged.
    if (!player->SpendMoney(CurrencyType::xianyu, BigNum::FromLong(CalcBuyLevelCost(gf->GetGrade(), level)), true))
        return;
    const LvlNeed need = track.GetLvlNeed();
    // Below the last level the experience is set past the need by one percent, but by at least 10:
    // a need of 500 becomes 510 and one of 2000 becomes 2020. At the last level it stops exactly
    // at the need.
    if (level < need.maxLvl - 1) track.SetExp(need.need + std::max(need.need * 0.01, 10.0));
    else track.SetExp(need.need);
    Refresh();
}

void GfSetUI::Rename() {
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    if (!gm || !gf) return;
    auto& dialog = gm->GetPanelAs<InputNameUI>(PanelId::inputnameui);
    // The dialog receives the cost and the current name; OnRenamed itself takes no payment and
    // only stores the result.
    dialog.OpenInputName(GetRenameCost(gf->GetGrade()), gf->GetName());
    dialog.onSureEvent = [this](const std::string& name) { OnRenamed(name); };
}

// Runs later, from the dialog, so the technique is tested again before the name is stored.
void GfSetUI::OnRenamed(const std::string& name) {
    if (!gf) return;
    gf->SetCustomName(name);
    Refresh();
}

void GfSetUI::OpenXiLian() {
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    if (!gm || !gf) return;
    auto& xilian = gm->GetPanelAs<GfXiLianUI>(PanelId::gfxilianui);
    xilian.SetGf(gf);
    xilian.Open();
    xilian.onCloseCallBack = [this](int) { OnXiLianClosed(); };
}

// The reroll panel was given the same technique object, so reading it again is all that is needed.
void GfSetUI::OnXiLianClosed() { Refresh(); }

void GfSetUI::UnequipPrompt() {
    auto* gm = BeginAction();
    if (!gm || !gf || !gm->GetTipsBox()) return;
    TipsBoxInfo info;
    info.des = TextTable::Format(Txt::GfUnequipQuestion, gf->GetName());
    info.btnTitle[0] = TextTable::GetText(Txt::ButtonConfirm);
    info.btnTitle[1] = TextTable::GetText(Txt::ButtonCancel);
    // The answer comes after this method has returned, so manager, player and technique are all
    // looked up again. Any button but the first leaves everything as it was.
    info.onClickEvent = [this](int32_t button) {
        if (button != 0) return 0;
        auto* manager = GameManager::Instance();
        auto player = CurrentPlayer();
        if (!manager || !player || !gf) return 0;
        player->UnequipGf(gf->GetId());
        // The main panel is refreshed after the technique is taken off, so it no longer shows it
        // as equipped, and this panel then closes.
        manager->RefreshMainFun();
        Close();
        return 0;
    };
    gm->GetTipsBox()->ShowTips(info);
}

void GfSetUI::HelpCLick() {
    PlaySound(SoundId::btn);
    auto player = CurrentPlayer();
    if (!player || !gf) return;
    // The rate is worked out at the click, so the help shows the parts of the current practice
    // rate. The values are passed by position and must keep the order the help text expects.
    const ResAddRateConfig r = player->CalcGfRate(*gf);
    HelpUI::ShowHelp(TextTable::Format(Txt::GfRateHelp, Util::FormatNum(r.gf_cur_an), Util::FormatNum(r.gf_init_an),
                                       GfManager::FormatAttrValue(r.gf_rate, false), Util::FormatNum(r.lg_xiaolv),
                                       Util::FormatNum(r.lh_addrate), Util::FormatNum(r.zcrate)));
}

}  // namespace lingtai
