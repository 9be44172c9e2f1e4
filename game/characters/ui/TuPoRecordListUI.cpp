#include "game/characters/ui/TuPoRecordListUI.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/TuPoRecordData.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListView.h"
#include "game/shell/SoundManager.h"
#include "game/shell/TextTable.h"
#include "game/state/GameData.h"

namespace lingtai {

void TuPoRecordListUI::Init() {
    if (eng::Node* back = FindChild(kBackPath)) {
        if (auto* button = back->GetComponent<eng::Button>())
            button->onClick.AddListener([this] { OnBackClick(); });
        else
            eng::LogError("panel {}: '{}' is not a button", node().Name(), kBackPath);
    }
    if (eng::Node* summary = FindChild(kSummaryPath)) summaryText = summary->GetComponent<eng::Text>();
    eng::Node* listNode = FindChild(kListPath);
    eng::Node* row = FindChild(kRowPath);
    if (listNode && row) listView = AddListView(*listNode, RowTemplateFromChild(*row), kRowGap);
    if (!summaryText || !listView) eng::LogError("panel {}: its layout is incomplete", node().Name());
    Close();
}

void TuPoRecordListUI::Open() {
    Refresh(true);
    BaseUI::Open();
}

void TuPoRecordListUI::Refresh(bool scrollToTop) {
    std::vector<std::shared_ptr<ListItemData>> rows;
    if (auto* gm = GameManager::Instance())
        if (auto player = gm->GetGameData().GetPlayer()) player->GetTuPoRecords(rows);
    if (listView) listView->SetData(rows, scrollToTop);

    int64_t successes = 0;
    int64_t failures = 0;
    for (const auto& r : rows) {
        const auto* record = dynamic_cast<const TuPoRecordData*>(r.get());
        if (!record) continue;
        if (record->GetKind() == TuPoRecordType::tuposucess) ++successes;
        if (record->GetKind() == TuPoRecordType::tupofail) ++failures;
    }
    const int64_t attempts = successes + failures;
    const float rate = attempts > 0 ? static_cast<float>(successes) / static_cast<float>(attempts) : 0.f;
    if (summaryText)
        summaryText->SetText(TextTable::Format(Txt::TuPoRecordSummary, attempts, successes, failures,
                                               TextTable::FormatPercent(rate)));
}

void TuPoRecordListUI::OnBackClick() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundId::back);
    Close();
}

void TuPoRecordListUI::OnUpdateRow(ListCell& cell, ListItemData& row) {
    eng::Node* textNode = cell.node().Find(kRowTextPath);
    auto* text = textNode ? textNode->GetComponent<eng::Text>() : nullptr;
    if (text) text->SetText(row.GetName());
}

void TuPoRecordListUI::OnRowClick(ListCell&, ListItemData&, int32_t) {}

}  // namespace lingtai
