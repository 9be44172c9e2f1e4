#pragma once
// Base of the owned objects that live in an id registry and are saved with the
// slot: equipment pieces, techniques, sect memberships. Each keeps its registry
// id, grade (big-realm tier), quality (1..4, 4 the best) and the seed from
// which its attribute rolls are drawn again whenever they are needed.
#include "game/shell/ListItemData.h"

#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace lingtai {

class OwnedData : public ListItemData {
public:
    OwnedData() = default;
    explicit OwnedData(int32_t id) : id_(id) {}

    // The registry id (not the list row's id).
    int32_t GetId() const { return id_; }
    void SetId(int64_t v) { id_ = static_cast<int32_t>(v); }
    int32_t GetGrade() const { return grade_; }
    void SetGrade(int32_t v) { grade_ = v; }
    int32_t GetQuality() const { return quality_; }
    void SetQuality(int32_t v) { quality_ = v; }
    int32_t GetSeed() const { return seed_; }
    void SetSeed(int32_t v) { seed_ = v; }

    // Appends the object's save element to `parent`.
    virtual void WriteXml(pugi::xml_node parent) const;
    // Reads the fields from the element; unknown attributes and children are
    // logged and skipped. False when a value is not a decimal integer.
    virtual bool LoadXml(const pugi::xml_node& element);
    // Tag of the object's element.
    virtual std::string GetTag() const;

    static constexpr const char* kTag = "owned";
    static constexpr const char* kAttrId = "id";
    static constexpr const char* kAttrGrade = "grade";
    static constexpr const char* kAttrQuality = "quality";
    static constexpr const char* kAttrSeed = "seed";

protected:
    // The pattern the kinds follow.
    enum class AttrRead { handled, unknown, bad };

    // Appends an element of `tag` with id, grade, quality and seed (zeros included).
    pugi::xml_node AppendOwnedElement(pugi::xml_node parent, const char* tag) const;
    // Reads the attribute when it is one of the four base fields.
    AttrRead ReadOwnedAttr(const pugi::xml_attribute& attr);
    // Reads the base fields and hands every other attribute to `readKind`,
    // which logs why when it answers bad; unknown attributes and element
    // children other than `skippedChild` are logged and skipped. False on a
    // bad value.
    bool ReadOwnedElement(const pugi::xml_node& element,
                          const std::function<AttrRead(const pugi::xml_attribute&)>& readKind,
                          const char* skippedChild = nullptr);
    void LogUnknownAttr(const pugi::xml_node& element, const pugi::xml_attribute& attr) const;
    void LogUnknownChild(const pugi::xml_node& element, const pugi::xml_node& child) const;
    void LogBadValue(const pugi::xml_node& element, const pugi::xml_attribute& attr) const;

private:
    int32_t id_ = 0;
    int32_t grade_ = 0;
    int32_t quality_ = 0;
    int32_t seed_ = 0;
};

}  // namespace lingtai
