/*
 * Lets the player walk a dungeon floor drawn as a grid of cells, paying stamina for each step and
 * meeting loot, nothing or a fight. Progress lives in the DungeonData record, while the panel
 * keeps pooled cells and curCell, the cell the player stands on. BuildFloorRoutine lays the floor
 * out over two frames, and clicks do nothing until it sets curCell. OnCellClick resolves a step; a
 * fight goes through ChallengeBattle and returns to OnFightClosed, which finds its cell in
 * curCell. Beating the boss leads through the reward box to OnBossRewardAnswer, which moves on to
 * the next floor.
 */
#include "game/battles/ui/MiJingUI.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/battles/DungeonData.h"
#include "game/battles/DungeonManager.h"
#include "game/battles/ui/ChallengeBattle.h"
#include "game/battles/ui/MijingGridCell.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/GfData.h"
#include "game/items/GfManager.h"
#include "game/items/ItemManager.h"
#include "game/items/ui/GfListUI.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/ui/CurrentPlayer.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/TipsBoxInfo.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lingtai {

namespace {

// The clamp comes before the cast because converting a float outside the int32 range is undefined
// behaviour.
int32_t Trunc(float v) { return static_cast<int32_t>(std::clamp(std::trunc(v), -2.0e9f, 2.0e9f)); }

}  // namespace

// ---- set-up --------------------------------------------------------------------------

void MiJingUI::Init() {
    titleText = Bind<eng::Text>(kTitlePath);
    ratesText = Bind<eng::Text>(kRatesPath);
    staminaText = Bind<eng::Text>(kStaminaPath);
    mapView = Bind<eng::ScrollRect>(kMapPath);
    grid = Bind<eng::GridLayoutGroup>(kGridPath);
    bossMarker = Bind(kBossMarkerPath);
    playerMarker = Bind(kPlayerMarkerPath);
    loadingCover = Bind(kLoadingPath);
    BindButton(kLeavePath, [this] { OnLeaveClick(); });

    std::string error;
    // Built once and kept as the source that TakeCell copies from. If it fails, TakeCell has
    // nothing to copy and returns null, and the floor is drawn without cells.
    cellTemplate = eng::LayoutLoader::Main().Build(kCellTemplate, &error);
    if (!cellTemplate) {
        ReportBindError("panel MiJingUI: no cell template: " + error);
    } else {
        // The template must carry every child a cell looks up.
        for (const char* child : {MijingGridCell::kButtonChild, MijingGridCell::kCoverChild, MijingGridCell::kNameChild,
                                  MijingGridCell::kAmountChild})
            if (!cellTemplate->Find(child)) ReportBindError(std::string("panel MiJingUI: the cell template lacks '") + child + "'");
    }
    SetPausesTick(true);
    Close();
}

void MiJingUI::Open() {
    curCell = nullptr;
    BaseUI::Open();
    // The routine derives the cell size from the grid's width, so the grid has to be laid out
    // before the build starts.
    grid->node().Rect().ForceRebuild();
    BuildFloor();
}

// Gives null when there is no game data or no player, so a caller holding a record may rely on a
// player being there. Callers fetch it anew on each use, also after a wait or a callback.
DungeonData* MiJingUI::Record() const {
    GameData* data = CurrentGameData();
    if (!data || !data->GetPlayer()) return nullptr;
    return &data->dungeonManager.GetCurDungeon();
}

// ---- the floor ------------------------------------------------------------------------

void MiJingUI::ResetPool() {
    // Cells are hidden and marked free but not destroyed; their nodes stay under the grid for
    // TakeCell to hand out again. Dropping the handler and emptying the lookup keeps an old
    // floor's cells from taking part in the next one.
    for (MijingGridCell* c : pool) {
        c->inUse = false;
        c->boss = false;
        c->onClickEvent = nullptr;
        c->node().SetActive(false);
    }
    curCell = nullptr;
    cells.clear();
}

