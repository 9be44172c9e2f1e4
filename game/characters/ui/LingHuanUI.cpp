#include "game/characters/ui/LingHuanUI.h"

#include "engine/core/Log.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/GfManager.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ListItemData.h"
#include "game/shell/ui/ListView.h"
#include "game/shell/TextTable.h"
#include "game/state/GameData.h"

namespace lingtai {

namespace {

std::shared_ptr<PeoInfo> Player() {
    auto* gm = GameManager::Instance();
    return gm ? gm->GetGameData().GetPlayer() : nullptr;
}

}  // namespace

void LingHuanUI::Init() {
    titleText = TextAt(kTitlePath);
    attr0Text = TextAt(kAttr0Path);
    attr1Text = TextAt(kAttr1Path);
    MainFunUI::BindButton(&node(), kBackPath, [this] { OnBack(); });
    eng::Node* listNode = FindChild(kListPath);
    eng::Node* row = FindChild(kRowPath);
    if (listNode && row) listView = AddListView(*listNode, RowTemplateFromChild(*row), kRowGap);
    Close();
}

void LingHuanUI::Open() {
    Refresh(true);
    BaseUI::Open();
}

void LingHuanUI::OnBack() { CloseAndRefreshBelow(); }

void LingHuanUI::OnRowClick(ListCell&, ListItemData&, int32_t) { PlaySound(SoundId::btn); }

std::string LingHuanUI::AttrText(AttrType type, const AttrDict& attrs) {
    return GfManager::GetAttrText(type, attrs.Get(type));
}

void LingHuanUI::Refresh(bool scrollToTop) {
    auto player = Player();
    if (!player) return;
    rows.clear();
    for (int32_t b = player->GetBigLvl(); b >= 0; --b) {
        auto r = std::make_shared<ListItemData>();
        r->SetId(b);
        rows.push_back(std::move(r));
    }
    if (listView) listView->SetData(rows, scrollToTop);

    AttrDict attrs;
    player->AddLinghuanAttrs(attrs);
    if (attr0Text)
        attr0Text->SetText(TextTable::FormatWith(kFourAttrFormat, AttrText(AttrType::hp, attrs),
                                                 AttrText(AttrType::atk, attrs), AttrText(AttrType::def, attrs),
                                                 AttrText(AttrType::xiuweisudu, attrs)));
    if (attr1Text)
        attr1Text->SetText(TextTable::FormatWith(kThreeAttrFormat, AttrText(AttrType::battleexpsudu, attrs),
                                                 AttrText(AttrType::lingshidudu, attrs),
                                                 AttrText(AttrType::gf_sudu, attrs)));
}

void LingHuanUI::OnUpdateRow(ListCell& cell, ListItemData& row) {
    auto player = Player();
    if (!player) return;
    const int32_t b = static_cast<int32_t>(row.GetId());
    eng::Node& root = cell.node();
    auto set = [&root](const char* path, std::string_view text) {
        eng::Node* n = root.Find(path);
        if (auto* t = n ? n->GetComponent<eng::Text>() : nullptr) t->SetText(text);
    };
    set(kRowNameChild,
        TextTable::FormatWith(kPairFormat, PeoManager::GetJingjieName(b), TextTable::GetText(Txt::LingHuanName)));
    const int64_t fill = player->GetLinghuanFill(b);
    const int64_t max = PeoManager::GetLinghuanRange(b).second;
    const std::string unit = TextTable::GetText(Txt::PointsUnit);
    if (fill < 1) {
        set(kRowFillChild, TextTable::GetText(Txt::LingHuanNoRing));
        set(kRowBonusChild, TextTable::GetText(Txt::LingHuanNoRing));
    } else {
        set(kRowFillChild, TextTable::FormatWith(kPairFormat, fill, unit));
        set(kRowBonusChild, GfManager::FormatAttrValue(PeoManager::GetLinghuanBonus(b, fill), true));
    }
    set(kRowMaxChild, TextTable::FormatWith(kPairFormat, max, unit));
}

}  // namespace lingtai
