/*
 * Plays all runs of a sweep in one call, then reveals the finished report over time.
 * ShowSweepReport rolls each floor for every run, banks the rewards and fills the list of lines;
 * Open then starts a coroutine that moves the lines one by one into the visible text. The close
 * button stays hidden until the last line is out. The count of lines shown is the coroutine's only
 * position, and a new sweep resets it before opening.
 */
#include "game/battles/ui/ShaoDangUI.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/battles/DungeonData.h"
#include "game/battles/DungeonManager.h"
#include "game/battles/ui/BattleUI.h"
#include "game/characters/PeoInfo.h"
#include "game/items/GfData.h"
#include "game/items/GfManager.h"
#include "game/items/ItemManager.h"
#include "game/items/ui/GfListUI.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"

#include <algorithm>
#include <utility>

namespace lingtai {

void ShaoDangUI::Init() {
    titleText = Bind<eng::Text>(kTitlePath);
    Bind<eng::Text>(kNoticePath);
    reportView = Bind<eng::ScrollRect>(kReportViewPath);
    reportText = Bind<eng::Text>(kReportTextPath);
    closeButton = BindButton(kClosePath, [this] { OnCloseClick(); });
    SetPausesTick(true);
    Close();
}

void ShaoDangUI::ShowSweepReport(DungeonData& record, int64_t n) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->GetGameData().GetPlayer()) return;
    // Refused before anything is rolled or reset, so an earlier report stays as it was.
    if (n < 1) {
        eng::LogError("sweep of dungeon {} refused: {} runs", record.GetDungeonId(), n);
        return;
    }
    GameData& data = gm->GetGameData();
    PeoInfo& player = *data.GetPlayer();
    const int32_t l = record.GetDungeonId();
    const DungeonConfig cfg = record.GetConfig();
    const int32_t floors = cfg.mj_layers;

    lines.clear();
    shown = 0;
    // A caller that wants the close callback has to set it after this call, since a handler set
    // earlier is dropped here.
    OnCloseEvent = nullptr;
    lines.push_back(TextTable::GetText(Txt::SweepStart));
    report.clear();
    // Shows the empty text at once, so the previous report is gone before the panel opens.
    BattleUI::ShowTextAtEnd(*reportView, *reportText, report);
    titleText->SetText(TextTable::FormatWith(kTitleFormat, TextTable::GetText(Txt::SweepTitle), cfg.mj_name));

    const std::string& gfLabel = TextTable::GetText(Txt::SweepGfLine);
    for (int32_t k = 0; k < floors; ++k) {
        lines.push_back(TextTable::Format(Txt::DungeonStage, k + 1, floors));
        const auto [itemRate, monsterRate] = DungeonManager::GetFloorRates(k);
        // Totals for the report lines only, kept in order of first drop. The items themselves are
        // banked as they are rolled.
        std::vector<std::pair<ItemId, int64_t>> drops;
        int64_t beasts = 0;
        for (int64_t run = 0; run < n; ++run) {
            for (int32_t cell = 0; cell < DungeonManager::GetFloorStamina(); ++cell) {
                // One roll decides the cell: beast, item or nothing. With a monster rate of 0.3
                // and an item rate of 0.2, 0.1 is a beast, 0.4 an item and 0.8 nothing.
                const float r = eng::Random::Range(0.0f, 1.0f);
                if (r < monsterRate) {
                    ++beasts;
                } else if (monsterRate < r && r <= monsterRate + itemRate) {
                    const auto [item, a] = DungeonManager::RollStuffDrop(l, nullptr, 0, nullptr);
                    auto it = std::find_if(drops.begin(), drops.end(), [item = item](const auto& d) { return d.first == item; });
                    if (it == drops.end()) drops.emplace_back(item, a);
                    else it->second = Util::SatAdd(it->second, a);
                    data.itemManager.AddItem(item, l, a);
                }
            }
        }
        data.achieveManager.AddAchieveProgress(AchieveType::kill_mj_monster, beasts);
        for (const auto& [item, total] : drops)
            lines.push_back(TextTable::FormatWith(kCountLineFormat, ItemManager::GetItemConfig(item, 0).GetName(), total));
        lines.push_back(TextTable::FormatWith(kCountLineFormat, TextTable::GetText(Txt::SweepBeasts), beasts));

        for (int64_t run = 0; run < n; ++run) {
            std::shared_ptr<GfData> g = data.gfManager.CreateBossGf(l, k);
            // A run that yields no gf here adds no line, no extra reward and no boss progress.
            if (!g) continue;
            std::string line = TextTable::FormatWith(
                kGfLineFormat, gfLabel, GfListUI::ShownName(*g),
                TextTable::FormatWith(kGradeQualityFormat, GfManager::GetGradeQualityText(g->GetGrade(), g->GetQuality())),
                Label(TextTable::GetText(Txt::GfElementsLabel), g->GetElementText()));
            if (l == kWxlyRealm) {
                // The amount is the floor's number counted from 1, paid once per gf created: on
                // the third floor (k = 2) each one brings 3.
                data.itemManager.AddItem(ItemId::dy_other_wxly, 0, k + 1);
                line = TextTable::FormatWith(
                    kExtraFormat, line,
                    TextTable::Emphasize(TextTable::FormatWith(kWxlyFormat, TextTable::GetText(Txt::MijingExtraReward),
                                                               ItemManager::GetItemConfig(ItemId::dy_other_wxly, 0).GetName(),
                                                               k + 1)));
            }
            player.AddOwnedGf(g->GetId());
            lines.push_back(std::move(line));
            data.achieveManager.AddAchieveProgress(AchieveType::kill_mj_boss, 1);
        }
    }
    lines.push_back(TextTable::GetText(Txt::SweepDone));
    // Hidden before Open, because the coroutine started there is what shows the button again.
    closeButton->node().SetActive(false);
    Open();
}

void ShaoDangUI::Open() {
    BaseUI::Open();
    RestartReport();
}

void ShaoDangUI::RestartReport() {
    // The old coroutine has to stop first, or two of them would advance the same count and append
    // to the same text. The count is not reset here, so a plain reopening carries on after the
    // last line shown.
    if (routineId) StopRoutine(routineId);
    routineId = StartRoutine(UpdateResportInfo());
}

eng::Routine ShaoDangUI::UpdateResportInfo() {
    while (shown < lines.size()) {
        ShowNextLine();
        // At 0.02 seconds a line, a report of 100 lines takes at least 2 seconds.
        co_await eng::WaitSeconds(kLineSeconds);
    }
    closeButton->node().SetActive(true);
}

void ShaoDangUI::ShowNextLine() {
    // Appended in place: a long report grows by a line a frame.
    if (!report.empty()) report += '\n';
    report += lines[shown];
    ++shown;
    BattleUI::ShowTextAtEnd(*reportView, *reportText, report);
}

void ShaoDangUI::OnCloseClick() {
    // Stops the reveal so that no line is appended after closing. An id of 0 means that no
    // coroutine is held.
    if (routineId) StopRoutine(routineId);
    routineId = 0;
    if (OnCloseEvent) {
        // The member is emptied before the call, so the callback runs once, and a new handler it
        // sets is not wiped afterwards.
        const std::function<void()> onClose = std::exchange(OnCloseEvent, nullptr);
        onClose();
    }
    Close();
    PlaySound(SoundId::btn);
    if (auto* gm = GameManager::Instance()) gm->RefreshTopPanels();
}

}  // namespace lingtai
