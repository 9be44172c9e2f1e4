#pragma once
// The UI root: owns the node tree, the scaler, the screen size and safe area;
// routes input; runs updates, routines and tweens; lays out and draws.
// Handlers that throw are caught here, logged, and the frame goes on.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/ui/Node.h"

namespace eng {

class Renderer;
class CanvasScaler;
class InputField;

class Canvas {
public:
    Canvas(int screenWidth = 1080, int screenHeight = 1920);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The root spans the screen in layout units (screen / scale factor).
    Node& Root() { return *root_; }
    CanvasScaler& Scaler() { return *scaler_; }
    Node* Find(std::string_view path) const { return root_->Find(path); }

    // A new size or safe area reaches every active component (OnScreenResized).
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return width_; }
    int ScreenHeight() const { return height_; }
    // Safe area in screen pixels, y up from the bottom-left (the full screen
    // unless set).
    void SetSafeArea(RectF area);
    RectF SafeArea() const;
    float ScaleFactor() const;
    Color ClearColor() const { return clear_; }
    void SetClearColor(Color c) { clear_ = c; }

    // Pointer input in screen pixels, y down.
    void PointerDown(Vec2 screenPx);
    void PointerUp(Vec2 screenPx);
    void PointerMove(Vec2 screenPx);
    // Mouse wheel at a screen point, in notches (y > 0: away from the player,
    // toward the top of a list). The nearest scroll view above the topmost
    // hit takes it; returns whether one moved.
    bool Wheel(Vec2 screenPx, Vec2 notches);
    // Layout units one notch scrolls.
    static constexpr float kWheelStep = 160.f;
    void TextInput(std::string_view utf8);
    void Backspace();
    void Submit();  // Enter: ends the focused field's edit
    // The back key: handlers newest first until one returns true; handlers of
    // inactive or destroyed owners are skipped. Returns whether one took it.
    bool BackKey();
    int AddBackHandler(std::function<bool()> handler, Node* owner = nullptr);
    void RemoveBackHandler(int id);
    InputField* Focused() const;
    // Focus moves here (null: nowhere); the field that had it ends its edit.
    void SetFocus(InputField* f);

    // Frame: start/update components, routines, tweens, then release
    // destroyed nodes.
    void Update(double dt);
    // Recomputes changed rectangles.
    void Layout();
    void Render(Renderer& r);

    // Topmost raycast target under a screen point (draw order), or null.
    Node* HitTest(Vec2 screenPx);

    // Script hooks: empty on success, else why it failed.
    std::string Tap(const std::string& path);
    std::string TapText(const std::string& label);
    // Taps the field, clears what it holds, types the text and ends the edit.
    std::string Type(const std::string& path, const std::string& text);
    // One line per active node: path, kind, "text", interactable.
    void DumpTree(std::ostream& out);

    void Background();
    void Foreground();
    void Quit();

    // Runs fn, logging any exception as an error with the given context.
    static void Guard(const char* what, const std::function<void()>& fn);

private:
    void ApplyScale();
    void UpdateNode(Node& n, double dt);
    void RenderNode(Node& n, Renderer& r, const struct RenderContext& ctx);
    Node* HitNode(Node& n, Vec2 world);
    void Broadcast(Node& n, void (Component::*fn)());
    Component* HandlerAbove(Node* n, bool drag) const;
    std::string TapNode(Node* target, const std::string& name);

    std::unique_ptr<Node> root_;
    CanvasScaler* scaler_ = nullptr;
    int width_, height_;
    RectF safeArea_{};
    bool safeAreaSet_ = false;
    Color clear_{16, 18, 24, 255};
    float appliedScale_ = 0.f;

    // Pointer state.
    bool pressed_ = false;
    NodeRef pressNode_;
    NodeRef clickTarget_;
    NodeRef dragTarget_;
    bool dragging_ = false;
    Vec2 pressWorld_{};
    Vec2 lastWorld_{};
    NodeRef focused_;
    InputField* focusedField_ = nullptr;
    Component* clickComp_ = nullptr;
    Component* dragComp_ = nullptr;

    struct BackHandler {
        int id;
        std::function<bool()> fn;
        NodeRef owner;
        bool hasOwner;
    };
    std::vector<BackHandler> backHandlers_;
    int nextBackId_ = 0;
};

}  // namespace eng
