/*
 * Looks nodes up by path and reads their components for the panel tests. For a single child, a
 * null root, a missing node or a missing component yields a placeholder or false, so the test
 * fails on a comparison and does not crash. The readers for the latest notice or sound take the
 * last entry of the full list.
 */
#include "tests/support/PanelReads.h"

#include "engine/audio/NullAudio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/Game.h"

namespace lingtai::test {

namespace {
eng::Node* Find(eng::Node* root, const std::string& child) { return root ? root->Find(child) : nullptr; }
}  // namespace

std::string TextOf(eng::Node* root, const std::string& child) {
    eng::Node* n = Find(root, child);
    auto* t = n ? n->GetComponent<eng::Text>() : nullptr;
    return t ? t->GetText() : "<no text " + child + ">";
}

bool ShowsChild(eng::Node* root, const std::string& child) {
    eng::Node* n = Find(root, child);
    return n && n->ActiveInHierarchy();
}

bool InteractableChild(eng::Node* root, const std::string& child) {
    eng::Node* n = Find(root, child);
    auto* b = n ? n->GetComponent<eng::Button>() : nullptr;
    return b && b->Interactable();
}

std::vector<std::string> Notices(const Game& game) {
    std::vector<std::string> out;
    eng::Node* layer = game.Root().Find("uiRoot/top/floatTips");
    // Without the layer node the loop does not run and the list stays empty.
    for (size_t i = 0; layer && i < layer->ChildCount(); ++i) {
        eng::Node* t = layer->Child(i)->Find("text");
        // A destroyed notice can still be among the children, so it is left out.
        if (t && !layer->Child(i)->IsDestroyed()) out.push_back(t->GetComponent<eng::Text>()->GetText());
    }
    return out;
}

std::string LastNotice(const Game& game) {
    auto all = Notices(game);
    return all.empty() ? std::string() : all.back();
}

std::vector<std::string> Sounds(const eng::NullAudio& audio) {
    std::vector<std::string> out;
    for (const auto& c : audio.Calls())
        if (c.kind == eng::NullAudio::Call::Kind::Play) out.push_back(c.assetPath);
    return out;
}

std::string LastSound(const eng::NullAudio& audio) {
    auto all = Sounds(audio);
    return all.empty() ? std::string() : all.back();
}

}  // namespace lingtai::test
