#pragma once
// Base of every panel: identity, one-time set-up that binds the panel's
// children, open/close, the open order that the refresh walk follows, and the
// flag that pauses the tick batches.
#include "engine/ui/Component.h"
#include "engine/ui/Node.h"
#include "game/shell/PanelId.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {
class Button;
}

namespace lingtai {

class BaseUI : public eng::Component {
public:
    // The close button of a page; the pages not built yet carry only this.
    static constexpr const char* kClosePath = "box/close";
    // The names of a page's way back that the back key presses.
    static constexpr std::string_view kBackButtonName = "back";
    static constexpr std::string_view kCloseButtonName = "close";
    // The label a layout gives a button or a toggle that has a text.
    static constexpr const char* kButtonLabelChild = "Label";

    // Panels opened since the controller was made.
    static int64_t openCounter;

    BaseUI() = default;
    // A panel is one of a kind: its layout is never copied with it.
    BaseUI(const BaseUI&) = delete;

    // openOrder := 0, then the panel's node goes inactive.
    virtual void Close();
    // Repaint from the game state; true ends the refresh walk here.
    virtual bool RefreshOnTick();
    virtual bool WantsTickRefresh();
    // count (56) unless the panel says otherwise.
    virtual PanelId GetPanelId();
    // One-time set-up: binds the children; most panels end it with Close().
    virtual void Init();
    // Activates the node, brings it to the front, takes the next open order.
    virtual void Open();
    virtual bool IsOpen();

    // The back key (Escape, the phone's back) on the top panel: presses its
    // way back, sound and handler included; true when it did. A panel without
    // one shown ignores the key.
    virtual bool OnBackKey();
    // The panel's way back: of the buttons bound on it under the name "back"
    // or "close" (BindCloseButton's always) and those given to
    // SetBackButton, the first that is shown (a page of a panel may hide its
    // own); null when none is shown.
    eng::Button* GetBackButton() const;

    int64_t GetOpenOrder() const { return openOrder; }
    void SetPausesTick(bool pauses) { pausesTick = pauses; }
    bool PausesTick() const { return pausesTick; }

    // What binding found missing, one line each ("panel P: no child 'a/b'");
    // Game::Errors lists them, so a damaged layout fails the boot test.
    const std::vector<std::string>& BindErrors() const { return bindErrors; }

    // The widget T on the child at path under the panel, or under root (a
    // child or a row of the panel); T = eng::Node asks for the child itself.
    // Never null: a child that is missing or lacks a T is recorded in
    // BindErrors and logged, and a detached stand-in serves in its place.
    template <typename T = eng::Node>
    T* Bind(std::string_view path) {
        return Bind<T>(node(), path);
    }
    template <typename T = eng::Node>
    T* Bind(eng::Node& root, std::string_view path) {
        eng::Node* n = root.Find(path);
        if constexpr (std::is_same_v<T, eng::Node>) {
            if (n) return n;
            ReportMissing(root, path, nullptr);
            return &StandIn();
        } else {
            if (T* c = n ? n->GetComponent<T>() : nullptr) return c;
            T& c = StandIn().AddComponent<T>();
            ReportMissing(root, path, n ? c.Kind() : nullptr);
            return &c;
        }
    }
    // The button at path (under root) with action on its clicks; no action
    // binds it only.
    eng::Button* BindButton(std::string_view path, std::function<void()> action);
    eng::Button* BindButton(eng::Node& root, std::string_view path, std::function<void()> action);
    // The button at path: sound back, Close(), refresh walk.
    eng::Button* BindCloseButton(std::string_view path);

    const char* Kind() const override { return "Panel"; }

protected:
    // The back sound, close, and the refresh walk over the panels left open
    // (what a close button does).
    void CloseAndRefreshBelow();
    // Records a problem of the panel's set-up that is not a missing child.
    void ReportBindError(std::string message);
    // Another way back, tried before those already known.
    void SetBackButton(eng::Button* button);

    int64_t openOrder = 0;
    bool pausesTick = false;

private:
    void ReportMissing(const eng::Node& root, std::string_view path, const char* kind);
    eng::Node& StandIn();

    std::vector<std::string> bindErrors;
    std::vector<std::unique_ptr<eng::Node>> standIns;
    std::vector<eng::Button*> backButtons;
};

// Sorts panels newest first (largest open order first).
struct PanelOpenOrderComparer {
    bool operator()(const BaseUI* a, const BaseUI* b) const { return a->GetOpenOrder() > b->GetOpenOrder(); }
};

}  // namespace lingtai