void MiJingUI::BuildFloor() {
    ResetPool();
    // A build still waiting for its next frame would go on to place markers on the new floor, so
    // it is stopped before another starts.
    if (routineId) StopRoutine(routineId);
    routineId = StartRoutine(BuildFloorRoutine());
}

// Reuses the first free cell and makes a copy of the template only when all are taken, so the pool
// grows to the largest floor shown. The pool holds plain pointers; the nodes belong to the grid.
MijingGridCell* MiJingUI::TakeCell() {
    for (MijingGridCell* c : pool) {
        if (!c->inUse) {
            c->inUse = true;
            c->node().SetActive(true);
            return c;
        }
    }
    if (!cellTemplate) return nullptr;
    eng::Node* copy = eng::Node::Instantiate(*cellTemplate, &grid->node());
    copy->Rect().SetLocalScale({1.f, 1.f});
    auto& cell = copy->AddComponent<MijingGridCell>();
    cell.Setup();
    cell.inUse = true;
    pool.push_back(&cell);
    return &cell;
}

eng::Routine MiJingUI::BuildFloorRoutine() {
    // The cover stays up until the second stage has placed the markers, and IsLoading reads its
    // state.
    loadingCover->SetActive(true);
    const eng::Vec2 gridSize = grid->node().Rect().Size();
    const eng::Padding pad = grid->GetPadding();
    eng::LogInfo("secret realm: grid {}x{}, padding {} and {}", gridSize.x, gridSize.y, pad.left, pad.right);

    DungeonData* record = Record();
    if (!record) co_return;
    // f counts from zero, so the title adds one: the first of five floors reads as 1 and 5.
    const auto [f, floors] = record->GetFloorInfo();
    const DungeonConfig cfg = record->GetConfig();
    titleText->SetText(TextTable::FormatWith(kTitleFormat, cfg.mj_name, TextTable::Format(Txt::DungeonStage, f + 1, floors)));
    const int64_t start = record->GetCurrentCell();
    // Cells are square and fill the width between the paddings: a width of 1000 with 20 on both
    // sides and 8 columns gives 120. The lower bound of 1 avoids dividing by zero columns.
    const float size = (gridSize.x - pad.left - pad.right) / static_cast<float>(std::max(cfg.col, 1));
    grid->SetCellSize({size, size});

    for (int64_t y = 0; y < cfg.row; ++y) {
        for (int64_t x = 0; x < cfg.col; ++x) {
            MijingGridCell* cell = TakeCell();
            if (!cell) continue;
            cell->floor = f;
            cell->y = y;
            cell->x = x;
            cell->code = DungeonData::MakeCellCode(f, y, x);
            cell->node().SetName(TextTable::FormatWith(kCellNameFormat, y, x));
            // Laid out row by row in the order taken.
            cell->node().SetAsLastSibling();
            cells[cell->code] = cell;
            cell->onClickEvent = [this](MijingGridCell& c) { OnCellClick(c); };
            // Restores the visited mark from the record but passes no item, so loot found earlier
            // on this floor is not drawn again.
            ShowCell(*cell, record->IsVisited(cell->code), std::nullopt, 0, 0);
        }
    }
    // Ends the first stage. Clicks that arrive during this wait are ignored, because curCell is
    // still null.
    co_await eng::NextFrame();

    mapView->SetNormalizedPosition({0.f, 0.f});
    // The game state may have changed during the wait, so the record is looked up again.
    record = Record();
    if (!record) co_return;
    // The boss stands at row 0, column 0 on every floor. The flag has to be set here because
    // ResetPool cleared it.
    if (auto it = cells.find(DungeonData::MakeCellCode(f, 0, 0)); it != cells.end()) {
        it->second->boss = true;
        PlaceBossMarker(*it->second);
    }
    // Comes after PlaceBossMarker, which makes its own marker the last sibling; this order puts
    // the player's marker behind it in the list, and so on top when drawn.
    playerMarker->SetAsLastSibling();
    auto it = cells.find(start);
    // If the recorded cell is not on the grid, curCell stays null and no step can be taken.
    curCell = it != cells.end() ? it->second : nullptr;
    if (curCell) MoveMarker(*curCell);
    ShowStamina();
    loadingCover->SetActive(false);
    const auto [itemRate, monsterRate] = DungeonManager::GetFloorRates(static_cast<int32_t>(f));
    ratesText->SetText(TextTable::Format(Txt::MijingRates, TextTable::FormatPercent(itemRate),
                                         TextTable::FormatPercent(monsterRate)));
    co_await eng::NextFrame();
}

