/*
 * Holds events in the order they were added and shows at most one per RunDueEvent call. An event
 * that cannot fire is passed over for the next one. Finished events are dropped before and after
 * each run.
 */
#include "game/shell/EventManager.h"

#include "engine/core/Log.h"

namespace lingtai {

void EventManager::AddEvent(std::shared_ptr<GameEvent> event) {
    if (!event) return;
    eng::LogInfo("event queued: {}", EventKindName(event->GetKind()));
    queue.push_back(std::move(event));
}

bool EventManager::RunDueEvent(int64_t day, GamePort& port) {
    RemoveDone();
    bool fired = false;
    // Firing may post further events; walk by index over a stable copy.
    auto snapshot = queue;
    for (auto& e : snapshot) {
        if (e->IsDone()) continue;
        if (e->TryFire(day, port)) {
            fired = true;
            break;
        }
    }
    RemoveDone();
    return fired;
}

void EventManager::RemoveDone() {
    // Walking backwards keeps the indexes still to be visited valid after an erase.
    for (size_t i = queue.size(); i-- > 0;)
        if (queue[i]->IsDone()) queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
}

bool EventManager::HasPendingKind(EventKind kind) const {
    for (const auto& e : queue)
        if (!e->IsDone() && e->GetKind() == kind) return true;
    return false;
}

}  // namespace lingtai
