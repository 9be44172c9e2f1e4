#pragma once
// Floating notices: a short text in the middle of the screen that rises to
// the top edge over its time and then goes away. Not a panel.
#include "engine/ui/Component.h"

#include <memory>
#include <string>
#include <string_view>

namespace eng {
class Node;
}

namespace lingtai {

class FloatTips : public eng::Component {
public:
    static constexpr float kDefaultSeconds = 2.6f;
    // Layout of one notice (assets/ui/FloatTipsItem.xml) and its text child.
    static constexpr const char* kTemplateName = "FloatTipsItem";
    static constexpr const char* kTextChild = "text";

    FloatTips();
    ~FloatTips() override;

    // Loads the notice template, then hides the layer.
    void Setup();
    void Hide();
    void ShowFloatTips(std::string_view text, float seconds);

    const char* Kind() const override { return "FloatTips"; }

private:
    std::unique_ptr<eng::Node> tipsTemplate;
};

// One notice on its way up; destroys its instance when the motion ends.
class FloatTipsItem : public eng::Component {
public:
    void OnTweenEnd();
    eng::Node* tipsRect = nullptr;
    const char* Kind() const override { return "FloatTipsItem"; }
};

}  // namespace lingtai
