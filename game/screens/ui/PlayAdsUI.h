#pragma once
// The advert reward panel: a watched video pays spirit stones or immortal jade,
// up to a daily number of claims per currency (counted by the network day),
// with no wait between claims. The amount paid is the one quoted at the tap.
#include "game/shell/BigNum.h"
#include "game/shell/ShellTypes.h"
#include "game/shell/ui/ListPanel.h"

#include <array>
#include <cstdint>

namespace eng {
class Text;
}

namespace lingtai {

class GameData;

class PlayAdsUI : public ListPanel {
public:
    static constexpr const char* kRowNameFormat = "box/row_{0}";
    static constexpr const char* kAmountChild = "amount";
    static constexpr const char* kStatusChild = "status";
    static constexpr const char* kInfoPath = "box/info";
    static constexpr int32_t kDailyLimit = 180;

    struct Quote {
        BigNum amount;
        int32_t count = 0;
    };
    static Quote GetQuote(GameData& data, CurrencyType currency);
    static bool CanWatchAd(const GameData& data, CurrencyType currency);
    // The running game's state.
    static Quote GetQuote(CurrencyType currency);
    static bool CanWatchAd(CurrencyType currency);

    PanelId GetPanelId() override { return PanelId::playadsui; }
    void Init() override;
    void Open() override;
    bool RefreshOnTick() override {
        Refresh();
        return false;
    }

    void Refresh();
    void OnClaim(CurrencyType currency);
    // What a watched video pays: the quoted amount, counted for today.
    void OnReward(CurrencyType currency, const BigNum& amount);

private:
    struct Row {
        eng::Text* amount = nullptr;
        eng::Text* status = nullptr;
    };
    std::array<Row, 2> rows{};
    eng::Text* infoText = nullptr;
};

}  // namespace lingtai
