#pragma once
// Tweens: timed motion of UI nodes (move, scale, fade) in sequences.
//
//   eng::Tween::Sequence()
//       .Append(eng::Tween::MoveWorldY(*notice, screenH, 2.6).SetEase(eng::Ease::Flash))
//       .OnComplete([=] { eng::Node::Destroy(notice); })
//       .Play();
//
// A tween stops (without its completion callback) when a node it moves is
// destroyed or goes inactive.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {

class Node;

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    OutBack,
    // Flashes: the value runs ahead in `amplitude` pulses that settle on the
    // end value; `period` in [0, 1] damps the pulses (0 = none, 1 = plain linear).
    Flash,
};

// Eased progress for t in [0, 1]; 0 at 0 and 1 at 1 for every ease.
float EaseValue(Ease ease, float t, float amplitude, float period);

class Tween {
public:
    enum class Prop { LocalX, LocalY, Local, WorldX, WorldY, World, Scale, Fade, Interval, Callback };
    struct Step {
        Prop prop = Prop::Interval;
        Node* target = nullptr;  // checked through the node's liveness each frame
        Vec2 to;
        double duration = 0;
        Ease ease = Ease::OutQuad;
        float amplitude = 1.f;
        float period = 0.f;
        std::function<void()> callback;
    };

    // Single moves (each a one-step sequence), in layout units / screen pixels.
    static Tween MoveX(Node& n, float to, double seconds);            // anchored position x
    static Tween MoveY(Node& n, float to, double seconds);
    static Tween Move(Node& n, Vec2 to, double seconds);
    static Tween MoveWorldX(Node& n, float toPx, double seconds);     // world = screen pixels, y up
    static Tween MoveWorldY(Node& n, float toPx, double seconds);
    static Tween MoveWorld(Node& n, Vec2 toPx, double seconds);
    static Tween ScaleTo(Node& n, Vec2 to, double seconds);
    static Tween ScaleTo(Node& n, float to, double seconds) { return ScaleTo(n, Vec2{to, to}, seconds); }
    static Tween Fade(Node& n, float alpha, double seconds);          // colour alpha of the node's graphics
    static Tween Sequence();

    // Ease of the last step; amplitude/period < 0 keep the ease's defaults.
    Tween& SetEase(Ease ease, float amplitude = -1.f, float period = -1.f);
    Tween& Append(Tween other);  // other's steps run after these
    Tween& AppendInterval(double seconds);
    Tween& AppendCallback(std::function<void()> fn);
    Tween& SetLoops(int loops);  // number of runs; < 0 forever
    Tween& SetId(std::string id);
    Tween& OnComplete(std::function<void()> fn);  // after the last loop
    // Hands the tween to the runner; returns its handle (> 0).
    int Play();

    const std::vector<Step>& Steps() const { return steps_; }
    int Loops() const { return loops_; }
    const std::string& Id() const { return id_; }
    const std::function<void()>& CompletionCallback() const { return onComplete_; }

private:
    friend class Tweens;
    static Tween Make(Prop prop, Node& n, Vec2 to, double seconds);
    std::vector<Step> steps_;
    int loops_ = 1;
    std::string id_;
    std::function<void()> onComplete_;
};

// Runs the playing tweens; the canvas calls Update once a frame.
class Tweens {
public:
    static void Update(double dt);
    static bool Kill(int handle);
    // Stops every tween with this id; returns how many.
    static int Kill(std::string_view id);
    static void KillTarget(const Node* target);
    static bool IsPlaying(int handle);
    static int Count();
    static void Reset();

private:
    friend class Tween;
    static int Add(Tween t);
};

}  // namespace eng
