/*
 * Keeps the list of toggles that joined a group and turns them off together or in favour of one;
 * the destructor clears their pointers back to it.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace eng {

ToggleGroup::~ToggleGroup() {
    for (Toggle* t : toggles_) t->group_ = nullptr;
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) { toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), t), toggles_.end()); }

void ToggleGroup::NotifyOn(Toggle* on) {
    // Set can run listeners that join or leave the group, so a copy is walked.
    auto copy = toggles_;
    for (Toggle* t : copy)
        if (t != on && t->IsOn()) t->Set(false, true);
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->IsOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    auto copy = toggles_;
    for (Toggle* t : copy) t->Set(false, true);
}

}  // namespace eng
