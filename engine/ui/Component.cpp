/*
 * Ties each routine to the component that starts it, so destroying the component stops its
 * routines; one without an active node starts none and gets 0.
 */
#include "engine/ui/Component.h"

#include "engine/ui/Node.h"

namespace eng {

Component::~Component() { RoutineScheduler::StopAll(this); }

RectTransform& Component::rect() const { return node_->Rect(); }

int Component::StartRoutine(Routine r) {
    if (!node_ || !node_->ActiveInHierarchy()) return 0;  // an inactive node runs no routines
    return RoutineScheduler::Start(std::move(r), this);
}

void Component::StopRoutine(int id) { RoutineScheduler::Stop(id); }

void Component::StopAllRoutines() { RoutineScheduler::StopAll(this); }

}  // namespace eng