void MiJingUI::ShowCell(MijingGridCell& cell, bool visited, std::optional<ItemId> item, int32_t level, int64_t n) {
    cell.SetVisited(visited);
    cell.SetItem(item, level, n);
}

// Converts the cell's centre from world units to the content's own by subtracting the content's
// corner and dividing by its scale. A cell at x 300 and 100 wide, in content at x 50 with scale 2,
// gives (350 - 50) / 2 = 150.
void MiJingUI::PlaceOn(eng::Node& marker, MijingGridCell& cell) {
    // Markers sit beside the grid in its content: the cell's centre in the content's frame.
    eng::Node* content = marker.Parent();
    if (!content) return;
    content->Rect().ForceRebuild();
    const eng::RectF c = cell.node().Rect().WorldRect();
    const eng::RectF box = content->Rect().WorldRect();
    const eng::Vec2 scale = content->Rect().WorldScale();
    // A content scaled to zero has no usable frame, so the marker stays where it was instead of
    // dividing by zero.
    if (scale.x == 0 || scale.y == 0) return;
    marker.Rect().SetAnchoredPosition({(c.x + c.w * 0.5f - box.x) / scale.x, (c.y + c.h * 0.5f - box.y) / scale.y});
}

void MiJingUI::PlaceBossMarker(MijingGridCell& cell) {
    bossMarker->SetActive(true);
    bossMarker->SetAsLastSibling();
    PlaceOn(*bossMarker, cell);
}

void MiJingUI::MoveMarker(MijingGridCell& cell) { PlaceOn(*playerMarker, cell); }

void MiJingUI::ShowStamina() {
    DungeonData* record = Record();
    const int64_t stamina = record ? record->GetStamina() : 0;
    staminaText->SetText(Label(TextTable::GetText(Txt::MijingStamina),
                               TextTable::FormatWith(kStaminaFormat, stamina, DungeonManager::GetFloorStamina())));
}

MijingGridCell* MiJingUI::FindCell(int64_t y, int64_t x) const {
    // Searches by position alone, which is unambiguous because the lookup holds one floor at a
    // time.
    for (const auto& [code, cell] : cells)
        if (cell->y == y && cell->x == x) return cell;
    return nullptr;
}

bool MiJingUI::IsLoading() const { return loadingCover->ActiveSelf(); }

// ---- steps ----------------------------------------------------------------------------

