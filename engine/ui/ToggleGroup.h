#pragma once
// At most one toggle of the group is on (exactly one unless switching off is allowed).
#include <vector>

#include "engine/ui/Component.h"

namespace eng {

class Toggle;

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
    const std::vector<Toggle*>& Toggles() const { return toggles_; }
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff();
    const char* Kind() const override { return "ToggleGroup"; }
    ~ToggleGroup() override;

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyOn(Toggle* t);  // turns the others off
    std::vector<Toggle*> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace eng
