/*
 * Writes and reads the four whole numbers an owned thing has in common, held as attributes of one
 * XML element. Reading offers each attribute to the shared fields first and then to a callback for
 * those of the concrete kind. Names that neither side knows are logged and skipped, while a
 * malformed number ends the load with false.
 */
#include "game/items/OwnedData.h"

#include "engine/core/Log.h"
#include "game/state/SaveXml.h"

#include <cstring>

namespace lingtai {

std::string OwnedData::GetTag() const { return kTag; }

// Returns the new element so that a caller can append its own attributes or children to it.
pugi::xml_node OwnedData::AppendOwnedElement(pugi::xml_node parent, const char* tag) const {
    pugi::xml_node element = parent.append_child(tag);
    element.append_attribute(kAttrId).set_value(id_);
    element.append_attribute(kAttrGrade).set_value(grade_);
    element.append_attribute(kAttrQuality).set_value(quality_);
    element.append_attribute(kAttrSeed).set_value(seed_);
    return element;
}

void OwnedData::WriteXml(pugi::xml_node parent) const { AppendOwnedElement(parent, GetTag().c_str()); }

// The field is assigned only after the parse succeeds, so a bad value leaves the old number in
// place.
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
    const std::optional<int32_t> v = SaveXml::ParseInt32(attr.value());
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

// Fields are stored as they are met: if the third attribute is bad, the first two have already
// been overwritten when false is returned.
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
                // Leaves only the switch, so the attribute goes on to readKind; the continue above
                // skips that step.
                break;
        }
        switch (readKind(attr)) {
            case AttrRead::handled:
                break;
            case AttrRead::unknown:
                LogUnknownAttr(element, attr);
                break;
            case AttrRead::bad:
                // No log line is written here, unlike for a bad shared value.
                return false;
        }
    }
    // Text between the tags carries nothing; only element children are named.
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        // A null skippedChild exempts no child from the log.
        if (skippedChild && std::strcmp(child.name(), skippedChild) == 0) continue;
        LogUnknownChild(element, child);
    }
    return true;
}

bool OwnedData::LoadXml(const pugi::xml_node& element) {
    // An empty node handle fails before any field is touched.
    if (!element) return false;
    return ReadOwnedElement(element, [](const pugi::xml_attribute&) { return AttrRead::unknown; });
}

}  // namespace lingtai
