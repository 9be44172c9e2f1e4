#pragma once
// Recomputes the changed rectangles of a node tree (top-down, dirty subtrees only).
namespace eng {

class Node;

class LayoutEngine {
public:
    static void Run(Node& root);
    static bool Running() { return running_; }

private:
    friend class RectTransform;
    static void LayoutNode(Node& n, bool parentChanged);
    static bool Compute(Node& n);
    static inline bool running_ = false;
    static inline Node* current_ = nullptr;
};

}  // namespace eng
