#pragma once
// The queue of scheduled game events of the running game (not saved).
#include "game/shell/GameEvent.h"

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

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
    void OnNewGame() {}

    std::string GetTag() const { return kTag; }
    // The queue is not written to the slot; an element of an older slot reads as nothing.
    void WriteXml(pugi::xml_node) const {}
    bool LoadXml(const pugi::xml_node&) { return true; }

    const std::vector<std::shared_ptr<GameEvent>>& Queue() const { return queue; }

private:
    std::vector<std::shared_ptr<GameEvent>> queue;
};

}  // namespace lingtai
