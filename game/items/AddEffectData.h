#pragma once
// Rolled attributes of an equipment piece or a technique. The values are never
// saved: they are rolled again from the object's seed whenever needed.
#include "game/characters/CharacterTypes.h"

#include <optional>
#include <utility>
#include <vector>

namespace lingtai {

// One rolled attribute; `count` means "no attribute".
struct AddEffectData {
    AttrType Effect = AttrType::count;
    double EffectValue = 0;
};

// A list of rolls whose length is fixed when it is made.
class AddEffectList {
public:
    explicit AddEffectList(int count);

    int Count() const { return static_cast<int>(entries_.size()); }
    // (Effect, EffectValue) of the entry; (count, 0) with an error line when
    // the index is outside the list.
    std::pair<AttrType, double> Get(int index) const;
    // Stores the pair in the entry; outside the list only an error line.
    void Set(int index, AttrType attribute, double value);

private:
    bool InRange(int index) const;

    std::vector<AddEffectData> entries_;
};

// The rolls of one piece or technique, drawn again only when what they are
// drawn from (the key: grade, quality, seed and the like) has changed.
template <typename Key>
class RollCache {
public:
    template <typename Roll>
    const AddEffectList& Get(const Key& key, Roll&& roll) const {
        if (!rolls_ || !(key_ == key)) {
            rolls_.emplace(roll());
            key_ = key;
        }
        return *rolls_;
    }

private:
    mutable Key key_{};
    mutable std::optional<AddEffectList> rolls_;
};

}  // namespace lingtai
