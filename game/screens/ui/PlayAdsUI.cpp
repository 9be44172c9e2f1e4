/*
 * Offers a daily limited number of rewarded videos for two currencies and pays out when a video's
 * reward callback arrives. A quote holds today's count and the amount for the player's present
 * level; the same calculation feeds the labels and the claim. The amount is fixed when the button
 * is pressed and travels with the callback, while the daily count rises only on payment.
 */
#include "game/screens/ui/PlayAdsUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/screens/AchieveManager.h"
#include "game/screens/ui/AdsManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/GameManager.h"
#include "game/state/GameData.h"

#include <cmath>

namespace lingtai {

PlayAdsUI::Quote PlayAdsUI::GetQuote(GameData& data, CurrencyType currency) {
    Quote q;
    q.count = data.tickManager.GetDailyCount(currency);
    auto player = data.GetPlayer();
    // Without a player the quote still carries today's count, but the amount keeps its default.
    if (!player) return q;
    const JingjieInfo j = player->GetJingjie();
    if (currency == CurrencyType::lingshi) {
        const double g = player->CalcResAddRate(false).lingshi_cur_an;
        const double y = static_cast<double>(JingjieInfo::GetJingjieRow(j.biglvl).realmYears);
        // With g = 10, big level 1 and realmYears = 4000 this is 10 * 3 * (0.5 + 288 + 120) =
        // 12255. Any fraction is cut off, not rounded.
        const double value = g * 3 * (y / 8000 + (static_cast<double>(j.biglvl) * 288 + 120));
        q.amount = Util::ToBigNum(std::trunc(value));
    } else {
        // Grows by one per total level from a base of 60, so total level 12 gives 72.
        q.amount = BigNum::FromLong(int64_t{PeoManager::ToTotalLvl(j.biglvl, j.smalllvl)} + 60);
    }
    return q;
}

bool PlayAdsUI::CanWatchAd(const GameData& data, CurrencyType currency) {
    return data.tickManager.GetDailyCount(currency) < kDailyLimit;
}

PlayAdsUI::Quote PlayAdsUI::GetQuote(CurrencyType currency) {
    auto* gm = GameManager::Instance();
    return gm ? GetQuote(gm->GetGameData(), currency) : Quote{};
}

bool PlayAdsUI::CanWatchAd(CurrencyType currency) {
    auto* gm = GameManager::Instance();
    return gm && CanWatchAd(gm->GetGameData(), currency);
}

void PlayAdsUI::Init() {
    BindCloseButton(kClosePath);
    for (int k = 0; k < 2; ++k) {
        // The loop index is at once the currency value, the number in the button's name and the
        // place in rows; Refresh relies on the same match.
        const auto currency = static_cast<CurrencyType>(k);
        eng::Button* button = BindButton(TextTable::FormatWith(kRowNameFormat, k), [this, currency] { OnClaim(currency); });
        rows[static_cast<size_t>(k)] = {Bind<eng::Text>(button->node(), kAmountChild),
                                        Bind<eng::Text>(button->node(), kStatusChild)};
    }
    infoText = Bind<eng::Text>(kInfoPath);
    Close();
}

void PlayAdsUI::Open() {
    // The labels are filled before the panel is shown, so it never opens with old counts.
    Refresh();
    BaseUI::Open();
}

void PlayAdsUI::Refresh() {
    auto* gm = GameManager::Instance();
    if (!gm) return;
    GameData& data = gm->GetGameData();
    for (int k = 0; k < 2; ++k) {
        const auto currency = static_cast<CurrencyType>(k);
        const Quote q = GetQuote(data, currency);
        Row& row = rows[static_cast<size_t>(k)];
        row.amount->SetText(Label(TextTable::GetCurrencyName(currency), Util::FormatBigNum(q.amount)));
        const std::string state = q.count >= kDailyLimit ? TextTable::Emphasize(TextTable::GetText(Txt::AdsDailyLimit))
                                                         : TextTable::GetText(Txt::AdsClaimable);
        row.status->SetText(TextTable::Format(
            Txt::AdsStatus, Label(TextTable::GetText(Txt::AdsTodayCount), TextTable::FormatLongPair(q.count, kDailyLimit)),
            state));
    }
    auto player = data.GetPlayer();
    if (player && player->GetBigLvl() >= 1)
        infoText->SetText(TextTable::Format(Txt::AdsInfo, 5, 150, Util::PickWeightedText()));
    else
        infoText->SetText(TextTable::Format(Txt::AdsInfoLow, Util::PickWeightedText()));
}

void PlayAdsUI::OnClaim(CurrencyType currency) {
    PlaySound(SoundId::btn);
    const Quote q = GetQuote(currency);
    // The limit is checked again at the press, whatever the label says.
    if (q.count >= kDailyLimit) {
        ShowNotice(TextTable::GetText(Txt::AdsDailyLimit), kNoticeSeconds);
        return;
    }
    if (AdsManager* ads = AdsManager::Instance())
        ads->PlayRewardAd([this, currency, amount = q.amount] { OnReward(currency, amount); });
}

void PlayAdsUI::OnReward(CurrencyType currency, const BigNum& amount) {
    auto* gm = GameManager::Instance();
    if (!gm) return;
    GameData& data = gm->GetGameData();
    auto player = data.GetPlayer();
    if (!player) return;
    player->AddMoney(currency, amount);
    // The daily count goes up here and not in OnClaim, so a press that brings no reward uses up
    // nothing.
    data.tickManager.AddDailyCount(currency);
    data.achieveManager.AddAchieveProgress(AchieveType::ads, 1);
    ShowNotice(TextTable::Format(Txt::AdsRewardNotice, TextTable::GetCurrencyName(currency), Util::FormatBigNum(amount)),
               kNoticeSeconds);
    // Comes last, so the row already shows the raised count and the next amount.
    Refresh();
}

}  // namespace lingtai
