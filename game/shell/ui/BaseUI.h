#pragma once
// Base of every panel: identity, one-time set-up, open/close, the open order
// that the refresh walk follows, and the flag that pauses the tick batches.
#include "engine/ui/Component.h"
#include "game/shell/PanelId.h"

#include <cstdint>
#include <string_view>

namespace lingtai {

class BaseUI : public eng::Component {
public:
    // Panels opened since the controller was made.
    static int64_t openCounter;

    // openOrder := 0, then the panel's node goes inactive.
    virtual void Close();
    // Repaint from the game state; true ends the refresh walk here.
    virtual bool RefreshOnTick();
    virtual bool WantsTickRefresh();
    // count (56) unless the panel says otherwise.
    virtual PanelId GetPanelId();
    // One-time set-up; most panels end it with Close().
    virtual void Init();
    // Activates the node, brings it to the front, takes the next open order.
    virtual void Open();
    virtual bool IsOpen();

    int64_t GetOpenOrder() const { return openOrder; }
    void SetPausesTick(bool pauses) { pausesTick = pauses; }
    bool PausesTick() const { return pausesTick; }

    const char* Kind() const override { return "Panel"; }

protected:
    // Binds the named child button to: sound back, Close(), refresh walk.
    // Returns false (and logs) when the panel has no such button.
    bool BindCloseButton(std::string_view path);
    // Logs that a child the panel looks up is missing; returns the node or null.
    eng::Node* FindChild(std::string_view path) const;

    int64_t openOrder = 0;
    bool pausesTick = false;
};

// Sorts panels newest first (largest open order first).
struct PanelOpenOrderComparer {
    bool operator()(const BaseUI* a, const BaseUI* b) const { return a->GetOpenOrder() > b->GetOpenOrder(); }
};

}  // namespace lingtai
