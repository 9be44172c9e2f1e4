#include "game/characters/PeoManager.h"

namespace lingtai {

std::shared_ptr<PeoInfo> PeoManager::CreatePeo(bool persist) {
    auto peo = std::make_shared<PeoInfo>(nextId);
    peo->SetPersisted(persist);
    if (!Add(peo)) return nullptr;
    return peo;
}

void PeoManager::TickTime(int64_t ticks) {
    for (auto& [id, peo] : items)
        if (peo->IsPersisted()) peo->TickTime(ticks);
}

}  // namespace lingtai
