/*
 * Runs timed sequences of node moves, scales, fades, waits and callbacks. The builder methods fill
 * a list of steps, Play moves that list into one process-wide runner, and Update then advances the
 * live entries by the frame's time, writing eased values between a start read from the node and
 * the step's target. Stopping an entry just marks it dead. Compact erases marked entries, and only
 * while no Update is on the stack, so callbacks may start or kill tweens in mid-frame.
 */
#include "engine/ui/Tween.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Node.h"

namespace eng {

float EaseValue(Ease ease, float t, float amplitude, float period) {
    t = std::clamp(t, 0.f, 1.f);
    constexpr float kPi = 3.14159265358979f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::OutBack: {
            float c1 = amplitude > 0 ? amplitude : 1.70158f;
            float c3 = c1 + 1;
            // At t = 0.5 with the default 1.70158 this gives 1 - 0.338 + 0.425 = 1.088, past the
            // end value; at t = 0 the terms cancel to 0.
            return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
        }
        case Ease::Flash: {
            if (t >= 1) return 1;
            float pulses = std::max(1.f, std::round(amplitude > 0 ? amplitude : 1.f));
            float damp = std::clamp(period, 0.f, 1.f);
            float wave = std::fabs(std::sin(pulses * kPi * t));
            // The lead over plain t shrinks with (1 - t): one undamped pulse at t = 0.5 gives 0.5
            // + 0.5 * 1 * 0.5 = 0.75.
            return t + (1 - t) * wave * 0.5f * (1 - damp);
        }
    }
    return t;
}

namespace {

// One playing tween. refs, starts and captured run parallel to the tween's steps, and elapsed
// counts time within the current step only. It is held by unique_ptr so that its address survives
// callbacks that grow the list.
struct Active {
    int handle = 0;
    Tween tween;
    std::vector<NodeRef> refs;  // per step
    std::vector<Vec2> starts;
    std::vector<bool> captured;
    size_t step = 0;
    double elapsed = 0;
    int loopsDone = 0;
    bool dead = false;
};

struct Runner {
    std::vector<std::unique_ptr<Active>> active;
    int nextHandle = 0;
    int depth = 0;
};

Runner& R() {
    static Runner r;
    return r;
}

bool Targets(Tween::Prop p) { return p != Tween::Prop::Interval && p != Tween::Prop::Callback; }

// The first graphic's alpha serves as the start of a fade, though SetAlpha writes every graphic on
// the node; a node with none reads as opaque.
float Alpha(Node& n) {
    if (auto* g = n.GetComponent<Graphic>()) return g->GetColor().a / 255.f;
    return 1.f;
}

void SetAlpha(Node& n, float a) {
    auto v = static_cast<uint8_t>(std::lround(std::clamp(a, 0.f, 1.f) * 255.f));
    for (auto& c : n.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            Color col = g->GetColor();
            col.a = v;
            g->SetColor(col);
        }
}

Vec2 Read(Tween::Prop p, Node& n) {
    auto& r = n.Rect();
    switch (p) {
        case Tween::Prop::LocalX:
        case Tween::Prop::LocalY:
        case Tween::Prop::Local: return r.AnchoredPosition();
        case Tween::Prop::WorldX:
        case Tween::Prop::WorldY:
        case Tween::Prop::World: return r.WorldPosition();
        case Tween::Prop::Scale: return r.LocalScale();
        case Tween::Prop::Fade: return {Alpha(n), 0};
        default: return {};
    }
}

void Write(Tween::Prop p, Node& n, Vec2 from, Vec2 to, float k) {
    auto& r = n.Rect();
    // k is not clamped, so an overshooting ease carries the value past its target. The single-axis
    // cases below re-read the other axis on each write, which lets an x tween and a y tween run on
    // one node together.
    Vec2 v{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k};
    switch (p) {
        case Tween::Prop::LocalX: r.SetAnchoredPosition({v.x, r.AnchoredPosition().y}); break;
        case Tween::Prop::LocalY: r.SetAnchoredPosition({r.AnchoredPosition().x, v.y}); break;
        case Tween::Prop::Local: r.SetAnchoredPosition(v); break;
        case Tween::Prop::WorldX: r.SetWorldPosition({v.x, r.WorldPosition().y}); break;
        case Tween::Prop::WorldY: r.SetWorldPosition({r.WorldPosition().x, v.y}); break;
        case Tween::Prop::World: r.SetWorldPosition(v); break;
        case Tween::Prop::Scale: r.SetLocalScale(v); break;
        case Tween::Prop::Fade: SetAlpha(n, v.x); break;
        default: break;
    }
}

// Keeps a throwing callback from unwinding through Update, which would skip the depth decrement
// there and leave Compact unable to erase.
void Guarded(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        LogError("tween {} failed: {}", what, e.what());
    } catch (...) {
        LogError("tween {} failed", what);
    }
}

