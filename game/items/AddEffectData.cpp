/*
 * Keeps a fixed number of rolled attributes and checks each index, so a wrong one is logged and
 * never reads or writes outside the list.
 */
#include "game/items/AddEffectData.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace lingtai {

// A negative count gives an empty list; cast directly to size_t, -1 would ask for a huge one.
AddEffectList::AddEffectList(int count) : entries_(static_cast<size_t>(std::max(count, 0))) {}

bool AddEffectList::InRange(int index) const {
    if (index >= 0 && index < Count()) return true;
    eng::LogError("effect list of length {} has no index {}", Count(), index);
    return false;
}

std::pair<AttrType, double> AddEffectList::Get(int index) const {
    if (!InRange(index)) return {AttrType::count, 0.0};
    const AddEffectData& e = entries_[static_cast<size_t>(index)];
    return {e.Effect, e.EffectValue};
}

void AddEffectList::Set(int index, AttrType attribute, double value) {
    if (!InRange(index)) return;
    entries_[static_cast<size_t>(index)] = {attribute, value};
}

}  // namespace lingtai