void MiJingUI::OnCellClick(MijingGridCell& cell) {
    // Before the floor's first draw there is nowhere to step from.
    if (!curCell || &cell == curCell) return;
    DungeonData* record = Record();
    if (!record) return;
    const int64_t dy = cell.y - curCell->y;
    const int64_t dx = cell.x - curCell->x;
    int64_t ty = curCell->y;
    int64_t tx = curCell->x;
    // The click gives a direction, not a destination: the player moves one cell along the longer
    // axis, and a tie goes to the row. From row 5, column 5, a click on row 3, column 8 leads to
    // row 5, column 6. In the else branch dy cannot be zero, since the player's own cell was ruled
    // out above.
    if (std::llabs(dy) < std::llabs(dx)) tx += dx > 0 ? 1 : -1;
    else ty += dy > 0 ? 1 : -1;
    auto it = cells.find(DungeonData::MakeCellCode(curCell->floor, ty, tx));
    if (it == cells.end()) return;
    MijingGridCell& target = *it->second;

    if (record->GetStamina() <= 0) {
        ShowNotice(TextTable::GetText(Txt::MijingNoStamina), kNoticeSeconds);
        return;
    }
    // Paid before the outcome is known, so walking back over visited cells and losing a fight cost
    // the same as finding loot.
    record->SpendStamina(1);
    if (record->IsVisited(target.code)) {
        curCell = &target;
        MoveMarker(target);
        ShowStamina();
        return;
    }

    const float r = eng::Random::Range(0.0f, 1.0f);
    const auto [itemRate, monsterRate] = DungeonManager::GetFloorRates(static_cast<int32_t>(target.floor));
    // One roll decides all three outcomes. With a monster rate of 0.3 and an item rate of 0.2, 0.1
    // is a fight, 0.4 is loot and 0.7 is an empty cell. The boss cell leads to a fight whatever
    // the roll.
    if (r >= monsterRate && !target.boss) {
        std::optional<ItemId> item;
        int64_t n = 0;
        if (r < monsterRate + itemRate) {
            const auto drop = DungeonManager::RollStuffDrop(record->GetDungeonId(), nullptr, 0, nullptr);
            item = drop.first;
            n = drop.second;
        }
        GameData* data = CurrentGameData();
        const int32_t big = data && data->GetPlayer() ? data->GetPlayer()->GetBigLvl() : 0;
        curCell = &target;
        // An empty cell is recorded as visited too, so stepping on it again does not roll again.
        record->VisitCell(target.code, item, big, n);
        ShowCell(target, true, item, big, n);
        MoveMarker(target);
        ShowStamina();
        return;
    }
    // OnFightClosed takes its cell from curCell, so this must be set before the fight. The cell is
    // not yet marked visited; that waits for a win.
    curCell = &target;
    StartFight(target);
}

// Shares the small levels evenly among the floors and cuts both ends to whole numbers. With 10
// levels and 4 floors a share is 2.5, so floor 1, counted from zero, runs from 2 to 5.
std::pair<int32_t, int32_t> MiJingUI::GetBeastLvlRange(int64_t floor, int32_t floors) {
    const int32_t k = JingjieInfo::GetSmallLvlCount(0);
    const float s = static_cast<float>(k) / static_cast<float>(std::max(floors, 1));
    return {Trunc(s * static_cast<float>(floor)), Trunc(s * static_cast<float>(floor + 1))};
}

int32_t MiJingUI::GetEnemySmallLvl(int64_t floor, int32_t floors, bool boss, int32_t roll) {
    const int32_t k = JingjieInfo::GetSmallLvlCount(0);
    // The boss takes the upper end of its floor's range, while other beasts use the roll. Either
    // way the result is kept between 1 and k, so a roll of 0 on the first floor becomes 1.
    int32_t u = boss ? GetBeastLvlRange(floor, floors).second : std::max(roll, 1);
    return std::min(std::max(u, 1), k);
}

float MiJingUI::GetEnemyRate(int32_t big, int32_t small) {
    const auto k = static_cast<float>(JingjieInfo::GetSmallLvlCount(0));
    // The ceiling rises with the big level, from 0.25 at 0 to 0.5 at 20, so 10 gives 0.375; it may
    // not exceed 1. The small level then moves the rate from 0.05 at level 1 up to that ceiling at
    // level k.
    const float top = std::min(Util::Lerp(0.f, 0.25f, 20.f, 0.5f, static_cast<float>(big)), 1.f);
    return Util::Lerp(1.f, 0.05f, k, top, static_cast<float>(small));
}

