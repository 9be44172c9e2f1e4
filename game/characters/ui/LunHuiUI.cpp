/*
 * Folds this life's level, age and tribulation total into the stored records where they are
 * higher, then paints two columns. Refresh works in a fixed order: raise the records, save once,
 * then compute the next-life column from them, so that column already counts the present life. The
 * this-life column comes from the player alone. Since Open calls Refresh, merely showing the panel
 * can write the save.
 */
#include "game/characters/ui/LunHuiUI.h"

#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/TextTable.h"
#include "game/state/GameData.h"

#include <algorithm>

namespace lingtai {

namespace {

std::string Rate(double rate) { return TextTable::FormatPercent(static_cast<float>(rate)); }

}  // namespace

void LunHuiUI::Init() {
    BindButton(kBackPath, [this] { OnBackClick(); });
    for (int i = 0; i < kRows; ++i) {
        eng::Node& row = *Bind(kRowPaths[i]);
        Row& r = rows[static_cast<size_t>(i)];
        r.cur = Bind<eng::Text>(row, kThisLifeChild);
        r.next = Bind<eng::Text>(row, kNextLifeChild);
        r.label = Bind<eng::Text>(row, kLabelChild);
    }
    summaryText = Bind<eng::Text>(kSummaryPath);
    Close();
}

void LunHuiUI::Open() {
    Refresh();
    BaseUI::Open();
}

void LunHuiUI::OnBackClick() {
    PlaySound(SoundId::back);
    Close();
}

void LunHuiUI::ShowRow(int row, std::string_view thisLife, std::string_view nextLife, std::string_view label) {
    // An index outside the row array is ignored.
    if (row < 0 || row >= kRows) return;
    const Row& r = rows[static_cast<size_t>(row)];
    r.cur->SetText(thisLife);
    r.next->SetText(nextLife);
    r.label->SetText(label);
}

void LunHuiUI::Refresh() {
    auto* gm = GameManager::Instance();
    if (!gm) return;
    GameData& data = gm->GetGameData();
    auto player = data.GetPlayer();
    if (!player) return;
    const PeoInfo& p = *player;
    GlobalData& records = data.globalData;
    bool rose = false;

    const auto [big, small] = p.GetLvlPair();
    const int32_t total = PeoManager::ToTotalLvl(big, small);
    // The pair is flattened to one total so that levels compare as plain integers. A stored 40
    // against a total of 45 becomes 45, while a stored 50 stays and is what the next-life column
    // shows.
    if (records.GetLhLvl() < total) {
        records.RaiseLhLvl(total);
        rose = true;
    }
    const int32_t bestLvl = records.GetLhLvl();

    const int64_t age = p.GetLhAgeRecord();
    if (records.GetLhAge() < age) {
        records.RaiseLhAge(age);
        rose = true;
    }
    // The cap applies to the shown value and the rate computed from it, not to the stored record:
    // with a record of 900 and a cap of 500, 500 is shown and rated.
    const int64_t shownAge = std::min(records.GetLhAge(), MainFunUI::LunhuiAgeCap());

    const int64_t tianjie = p.GetTianjieStageTotal();
    if (records.GetLhTianjie() < tianjie) {
        records.RaiseLhTianjie(tianjie);
        rose = true;
    }
    const int64_t bestTianjie = records.GetLhTianjie();

    // One save covers all three records, and nothing is written when none rose.
    if (rose) data.Save();

    const double nextLvlRate = PeoManager::CalcLunhuiLvlRate(bestLvl);
    const double nextAgeRate = PeoManager::CalcLunhuiAgeRate(shownAge);
    ShowRow(0,
            TextTable::Format(Txt::LunHuiLvlValue, JingjieInfo::GetJingjieInfoByTotal(p.GetLunhuiLvl()).name,
                              Rate(p.GetLunhuiLvlRate())),
            TextTable::Format(Txt::LunHuiLvlValue, JingjieInfo::GetJingjieInfoByTotal(bestLvl).name, Rate(nextLvlRate)),
            TextTable::GetText(Txt::LunHuiBonus));
    ShowRow(1, TextTable::Format(Txt::LunHuiAgeValue, age, Rate(p.GetLunhuiAgeRate())),
            TextTable::Format(Txt::LunHuiAgeValue, shownAge, Rate(nextAgeRate)), TextTable::GetText(Txt::LunHuiBonus));
    ShowRow(2, TextTable::Format(Txt::LunHuiTianjieValue, p.GetLunhuiTianjie()),
            TextTable::Format(Txt::LunHuiTianjieValue, bestTianjie), TextTable::GetText(Txt::LunHuiTianjieRecord));
    summaryText->SetText(TextTable::Format(Txt::LunHuiSummary, Rate(nextLvlRate), Rate(nextAgeRate), bestTianjie));
}

}  // namespace lingtai
