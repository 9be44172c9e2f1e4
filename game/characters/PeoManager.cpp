// The roster: characters under registry ids, their tick and save element.
#include "game/characters/PeoManager.h"

#include "engine/core/Log.h"
#include "game/state/SaveXml.h"

namespace lingtai {

// The persist flag is set before registration, so the character enters the roster already marked
// for TickTime and WriteXml. If Add refuses it, the local pointer is the last owner and the
// character is destroyed on return.
std::shared_ptr<PeoInfo> PeoManager::CreatePeo(bool persist) {
    auto peo = std::make_shared<PeoInfo>(nextId);
    peo->SetPersisted(persist);
    if (!Add(peo)) return nullptr;
    return peo;
}

// Runs in ascending id order. A character's tick must not erase its own entry from the map, since
// that would invalidate the iterator in use.
void PeoManager::TickTime(int64_t ticks) {
    for (auto& [id, peo] : items)
        if (peo->IsPersisted()) peo->TickTime(ticks);
}

void PeoManager::WriteXml(pugi::xml_node parent) const {
    pugi::xml_node e = parent.append_child(kTag);
    e.append_attribute(kNextIdAttr).set_value(nextId);
    // An empty roster is written as the bare element with its next id and no list.
    if (items.empty()) return;
    // Characters not marked to be kept (SetPersisted) are left out.
    pugi::xml_node list = e.append_child(kListTag);
    for (const auto& [id, peo] : items) {
        if (!peo->IsPersisted()) continue;
        // Puts each character on its own line. LoadXml passes over these text nodes because it
        // accepts only elements.
        list.append_child(pugi::node_pcdata).set_value("\n");
        peo->WriteXml(list);
    }
}

bool PeoManager::LoadXml(const pugi::xml_node& element) {
    // Everything is read into locals first, so each early return leaves the present roster and
    // next id untouched. A missing next id attribute keeps the current value.
    std::map<int32_t, std::shared_ptr<PeoInfo>> read;
    int32_t readNextId = nextId;
    for (pugi::xml_attribute a : element.attributes()) {
        if (std::string_view(a.name()) == kNextIdAttr) {
            auto v = SaveXml::ParseInt32(a.value());
            if (!v) {
                eng::LogError("{}: next id \"{}\" is not an integer", kTag, a.value());
                return false;
            }
            readNextId = *v;
        } else {
            eng::LogInfo("{}: unknown attribute {} skipped", kTag, a.name());
        }
    }
    for (pugi::xml_node c : element.children()) {
        if (c.type() != pugi::node_element) continue;
        if (std::string_view(c.name()) != kListTag) {
            eng::LogInfo("{}: unknown child {} skipped", kTag, c.name());
            continue;
        }
        for (pugi::xml_node e : c.children()) {
            if (e.type() != pugi::node_element) continue;
            auto peo = std::make_shared<PeoInfo>();
            if (!peo->LoadXml(e)) {
                eng::LogError("{}: a character does not read", kTag);
                return false;
            }
            // The map is shared by all list elements, so a repeated id is caught even across two
            // lists.
            if (!read.emplace(peo->GetPeoId(), peo).second) {
                eng::LogError("{}: two characters under id {}", kTag, peo->GetPeoId());
                return false;
            }
        }
    }
    if (!read.contains(0)) {
        eng::LogError("{}: the roster has no player", kTag);
        return false;
    }
    items = std::move(read);
    AdoptAll();
    // Assigned after AdoptAll, so the saved value is the one that remains.
    nextId = readNextId;
    eng::LogInfo("{}: {} characters read", kTag, items.size());
    return true;
}

}  // namespace lingtai