void MiJingUI::StartFight(MijingGridCell& cell) {
    GameManager* gm = GameManager::Instance();
    DungeonData* record = Record();
    if (!gm || !record) return;
    // Dereferenced without a check because Record has already returned null if there is no player.
    PeoInfo& p = *gm->GetGameData().GetPlayer();
    const auto [f, floors] = record->GetFloorInfo();
    const auto [lo, hi] = GetBeastLvlRange(cell.floor, floors);
    // With more floors than levels a range can be empty: 10 levels over 20 floors give 0 to 0 on
    // the first. The lower end is then used without a roll.
    const int32_t roll = lo < hi ? eng::Random::Range(lo, hi) : lo;
    const int32_t u = GetEnemySmallLvl(cell.floor, floors, cell.boss, roll);
    const int32_t b = p.GetBigLvl();
    const float rate = GetEnemyRate(b, u);
    BattleUnit enemy = MainFunUI::MakeEnemy(b, u, b * 5000 + u * 100, rate);
    const DungeonConfig cfg = record->GetConfig();
    enemy.name = cell.boss ? TextTable::FormatWith(kBossNameFormat, cfg.yaoshou_name, TextTable::GetText(Txt::MijingBossSuffix))
                           : cfg.yaoshou_name;
    const double hp = cell.boss ? std::trunc(static_cast<double>(static_cast<float>(enemy.maxHp) * kBossHpRate))
                                : std::trunc(enemy.maxHp);
    // Both values are set together so that the enemy enters at full health after the boss's
    // multiplier.
    enemy.hp = enemy.maxHp = hp;
    BattleUnit player = PeoManager::MakeBattleUnit(p);
    player.side = BattleSide::left;
    // No callback is given for the moment the duel is decided, so the result takes effect when the
    // player closes the battle panel.
    ChallengeBattle::Start(
        TextTable::FormatWith(kBattleTitleFormat, TextTable::GetText(Txt::MijingBattleTitle), titleText->GetText()),
        player, enemy, false, nullptr, [this](int wins, int count) { OnFightClosed(wins, count); });
}

// ---- results --------------------------------------------------------------------------

ElementType MiJingUI::GetLastElement(const PeoInfo& player) {
    // Walks down from the highest element, so a player with points in several gets the last one in
    // the enum's order. Without any points the answer is jin.
    for (int e = static_cast<int>(ElementType::count) - 1; e >= 0; --e)
        if (player.GetLinggenPoint(static_cast<ElementType>(e)) > 0) return static_cast<ElementType>(e);
    return ElementType::jin;
}