// Advances one tween by dt; false when it is over.
void Advance(Active& a, double dt) {
    auto& steps = a.tween.Steps();
    double remaining = dt;
    // Zero-length steps use up no time, so their count limits the repeats within one call: a
    // single such step set to loop forever ends, completion included, after its second pass.
    int zeroSteps = 0;
    while (!a.dead) {
        if (a.step >= steps.size()) {
            ++a.loopsDone;
            bool again = a.tween.Loops() < 0 || a.loopsDone < a.tween.Loops();
            if (again && zeroSteps < static_cast<int>(steps.size()) + 1) {
                a.step = 0;
                continue;
            }
            // Marked before the callback runs, so inside it IsPlaying is already false for this
            // handle.
            a.dead = true;
            Guarded(a.tween.CompletionCallback(), "completion");
            return;
        }
        const Tween::Step& s = steps[a.step];
        Node* n = nullptr;
        if (Targets(s.prop)) {
            n = a.refs[a.step].get();
            if (!n || !n->ActiveInHierarchy()) {
                a.dead = true;  // its node is gone or hidden: stop quietly
                return;
            }
            // Read once, when the step first runs: earlier steps have moved the node by then, and
            // later loops start from the same place again.
            if (!a.captured[a.step]) {
                a.starts[a.step] = Read(s.prop, *n);
                a.captured[a.step] = true;
            }
        }
        a.elapsed += remaining;
        double frac = s.duration > 0 ? std::min(1.0, a.elapsed / s.duration) : 1.0;
        if (n) Write(s.prop, *n, a.starts[a.step], s.to, EaseValue(s.ease, static_cast<float>(frac), s.amplitude, s.period));
        if (frac < 1.0) return;
        // Leftover time feeds the next step, so sequences don't drift: a 0.5 s frame on a fresh
        // 0.3 s step passes on 0.2 s. A zero-length step passes on all of it.
        remaining = s.duration > 0 ? a.elapsed - s.duration : a.elapsed;
        if (s.duration <= 0) ++zeroSteps;
        a.elapsed = 0;
        ++a.step;
        if (s.prop == Tween::Prop::Callback) Guarded(s.callback, "callback");
        // With no time left, a timed step waits for the next frame, while zero-length steps such
        // as callbacks, and the end of the sequence, are still handled now.
        if (remaining <= 0 && a.step < steps.size() && steps[a.step].duration > 0) return;
    }
}

void Compact() {
    Runner& r = R();
    if (r.depth > 0) return;
    auto& v = r.active;
    v.erase(std::remove_if(v.begin(), v.end(), [](const std::unique_ptr<Active>& a) { return a->dead; }), v.end());
}

}  // namespace

Tween Tween::Sequence() { return Tween(); }

Tween Tween::Make(Prop prop, Node& n, Vec2 to, double seconds) {
    Tween t;
    Step s;
    s.prop = prop;
    s.target = &n;
    s.to = to;
    s.duration = seconds;
    t.steps_.push_back(std::move(s));
    return t;
}

