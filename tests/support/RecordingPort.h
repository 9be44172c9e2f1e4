#pragma once
// A screen for a game state under test: it keeps what the state's rules told
// it and answers what they ask with values the test sets.
#include "game/shell/GamePort.h"
#include "game/shell/TipsBoxInfo.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lingtai::test {

class RecordingPort : public GamePort {
public:
    void ShowNotice(std::string_view text, float /*seconds*/) override { notices.emplace_back(text); }
    bool ShowMessageBox(const TipsBoxInfo& info) override {
        messages.push_back(info.des);
        return hasMessageBox;
    }
    void SetBadge(BadgeId id, bool on) override { badges.emplace_back(id, on); }
    void OpenPanel(PanelId id) override { opened.push_back(id); }
    void RefreshPanels() override { ++refreshes; }
    bool IsPausingPanelOpen() override { return pausing; }
    LanguageId GetLanguage() const override { return language; }
    std::optional<DateTime> GetNetworkTime() const override { return networkTime; }

    // Told.
    std::vector<std::string> notices;
    std::vector<std::string> messages;
    std::vector<std::pair<BadgeId, bool>> badges;
    std::vector<PanelId> opened;
    int refreshes = 0;
    // Asked.
    bool hasMessageBox = true;
    bool pausing = false;
    LanguageId language = LanguageId::cn;
    std::optional<DateTime> networkTime;
};

}  // namespace lingtai::test
