#pragma once
// The save element of a registry of owned objects (techniques, equipment,
// sect memberships): the next id as an attribute and a list child holding
// every object's own element, in id order.
#include "engine/core/Log.h"
#include "game/items/OwnedData.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace lingtai {

template <typename T>
std::string WriteOwnedRegistryXml(const char* tag, const char* nextIdAttr, const char* listTag, int32_t nextId,
                                  const std::map<int32_t, std::shared_ptr<T>>& items) {
    pugi::xml_document doc;
    pugi::xml_node el = doc.append_child(tag);
    el.append_attribute(nextIdAttr).set_value(nextId);
    if (!items.empty()) {
        pugi::xml_node list = el.append_child(listTag);
        for (const auto& [id, obj] : items) {
            const std::string text = static_cast<const OwnedData&>(*obj).ToXml();
            list.append_buffer(text.data(), text.size());
        }
    }
    std::ostringstream out;
    el.print(out, "", pugi::format_raw);
    return out.str();
}

// Reads the element into `items` and `nextId`, which the caller has cleared.
// False on a missing element, a next id that is not a whole number, an object
// that does not read or an id that appears twice; the caller then clears the
// registry again. Unknown attributes and children are logged and skipped.
// `what` names an object in the log ("technique").
template <typename T>
bool ReadOwnedRegistryXml(pugi::xml_node element, const char* nextIdAttr, const char* listTag, const char* what,
                          std::map<int32_t, std::shared_ptr<T>>& items, int32_t& nextId) {
    if (!element) return false;
    for (const pugi::xml_attribute& attr : element.attributes()) {
        if (std::strcmp(attr.name(), nextIdAttr) == 0) {
            const std::optional<int32_t> v = OwnedData::ParseInt32(attr.value());
            if (!v) {
                eng::LogError("<{}>: next id \"{}\" is not a whole number", element.name(), attr.value());
                return false;
            }
            nextId = *v;
        } else {
            eng::LogInfo("<{}>: unknown attribute \"{}\" skipped", element.name(), attr.name());
        }
    }
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), listTag) != 0) {
            eng::LogInfo("<{}>: unknown child <{}> skipped", element.name(), child.name());
            continue;
        }
        for (const pugi::xml_node& node : child.children()) {
            if (node.type() != pugi::node_element) continue;
            auto obj = std::make_shared<T>();
            if (!static_cast<OwnedData&>(*obj).LoadXml(node)) return false;
            if (!items.emplace(obj->GetId(), obj).second) {
                eng::LogError("<{}>: {} id {} appears twice", element.name(), what, obj->GetId());
                return false;
            }
        }
    }
    return true;
}

}  // namespace lingtai
