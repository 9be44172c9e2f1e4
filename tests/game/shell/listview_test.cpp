// The recycling list: column fit, content height, visible rows, recycling
// and cell clicks, on a small hand-built scroll view.
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ListItemData.h"
#include "game/shell/ui/ListView.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace lingtai {
namespace {

class ListFixture {
public:
    ListFixture(float viewW, float viewH, float cellW, float cellH) : root("list") {
        root.Rect().SetSizeDelta({viewW, viewH});
        eng::Node* content = root.AddChild("content");
        content->Rect().SetAnchors({0, 1}, {1, 1});
        content->Rect().SetPivot({0.5f, 1});
        content->Rect().SetSizeDelta({0, viewH});
        auto& scroll = root.AddComponent<eng::ScrollRect>();
        scroll.SetContent(content);
        eng::Node* tmpl = root.AddChild("cell");
        tmpl->Rect().SetSizeDelta({cellW, cellH});
        eng::Node* button = tmpl->AddChild("sell");
        button->AddComponent<eng::Button>().SetParam(7);
        tmpl->AddComponent<ListCell>();
        tmpl->SetActive(false);
        list = &root.AddComponent<ListView>();
        list->SetTemplate(tmpl->GetComponent<ListCell>());
        list->Setup();
        list->onUpdateEvent = [this](ListCell&, ListItemData& row) { painted.push_back(row.GetId()); };
    }
    static ListView::RowList Rows(int n) {
        ListView::RowList rows;
        for (int i = 0; i < n; ++i) {
            auto r = std::make_shared<ListItemData>();
            r->SetId(i);
            rows.push_back(r);
        }
        return rows;
    }
    std::set<int> ShownRows() const {
        std::set<int> s;
        for (auto [row, pool] : list->ShowMap()) s.insert(row);
        return s;
    }
    float ContentHeight() { return root.Find("content")->Rect().Height(); }

