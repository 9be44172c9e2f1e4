#pragma once
// Scene graph node: a name, ordered children (later children draw over
// earlier ones), an active flag, a RectTransform and owned components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/ui/Component.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class Canvas;
class Node;

// Weak handle to a node: null once the node is destroyed.
class NodeRef {
public:
    NodeRef() = default;
    Node* get() const { return cell_ ? *cell_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    Node* operator->() const { return get(); }

private:
    friend class Node;
    explicit NodeRef(std::shared_ptr<Node*> c) : cell_(std::move(c)) {}
    std::shared_ptr<Node*> cell_;
};

class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Node* Parent() const { return parent_; }
    Node* Root();
    size_t ChildCount() const { return children_.size(); }
    Node* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    // New empty child at the end.
    Node* AddChild(std::string name);
    // Adopts a parentless node at the end; returns it.
    Node* AddChild(std::unique_ptr<Node> child);
    // Moves this node under newParent (at the end). World position is kept
    // when keepWorld, else the local values are.
    void SetParent(Node* newParent, bool keepWorld = false);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    void SetActive(bool active);
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    bool IsDestroyed() const { return destroyed_; }

    RectTransform& Rect() { return rect_; }
    const RectTransform& Rect() const { return rect_; }

    // Clips drawing and hits of its subtree to its rectangle.
    void SetClipsChildren(bool clip) { clips_ = clip; }
    bool ClipsChildren() const { return clips_; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        if constexpr (std::is_copy_constructible_v<T>) {
            c->cloneFn_ = [](const Component& src) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(src));
            };
        }
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // First T on this node or below (depth first, draw order).
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_) {
            if (ch->destroyed_) continue;
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_)
            if (!ch->destroyed_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Descendant by names separated by '/', e.g. "box/btns/0". Empty = this.
    Node* Find(std::string_view path) const;
    // Names from the root down, joined by '/' (the root's own name excluded
    // when it is a canvas root).
    std::string Path() const;
    NodeRef Ref() const { return NodeRef(self_); }
    // The canvas this node's tree belongs to, or null.
    Canvas* GetCanvas() const;

    // Deep copy of original (components included) under parent (at the end).
    static Node* Instantiate(const Node& original, Node* parent);
    // Deactivates n and its subtree at once (OnDisable, OnDestroy, routines and
    // tweens stop); the memory goes at the next FlushDestroyed.
    static void Destroy(Node* n);
    static void FlushDestroyed();

private:
    friend class Canvas;
    friend class RectTransform;
    friend class LayoutEngine;
    friend class LayoutLoader;
    void Attach(std::unique_ptr<Component> c);
    void UpdateActiveInHierarchy(bool parentActive);
    void DestroyRecursive();
    void StructureChanged();
    static std::unique_ptr<Node> CloneTree(const Node& src, std::vector<std::pair<const Node*, Node*>>& map);

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_{*this};
    Canvas* canvas_ = nullptr;  // set on a canvas root only
    std::shared_ptr<Node*> self_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool clips_ = false;
};

}  // namespace eng
