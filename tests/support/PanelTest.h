#pragma once
// The fixture of a panel's tests: a game in progress with a fresh player and
// the panel of class Panel registered as kId; reads of its texts, buttons and
// notices, the rows of its list (a panel with GetListView()), the quantity
// dialog it may open, and a seeded shared generator for the draws.
#include "engine/ui/InputField.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/characters/PeoInfo.h"
#include "game/items/ItemManager.h"
#include "game/shell/ui/InputNumUI.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListView.h"
#include "game/shell/TextTable.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PanelReads.h"
#include "tests/support/SeededDraw.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lingtai::test {

template <typename Panel, PanelId kId>
class PanelTest : public ::testing::Test {
protected:
    PanelTest() {
        h.Frame();
        h.EnterNewGame();
        h.Frame();
    }

    PeoInfo& player() { return *h.data().GetPlayer(); }
    ItemManager& bag() { return h.data().itemManager; }
    Panel& panel() { return h.gm().template GetPanelAs<Panel>(kId); }
    InputNumUI& dialog() { return h.gm().template GetPanelAs<InputNumUI>(PanelId::inputnumui); }

    std::string TextOf(eng::Node* root, const std::string& child) { return test::TextOf(root, child); }
    std::string TextOf(const std::string& child) { return TextOf(&panel().node(), child); }
    bool Interactable(eng::Node* root, const std::string& child) { return InteractableChild(root, child); }
    bool Interactable(const std::string& child) { return Interactable(&panel().node(), child); }
    bool Active(const std::string& child) { return ShowsChild(&panel().node(), child); }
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

    std::vector<std::string> Notices() { return test::Notices(*h.game); }
    std::string LastNotice() { return test::LastNotice(*h.game); }
    std::vector<std::string> Sounds() { return test::Sounds(*h.audio); }
    std::string LastSound() { return test::LastSound(*h.audio); }

    // Seeds the shared generator so that its next uniform draw passes the
    // test; the seed used.
    int SeedNextDraw(const std::function<bool(float)>& want) { return test::SeedNextDraw(want); }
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
