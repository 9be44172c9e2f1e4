#pragma once
// Attribute dictionaries: the bonuses of one source, and the totals. Entries
// keep the order in which they were first added, because sums are taken in
// that order.
#include "game/characters/CharacterTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace lingtai {

class AttrDict {
public:
    using Entry = std::pair<AttrType, double>;

    AttrDict() { index_.fill(-1); }

    // Adds v to the attribute's entry, making it when missing.
    void Add(AttrType a, double v) {
        const int slot = Slot(a);
        if (slot < 0) return;
        if (index_[slot] < 0) {
            index_[slot] = static_cast<int8_t>(entries_.size());
            entries_.emplace_back(a, v);
        } else {
            entries_[static_cast<std::size_t>(index_[slot])].second += v;
        }
    }
    void Set(AttrType a, double v) {
        const int slot = Slot(a);
        if (slot < 0) return;
        if (index_[slot] < 0) Add(a, v);
        else entries_[static_cast<std::size_t>(index_[slot])].second = v;
    }
    // The entry, 0 when absent.
    double Get(AttrType a) const {
        const int slot = Slot(a);
        return slot < 0 || index_[slot] < 0 ? 0.0 : entries_[static_cast<std::size_t>(index_[slot])].second;
    }
    bool Contains(AttrType a) const {
        const int slot = Slot(a);
        return slot >= 0 && index_[slot] >= 0;
    }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.fill(-1);
    }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    static int Slot(AttrType a) {
        const int v = static_cast<int>(a);
        return v >= 0 && v <= static_cast<int>(AttrType::count) ? v : -1;
    }

    std::vector<Entry> entries_;
    std::array<int8_t, static_cast<std::size_t>(AttrType::count) + 1> index_{};
};

// The attribute bonuses of one bonus source.
class AttrBonusSet {
public:
    AttrBonusSet() = default;
    AttrDict attrs;
};

}  // namespace lingtai
