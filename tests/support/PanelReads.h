#pragma once
// What a panel test reads off the screen: a child's text, whether it shows or
// takes taps, the floating notices and the sounds played.
#include <string>
#include <vector>

namespace eng {
class Node;
class NullAudio;
}  // namespace eng

namespace lingtai {
class Game;
}

namespace lingtai::test {

// The text of the child under root, or "<no text CHILD>".
std::string TextOf(eng::Node* root, const std::string& child);
bool ShowsChild(eng::Node* root, const std::string& child);
// The child's button takes taps.
bool InteractableChild(eng::Node* root, const std::string& child);

// Texts of the floating notices on screen, oldest first; "" when none.
std::vector<std::string> Notices(const Game& game);
std::string LastNotice(const Game& game);

// Assets of the sounds played, oldest first; "" when none.
std::vector<std::string> Sounds(const eng::NullAudio& audio);
std::string LastSound(const eng::NullAudio& audio);

}  // namespace lingtai::test
