#pragma once
// Base of the character's growth panels (talent, spirit roots, meridians,
// breakthrough, rings, records): child texts, floating notices, the back
// button's way out and the panel's list of rows.
#include "game/shell/ui/BaseUI.h"
#include "game/shell/ShellTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {
class Node;
class Text;
}  // namespace eng

namespace lingtai {

class ListCell;
class ListItemData;
class GameManager;
class ListView;

class CharacterPanel : public BaseUI {
public:
    // Rows of the panel's list are painted and clicked here.
    virtual void OnUpdateRow(ListCell& cell, ListItemData& row);
    virtual void OnRowClick(ListCell& cell, ListItemData& row, int32_t type);

    // The text at path under root; logs when there is none.
    eng::Text* TextAt(eng::Node* root, std::string_view path) const;
    // The text at the panel's child path; logs a missing child or one that is not a text.
    eng::Text* TextAt(std::string_view path) const;

protected:
    static void PlaySound(SoundId id);
    // "name: value" in the game's label format.
    static std::string Label(std::string_view name, std::string_view value);
    // The start of a handler that changes the player: the button sound, then
    // the game manager, or null when there is none or the player is dead
    // (which the game then says).
    static GameManager* BeginAction();
    // A floating notice for `seconds`; logged when the game has no notice layer.
    void ShowNotice(std::string_view text, float seconds) const;
    // Sound, close, and the refresh walk over the panels left open.
    void CloseAndRefreshBelow();

    // A hidden row template: the named layout made under the panel, or null (logged).
    ListCell* RowTemplateFromLayout(const char* layout);
    // A hidden row template: a child of the panel's own layout.
    static ListCell* RowTemplateFromChild(eng::Node& row);
    // The list on listNode: one column, rowGap between rows, rows drawn from
    // tmpl (when there is one) and reported to OnUpdateRow and OnRowClick.
    ListView* AddListView(eng::Node& listNode, ListCell* tmpl, int32_t rowGap);
};

}  // namespace lingtai
