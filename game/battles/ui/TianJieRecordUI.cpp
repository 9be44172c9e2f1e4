/*
 * Lists the player's best stage for each realm from the tribulation start level up to the current
 * one, with a percentage and a bonus, and sums up the stages and bonuses. Refresh builds the rows
 * and totals from the player, and OnUpdateRow fills each cell from the same player data. The
 * percentage is not stored anywhere: GetPercent computes it from realm, record and day, using
 * random numbers seeded so that repaints on one day agree. Nothing here changes the player.
 */
#include "game/battles/ui/TianJieRecordUI.h"

#include "engine/core/Random.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/GfManager.h"
#include "game/shell/DateTime.h"
#include "game/shell/ListItemData.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListView.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/state/GameData.h"

#include <algorithm>
#include <cmath>

namespace lingtai {

namespace {

// Widgets of one realm's cell, bound once in BindRow and written by OnUpdateRow.
struct RecordRow : ListCell::Parts {
    eng::Text* name = nullptr;
    eng::Text* record = nullptr;
    eng::Text* percent = nullptr;
    eng::Text* bonus = nullptr;
};

}  // namespace

// Maps a record to a share between 0 and 0.99999 in three pieces: a curve towards f below the
// realm's stage count k, a second curve towards about 0.99 for the next a stages, and a slow
// straight rise after that. The day number is laid out as year * 10000 + month * 100 + day.
float TianJieRecordUI::GetPercent(int32_t big, int32_t record, int dayNumber) {
    const int32_t k = JingjieInfo::GetJingjieRow(big).stages;
    const int year = dayNumber / 10000;
    const int month = dayNumber / 100 % 100;
    const int day = dayNumber % 100;
    // Seeding from realm and day makes the offsets below repeat for a given realm on a given day.
    // Unsigned arithmetic lets the sum wrap without undefined behaviour. The order of the three
    // draws matters, since swapping them would change the results.
    eng::Random::InitState(static_cast<int>(static_cast<uint32_t>(big) + static_cast<uint32_t>(year) * 20001u +
                                            static_cast<uint32_t>(month) * 2000u + static_cast<uint32_t>(day) * 50u));
    const float e1 = eng::Random::Range(-0.09f, 0.09f);
    const float e2 = eng::Random::Range(-0.005f, 0.005f);
    const float e3 = eng::Random::Range(0.00011f, 0.0007f);
    // Reseeds the shared generator, so that later random draws elsewhere do not continue the
    // predictable sequence started above.
    Util::ReseedRandom();

    // The base is 0.65 at realm 8 and gains 0.001 per realm up to 0.75; the daily offset then
    // moves it by at most 0.09 either way.
    float f = std::min(0.65f + 0.001f * static_cast<float>(big - 8), 0.75f) + e1;
    // No record gives 0. Realms with one stage or fewer return f directly, because the curve below
    // would have no range to run over.
    if (k <= 1 || record <= 0) return record <= 0 ? 0.0f : f;
    if (record < k) return Util::LogCurve(1, static_cast<float>(k - 1), f, static_cast<float>(record));
    // Higher realms need fewer extra stages to get near the top: realm 8 gives 160, realm 20 gives
    // 76, and from realm 21 on it stays at 70.
    const int32_t a = std::max(216 - 7 * big, 70);
    const float g = e2 + 0.99f - f;
    const int32_t over = record - k;
    // Here f + g equals 0.99 + e2. With e2 = 0 and e3 = 0.0005, ten stages beyond a give 0.995;
    // the minimum keeps the result below 1.
    if (over > a) return std::min(e3 * static_cast<float>(over - a) + f + g, 0.99999f);
    return f + Util::LogCurve(1, static_cast<float>(a), g, static_cast<float>(over));
}

std::string TianJieRecordUI::GetPercentText(int32_t big, int32_t record, int dayNumber) {
    return TextTable::FormatWith(kPercentFormat, static_cast<double>(GetPercent(big, record, dayNumber)) * 100.0);
}

// ---- set-up ------------------------------------------------------------------------

void TianJieRecordUI::Init() {
    BindButton(kBackPath, [this] { OnBackClick(); });
    recordSumText = Bind<eng::Text>(kRecordSumPath);
    bonusSumText = Bind<eng::Text>(kBonusSumPath);
    versionText = Bind<eng::Text>(kVersionPath);
    listView = &AddListView(*Bind<eng::ScrollRect>(kListPath), RowTemplateFromChild(kRowPath), kRowGap);
    Close();
}

void TianJieRecordUI::BindRow(ListCell& cell) {
    auto& r = cell.MakeParts<RecordRow>();
    eng::Node& root = cell.node();
    r.name = Bind<eng::Text>(root, kRowNameChild);
    r.record = Bind<eng::Text>(root, kRowRecordChild);
    r.percent = Bind<eng::Text>(root, kRowPercentChild);
    r.bonus = Bind<eng::Text>(root, kRowBonusChild);
}

void TianJieRecordUI::Open() {
    Refresh(true);
    BaseUI::Open();
}

// Without a manager or a network time the day falls back to the minimum date, a fixed value, so
// the percentages still stay the same between repaints.
int TianJieRecordUI::Today() const {
    auto* gm = GameManager::Instance();
    const auto now = gm ? gm->GetGameData().Port().GetNetworkTime() : std::nullopt;
    return DayNumberOf(now.value_or(DateTimeMin()));
}

void TianJieRecordUI::Refresh(bool scrollToTop) {
    auto* gm = GameManager::Instance();
    if (!gm) return;
    GameData& data = gm->GetGameData();
    auto player = data.GetPlayer();
    if (!player) return;
    const int32_t start = PeoManager::GetTianjieStartLvl();
    rows.clear();
    // IdRows also counts downwards, as the tower list does with it, so a player below the start
    // level must get an empty list and not a reversed range. The loop below then does not run and
    // both sums stay 0.
    if (player->GetBigLvl() >= start) rows = IdRows(start, player->GetBigLvl());
    int64_t records = 0;
    double bonus = 0;
    for (int32_t r = start; r <= player->GetBigLvl(); ++r) {
        const int32_t e = player->GetTianjieStageOf(r);
        records += e;
        bonus += PeoManager::GetTianjieRecordBonus(r, e);
    }
    listView->SetData(rows, scrollToTop);
    recordSumText->SetText(TextTable::FormatWith(kRecordSumFormat, records, TextTable::GetText(Txt::TianjieRecordUnit)));
    bonusSumText->SetText(GfManager::FormatAttrValue(bonus, true));
    versionText->SetText(TipsBoxUI::VersionSlotLine());
}

void TianJieRecordUI::OnUpdateRow(ListCell& cell, ListItemData& row) {
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!player) return;
    const int32_t big = static_cast<int32_t>(row.GetId());
    const int32_t e = player->GetTianjieStageOf(big);
    RecordRow& r = cell.GetParts<RecordRow>();
    r.name->SetText(PeoManager::GetJingjieName(big));
    r.record->SetText(TextTable::FormatWith(kRecordFormat, e));
    r.percent->SetText(GetPercentText(big, e, Today()));
    // Uses the same bonus function as the total in Refresh, so the rows add up to the sum shown.
    r.bonus->SetText(GfManager::FormatAttrValue(PeoManager::GetTianjieRecordBonus(big, e), true));
}

// Records are for reading only, so a click just plays the button sound.
void TianJieRecordUI::OnRowClick(ListCell&, ListItemData&, int32_t) { PlaySound(SoundId::btn); }

void TianJieRecordUI::OnBackClick() { CloseAndRefreshBelow(); }

}  // namespace lingtai
