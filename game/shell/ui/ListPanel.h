#pragma once
// Base of the panels built from child texts, floating notices, a way back and
// a list of rows, whatever their subsystem (the growth panels, the title
// screen's slots, the main screen, the dialogs): the button sound, the label
// format, the start of a handler that changes the player, and the list whose
// rows it binds, paints and answers.
#include "game/shell/GamePort.h"
#include "game/shell/ui/BaseUI.h"
#include "game/shell/ShellTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class ScrollRect;
}  // namespace eng

namespace lingtai {

class ListCell;
class ListItemData;
class GameManager;
class ListView;

class ListPanel : public BaseUI {
public:
    // Rows of the panel's list. BindRow binds a cell's widgets once: the
    // template's in Init (so the boot test checks the row layout), then each
    // cell's as the list makes it. OnUpdateRow paints a shown row, OnRowClick
    // answers its buttons.
    virtual void BindRow(ListCell& cell);
    virtual void OnUpdateRow(ListCell& cell, ListItemData& row);
    virtual void OnRowClick(ListCell& cell, ListItemData& row, int32_t type);

protected:
    static void PlaySound(SoundId id);
    // "name: value" in the game's label format.
    static std::string Label(std::string_view name, std::string_view value);
    // The start of a handler that changes the player: the button sound, then
    // the game manager, or null when there is none or the player is dead
    // (which the game then says).
    static GameManager* BeginAction();
    // How long a panel's floating notice stays.
    static constexpr float kNoticeSeconds = GamePort::kNoticeSeconds;
    // A floating notice for `seconds`; logged when the game has no notice layer.
    void ShowNotice(std::string_view text, float seconds) const;
    // A floating notice of the usual length.
    void Notice(std::string_view text) const { ShowNotice(text, kNoticeSeconds); }
    // Plain rows whose ids run from `first` to `last`, both included, in that
    // direction (a level, a floor, a part number each).
    static std::vector<std::shared_ptr<ListItemData>> IdRows(int64_t first, int64_t last);

    // A hidden row template: the named layout made under `parent` (the panel
    // when null). A layout that does not build is a bind error; an empty row
    // stands in.
    ListCell& RowTemplateFromLayout(const char* layout, eng::Node* parent = nullptr);
    // A hidden row template: the child of the panel's own layout at path.
    ListCell& RowTemplateFromChild(std::string_view path);
    // The list on the scroll view: one column, rowGap between rows, rows drawn
    // from tmpl, bound by BindRow and reported to OnUpdateRow and OnRowClick.
    ListView& AddListView(eng::ScrollRect& scroll, ListCell& tmpl, int32_t rowGap);
    // A list whose rows the panel binds, paints and answers apart from its
    // main list's (a panel with two lists).
    ListView& AddListView(eng::ScrollRect& scroll, ListCell& tmpl, int32_t rowGap,
                          std::function<void(ListCell&)> bindRow,
                          std::function<void(ListCell&, ListItemData&)> updateRow,
                          std::function<void(ListCell&, ListItemData&, int32_t)> rowClick);
};

}  // namespace lingtai