Tween Tween::MoveX(Node& n, float to, double s) { return Make(Prop::LocalX, n, {to, 0}, s); }
Tween Tween::MoveY(Node& n, float to, double s) { return Make(Prop::LocalY, n, {0, to}, s); }
Tween Tween::Move(Node& n, Vec2 to, double s) { return Make(Prop::Local, n, to, s); }
Tween Tween::MoveWorldX(Node& n, float to, double s) { return Make(Prop::WorldX, n, {to, 0}, s); }
Tween Tween::MoveWorldY(Node& n, float to, double s) { return Make(Prop::WorldY, n, {0, to}, s); }
Tween Tween::MoveWorld(Node& n, Vec2 to, double s) { return Make(Prop::World, n, to, s); }
Tween Tween::ScaleTo(Node& n, Vec2 to, double s) { return Make(Prop::Scale, n, to, s); }
Tween Tween::Fade(Node& n, float alpha, double s) { return Make(Prop::Fade, n, {alpha, 0}, s); }

Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
    if (steps_.empty()) return *this;
    Step& s = steps_.back();
    s.ease = ease;
    s.amplitude = amplitude >= 0 ? amplitude : (ease == Ease::OutBack ? 1.70158f : 1.f);
    s.period = period >= 0 ? period : 0.f;
    return *this;
}

Tween& Tween::Append(Tween other) {
    for (auto& s : other.steps_) steps_.push_back(std::move(s));
    // The inner completion becomes a step, so it runs on each loop of the outer sequence. The
    // inner loop count and id are not carried over.
    if (other.onComplete_) AppendCallback(std::move(other.onComplete_));
    return *this;
}

Tween& Tween::AppendInterval(double seconds) {
    Step s;
    s.prop = Prop::Interval;
    s.duration = seconds;
    steps_.push_back(std::move(s));
    return *this;
}

Tween& Tween::AppendCallback(std::function<void()> fn) {
    Step s;
    s.prop = Prop::Callback;
    s.callback = std::move(fn);
    steps_.push_back(std::move(s));
    return *this;
}

Tween& Tween::SetLoops(int loops) {
    loops_ = loops == 0 ? 1 : loops;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    id_ = std::move(id);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}

// Moves the contents out, so a second Play on the same object does not replay the sequence.
int Tween::Play() { return Tweens::Add(std::move(*this)); }

int Tweens::Add(Tween t) {
    Runner& r = R();
    auto a = std::make_unique<Active>();
    a->handle = ++r.nextHandle;
    // Refs and sizes must be taken from the steps before t is moved from below.
    for (auto& s : t.steps_) a->refs.push_back(s.target ? s.target->Ref() : NodeRef());
    a->starts.resize(t.steps_.size());
    a->captured.resize(t.steps_.size(), false);
    a->tween = std::move(t);
    int h = a->handle;
    r.active.push_back(std::move(a));
    return h;
}

void Tweens::Update(double dt) {
    Runner& r = R();
    ++r.depth;
    size_t n = r.active.size();  // tweens started by callbacks begin next frame
    // Indexed because a Play inside a callback can grow the vector and invalidate iterators.
    for (size_t i = 0; i < n && i < r.active.size(); ++i) {
        Active* a = r.active[i].get();
        if (!a->dead) Advance(*a, dt);
    }
    --r.depth;
    Compact();
}

bool Tweens::Kill(int handle) {
    for (auto& a : R().active)
        if (a->handle == handle && !a->dead) {
            a->dead = true;
            Compact();
            return true;
        }
    return false;
}

int Tweens::Kill(std::string_view id) {
    int n = 0;
    for (auto& a : R().active)
        if (!a->dead && a->tween.Id() == id) {
            a->dead = true;
            ++n;
        }
    Compact();
    return n;
}

// Compares addresses without dereferencing them. One match among the steps, finished or pending,
// ends the whole sequence.
void Tweens::KillTarget(const Node* target) {
    if (!target) return;
    bool any = false;
    for (auto& a : R().active) {
        if (a->dead) continue;
        for (auto& s : a->tween.Steps())
            if (s.target == target) {
                a->dead = true;
                any = true;
                break;
            }
    }
    if (any) Compact();
}

bool Tweens::IsPlaying(int handle) {
    for (auto& a : R().active)
        if (a->handle == handle) return !a->dead;
    return false;
}

int Tweens::Count() {
    int n = 0;
    for (auto& a : R().active)
        if (!a->dead) ++n;
    return n;
}

// nextHandle keeps counting, so an old handle does not match a tween added later.
void Tweens::Reset() {
    Runner& r = R();
    for (auto& a : r.active) a->dead = true;
    Compact();
}

}  // namespace eng
