#pragma once
// The seam between the engine and the game: builds the whole game on a
// canvas (sounds, the panel layouts with their panels, the controller),
// connects the controller as the port of the game's state, and tears it all
// down again, so each run or test starts from a clean game.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Canvas;
class Node;
}  // namespace eng

namespace lingtai {

class BaseUI;
class GameManager;
class SoundManager;

class Game {
public:
    // One panel: its layout (assets/ui/<name>.xml) and the class put on it.
    struct PanelEntry {
        const char* name;
        std::function<BaseUI&(eng::Node&)> attach;
    };
    // Every panel, in drawing order (a later one draws over an earlier one).
    static const std::vector<PanelEntry>& Panels();

    static constexpr const char* kRootLayout = "Game";

    // Loads the layouts through eng::Assets, builds the tree under the
    // canvas root and starts the controller (its set-up runs at once; the
    // agreement opens at the first frame). Time sources: empty keeps the
    // setting or the defaults.
    explicit Game(eng::Canvas& canvas, std::vector<std::string> timeSources = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    GameManager& Manager() const { return *manager; }
    eng::Node& Root() const { return *root; }
    // Layout problems met while building, and the children a panel looked
    // up and did not find (empty when all was well).
    const std::string& Errors() const { return errors; }

private:
    eng::Canvas& canvas;
    std::unique_ptr<SoundManager> sound;
    eng::Node* root = nullptr;
    GameManager* manager = nullptr;
    std::string errors;
};

}  // namespace lingtai
