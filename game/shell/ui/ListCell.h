#pragma once
// The root component of a list cell: the row it shows, its list and the
// widgets its panel bound in it. Buttons inside the cell report clicks with a
// type number through OnClickEvent. A shown cell is named after its row's
// place in the list (row_0, row_1 ...), so a script or a dump can reach each.
#include "engine/ui/Component.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace lingtai {

class ListItemData;
class ListView;

class ListCell : public eng::Component {
public:
    static constexpr std::string_view kNameFormat = "row_{0}";
    static constexpr const char* kIdleName = "row_idle";

    // The widgets of one row, bound once per cell by the panel that owns the
    // list (each panel derives its own).
    struct Parts {
        virtual ~Parts() = default;
    };

    ListCell() = default;
    // A copy shows no row and binds its own parts.
    ListCell(const ListCell& o) : eng::Component(o) {}

    const std::shared_ptr<ListItemData>& GetRow() const { return row; }
    void SetRow(std::shared_ptr<ListItemData> r) { row = std::move(r); }
    ListView* GetListView() const { return listView; }
    void SetListView(ListView* v) { listView = v; }

    // Fresh parts of the panel's type for the cell, to bind.
    template <typename P>
    P& MakeParts() {
        auto made = std::make_unique<P>();
        P& p = *made;
        parts = std::move(made);
        return p;
    }
    // The parts the panel bound, as the panel's own type.
    template <typename P>
    P& GetParts() const {
        return static_cast<P&>(*parts);
    }

    // Names the cell after the row's place in the list; -1: the cell is idle.
    void SetIndex(int32_t i);
    int32_t GetIndex() const { return index; }

    // Reports a click of the given type to the list's owner.
    void OnClickEvent(int32_t type);
    void SetVisible(bool visible);
    // Binds every button below the cell to OnClickEvent, the button's param
    // being the type.
    void BindButtons();

    const char* Kind() const override { return "ListCell"; }

private:
    std::shared_ptr<ListItemData> row;
    ListView* listView = nullptr;
    std::unique_ptr<Parts> parts;
    int32_t index = -1;
};

}  // namespace lingtai
