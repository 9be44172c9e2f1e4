/*
 * Shows what each bonus source adds to the player's attributes as a table that is computed once
 * per opening. Refresh collects the per-source sets and their sum into bonusSets, fills the texts
 * above the table, then hands the list a run of row ids. OnUpdateRow turns an id back into a
 * source and reads its set, so bonusSets has to be complete before the list gets its data. The
 * header cells and the row cells take their attribute from the same column table.
 */
#include "game/screens/ui/BuffListUI.h"

#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/GfManager.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/ListItemData.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListView.h"
#include "game/state/GameData.h"

#include <array>
#include <memory>

namespace lingtai {

namespace {

// The texts of one row by column, looked up once in BindRow so that a row update needs no search
// by name.
struct BonusRow : ListCell::Parts {
    std::array<eng::Text*, BuffListUI::kColumnCount> cells{};
};

// The position here is the N of the child c_N in both header and rows. A missing entry would still
// compile and leave the last columns zero-initialised, so change the list together with
// kColumnCount.
constexpr AttrType kColumns[BuffListUI::kColumnCount] = {
    AttrType::count,       AttrType::hp,          AttrType::atk,         AttrType::def,
    AttrType::sudu,        AttrType::baoji,       AttrType::rengxing,    AttrType::shanbi,
    AttrType::mingzhong,   AttrType::xiuweisudu,  AttrType::battleexpsudu, AttrType::lingshidudu,
    AttrType::gf_sudu,     AttrType::gfsudu_jin,  AttrType::gfsudu_mu,   AttrType::gfsudu_shui,
    AttrType::gfsudu_huo,  AttrType::gfsudu_tu,   AttrType::gfsudu_feng, AttrType::gfsudu_lei,
    AttrType::gfsudu_guang};

}  // namespace

std::pair<AttrType, int32_t> BuffListUI::GetColumnAttr(int32_t column) {
    // Columns outside the table answer like column 0: 20 gives gfsudu_guang, while 21 and -1 give
    // count.
    const AttrType a = column >= 0 && column < kColumnCount ? kColumns[column] : AttrType::count;
    return {a, kColumnCount};
}

void BuffListUI::Init() {
    BindCloseButton(kClosePath);
    summaryText = Bind<eng::Text>(kSummaryPath);
    ratesText = Bind<eng::Text>(kRatesPath);
    versionText = Bind<eng::Text>(kVersionPath);
    header = Bind(kHeaderPath);
    listView = &AddListView(*Bind<eng::ScrollRect>(kTablePath), RowTemplateFromChild(kRowPath), kRowGap);
    listView->SetTopPad(kRowsTop);
    // Starts at 1 because column 0 holds source names and has no attribute to name.
    for (int32_t c = 1; c < kColumnCount; ++c)
        Bind<eng::Text>(*header, TextTable::FormatWith(kCellNameFormat, c))
            ->SetText(GfManager::GetAttrName(GetColumnAttr(c).first));
    Close();
}

void BuffListUI::BindRow(ListCell& cell) {
    auto& row = cell.MakeParts<BonusRow>();
    for (int32_t c = 0; c < kColumnCount; ++c)
        row.cells[static_cast<size_t>(c)] = Bind<eng::Text>(cell.node(), TextTable::FormatWith(kCellNameFormat, c));
}

void BuffListUI::Open() {
    BaseUI::Open();
    Refresh(true);
    header->Rect().ForceRebuild();
}

void BuffListUI::Refresh(bool scrollToTop) {
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    // Leaves before anything is cleared, so without a player the earlier table and texts stay.
    if (!player) return;
    bonusSets.clear();
    AttrDict totals;
    PeoManager::CollectAttrBonus(*player, bonusSets, totals);
    // The sum is filed under count, which is no real source, so the totals row is drawn by the
    // same code as the others.
    bonusSets[BonusSource::count].attrs = totals;

    const LunhuiRates r = player->GetLunhuiRates();
    ratesText->SetText(TextTable::Format(Txt::BuffRates, r.sum, r.lvlRate, r.ageRate));
    summaryText->SetText(MainFunUI::FormatUnitSummary(PeoManager::MakeBattleUnit(*player), *player));
    versionText->SetText(
        TextTable::Format(Txt::VersionLine, Util::GetVersionText(), gm->GetGameData().GetSlotText()));

    listView->SetData(IdRows(0, static_cast<int64_t>(BonusSource::count)), scrollToTop);
}

void BuffListUI::OnUpdateRow(ListCell& cell, ListItemData& item) {
    auto& row = cell.GetParts<BonusRow>();
    const auto source = static_cast<BonusSource>(item.GetId());
    // Uses find, not the index operator, so drawing a source without a set adds no empty entry;
    // its attribute cells all get the placeholder.
    const auto set = bonusSets.find(source);
    for (int32_t c = 0; c < kColumnCount; ++c) {
        eng::Text* text = row.cells[static_cast<size_t>(c)];
        if (c == 0) {
            text->SetText(PeoManager::GetBonusSourceName(source));
            continue;
        }
        const AttrType a = GetColumnAttr(c).first;
        // The test is presence, not value: an attribute stored as zero is still formatted as a
        // number.
        if (set != bonusSets.end() && set->second.attrs.Contains(a))
            text->SetText(GfManager::FormatAttrValue(set->second.attrs.Get(a), false));
        else
            text->SetText(TextTable::GetText(Txt::BuffPlaceholder));
    }
}

}  // namespace lingtai
