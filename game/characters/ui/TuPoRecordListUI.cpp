/*
 * Fills the list with the player's records and sums them up above it. Init binds the widgets and
 * the row template, and Open runs Refresh, which hands the records to the list view and then
 * counts them for the summary. A row finds its text widget in BindRow and gets its words in
 * OnUpdateRow.
 */
#include "game/characters/ui/TuPoRecordListUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/TuPoRecordData.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListView.h"
#include "game/shell/TextTable.h"
#include "game/state/GameData.h"

namespace lingtai {

namespace {

// The one text of a record's row.
struct RecordRow : ListCell::Parts {
    eng::Text* text = nullptr;
};

}  // namespace

void TuPoRecordListUI::Init() {
    BindButton(kBackPath, [this] { OnBackClick(); });
    summaryText = Bind<eng::Text>(kSummaryPath);
    listView = &AddListView(*Bind<eng::ScrollRect>(kListPath), RowTemplateFromChild(kRowPath), kRowGap);
    Close();
}

void TuPoRecordListUI::BindRow(ListCell& cell) {
    cell.MakeParts<RecordRow>().text = Bind<eng::Text>(cell.node(), kRowTextPath);
}

void TuPoRecordListUI::Open() {
    // The rows are replaced before the panel is shown, so it opens on the current log, scrolled to
    // the top.
    Refresh(true);
    BaseUI::Open();
}

void TuPoRecordListUI::Refresh(bool scrollToTop) {
    std::vector<std::shared_ptr<ListItemData>> rows;
    // Without a manager or a player the rows stay empty, which gives an empty list and a summary
    // of zeros.
    if (auto* gm = GameManager::Instance())
        if (auto player = gm->GetGameData().GetPlayer()) player->GetTuPoRecords(rows);
    listView->SetData(rows, scrollToTop);

    int64_t successes = 0;
    int64_t failures = 0;
    for (const auto& r : rows) {
        const auto* record = dynamic_cast<const TuPoRecordData*>(r.get());
        if (!record) continue;
        // Records of other kinds stay in the list but count as no attempt.
        if (record->GetKind() == TuPoRecordType::tuposucess) ++successes;
        if (record->GetKind() == TuPoRecordType::tupofail) ++failures;
    }
    const int64_t attempts = successes + failures;
    // With 3 successes and 1 failure the rate is 3 / 4 = 0.75; with no attempts it is 0, which
    // avoids dividing by zero.
    const float rate = attempts > 0 ? static_cast<float>(successes) / static_cast<float>(attempts) : 0.f;
    summaryText->SetText(TextTable::Format(Txt::TuPoRecordSummary, attempts, successes, failures,
                                           TextTable::FormatPercent(rate)));
}

void TuPoRecordListUI::OnBackClick() {
    PlaySound(SoundId::back);
    Close();
}

void TuPoRecordListUI::OnUpdateRow(ListCell& cell, ListItemData& row) {
    cell.GetParts<RecordRow>().text->SetText(row.GetName());
}

// A click on a row does nothing.
void TuPoRecordListUI::OnRowClick(ListCell&, ListItemData&, int32_t) {}

}  // namespace lingtai