void MiJingUI::OnFightClosed(int wins, int count) {
    GameManager* gm = GameManager::Instance();
    DungeonData* record = Record();
    if (!gm || !record || !curCell) return;
    GameData& data = gm->GetGameData();
    MijingGridCell& cell = *curCell;
    const int32_t l = record->GetDungeonId();

    // A loss ends the run: whichever button is pressed, the box closes the map. The cell stays
    // unvisited, although the marker has moved onto it.
    if (wins != count) {
        TipsBoxInfo info;
        info.des = TextTable::Format(Txt::MijingLost, record->GetRunLoot());
        info.btnTitle[0] = TextTable::GetText(Txt::ButtonConfirm);
        info.onClickEvent = [this](int32_t) {
            CloseMap();
            return 0;
        };
        gm->ShowMessageBox(info);
        MoveMarker(cell);
        ShowStamina();
        return;
    }
    if (!cell.boss) {
        record->VisitCell(cell.code, std::nullopt, l, 0);
        ShowCell(cell, true, std::nullopt, 0, 0);
        MoveMarker(cell);
        ShowStamina();
        ShowNotice(TextTable::GetText(Txt::MijingBeastBeaten), kNoticeSeconds);
        data.achieveManager.AddAchieveProgress(AchieveType::kill_mj_monster, 1);
        return;
    }

    record->VisitCell(cell.code, std::nullopt, 0, 0);
    ShowCell(cell, true, std::nullopt, 0, 0);
    MoveMarker(cell);
    ShowStamina();
    // Read before NextFloor can change it; the reward and the answer handler both use this number.
    const int64_t f = record->GetFloor();
    PeoInfo& p = *data.GetPlayer();
    std::shared_ptr<GfData> g = data.gfManager.CreateBossGf(l, static_cast<int32_t>(f));
    std::string text;
    if (g) {
        p.AddOwnedGf(g->GetId());
        // On the first floor of the lower realms the book's elements are replaced by the player's
        // own. This happens before the text is composed, so the box shows the final element.
        if (l <= kOwnElementLastRealm && f == 0) {
            g->ClearElements();
            g->AddElement(GetLastElement(p));
        }
        text = TextTable::FormatWith(
            kBossBoxFormat, TextTable::Format(Txt::MijingBossGf, GfListUI::ShownName(*g)),
            TextTable::FormatWith(kGradeQualityFormat, GfManager::GetGradeQualityText(g->GetGrade(), g->GetQuality())),
            Label(TextTable::GetText(Txt::GfElementsLabel), g->GetElementText()), GfListUI::GetGfAttrsText(*g));
    }
    if (l == kWxlyRealm) {
        // The extra item grows with the floor: the third floor has f 2 and gives 3.
        const int64_t n = f + 1;
        data.itemManager.AddItem(ItemId::dy_other_wxly, kWxlyRealm, n);
        const std::string line = TextTable::Emphasize(TextTable::FormatWith(
            kWxlyLineFormat, TextTable::GetText(Txt::MijingExtraReward),
            ItemManager::GetItemConfig(ItemId::dy_other_wxly, kWxlyRealm).GetName(), n));
        text = TextTable::FormatWith(kBossBoxExtraFormat, text, line);
    }
    TipsBoxInfo info;
    info.des = text;
    info.btnTitle[0] = record->IsLastFloor() ? TextTable::GetText(Txt::ButtonConfirm)
                                             : TextTable::GetText(Txt::MijingNextFloorButton);
    info.onClickEvent = [this, f](int32_t) {
        OnBossRewardAnswer(f);
        return 0;
    };
    gm->ShowMessageBox(info);
    data.achieveManager.AddAchieveProgress(AchieveType::kill_mj_boss, 1);
}

void MiJingUI::OnBossRewardAnswer(int64_t floor) {
    DungeonData* record = Record();
    if (!record) return;
    // After the last floor the map stays open and only the sweep is unlocked; the player leaves
    // with the leave button.
    if (record->IsLastFloor()) {
        record->sweepUnlocked = true;
        return;
    }
    ShowNotice(TextTable::Format(Txt::MijingNextFloor, floor + 1), kNoticeSeconds);
    // The record must advance before BuildFloor, whose routine reads the floor number from it.
    record->NextFloor();
    BuildFloor();
}

void MiJingUI::OnLeaveClick() {
    PlaySound(SoundId::btn);
    GameManager* gm = GameManager::Instance();
    DungeonData* record = Record();
    if (!gm) return;
    TipsBoxInfo info;
    info.des = TextTable::Format(Txt::MijingLeaveAsk, record ? record->GetRunLoot() : 0);
    info.btnTitle[0] = TextTable::GetText(Txt::ButtonConfirm);
    info.btnTitle[1] = TextTable::GetText(Txt::ButtonCancel);
    info.onClickEvent = [this](int32_t button) {
        // Only the first button leaves; any other answer just returns to the map.
        if (button == 0) CloseMap();
        return 0;
    };
    gm->ShowMessageBox(info);
}

void MiJingUI::CloseMap() {
    // Cells are released and a pending build is stopped before the panel closes, so the routine
    // cannot go on working on a closed map. The panels beneath are refreshed last, once this one
    // is closed.
    ResetPool();
    if (routineId) StopRoutine(routineId);
    routineId = 0;
    Close();
    if (auto* gm = GameManager::Instance()) gm->RefreshTopPanels();
}

}  // namespace lingtai
