#pragma once
// Scheduled game events: messages that reach the player in order, one
// message box at a time, from a given absolute game day on.
#include "game/shell/TextTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace lingtai {

class GamePort;

enum class EventKind : int { event_null = 0, event_tips = 1, event_tips2 = 2 };
enum class EventPriority : int { very_low = 0, low = 10, medium = 20, high = 30 };

std::string_view EventKindName(EventKind kind);

class GameEvent : public std::enable_shared_from_this<GameEvent> {
public:
    GameEvent() = default;
    explicit GameEvent(int64_t dueDay) : dueDay(dueDay) {}
    virtual ~GameEvent() = default;

    virtual void MarkDone() { done = true; }
    // False before the due day; otherwise Fire(port).
    virtual bool TryFire(int64_t day, GamePort& port);
    // Shows the event on the port's screen; true when it did. A plain event
    // never fires.
    virtual bool Fire(GamePort& /*port*/) { return false; }

    int64_t GetDueDay() const { return dueDay; }
    EventKind GetKind() const { return kind; }
    void SetKind(EventKind k) { kind = k; }
    EventPriority GetPriority() const { return priority; }
    void SetPriority(EventPriority p) { priority = p; }
    bool IsDone() const { return done; }
    void SetDone(bool d) { done = d; }

protected:
    // A click handler for the message box that calls OnOk on this event and
    // keeps it alive (when it is shared) until the box drops the handler.
    template <typename E>
    std::function<int32_t(int32_t)> OkHandler(E* self) {
        std::shared_ptr<GameEvent> keep = weak_from_this().lock();
        return [self, keep](int32_t b) { return self->OnOk(b); };
    }

    int64_t dueDay = 0;
    EventKind kind = EventKind::event_null;
    EventPriority priority = EventPriority::low;
    bool done = false;
};

// A message box naming the due day.
class TipsEvent : public GameEvent {
public:
    TipsEvent() : TipsEvent(0) {}
    explicit TipsEvent(int64_t dueDay);
    bool Fire(GamePort& port) override;
    int32_t OnOk(int32_t button);
};

// A message box with a given text.
class TextTipsEvent : public GameEvent {
public:
    TextTipsEvent() : TextTipsEvent(0, TextTable::GetText(Txt::TipsEventDefault)) {}
    TextTipsEvent(int64_t dueDay, std::string message);
    bool Fire(GamePort& port) override;
    int32_t OnOk(int32_t button);
    const std::string& GetMessage() const { return message; }

private:
    std::string message;
};

}  // namespace lingtai
