#pragma once
// Behaviour attached to a node. Lifecycle: Awake when added, OnEnable/
// OnDisable as the node's hierarchy becomes active/inactive, Start before the
// first Update, Update every frame while active, OnDestroy when destroyed;
// OnBackground/OnForeground/OnQuit/OnScreenResized from the canvas's broadcasts.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Routine.h"

namespace eng {

class Node;
class RectTransform;

struct PointerEvent {
    Vec2 screen;      // screen pixels, y down (as the input came)
    Vec2 world;       // screen pixels, y up
    Vec2 delta;       // world movement since the last event (drags)
    Vec2 pressWorld;  // where the press began, y up
};

// Maps nodes of a cloned tree: original -> copy (null when outside the copy).
using NodeRemap = std::function<Node*(Node*)>;

class Component {
public:
    virtual ~Component();

    Node& node() const { return *node_; }
    // Null only while a copied component waits to be attached.
    Node* node_ptr() const { return node_; }
    RectTransform& rect() const;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Update(double /*dt*/) {}
    virtual void OnDestroy() {}
    virtual void OnBackground() {}
    virtual void OnForeground() {}
    virtual void OnQuit() {}
    // The screen's size or safe area changed (a window resized or made fullscreen).
    virtual void OnScreenResized() {}

    // Runs a routine owned by this component; it stops when the node goes
    // inactive or is destroyed. Returns its id (0 when it finished at once).
    int StartRoutine(Routine r);
    void StopRoutine(int id);
    void StopAllRoutines();

    // Input, dispatched by the canvas to the nearest handler above the hit node.
    virtual bool HandlesClick() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // Whether this widget takes input now (selectables: the interactable flag).
    virtual bool IsInteractable() const { return true; }

    // Layout hooks: before the node's rectangle is computed (fitters may set
    // its size) and after (layout groups place children; graphics refresh).
    virtual void OnBeforeLayout() {}
    virtual void OnRectComputed() {}
    virtual void OnChildrenChanged() {}

    // For DumpTree: the widget's kind and text, and its interactable state
    // (nullopt when it takes no input).
    virtual const char* Kind() const { return "Component"; }
    virtual std::optional<std::string> DumpText() const { return std::nullopt; }
    virtual std::optional<bool> DumpInteractable() const { return std::nullopt; }

    // After Node::Instantiate: point references to other nodes at the copy.
    virtual void RemapNodes(const NodeRemap&) {}

    bool Started() const { return started_; }

protected:
    Component() = default;
    // Copies settings only: the copy belongs to no node and has no routines.
    Component(const Component&) : node_(nullptr) {}
    Component& operator=(const Component&) = delete;

private:
    friend class Node;
    friend class Canvas;
    Node* node_ = nullptr;
    bool started_ = false;
    bool awoken_ = false;
    bool enabledCalled_ = false;
    std::function<std::unique_ptr<Component>(const Component&)> cloneFn_;
};

// Listener list, e.g. Event<> onClick; Event<float> onValueChanged.
template <typename... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;
    Event() = default;
    // A copied widget starts without listeners: they belong to the original.
    Event(const Event&) {}
    Event& operator=(const Event&) { listeners_.clear(); return *this; }
    int AddListener(Fn fn) {
        listeners_.push_back({++nextId_, std::move(fn)});
        return nextId_;
    }
    void RemoveListener(int id) {
        for (size_t i = 0; i < listeners_.size(); ++i)
            if (listeners_[i].first == id) { listeners_.erase(listeners_.begin() + static_cast<long>(i)); return; }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }
    // Listeners added or removed while invoking take effect next time.
    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        auto copy = listeners_;
        for (auto& l : copy) l.second(args...);
    }

private:
    std::vector<std::pair<int, Fn>> listeners_;
    int nextId_ = 0;
};

}  // namespace eng
