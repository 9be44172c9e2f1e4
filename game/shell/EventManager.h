#pragma once
// The queue of scheduled game events of the running game (not saved).
#include "game/shell/GameEvent.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace lingtai {

class EventManager {
public:
    static constexpr const char* kTag = "events";

    void AddEvent(std::shared_ptr<GameEvent> event);
    // Fires the first due event that is not done on the port's screen; true
    // when one fired.
    bool RunDueEvent(int64_t day, GamePort& port);
    void RemoveDone();
    bool HasPendingKind(EventKind kind) const;
    int32_t GetCount() const { return static_cast<int32_t>(queue.size()); }
    void Reset() {}

    std::string GetTag() const { return kTag; }
    // The queue is not written to the slot.
    std::optional<std::string> ToXml() const { return std::nullopt; }
    void LoadXml(const pugi::xml_node&) {}

    const std::vector<std::shared_ptr<GameEvent>>& Queue() const { return queue; }

private:
    std::vector<std::shared_ptr<GameEvent>> queue;
};

}  // namespace lingtai
