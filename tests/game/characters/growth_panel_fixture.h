#pragma once
// A game in progress with a fresh player, for the talent and spirit-root
// panels: reads of texts, buttons and notices, rows of the panel's list, and
// a seeded shared generator for the pill draws.
#include "engine/audio/NullAudio.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/characters/PeoInfo.h"
#include "game/items/ItemManager.h"
#include "game/shell/InputNumUI.h"
#include "game/shell/ListCell.h"
#include "game/shell/ListView.h"
#include "game/shell/TextTable.h"
#include "tests/game/shell/shell_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lingtai::test {

template <typename Panel, PanelId kId>
class GrowthPanelTest : public ::testing::Test {
protected:
    GrowthPanelTest() {
        h.Frame();
        h.EnterNewGame();
        h.Frame();
    }

    PeoInfo& player() { return *h.data().GetPlayer(); }
    ItemManager& bag() { return h.data().itemManager; }
    Panel& panel() { return h.gm().template GetPanelAs<Panel>(kId); }
    InputNumUI& dialog() { return h.gm().template GetPanelAs<InputNumUI>(PanelId::inputnumui); }

    eng::Node* Find(eng::Node* root, const std::string& child) { return root ? root->Find(child) : nullptr; }
    std::string TextOf(eng::Node* root, const std::string& child) {
        eng::Node* n = Find(root, child);
        auto* t = n ? n->GetComponent<eng::Text>() : nullptr;
        return t ? t->GetText() : "<no text " + child + ">";
    }
    std::string TextOf(const std::string& child) { return TextOf(&panel().node(), child); }
    bool Interactable(eng::Node* root, const std::string& child) {
        eng::Node* n = Find(root, child);
        auto* b = n ? n->GetComponent<eng::Button>() : nullptr;
        return b && b->Interactable();
    }
    bool Interactable(const std::string& child) { return Interactable(&panel().node(), child); }
    bool Active(const std::string& child) {
        eng::Node* n = Find(&panel().node(), child);
        return n && n->ActiveInHierarchy();
    }
    std::string Tap(const std::string& child) { return h.canvas->Tap(panel().node().Path() + "/" + child); }

    // The shown cell of the row with the id, or null.
    ListCell* Cell(int64_t id) {
        ListView* list = panel().GetListView();
        if (!list) return nullptr;
        for (auto [row, pool] : list->ShowMap()) {
            ListCell* c = list->CellPool()[static_cast<size_t>(pool)];
            if (c->GetRow() && c->GetRow()->GetId() == id) return c;
        }
        return nullptr;
    }
    std::vector<int64_t> RowIds() {
        std::vector<int64_t> ids;
        for (const auto& row : panel().GetListView()->Rows()) ids.push_back(row->GetId());
        return ids;
    }
    // A click of the given type on the row, as its cell reports it.
    void ClickRow(int64_t id, int32_t type) {
        ListCell* c = Cell(id);
        ASSERT_NE(c, nullptr) << "no cell for row " << id;
        c->OnClickEvent(type);
    }

    std::vector<std::string> Notices() {
        std::vector<std::string> out;
        eng::Node* layer = h.game->Root().Find("uiRoot/top/floatTips");
        for (size_t i = 0; layer && i < layer->ChildCount(); ++i) {
            eng::Node* t = layer->Child(i)->Find("text");
            if (t && !layer->Child(i)->IsDestroyed()) out.push_back(t->GetComponent<eng::Text>()->GetText());
        }
        return out;
    }
    std::string LastNotice() {
        auto all = Notices();
        return all.empty() ? std::string() : all.back();
    }
    std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (const auto& c : h.audio->Calls())
            if (c.kind == eng::NullAudio::Call::Kind::Play) out.push_back(c.assetPath);
        return out;
    }
    std::string LastSound() {
        auto all = Sounds();
        return all.empty() ? std::string() : all.back();
    }

    // Seeds the shared generator so that its next uniform draw passes the test.
    void SeedNextDraw(const std::function<bool(float)>& want) {
        for (int seed = 1;; ++seed) {
            eng::Random::InitState(seed);
            if (!want(eng::Random::Value())) continue;
            eng::Random::InitState(seed);
            return;
        }
    }
    void SeedSuccess() { SeedNextDraw([](float r) { return r < 0.01f; }); }
    void SeedFailure() { SeedNextDraw([](float r) { return r > 0.99f; }); }

    void Kill() {
        player().RecordDeath();
        ASSERT_TRUE(player().IsDead());
    }
    void SetJade(int64_t v) { player().SetMoney(CurrencyType::xianyu, BigNum::FromLong(v)); }
    int64_t Jade() { return std::stoll(player().GetMoney(CurrencyType::xianyu).ToString()); }
    // Types n into the quantity dialog the panel opened and taps its buy
    // button; the tap's error, empty when it went through.
    std::string BuyInDialog(int n) {
        if (!dialog().IsOpen()) return "the quantity dialog is not open";
        const std::string box = dialog().node().Path() + "/" + InputNumUI::kContentPath + "/";
        dialog().GetNumInput()->SetText("");  // typing adds to what the field holds
        const std::string typed = h.canvas->Type(box + InputNumUI::kNumInputPath, std::to_string(n));
        if (!typed.empty()) return typed;
        return h.canvas->Tap(box + InputNumUI::kBuyPath);
    }

    static std::string Label(std::string_view name, std::string_view value) {
        return TextTable::FormatWith(TextTable::GetLabelFormat(), name, value);
    }

    GameHarness h;
};

}  // namespace lingtai::test
