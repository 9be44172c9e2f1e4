#pragma once
// Dictionary of game objects under integer ids handed out in order; base of the
// roster and of the equipment, technique and sect registries.
#include "engine/core/Log.h"

#include <cstdint>
#include <map>
#include <memory>

namespace lingtai {

template <typename T>
class IdRegistry {
public:
    IdRegistry() = default;

    // The object under the id, or nullptr.
    std::shared_ptr<T> Get(int32_t id) const {
        auto it = items.find(id);
        return it == items.end() ? nullptr : it->second;
    }

protected:
    // Stores the item under nextId and raises nextId. Refused (false, error
    // logged, nothing changed) for a null item or when nextId is already taken,
    // which only a damaged save can cause.
    bool Add(std::shared_ptr<T> item) {
        if (!item) {
            eng::LogError("IdRegistry: refused to add an empty object under id {}", nextId);
            return false;
        }
        if (items.contains(nextId)) {
            eng::LogError("IdRegistry: id {} is already taken", nextId);
            return false;
        }
        items.emplace(nextId, std::move(item));
        ++nextId;
        return true;
    }

    // Ids are never reused: removing does not lower nextId.
    void Remove(int32_t id) { items.erase(id); }
    void SkipId() { ++nextId; }
    void Clear() {
        items.clear();
        nextId = 0;
    }

    std::map<int32_t, std::shared_ptr<T>> items;
    int32_t nextId = 0;
};

}  // namespace lingtai
