/*
 * Paints a read-only list of realms together with the attribute totals of the player's rings.
 * Refresh builds rows that carry nothing but a realm index, and OnUpdateRow turns that index into
 * texts, asking the player again each time, so no ring value is cached in the panel. BindRow has
 * to run on a cell before OnUpdateRow, which writes through the widget pointers stored there.
 * Without a player both repaint methods return and leave the old texts standing.
 */
#include "game/characters/ui/LingHuanUI.h"

#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/ui/AddTianfuListUI.h"
#include "game/characters/PeoManager.h"
#include "game/items/GfManager.h"
#include "game/shell/ui/CurrentPlayer.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ListItemData.h"
#include "game/shell/ui/ListView.h"
#include "game/shell/TextTable.h"
#include "game/state/GameData.h"

namespace lingtai {

namespace {

std::shared_ptr<PeoInfo> Player() { return CurrentPlayer(); }

// The widgets of a realm's ring row.
struct RingRow : ListCell::Parts {
    eng::Text* name = nullptr;
    eng::Text* fill = nullptr;
    eng::Text* bonus = nullptr;
    eng::Text* max = nullptr;
};

}  // namespace

void LingHuanUI::Init() {
    titleText = Bind<eng::Text>(kTitlePath);
    attr0Text = Bind<eng::Text>(kAttr0Path);
    attr1Text = Bind<eng::Text>(kAttr1Path);
    BindButton(kBackPath, [this] { OnBack(); });
    listView = &AddListView(*Bind<eng::ScrollRect>(kListPath), RowTemplateFromChild(kRowPath), kRowGap);
    Close();
}

void LingHuanUI::BindRow(ListCell& cell) {
    auto& row = cell.MakeParts<RingRow>();
    eng::Node& root = cell.node();
    row.name = Bind<eng::Text>(root, kRowNameChild);
    row.fill = Bind<eng::Text>(root, kRowFillChild);
    row.bonus = Bind<eng::Text>(root, kRowBonusChild);
    row.max = Bind<eng::Text>(root, kRowMaxChild);
}

void LingHuanUI::Open() {
    Refresh(true);
    BaseUI::Open();
}

void LingHuanUI::OnBack() { CloseAndRefreshBelow(); }

void LingHuanUI::OnRowClick(ListCell&, ListItemData&, int32_t) { PlaySound(SoundId::btn); }

void LingHuanUI::Refresh(bool scrollToTop) {
    auto player = Player();
    if (!player) return;
    rows.clear();
    // One row per realm; a forged level beyond any the game reaches shows as
    // many rows as the rules walk.
    for (int32_t b = JingjieInfo::WalkLimit(player->GetBigLvl()); b >= 0; --b) {
        // The id is the realm index that OnUpdateRow reads back. A walk limit of 3 adds ids 3, 2,
        // 1 and 0, so the highest realm comes first and the list ends with realm 0.
        auto r = std::make_shared<ListItemData>();
        r->SetId(b);
        rows.push_back(std::move(r));
    }
    listView->SetData(rows, scrollToTop);

    // Starts empty on each refresh, so the totals hold the contribution of the rings alone and
    // nothing adds up over repeated calls.
    AttrDict attrs;
    player->AddLinghuanAttrs(attrs);
    AddTianfuListUI::ShowGrowthAttrs(*attr0Text, *attr1Text, kFourAttrFormat, kThreeAttrFormat, attrs);
}

void LingHuanUI::OnUpdateRow(ListCell& cell, ListItemData& row) {
    auto player = Player();
    if (!player) return;
    const int32_t b = static_cast<int32_t>(row.GetId());
    RingRow& r = cell.GetParts<RingRow>();
    r.name->SetText(TextTable::FormatWith(kPairFormat, PeoManager::GetJingjieName(b),
                                          TextTable::GetText(Txt::LingHuanName)));
    const int64_t fill = player->GetLinghuanFill(b);
    const int64_t max = PeoManager::GetLinghuanRange(b).second;
    const std::string unit = TextTable::GetText(Txt::PointsUnit);
    // A fill below 1 shows the no-ring text in both columns and skips the bonus calculation; the
    // maximum is written either way, so a realm without a ring still tells its capacity.
    if (fill < 1) {
        r.fill->SetText(TextTable::GetText(Txt::LingHuanNoRing));
        r.bonus->SetText(TextTable::GetText(Txt::LingHuanNoRing));
    } else {
        r.fill->SetText(TextTable::FormatWith(kPairFormat, fill, unit));
        r.bonus->SetText(GfManager::FormatAttrValue(PeoManager::GetLinghuanBonus(b, fill), true));
    }
    r.max->SetText(TextTable::FormatWith(kPairFormat, max, unit));
}

}  // namespace lingtai
