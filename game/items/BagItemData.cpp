/*
 * Holds one bag entry as a packed item key with its amounts, and moves it to and from XML. The
 * item, its level, name and description are not stored but derived from the key through
 * ItemManager on each call. Count changes saturate at the 64-bit limits instead of wrapping.
 */
#include "game/items/BagItemData.h"

#include "engine/core/Log.h"
#include "game/items/ItemManager.h"
#include "game/shell/Util.h"
#include "game/state/SaveXml.h"

#include <cstring>

namespace lingtai {

void BagItemData::AddCount(int64_t n) { count_ = Util::SatAdd(count_, n); }

void BagItemData::SubCount(int64_t n) {
    // INT64_MIN has no positive counterpart, so -n would overflow. Its negation, INT64_MAX + 1, is
    // added in two saturating steps instead: a count of -5 ends at INT64_MAX - 4.
    if (n == INT64_MIN) {
        count_ = Util::SatAdd(Util::SatAdd(count_, INT64_MAX), 1);
        return;
    }
    count_ = Util::SatAdd(count_, -n);
}

std::pair<ItemId, int32_t> BagItemData::GetItem() const { return ItemManager::SplitItemKey(key_); }

ItemConfigInfo BagItemData::GetConfig() const {
    const auto [item, lvl] = GetItem();
    return ItemManager::GetItemConfig(item, lvl);
}

std::string BagItemData::GetName() const { return GetConfig().GetName(); }

std::string BagItemData::GetDes() const { return GetConfig().GetDes(); }

void BagItemData::WriteXml(pugi::xml_node parent) const {
    pugi::xml_node e = parent.append_child(kTag);
    e.append_attribute(kAttrKey).set_value(static_cast<long long>(key_));
    // Zero amounts are left out to keep the element short; loading leaves a field untouched when
    // its attribute is absent.
    if (count_ > 0) e.append_attribute(kAttrCount).set_value(static_cast<long long>(count_));
    if (amount_ > BigNum()) e.append_attribute(kAttrAmount).set_value(amount_.ToString().c_str());
}

bool BagItemData::LoadXml(const pugi::xml_node& element) {
    if (!element) return false;
    // Attributes may come in any order. A malformed number ends the load with false, and fields
    // read before it keep their new values; unknown names are only logged.
    for (const pugi::xml_attribute& attr : element.attributes()) {
        const char* name = attr.name();
        if (std::strcmp(name, kAttrKey) == 0 || std::strcmp(name, kAttrCount) == 0) {
            const auto v = SaveXml::ParseInt64(attr.value());
            if (!v) {
                eng::LogError("<{}>: \"{}\" is not a whole number: \"{}\"", element.name(), name, attr.value());
                return false;
            }
            (std::strcmp(name, kAttrKey) == 0 ? key_ : count_) = *v;
        } else if (std::strcmp(name, kAttrAmount) == 0) {
            auto v = BigNum::Parse(attr.value(), 10);
            if (!v) {
                eng::LogError("<{}>: \"{}\" is not a whole number: \"{}\"", element.name(), name, attr.value());
                return false;
            }
            amount_ = std::move(*v);
        } else {
            eng::LogInfo("<{}>: unknown attribute \"{}\" skipped", element.name(), name);
        }
    }
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_element)
            eng::LogInfo("<{}>: unknown child <{}> skipped", element.name(), child.name());
    }
    return true;
}

}  // namespace lingtai
