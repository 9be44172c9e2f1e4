#pragma once
// Base of every object a list row shows and of most game objects.
#include <cstdint>
#include <string>

namespace lingtai {

class ListItemData {
public:
    ListItemData() = default;
    virtual ~ListItemData() = default;
    ListItemData(const ListItemData&) = default;
    ListItemData& operator=(const ListItemData&) = default;

    int64_t GetId() const { return id; }
    void SetId(int64_t v) { id = v; }
    bool IsSelected() const { return selected; }
    void SetSelected(bool v) { selected = v; }
    // Only persisted objects belong to the saved game (saved and ticked).
    bool IsPersisted() const { return persisted; }
    void SetPersisted(bool v) { persisted = v; }
    // The number a panel gave the row when it was marked; 0 when unmarked.
    int32_t GetSelectOrder() const { return selectOrder; }
    void SetSelectOrder(int32_t v) { selectOrder = v; }

    // Display name; the base shows the decimal id.
    virtual std::string GetName() const;

protected:
    int64_t id = 0;
    bool selected = false;
    bool persisted = false;
    int32_t selectOrder = 0;
};

}  // namespace lingtai
