/*
 * Shows due events as one-button message boxes through the port. TryFire checks the day and calls
 * the event's own Fire, which passes its text and an OkHandler to ShowEventBox. The result tells
 * the caller whether a box appeared.
 */
#include "game/shell/GameEvent.h"

#include "engine/core/Log.h"
#include "game/shell/GamePort.h"
#include "game/shell/TextTable.h"
#include "game/shell/TipsBoxInfo.h"

#include <memory>

namespace lingtai {

namespace {

// Opens the message box with one confirming button; false without a box.
bool ShowEventBox(GamePort& port, std::string text, std::function<int32_t(int32_t)> onOk) {
    TipsBoxInfo info;
    info.des = std::move(text);
    info.btnTitle[0] = TextTable::GetText(Txt::ButtonConfirm);
    info.onClickEvent = std::move(onOk);
    if (port.ShowMessageBox(info)) return true;
    eng::LogError("event: no message box to show it");
    return false;
}

}  // namespace

std::string_view EventKindName(EventKind kind) {
    switch (kind) {
        case EventKind::event_null: return "event_null";
        case EventKind::event_tips: return "event_tips";
        case EventKind::event_tips2: return "event_tips2";
    }
    return "event_null";
}

bool GameEvent::TryFire(int64_t day, GamePort& port) {
    // The due day itself counts, and a late check still fires: an event due on day 5 is shown on
    // day 7.
    if (day < dueDay) return false;
    return Fire(port);
}

TipsEvent::TipsEvent(int64_t due) : GameEvent(due) { kind = EventKind::event_tips; }

bool TipsEvent::Fire(GamePort& port) {
    bool shown = ShowEventBox(port, TextTable::Format(Txt::TipsEventDay, dueDay), OkHandler(this));
    if (shown) eng::LogInfo("event shown: day {}", dueDay);
    return shown;
}

int32_t TipsEvent::OnOk(int32_t) {
    // Only the click finishes the event. Showing it does not, so it stays in the queue until the
    // button is pressed.
    done = true;
    return 0;
}

TextTipsEvent::TextTipsEvent(int64_t due, std::string msg) : GameEvent(due), message(std::move(msg)) {
    kind = EventKind::event_tips;
    priority = EventPriority::high;
}

bool TextTipsEvent::Fire(GamePort& port) { return ShowEventBox(port, message, OkHandler(this)); }

int32_t TextTipsEvent::OnOk(int32_t) {
    done = true;
    return 0;
}

}  // namespace lingtai
