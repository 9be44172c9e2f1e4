#include "game/items/OwnedData.h"

#include "engine/core/Log.h"
#include "game/shell/Util.h"

#include <cstring>
#include <sstream>

namespace lingtai {

namespace {

}  // namespace

std::optional<int32_t> OwnedData::ParseInt32(std::string_view text) {
    int32_t v = 0;
    if (!Util::ParseNumber(text, v)) return std::nullopt;
    return v;
}

std::optional<int64_t> OwnedData::ParseInt64(std::string_view text) {
    int64_t v = 0;
    if (!Util::ParseNumber(text, v)) return std::nullopt;
    return v;
}

std::string OwnedData::GetTag() const { return kTag; }

void OwnedData::WriteOwnedAttrs(pugi::xml_node element) const {
    element.append_attribute(kAttrId).set_value(id_);
    element.append_attribute(kAttrGrade).set_value(grade_);
    element.append_attribute(kAttrQuality).set_value(quality_);
    element.append_attribute(kAttrSeed).set_value(seed_);
}

std::string OwnedData::ElementText(const pugi::xml_node& element) {
    std::ostringstream out;
    element.print(out, "", pugi::format_raw);
    return out.str();
}

std::string OwnedData::ToXml() const {
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child(GetTag().c_str());
    WriteOwnedAttrs(element);
    return ElementText(element);
}

OwnedData::AttrRead OwnedData::ReadOwnedAttr(const pugi::xml_attribute& attr) {
    const char* name = attr.name();
    int32_t* field = nullptr;
    if (std::strcmp(name, kAttrId) == 0) {
        field = &id_;
    } else if (std::strcmp(name, kAttrGrade) == 0) {
        field = &grade_;
    } else if (std::strcmp(name, kAttrQuality) == 0) {
        field = &quality_;
    } else if (std::strcmp(name, kAttrSeed) == 0) {
        field = &seed_;
    } else {
        return AttrRead::unknown;
    }
    const std::optional<int32_t> v = ParseInt32(attr.value());
    if (!v) return AttrRead::bad;
    *field = *v;
    return AttrRead::handled;
}

void OwnedData::LogUnknownAttr(const pugi::xml_node& element, const pugi::xml_attribute& attr) const {
    eng::LogInfo("<{}>: unknown attribute \"{}\" skipped", element.name(), attr.name());
}

void OwnedData::LogUnknownChild(const pugi::xml_node& element, const pugi::xml_node& child) const {
    eng::LogInfo("<{}>: unknown child <{}> skipped", element.name(), child.name());
}

void OwnedData::LogBadValue(const pugi::xml_node& element, const pugi::xml_attribute& attr) const {
    eng::LogError("<{}>: attribute \"{}\" is not a whole number: \"{}\"", element.name(), attr.name(),
                  attr.value());
}

bool OwnedData::ReadOwnedElement(const pugi::xml_node& element,
                                 const std::function<AttrRead(const pugi::xml_attribute&)>& readKind,
                                 const char* skippedChild) {
    for (const pugi::xml_attribute& attr : element.attributes()) {
        switch (ReadOwnedAttr(attr)) {
            case AttrRead::handled:
                continue;
            case AttrRead::bad:
                LogBadValue(element, attr);
                return false;
            case AttrRead::unknown:
                break;
        }
        switch (readKind(attr)) {
            case AttrRead::handled:
                break;
            case AttrRead::unknown:
                LogUnknownAttr(element, attr);
                break;
            case AttrRead::bad:
                return false;
        }
    }
    // Text between the tags carries nothing; only element children are named.
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        if (skippedChild && std::strcmp(child.name(), skippedChild) == 0) continue;
        LogUnknownChild(element, child);
    }
    return true;
}

bool OwnedData::LoadXml(pugi::xml_node element) {
    if (!element) return false;
    return ReadOwnedElement(element, [](const pugi::xml_attribute&) { return AttrRead::unknown; });
}

bool OwnedData::ReadListChildren(pugi::xml_node element, const char* listTag,
                                 const std::function<bool(pugi::xml_node)>& readEntry) {
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), listTag) != 0) {
            eng::LogInfo("<{}>: unknown child <{}> skipped", element.name(), child.name());
            continue;
        }
        for (const pugi::xml_node& entry : child.children()) {
            if (entry.type() != pugi::node_element) continue;
            if (!readEntry(entry)) return false;
        }
    }
    return true;
}

}  // namespace lingtai
