#pragma once
// Dictionary of game objects under integer ids handed out in order; base of the
// roster and of the equipment, technique and sect registries. A registry
// belongs to one game state, and objects that act on the rest of the game
// (those with SetGame) are told that state when they enter it.
#include "engine/core/Log.h"

#include <cstdint>
#include <map>
#include <memory>

namespace lingtai {

class GameData;

template <typename T>
class IdRegistry {
public:
    IdRegistry() = default;

    // The object under the id, or nullptr.
    std::shared_ptr<T> Get(int32_t id) const {
        auto it = items.find(id);
        return it == items.end() ? nullptr : it->second;
    }

    // The state this registry belongs to (null for a registry on its own).
    void Bind(GameData& game) {
        owner = &game;
        AdoptAll();
    }
    GameData* Owner() const { return owner; }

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
        Adopt(*item);
        items.emplace(nextId, std::move(item));
        ++nextId;
        return true;
    }

    // Tells every object its state; after a save element was read.
    void AdoptAll() {
        for (auto& [id, item] : items) Adopt(*item);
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

private:
    void Adopt(T& item) {
        if constexpr (requires(T& t, GameData* g) { t.SetGame(g); }) item.SetGame(owner);
    }

    GameData* owner = nullptr;
};

}  // namespace lingtai
