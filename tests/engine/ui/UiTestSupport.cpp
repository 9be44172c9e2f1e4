/*
 * Builds a child that covers the given rectangle, measured from the parent's lower-left corner,
 * and gives it an Image.
 */
#include "UiTestSupport.h"

#include "engine/ui/Image.h"

namespace uitest {

eng::Node* Box(eng::Node& parent, const std::string& name, eng::RectF r) {
    eng::Node* n = parent.AddChild(name);
    auto& rt = n->Rect();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition({r.x, r.y});
    rt.SetSizeDelta({r.w, r.h});
    n->AddComponent<eng::Image>();
    return n;
}

}  // namespace uitest
