/*
 * Gives panels their shared plumbing: finding texts, showing notices, starting an action, closing,
 * and wiring a list of rows. A panel gets a template from one of the RowTemplate methods and
 * passes it to AddListView, after which the list reports painting and clicks to the two virtual
 * row methods.
 */
#include "game/characters/ui/CharacterPanel.h"

#include "engine/core/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/shell/ui/FloatTips.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListView.h"
#include "game/shell/SoundManager.h"
#include "game/shell/TextTable.h"

#include <string>

namespace lingtai {

// Empty by default, so a panel without rows need not override it.
void CharacterPanel::OnUpdateRow(ListCell&, ListItemData&) {}

void CharacterPanel::OnRowClick(ListCell&, ListItemData&, int32_t) {}

void CharacterPanel::PlaySound(SoundId id) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(id);
}

std::string CharacterPanel::Label(std::string_view name, std::string_view value) {
    return TextTable::FormatWith(TextTable::GetLabelFormat(), name, value);
}

// The sound comes before the tests, so a dead player's click is still heard.
GameManager* CharacterPanel::BeginAction() {
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    return gm && !gm->CheckPlayerDead(true) ? gm : nullptr;
}

eng::Text* CharacterPanel::TextAt(eng::Node* root, std::string_view path) const {
    eng::Node* n = root ? root->Find(path) : nullptr;
    auto* t = n ? n->GetComponent<eng::Text>() : nullptr;
    if (!t) eng::LogError("panel {}: no text '{}'", node().Name(), path);
    return t;
}

eng::Text* CharacterPanel::TextAt(std::string_view path) const {
    eng::Node* n = FindChild(path);
    auto* t = n ? n->GetComponent<eng::Text>() : nullptr;
    // Testing n keeps a missing child from being reported as one of the wrong type.
    if (n && !t) eng::LogError("panel {}: '{}' is not a text", node().Name(), path);
    return t;
}

void CharacterPanel::ShowNotice(std::string_view text, float seconds) const {
    auto* gm = GameManager::Instance();
    // A missing manager and a missing notice layer both leave tips null, and the text then goes to
    // the log.
    if (FloatTips* tips = gm ? gm->GetFloatTips() : nullptr)
        tips->ShowFloatTips(text, seconds);
    else
        eng::LogError("panel {}: notice not shown: {}", node().Name(), text);
}

void CharacterPanel::CloseAndRefreshBelow() {
    PlaySound(SoundId::back);
    // Closing comes first, so the refresh deals with the panels that remain.
    Close();
    if (auto* gm = GameManager::Instance()) gm->RefreshTopPanels();
}

ListCell* CharacterPanel::RowTemplateFromLayout(const char* layout) {
    std::string error;
    eng::Node* tmpl = eng::LayoutLoader::Main().Instantiate(layout, &node(), &error);
    if (!tmpl) {
        eng::LogError("panel {}: no row layout: {}", node().Name(), error);
        return nullptr;
    }
    tmpl->SetName("row_template");
    tmpl->SetActive(false);
    return &tmpl->AddComponent<ListCell>();
}

ListCell* CharacterPanel::RowTemplateFromChild(eng::Node& row) {
    row.SetActive(false);
    // A cell already on the node is reused rather than doubled.
    ListCell* cell = row.GetComponent<ListCell>();
    return cell ? cell : &row.AddComponent<ListCell>();
}

ListView* CharacterPanel::AddListView(eng::Node& listNode, ListCell* tmpl, int32_t rowGap) {
    auto* list = &listNode.AddComponent<ListView>();
    if (tmpl) list->SetTemplate(tmpl);
    list->Setup();
    list->SetColumns(1);
    list->SetRowGap(rowGap);
    // Both lambdas call virtual methods through this, so a derived panel's overrides receive the
    // events. They hold a bare pointer, so the panel must live as long as the list can raise them.
    list->onUpdateEvent = [this](ListCell& c, ListItemData& r) { OnUpdateRow(c, r); };
    list->onClickEvent = [this](ListCell& c, ListItemData& r, int32_t type) { OnRowClick(c, r, type); };
    return list;
}

}  // namespace lingtai
