#pragma once
// The few things the rules of one game state tell the screen, and the little
// they ask of it: a floating notice, a message box, a badge, a panel to open,
// a repaint of the open panels, whether a pausing panel is open, the
// language and the network time. A state starts on this do-nothing port, so
// its rules run without a screen; the game's controller connects itself.
#include "game/shell/DateTime.h"
#include "game/shell/PanelId.h"
#include "game/shell/ShellTypes.h"

#include <optional>
#include <string_view>

namespace lingtai {

struct TipsBoxInfo;

class GamePort {
public:
    // How long a notice stays when a rule names no time.
    static constexpr float kNoticeSeconds = 2.6f;

    GamePort() = default;
    GamePort(const GamePort&) = delete;
    GamePort& operator=(const GamePort&) = delete;
    virtual ~GamePort() = default;

    // A floating notice for `seconds`.
    virtual void ShowNotice(std::string_view /*text*/, float /*seconds*/) {}
    // The message box; false when there is none to show it.
    virtual bool ShowMessageBox(const TipsBoxInfo& /*info*/) { return false; }
    virtual void SetBadge(BadgeId /*id*/, bool /*on*/) {}
    // Opens the panel when the game has it.
    virtual void OpenPanel(PanelId /*id*/) {}
    // The open panels repaint after the state moved.
    virtual void RefreshPanels() {}
    // A panel that stops the clock is open.
    virtual bool IsPausingPanelOpen() { return false; }
    virtual LanguageId GetLanguage() const { return LanguageId::cn; }
    // The time read from the network at start-up; none before it arrived.
    virtual std::optional<DateTime> GetNetworkTime() const { return std::nullopt; }
};

}  // namespace lingtai