    eng::Node root;
    ListView* list = nullptr;
    std::vector<int64_t> painted;
};

TEST(ListViewColumns, FitWidensOrAddsColumnsOnce) {
    struct Case {
        int columns, cellW, columnsAfter, cellWAfter;
    };
    for (Case c : {Case{3, 300, 3, 320}, Case{2, 300, 3, 300}, Case{4, 300, 4, 300}, Case{1, 300, 1, 300}}) {
        ListFixture f(1000, 800, static_cast<float>(c.cellW), 100);
        f.list->SetColumns(c.columns);
        f.list->SetData(ListFixture::Rows(5), true);
        EXPECT_EQ(f.list->GetColumns(), c.columnsAfter) << c.columns;
        EXPECT_EQ(f.list->GetCellSize().first, c.cellWAfter) << c.columns;
        if (c.columns == 1) continue;
        // Once it has run, the fit never runs again.
        f.list->SetColumns(2);
        f.list->SetData(ListFixture::Rows(5), true);
        EXPECT_EQ(f.list->GetColumns(), 2);
    }
}

TEST(ListViewLayout, ContentHeightFollowsRows) {
    ListFixture empty(1000, 50, 300, 100);
    empty.list->SetData({}, true);
    EXPECT_TRUE(empty.list->ShowMap().empty());
    EXPECT_FLOAT_EQ(empty.ContentHeight(), 50);  // the view is taller than pad + 20
    ListFixture tiny(1000, 10, 300, 100);
    tiny.list->SetData({}, true);
    EXPECT_FLOAT_EQ(tiny.ContentHeight(), 25);

    ListFixture seven(1000, 200, 300, 100);
    seven.list->SetColumns(3);
    seven.list->SetData(ListFixture::Rows(7), true);
    EXPECT_FLOAT_EQ(seven.ContentHeight(), 3 * 110 + 5 + 20);
}

TEST(ListViewLayout, CellsArePlacedFromTheTopCentre) {
    ListFixture f(1000, 800, 300, 100);
    f.list->SetColumns(3);  // widened to 320
    f.list->SetData(ListFixture::Rows(4), true);
    ASSERT_EQ(f.ShownRows(), (std::set<int>{0, 1, 2, 3}));
    auto posOf = [&](int row) {
        int pool = f.list->ShowMap().at(row);
        return f.list->CellPool()[static_cast<size_t>(pool)]->node().Rect().AnchoredPosition();
    };
    const float p = (1000.f - 960.f) / 3.f + 320.f;
    EXPECT_FLOAT_EQ(posOf(0).x, p * 0.5f - 500.f);
    EXPECT_FLOAT_EQ(posOf(1).x, p * 1.5f - 500.f);
    EXPECT_FLOAT_EQ(posOf(2).y, -5.f);
    EXPECT_FLOAT_EQ(posOf(3).y, -115.f);
    EXPECT_EQ(f.list->CellPool()[0]->node().Rect().SizeDelta(), eng::Vec2(320, 100));
}

TEST(ListViewScrolling, OnlyVisibleRowsHaveCellsAndCellsAreReused) {
    ListFixture f(600, 500, 500, 100);
    f.list->SetData(ListFixture::Rows(100), true);
    EXPECT_EQ(f.ShownRows(), (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(f.list->CellPool().size(), 5u);
    for (ListCell* c : f.list->CellPool()) EXPECT_TRUE(c->node().ActiveSelf());

    // Just past two rows: one row above the first visible one stays.
    f.list->UpdateVisible(230);
    EXPECT_EQ(f.ShownRows(), (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(f.list->CellPool().size(), 6u);
    for (auto [row, pool] : f.list->ShowMap())
        EXPECT_EQ(f.list->CellPool()[static_cast<size_t>(pool)]->GetRow()->GetId(), row);

    f.list->UpdateVisible(5000);
    EXPECT_EQ(*f.ShownRows().begin(), 44);
    EXPECT_EQ(f.list->CellPool().size(), 6u);

    // A shorter list while scrolled far down still places its last row.
    f.list->SetRows(ListFixture::Rows(3));
    f.list->HideAllCells();
    f.list->UpdateVisible(5000);
    EXPECT_EQ(f.ShownRows(), (std::set<int>{2}));
    int active = 0;
    for (ListCell* c : f.list->CellPool()) active += c->node().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
}

TEST(ListViewScrolling, NewDataReusesCellsAndRepaintsThem) {
    ListFixture f(600, 500, 500, 100);
    f.list->SetData(ListFixture::Rows(3), true);
    EXPECT_EQ(f.painted, (std::vector<int64_t>{0, 1, 2}));
    f.painted.clear();
    auto second = ListFixture::Rows(2);
    second[0]->SetId(40);
    second[1]->SetId(41);
    f.list->SetData(second, false);
    EXPECT_EQ(f.painted, (std::vector<int64_t>{40, 41}));
    EXPECT_EQ(f.list->CellPool().size(), 3u);
    EXPECT_EQ(f.ShownRows(), (std::set<int>{0, 1}));
    f.painted.clear();
    f.list->RefreshVisibleCells();
    EXPECT_EQ(f.painted.size(), 2u);
}

TEST(ListViewNames, ShownCellsAreNamedAfterTheirPlaceAndHiddenOnesIdle) {
    ListFixture f(600, 500, 500, 100);
    std::vector<ListCell*> made;
    f.list->onCellMade = [&](ListCell& c) {
        // Made before its first paint, with no row yet.
        EXPECT_EQ(c.GetRow(), nullptr);
        made.push_back(&c);
    };
    auto namesAddressTheirRows = [&] {
        for (auto [row, pool] : f.list->ShowMap()) {
            ListCell* c = f.list->CellPool()[static_cast<size_t>(pool)];
            EXPECT_EQ(c->node().Name(), "row_" + std::to_string(row));
            EXPECT_EQ(f.root.Find("content/row_" + std::to_string(row)), &c->node()) << row;
        }
        for (ListCell* c : f.list->CellPool())
            EXPECT_TRUE(c->node().ActiveSelf() || c->node().Name() == ListCell::kIdleName) << c->node().Name();
    };
    f.list->SetData(ListFixture::Rows(100), true);
    namesAddressTheirRows();
    f.list->UpdateVisible(2330);
    EXPECT_EQ(*f.ShownRows().begin(), 20);
    namesAddressTheirRows();
    // A shorter list: the cells it does not need go idle.
    f.list->SetData(ListFixture::Rows(2), true);
    EXPECT_EQ(f.ShownRows(), (std::set<int>{0, 1}));
    namesAddressTheirRows();
    EXPECT_EQ(made, f.list->CellPool());
}

TEST(ListViewClicks, CellButtonsReportTheirType) {
    ListFixture f(600, 500, 500, 100);
    f.list->SetData(ListFixture::Rows(2), true);
    int64_t clickedRow = -1;
    int32_t clickedType = -1;
    f.list->onClickEvent = [&](ListCell&, ListItemData& row, int32_t type) {
        clickedRow = row.GetId();
        clickedType = type;
    };
    ListCell* cell = f.list->CellPool()[static_cast<size_t>(f.list->ShowMap().at(1))];
    cell->node().Find("sell")->GetComponent<eng::Button>()->Click();
    EXPECT_EQ(clickedRow, 1);
    EXPECT_EQ(clickedType, 7);
}

}  // namespace
}  // namespace lingtai
