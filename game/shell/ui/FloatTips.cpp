/*
 * Builds one notice layout at set-up and clones it for each message, so several notices can be
 * rising at once. ShowFloatTips fills and sizes a clone, then hands it to a tween whose completion
 * makes the clone's FloatTipsItem destroy it. Setup must run before the first message, or the text
 * is only logged.
 */
#include "game/shell/ui/FloatTips.h"

#include "engine/core/Log.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace lingtai {

FloatTips::FloatTips() = default;
FloatTips::~FloatTips() = default;

void FloatTips::Setup() {
    std::string error;
    tipsTemplate = eng::LayoutLoader::Main().Build(kTemplateName, &error);
    if (!tipsTemplate) eng::LogError("floating notices: no template: {}", error);
    Hide();
}

void FloatTips::Hide() { node().SetActive(false); }

void FloatTips::ShowFloatTips(std::string_view text, float seconds) {
    node().SetActive(true);
    if (!tipsTemplate) {
        eng::LogError("floating notice not shown (no template): {}", text);
        return;
    }
    eng::Node* inst = eng::Node::Instantiate(*tipsTemplate, &node());
    auto& item = inst->AddComponent<FloatTipsItem>();
    item.tipsRect = inst;
    eng::Node* textNode = inst->Find(kTextChild);
    eng::Text* label = textNode ? textNode->GetComponent<eng::Text>() : nullptr;

    auto& rect = inst->Rect();
    rect.SetAnchoredPosition({0.f, 0.f});
    float w = 0.f, h = 0.f;
    if (label) {
        label->SetText(text);
        // The layout is rebuilt with the new text before its preferred size is read for the box.
        textNode->Rect().ForceRebuild();
        w = label->PreferredWidth();
        h = label->PreferredHeight();
    } else {
        eng::LogError("floating notice template has no text '{}'", kTextChild);
    }
    rect.SetLocalScale({1.f, 1.f});
    // Padding of 40 by 20 with a floor of 200 by 60: a text 300 wide gets a box of 340, one 100
    // wide gets 200.
    rect.SetSizeDelta({std::max(w + 40.f, 200.f), std::max(h + 20.f, 60.f)});
    rect.ForceRebuild();

    eng::Canvas* canvas = node().GetCanvas();
    const float top = canvas ? static_cast<float>(canvas->ScreenHeight()) : 1920.f;
    // The callback holds a node reference instead of the raw pointer, and does nothing when the
    // notice has gone before the motion ends.
    eng::NodeRef ref = inst->Ref();
    eng::Tween::MoveWorldY(*inst, top, seconds)
        .SetEase(eng::Ease::Flash)
        .OnComplete([ref] {
            if (eng::Node* n = ref.get())
                if (auto* it = n->GetComponent<FloatTipsItem>()) it->OnTweenEnd();
        })
        .Play();
    node().SetAsLastSibling();
}

void FloatTipsItem::OnTweenEnd() {
    if (tipsRect) eng::Node::Destroy(tipsRect);
    tipsRect = nullptr;
}

}  // namespace lingtai
