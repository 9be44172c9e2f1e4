#pragma once
// The root component of a list cell: the row it shows and its list. Buttons
// inside the cell report clicks with a type number through OnClickEvent.
#include "engine/ui/Component.h"

#include <cstdint>
#include <memory>

namespace lingtai {

class ListItemData;
class ListView;

class ListCell : public eng::Component {
public:
    ListCell() = default;
    ListCell(const ListCell& o) : eng::Component(o) {}

    const std::shared_ptr<ListItemData>& GetRow() const { return row; }
    void SetRow(std::shared_ptr<ListItemData> r) { row = std::move(r); }
    ListView* GetListView() const { return listView; }
    void SetListView(ListView* v) { listView = v; }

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
};

}  // namespace lingtai
