/*
 * Maintains the scene tree, in which a node owns its children and components but only points back
 * at its parent. New, cloned and reparented nodes pass through AddChild, which settles their
 * active state and tells the parent's components. Deletion has two stages: Destroy runs the
 * callbacks and marks the subtree at once, while the memory stays until FlushDestroyed. In
 * between, destroyed nodes still sit in their parent's child list, so code that walks it has to
 * check destroyed_.
 */
#include "engine/ui/Node.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/ui/Tween.h"

namespace eng {

namespace {
std::vector<Node*>& Pending() {
    static std::vector<Node*> pending;
    return pending;
}
}  // namespace

// The cell behind self_ is shared with every NodeRef and can outlive the node; setting it to null
// is what turns those handles null.
Node::Node(std::string name) : name_(std::move(name)), self_(std::make_shared<Node*>(this)) {}

Node::~Node() {
    *self_ = nullptr;
    // A node deleted before the flush must leave the queue, or FlushDestroyed would follow a
    // dangling pointer.
    auto& p = Pending();
    p.erase(std::remove(p.begin(), p.end(), this), p.end());
    Tweens::KillTarget(this);
    // Children first, then our own components.
    children_.clear();
    // Without these explicit calls the components would go first, as members are destroyed in
    // reverse order of declaration.
    components_.clear();
}

Node* Node::Root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

Canvas* Node::GetCanvas() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->canvas_;
}

Node* Node::AddChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

Node* Node::AddChild(std::unique_ptr<Node> child) {
    Node* c = child.get();
    c->parent_ = this;
    children_.push_back(std::move(child));
    c->rect_.MarkDirty();
    // A new node starts out active, so under an inactive parent this switches it off; a clone
    // starts inactive and is switched on here if the parent is active.
    c->UpdateActiveInHierarchy(activeInHierarchy_);
    StructureChanged();
    return c;
}

void Node::SetParent(Node* newParent, bool keepWorld) {
    if (!newParent) {
        LogError("node '{}' needs a parent to move to", name_);
        return;
    }
    if (newParent == parent_) {
        SetAsLastSibling();
        return;
    }
    // The walk starts at newParent itself, so making a node its own parent is refused too.
    for (Node* a = newParent; a; a = a->parent_)
        if (a == this) {
            LogError("node '{}' cannot become a child of its own descendant", name_);
            return;
        }
    Vec2 world{};
    // Must be read before the move, while the old parent still determines it.
    if (keepWorld) world = rect_.WorldPosition();
    std::unique_ptr<Node> me;
    if (parent_) {
        auto& sib = parent_->children_;
        for (auto it = sib.begin(); it != sib.end(); ++it)
            if (it->get() == this) {
                me = std::move(*it);
                sib.erase(it);
                break;
            }
        parent_->StructureChanged();
        parent_ = nullptr;
    }
    // Takes over ownership, so the caller must already have released its own pointer, or the node
    // would be deleted twice.
    if (!me) me.reset(this);  // a parentless node handed over by its owner
    newParent->AddChild(std::move(me));
    if (keepWorld) rect_.SetWorldPosition(world);
}

// Destroyed siblings that are not yet flushed still count towards the index.
int Node::SiblingIndex() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    int cur = SiblingIndex();
    // The index is the final position, counted after removal: in A B C D, moving A to 2 gives B C
    // A D, and 9 is clamped to 3.
    index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (cur == index) return;
    auto me = std::move(sib[static_cast<size_t>(cur)]);
    sib.erase(sib.begin() + cur);
    sib.insert(sib.begin() + index, std::move(me));
    parent_->StructureChanged();
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

void Node::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;
    activeSelf_ = active;
    // A node without a parent is treated as if its parent were active. Under an inactive parent
    // only activeSelf_ changes, and no callbacks run.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    if (parent_) parent_->StructureChanged();
}

void Node::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroyed_;
    // Descendants depend on this node only through its result, so an unchanged result ends the
    // walk here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (!now) {
        Tweens::KillTarget(this);
    }
    // Indexed because a callback may add components and reallocate the vector. Attach enables such
    // a component itself, and enabledCalled_ keeps this loop from doing it twice.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (now) {
            if (!c->enabledCalled_) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        } else {
            c->StopAllRoutines();
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(now);
}

void Node::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The component is linked and stored before Awake, so Awake can already use its node and find
    // its siblings. On an inactive node OnEnable waits for activation.
    raw->node_ = this;
    components_.push_back(std::move(c));
    raw->awoken_ = true;
    raw->Awake();
    if (activeInHierarchy_ && !raw->enabledCalled_) {
        raw->enabledCalled_ = true;
        raw->OnEnable();
    }
}

void Node::StructureChanged() {
    rect_.MarkDirty();
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnChildrenChanged();
}

