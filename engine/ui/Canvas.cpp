/*
 * Drives a tree of nodes through each frame and turns pointer, wheel, key and text input into
 * calls on their components. Render and HitTest both run Layout first, so drawing and hits agree
 * on positions. A press picks its click and drag handlers, and later moves and the release go to
 * those until PointerUp clears them. Input, update and lifecycle callbacks run inside Guard and
 * may destroy or deactivate nodes, hence the repeated NodeRef and active checks. The script hooks
 * end in the same pointer and text calls as a player's input.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/ui/Tween.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutEngine.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {
constexpr float kDragThresholdPx = 10.f;

bool IsInside(const Node* n, const Node* ancestor) {
    for (; n; n = n->Parent())
        if (n == ancestor) return true;
    return false;
}
}  // namespace

void Canvas::Guard(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        LogError("{} failed: {}", what, e.what());
    } catch (...) {
        LogError("{} failed", what);
    }
}

Canvas::Canvas(int w, int h) : root_(std::make_unique<Node>("Canvas")), width_(w), height_(h) {
    root_->canvas_ = this;
    scaler_ = &root_->AddComponent<CanvasScaler>();
    RectTransform& r = root_->Rect();
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0, 0});
    ApplyScale();
}

Canvas::~Canvas() {
    focusedField_ = nullptr;
    // root_ is declared first and would be destroyed last, so it is reset by hand while the
    // members that node teardown may reach still exist; the flush then releases nodes still
    // waiting.
    root_.reset();
    Node::FlushDestroyed();
}

void Canvas::SetScreenSize(int w, int h) {
    // At least 1 by 1, so the scale's logarithms and divisions get positive sizes.
    w = std::max(1, w);
    h = std::max(1, h);
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    ApplyScale();
    Broadcast(*root_, &Component::OnScreenResized);
}

void Canvas::SetSafeArea(RectF a) {
    // The first call goes through even if it equals the full screen, because from then on the area
    // no longer follows the screen size.
    if (safeAreaSet_ && a == safeArea_) return;
    safeArea_ = a;
    safeAreaSet_ = true;
    Broadcast(*root_, &Component::OnScreenResized);
}

RectF Canvas::SafeArea() const {
    return safeAreaSet_ ? safeArea_ : RectF{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

float Canvas::ScaleFactor() const { return scaler_->ScaleFactor(static_cast<float>(width_), static_cast<float>(height_)); }

void Canvas::ApplyScale() {
    float s = ScaleFactor();
    if (!(s > 0)) s = 1.f;
    RectTransform& r = root_->Rect();
    r.SetLocalScale({s, s});
    // Size times scale must equal the screen: 540 pixels at scale 0.5 make a root 1080 units wide.
    r.SetSizeDelta({width_ / s, height_ / s});
    appliedScale_ = s;
}

void Canvas::Layout() {
    // The scaler's setters tell nobody, so a changed reference or match is noticed here; the
    // comparison can be exact because unchanged inputs give the same floats again.
    if (ScaleFactor() != appliedScale_ ||
        !(root_->Rect().SizeDelta() == Vec2{width_ / appliedScale_, height_ / appliedScale_}))
        ApplyScale();
    LayoutEngine::Run(*root_);
}

// ---- frame --------------------------------------------------------------

void Canvas::UpdateNode(Node& n, double dt) {
    // By index, since a callback may add components and move the vector's storage; the active flag
    // is read again after each call because one may switch the node off.
    for (size_t i = 0; i < n.components_.size(); ++i) {
        if (!n.activeInHierarchy_) return;
        Component* c = n.components_[i].get();
        if (!c->started_) {
            // Set before the call, so a Start that throws is not run again next frame.
            c->started_ = true;
            Guard("Start", [c] { c->Start(); });
            if (!n.activeInHierarchy_) return;
        }
        Guard("Update", [c, dt] { c->Update(dt); });
    }
    for (size_t i = 0; i < n.children_.size(); ++i) {
        Node& ch = *n.children_[i];
        if (ch.activeInHierarchy_ && !ch.destroyed_) UpdateNode(ch, dt);
        if (!n.activeInHierarchy_) return;
    }
}

void Canvas::Update(double dt) {
    // Tweens run after component updates, so where both set a value the tween's is the one drawn.
    // Destroyed nodes are released last, when the walk over the tree is done.
    Guard("routines", [dt] { RoutineScheduler::Tick(dt); });
    UpdateNode(*root_, dt);
    Guard("tweens", [dt] { Tweens::Update(dt); });
    Node::FlushDestroyed();
}

void Canvas::RenderNode(Node& n, Renderer& r, const RenderContext& ctx) {
    if (!n.activeInHierarchy_ || n.destroyed_) return;
    for (auto& c : n.components_)
        if (auto* g = dynamic_cast<Graphic*>(c.get())) g->Render(r, ctx);
    // Pushed after the node's own graphics, so this clip limits only its children.
    if (n.clips_) r.PushClip(Graphic::ToScreen(n.rect_.WorldRect(), ctx.screenHeight));
    for (auto& ch : n.children_) RenderNode(*ch, r, ctx);
    if (n.clips_) r.PopClip();
}

void Canvas::Render(Renderer& r) {
    Layout();
    RenderContext ctx;
    ctx.screenHeight = static_cast<float>(height_);
    r.BeginFrame(width_, height_, clear_);
    RenderNode(*root_, r, ctx);
    r.EndFrame();
}

// ---- input --------------------------------------------------------------

Node* Canvas::HitNode(Node& n, Vec2 world) {
    if (!n.activeInHierarchy_ || n.destroyed_) return nullptr;
    if (n.clips_ && !n.rect_.WorldRect().Contains(world)) return nullptr;
    // Last child first, the reverse of the draw order, and children before the node itself: the
    // first hit is what was drawn on top.
    for (size_t i = n.children_.size(); i-- > 0;)
        if (Node* hit = HitNode(*n.children_[i], world)) return hit;
    for (auto& c : n.components_) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && g->RaycastTarget() && n.rect_.WorldRect().Contains(world)) return &n;
    }
    return nullptr;
}

Node* Canvas::HitTest(Vec2 screenPx) {
    Layout();
    return HitNode(*root_, Vec2{screenPx.x, height_ - screenPx.y});
}

// The search starts at n itself, and within one node the earliest component in the list wins.
Component* Canvas::HandlerAbove(Node* n, bool drag) const {
    for (; n; n = n->parent_)
        for (auto& c : n->components_)
            if (drag ? c->HandlesDrag() : c->HandlesClick()) return c.get();
    return nullptr;
}

// The raw pointer is used only while the node's reference holds, so a destroyed field reads as no
// focus.
InputField* Canvas::Focused() const { return focused_ ? focusedField_ : nullptr; }

void Canvas::SetFocus(InputField* f) {
    InputField* old = Focused();
    if (old == f) return;
    // Focus moves before the old field's handlers run, so they see the new state and a nested
    // SetFocus(nullptr) can't end the same edit twice.
    focusedField_ = f;
    focused_ = f ? f->node().Ref() : NodeRef();
    if (old) Guard("end of edit", [old] { old->EndEdit(); });
}

void Canvas::PointerDown(Vec2 screenPx) {
    Vec2 world{screenPx.x, height_ - screenPx.y};
    Node* hit = HitTest(screenPx);
    Component* click = HandlerAbove(hit, false);
    Component* drag = HandlerAbove(hit, true);
    // Leaving a field ends its edit before the tap that took focus is handled.
    if (InputField* f = Focused(); f && click != f) SetFocus(nullptr);
    pressed_ = true;
    dragging_ = false;
    pressWorld_ = lastWorld_ = world;
    pressNode_ = hit ? hit->Ref() : NodeRef();
    // A handler that takes no input is dropped, not replaced by one further up, so a disabled
    // button keeps the press from its ancestors.
    clickComp_ = click && click->IsInteractable() ? click : nullptr;
    dragComp_ = drag && drag->IsInteractable() ? drag : nullptr;
    clickTarget_ = clickComp_ ? clickComp_->node().Ref() : NodeRef();
    dragTarget_ = dragComp_ ? dragComp_->node().Ref() : NodeRef();
    PointerEvent e{screenPx, world, {}, world};
    if (clickComp_) Guard("pointer down", [&] { clickComp_->OnPointerDown(e); });
    // One widget handling both gets a single press, and the reference is tested again because the
    // first call may have destroyed the drag target.
    if (dragComp_ && dragComp_ != clickComp_ && dragTarget_) Guard("pointer down", [&] { dragComp_->OnPointerDown(e); });
    Node::FlushDestroyed();
}

void Canvas::PointerMove(Vec2 screenPx) {
    if (!pressed_) return;
    Vec2 world{screenPx.x, height_ - screenPx.y};
    PointerEvent e{screenPx, world, world - lastWorld_, pressWorld_};
    lastWorld_ = world;
    if (!dragTarget_) return;
    if (!dragging_) {
        Vec2 d = world - pressWorld_;
        // Straight-line distance, and exactly 10 already counts: 6 across and 8 down starts a
        // drag.
        if (std::hypot(d.x, d.y) < kDragThresholdPx) return;
        dragging_ = true;
        // The movement held back below the threshold is handed over at once: after moves of 4 and
        // 8 pixels in one direction the first drag gets 12, not 8.
        e.delta = world - pressWorld_;
        // A drag is not a click (unless the widget dragged is the one clicked).
        if (clickComp_ != dragComp_) clickTarget_ = NodeRef();
        Guard("begin drag", [&] { dragComp_->OnBeginDrag(e); });
    }
    if (dragTarget_) Guard("drag", [&] { dragComp_->OnDrag(e); });
    Node::FlushDestroyed();
}

void Canvas::PointerUp(Vec2 screenPx) {
    if (!pressed_) return;
    pressed_ = false;
    Vec2 world{screenPx.x, height_ - screenPx.y};
    PointerEvent e{screenPx, world, world - lastWorld_, pressWorld_};
    if (dragging_ && dragTarget_) Guard("end drag", [&] { dragComp_->OnEndDrag(e); });
    if (clickTarget_) {
        Guard("pointer up", [&] { clickComp_->OnPointerUp(e); });
        // Tested afresh, because OnPointerUp may have changed the tree. The click needs the
        // release to land on the same handler, still interactable, so sliding off a button before
        // letting go cancels it.
        Node* hit = HitTest(screenPx);
        if (clickTarget_ && HandlerAbove(hit, false) == clickComp_ && clickComp_->IsInteractable() &&
            !(dragging_ && clickComp_ != dragComp_))
            Guard("click", [&] { clickComp_->OnPointerClick(e); });
    }
    dragging_ = false;
    clickTarget_ = dragTarget_ = pressNode_ = NodeRef();
    clickComp_ = dragComp_ = nullptr;
    Node::FlushDestroyed();
}

bool Canvas::Wheel(Vec2 screenPx, Vec2 notches) {
    if (notches.x == 0 && notches.y == 0) return false;
    for (Node* n = HitTest(screenPx); n; n = n->parent_) {
        auto* sr = n->GetComponent<ScrollRect>();
        if (!sr || !sr->Content()) continue;
        // Toward the top of a list (or its left) the content moves down (or right).
        const float step = kWheelStep * ScaleFactor();
        // One notch is 160 layout units, so 80 pixels at scale 0.5; an axis the view doesn't
        // scroll contributes nothing.
        const Vec2 delta{sr->Horizontal() ? -notches.x * step : 0.f, sr->Vertical() ? -notches.y * step : 0.f};
        if (delta.x == 0 && delta.y == 0) continue;
        const Vec2 before = sr->Content()->Rect().AnchoredPosition();
        Guard("wheel", [&] { sr->ScrollBy(delta); });
        if (!(sr->Content()->Rect().AnchoredPosition() == before)) return true;
        // At its end already: a scroll view further up may take it.
    }
    return false;
}

void Canvas::TextInput(std::string_view utf8) {
    if (InputField* f = Focused()) Guard("text input", [&] { f->TypeText(utf8); });
}

void Canvas::Backspace() {
    if (InputField* f = Focused()) Guard("backspace", [&] { f->Backspace(); });
}

void Canvas::Submit() {
    if (Focused()) SetFocus(nullptr);
}

bool Canvas::BackKey() {
    for (size_t i = backHandlers_.size(); i-- > 0;) {
        // A handler that returned false may still have removed entries, so the index can lie past
        // the end.
        if (i >= backHandlers_.size()) continue;
        BackHandler& h = backHandlers_[i];
        // The flag tells a handler added without an owner, which stays eligible, from one whose
        // owner is gone: both have a null reference.
        if (h.hasOwner) {
            Node* o = h.owner.get();
            if (!o || !o->ActiveInHierarchy()) continue;
        }
        bool taken = false;
        // Copied, since the handler may remove itself or add another, which would invalidate h
        // while it runs.
        auto fn = h.fn;
        Guard("back key", [&] { taken = fn(); });
        if (taken) {
            Node::FlushDestroyed();
            return true;
        }
    }
    return false;
}

int Canvas::AddBackHandler(std::function<bool()> handler, Node* owner) {
    backHandlers_.push_back({++nextBackId_, std::move(handler), owner ? owner->Ref() : NodeRef(), owner != nullptr});
    return nextBackId_;
}

void Canvas::RemoveBackHandler(int id) {
    for (auto it = backHandlers_.begin(); it != backHandlers_.end(); ++it)
        if (it->id == id) {
            backHandlers_.erase(it);
            return;
        }
}

// ---- lifecycle ------------------------------------------------------------

void Canvas::Broadcast(Node& n, void (Component::*fn)()) {
    if (!n.activeInHierarchy_ || n.destroyed_) return;
    for (size_t i = 0; i < n.components_.size(); ++i) {
        Component* c = n.components_[i].get();
        Guard("lifecycle", [c, fn] { (c->*fn)(); });
    }
    for (size_t i = 0; i < n.children_.size(); ++i) Broadcast(*n.children_[i], fn);
}

void Canvas::Background() { Broadcast(*root_, &Component::OnBackground); }
void Canvas::Foreground() { Broadcast(*root_, &Component::OnForeground); }
void Canvas::Quit() { Broadcast(*root_, &Component::OnQuit); }

// ---- scripts --------------------------------------------------------------

std::string Canvas::TapNode(Node* target, const std::string& name) {
    RectF r = target->Rect().WorldRect();
    Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    if (r.w <= 0 || r.h <= 0) return "'" + name + "' has no size to tap";
    if (c.x < 0 || c.y < 0 || c.x >= width_ || c.y >= height_) return "'" + name + "' is off screen";
    Vec2 screen{c.x, height_ - c.y};
    Node* hit = HitTest(screen);
    if (!hit) return "nothing to tap at '" + name + "'";
    // Either direction passes: the hit may be an image inside the target, or the target may be a
    // label inside the button that catches the tap.
    if (!IsInside(hit, target) && !IsInside(target, hit))
        return "tap on '" + name + "' was taken by '" + hit->Path() + "'";
    Component* click = HandlerAbove(hit, false);
    if (click && !click->IsInteractable()) return "'" + name + "' is not interactable";
    PointerDown(screen);
    PointerUp(screen);
    return {};
}

std::string Canvas::Tap(const std::string& path) {
    Layout();
    Node* n = Find(path);
    if (!n) return "no node '" + path + "'";
    if (!n->ActiveInHierarchy()) return "'" + path + "' is not active";
    return TapNode(n, path);
}

std::string Canvas::TapText(const std::string& label) {
    Layout();
    std::vector<Button*> buttons;
    root_->GetComponentsInChildren<Button>(buttons, false);
    Button* first = nullptr;
    // Matches are searched from the last collected back, and one that is itself hit at its centre
    // wins over a covered one.
    for (size_t i = buttons.size(); i-- > 0;) {
        Button* b = buttons[i];
        Text* t = b->Label();
        if (!b->Interactable() || !t || !t->node().ActiveInHierarchy() || t->GetText() != label) continue;
        if (!first) first = b;
        RectF r = b->node().Rect().WorldRect();
        Node* hit = HitTest(Vec2{r.x + r.w * 0.5f, height_ - (r.y + r.h * 0.5f)});
        if (hit && IsInside(hit, &b->node())) return TapNode(&b->node(), b->node().Path());
    }
    // No match is on top at its own centre, so TapNode decides on this one and its message says
    // what is in the way.
    if (first) return TapNode(&first->node(), first->node().Path());
    return "no interactable button labelled '" + label + "'";
}

std::string Canvas::Type(const std::string& path, const std::string& text) {
    Layout();
    Node* n = Find(path);
    if (!n) return "no node '" + path + "'";
    auto* f = n->GetComponent<InputField>();
    if (!f) return "'" + path + "' is not an input field";
    if (!n->ActiveInHierarchy()) return "'" + path + "' is not active";
    if (std::string err = TapNode(n, path); !err.empty()) return err;
    if (Focused() != f) return "'" + path + "' did not take the focus";
    // Empty the field first, one backspace at a time as a player would; stop
    // if a handler keeps the text from getting shorter.
    for (size_t left = f->GetText().size(); left > 0;) {
        Backspace();
        if (Focused() != f) return "'" + path + "' lost the focus while it was cleared";
        const size_t now = f->GetText().size();
        if (now >= left) break;
        left = now;
    }
    TextInput(text);
    Submit();
    return {};
}

void Canvas::DumpTree(std::ostream& out) {
    Layout();
    std::function<void(Node&)> walk = [&](Node& n) {
        if (!n.activeInHierarchy_ || n.destroyed_) return;
        if (&n != root_.get()) {
            const Component* kind = nullptr;
            int best = -1;
            for (auto& c : n.components_) {
                // The rank picks the one component that stands for the node: interactable 4, text
                // 3, other non-graphics 2, other graphics 1. Only a higher rank replaces the
                // choice, so a tie stays with the earlier component.
                int rank = c->DumpInteractable() ? 4 : dynamic_cast<Text*>(c.get()) ? 3
                           : dynamic_cast<Graphic*>(c.get()) ? 1 : 2;
                if (rank > best) {
                    best = rank;
                    kind = c.get();
                }
            }
            std::string text;
            if (kind)
                if (auto t = kind->DumpText()) text = *t;
            std::string esc;
            for (char ch : text) {
                if (ch == '\n') esc += "\\n";
                else if (ch == '"') esc += "\\\"";
                else esc += ch;
            }
            std::string inter = "-";
            if (kind)
                if (auto i = kind->DumpInteractable()) inter = *i ? "interactable" : "not-interactable";
            out << n.Path() << '\t' << (kind ? kind->Kind() : "Node") << "\t\"" << esc << "\"\t" << inter << '\n';
        }
        for (auto& ch : n.children_) walk(*ch);
    };
    walk(*root_);
}

}  // namespace eng