// Takes the first live child with a matching name at each step and never backtracks: with two
// children called "box", only the first is searched. Empty parts are skipped, so "box//btns"
// equals "box/btns". Inactive nodes are found as well.
Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (auto& c : n->children_)
            if (!c->destroyed_ && c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        n = next;
    }
    return const_cast<Node*>(n);
}

std::string Node::Path() const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
    std::string out;
    // The chain runs from this node up to the root, so it is read backwards.
    for (size_t i = chain.size(); i-- > 0;) {
        const Node* n = chain[i];
        if (!n->parent_ && n->canvas_) continue;
        if (!out.empty()) out += '/';
        out += n->name_;
    }
    return out;
}

// Copies without running any callbacks: links are set directly instead of through Attach and
// AddChild, and map records each original with its copy for Instantiate.
std::unique_ptr<Node> Node::CloneTree(const Node& src, std::vector<std::pair<const Node*, Node*>>& map) {
    auto n = std::make_unique<Node>(src.name_);
    map.emplace_back(&src, n.get());
    n->rect_.CopyFrom(src.rect_);
    n->activeSelf_ = src.activeSelf_;
    n->clips_ = src.clips_;
    for (auto& c : src.components_) {
        if (!c->cloneFn_) {
            LogError("component {} on '{}' cannot be copied; the copy goes without it", c->Kind(), src.name_);
            continue;
        }
        auto copy = c->cloneFn_(*c);
        // Lets the copy be cloned in turn.
        copy->cloneFn_ = c->cloneFn_;
        copy->node_ = n.get();
        n->components_.push_back(std::move(copy));
    }
    for (auto& ch : src.children_) {
        if (ch->destroyed_) continue;
        auto cc = CloneTree(*ch, map);
        cc->parent_ = n.get();
        n->children_.push_back(std::move(cc));
    }
    return n;
}

Node* Node::Instantiate(const Node& original, Node* parent) {
    if (!parent) {
        LogError("instantiating '{}' needs a parent", original.name_);
        return nullptr;
    }
    std::vector<std::pair<const Node*, Node*>> pairs;
    auto copy = CloneTree(original, pairs);
    std::unordered_map<const Node*, Node*> map(pairs.begin(), pairs.end());
    NodeRemap remap = [&map](Node* n) -> Node* {
        auto it = map.find(n);
        // A node outside the copied tree maps to null, and the component decides what to do with
        // that.
        return it == map.end() ? nullptr : it->second;
    };
    // Fresh nodes count as inactive until placed, so OnEnable runs once below.
    std::vector<Node*> all;
    for (auto& p : pairs) {
        p.second->activeInHierarchy_ = false;
        all.push_back(p.second);
    }
    // Every component is remapped before the first Awake, so no Awake sees a neighbour that still
    // refers to the original tree.
    for (Node* n : all)
        for (auto& c : n->components_) c->RemapNodes(remap);
    for (Node* n : all)
        for (size_t i = 0; i < n->components_.size(); ++i) {
            n->components_[i]->awoken_ = true;
            n->components_[i]->Awake();
        }
    Node* raw = copy.get();
    parent->AddChild(std::move(copy));
    return raw;
}

// Works from the children up, and disables all components of a node before the first OnDestroy.
// The self_ cell is cleared last, so a NodeRef to this node still resolves inside those callbacks.
void Node::DestroyRecursive() {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->DestroyRecursive();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        c->StopAllRoutines();
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnDestroy();
    Tweens::KillTarget(this);
    destroyed_ = true;
    activeInHierarchy_ = false;
    *self_ = nullptr;
}

void Node::Destroy(Node* n) {
    if (!n || n->destroyed_) return;
    n->DestroyRecursive();
    // A parentless node is not queued; its memory remains with its owner.
    if (n->parent_) {
        n->parent_->StructureChanged();
        Pending().push_back(n);
    }
}

void Node::FlushDestroyed() {
    auto& p = Pending();
    // Destructors run below may queue further nodes, so this repeats until the queue stays empty.
    while (!p.empty()) {
        std::vector<Node*> batch;
        batch.swap(p);
        // Nodes inside another doomed subtree go with it.
        std::vector<Node*> tops;
        for (Node* n : batch) {
            bool inner = false;
            for (Node* a = n->parent_; a; a = a->parent_)
                if (a->destroyed_ && std::find(batch.begin(), batch.end(), a) != batch.end()) inner = true;
            if (!inner) tops.push_back(n);
        }
        for (Node* n : tops) {
            Node* par = n->parent_;
            if (!par) continue;
            auto& sib = par->children_;
            for (auto it = sib.begin(); it != sib.end(); ++it)
                if (it->get() == n) {
                    sib.erase(it);  // deletes the subtree
                    break;
                }
        }
    }
}

}  // namespace eng
