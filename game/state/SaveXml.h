#pragma once
// Helpers of the save elements. Every saved class writes its own element into
// the one document of its file and reads it back with the same two calls:
//   void WriteXml(pugi::xml_node parent) const;   // appends its element
//   bool LoadXml(const pugi::xml_node& node);     // false: the element is damaged
// Readers log and skip names they do not know and keep their defaults for
// what is missing. The helpers here parse numbers strictly, write and read
// number lists and dictionaries, the registries of owned objects, and print a
// document once at the end.
#include "engine/core/Log.h"
#include "game/shell/BigNum.h"

#include <pugixml.hpp>

#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lingtai {

// A class with its own save element.
template <typename T>
concept SavedElement = requires(T& t, const T& c, pugi::xml_node parent, const pugi::xml_node& node) {
    { c.WriteXml(parent) } -> std::same_as<void>;
    { t.LoadXml(node) } -> std::same_as<bool>;
};

class SaveXml {
public:
    SaveXml() = delete;

    // ---- numbers ----
    // Decimal integers: an optional '-' and digits, nothing else, in range.
    static std::optional<int32_t> ParseInt32(std::string_view text);
    static std::optional<int64_t> ParseInt64(std::string_view text);
    // A finite decimal number.
    static std::optional<double> ParseDouble(std::string_view text);

    // Attributes in the save layout: integers in decimal, doubles in their
    // shortest exact form, texts escaped when printed.
    static void AppendAttr(pugi::xml_node element, const char* name, std::integral auto value) {
        if constexpr (std::same_as<decltype(value), bool>) {
            element.append_attribute(name).set_value(value);
        } else {
            element.append_attribute(name).set_value(static_cast<long long>(value));
        }
    }
    static void AppendAttr(pugi::xml_node element, const char* name, double value);
    static void AppendAttr(pugi::xml_node element, const char* name, std::string_view value);
    static void AppendAttr(pugi::xml_node element, const char* name, const char* value) {
        AppendAttr(element, name, std::string_view(value));
    }
    static void AppendAttr(pugi::xml_node element, const char* name, const BigNum& value);

    // ---- lists and dictionaries ----
    // A list is one element holding its values joined by ','; a dictionary one
    // element with an <e k=".." v=".."/> child a key. Writers append nothing
    // for an empty collection. Readers replace the collection; a null node
    // leaves it empty; a value that does not parse (or a repeated key) fails
    // the read and leaves it empty.
    static void WriteIntList(pugi::xml_node parent, const char* tag, const std::vector<int>& values);
    static void WriteLongList(pugi::xml_node parent, const char* tag, const std::vector<int64_t>& values);
    // Texts must not contain the separator ','.
    static void WriteStringList(pugi::xml_node parent, const char* tag, const std::vector<std::string>& values);
    static bool ReadIntList(const pugi::xml_node& element, std::vector<int>& values);
    static bool ReadLongList(const pugi::xml_node& element, std::vector<int64_t>& values);
    static bool ReadStringList(const pugi::xml_node& element, std::vector<std::string>& values);

    static void WriteIntLongDict(pugi::xml_node parent, const char* tag, const std::map<int, int64_t>& dict);
    static void WriteIntBigNumDict(pugi::xml_node parent, const char* tag, const std::map<int, BigNum>& dict);
    static bool ReadIntLongDict(const pugi::xml_node& element, std::map<int, int64_t>& dict);
    static bool ReadIntBigNumDict(const pugi::xml_node& element, std::map<int, BigNum>& dict);

    static constexpr char kListSeparator = ',';
    static constexpr const char* kDictEntryTag = "e";
    static constexpr const char* kDictKeyAttr = "k";
    static constexpr const char* kDictValueAttr = "v";

    // For an element that keeps its records in list children: hands each
    // element inside a `listTag` child to `readEntry`, logs and skips other
    // element children. False as soon as `readEntry` is.
    static bool ReadListChildren(const pugi::xml_node& element, const char* listTag,
                                 const std::function<bool(const pugi::xml_node&)>& readEntry);

    // ---- registries of owned objects ----
    // The element of a registry (techniques, equipment, sect memberships): the
    // next id as an attribute and a list child holding every object's own
    // element, in id order.
    template <SavedElement T>
    static void WriteRegistry(pugi::xml_node parent, const char* tag, const char* nextIdAttr, const char* listTag,
                              int32_t nextId, const std::map<int32_t, std::shared_ptr<T>>& items) {
        pugi::xml_node element = parent.append_child(tag);
        element.append_attribute(nextIdAttr).set_value(nextId);
        if (items.empty()) return;
        pugi::xml_node list = element.append_child(listTag);
        for (const auto& [id, obj] : items) obj->WriteXml(list);
    }

    // Reads the element into `items` and `nextId`, which the caller has
    // cleared. False on a missing element, a next id that is not a whole
    // number, an object that does not read or an id that appears twice; the
    // caller then clears the registry again. Unknown attributes and children
    // are logged and skipped. `what` names an object in the log ("technique").
    template <SavedElement T>
    static bool ReadRegistry(const pugi::xml_node& element, const char* nextIdAttr, const char* listTag,
                             const char* what, std::map<int32_t, std::shared_ptr<T>>& items, int32_t& nextId) {
        if (!element) return false;
        for (const pugi::xml_attribute& attr : element.attributes()) {
            if (std::strcmp(attr.name(), nextIdAttr) == 0) {
                const std::optional<int32_t> v = ParseInt32(attr.value());
                if (!v) {
                    eng::LogError("<{}>: next id \"{}\" is not a whole number", element.name(), attr.value());
                    return false;
                }
                nextId = *v;
            } else {
                eng::LogInfo("<{}>: unknown attribute \"{}\" skipped", element.name(), attr.name());
            }
        }
        return ReadListChildren(element, listTag, [&](const pugi::xml_node& node) {
            auto obj = std::make_shared<T>();
            if (!obj->LoadXml(node)) return false;
            if (!items.emplace(obj->GetId(), obj).second) {
                eng::LogError("<{}>: {} id {} appears twice", element.name(), what, obj->GetId());
                return false;
            }
            return true;
        });
    }

    // ---- printing ----
    // The node printed raw, as every save text is.
    static std::string Print(const pugi::xml_node& node);
    // The element printed raw without its end tag: the body of a save file,
    // which the digest closes. A childless element still ends with '>'.
    static std::string PrintOpen(const pugi::xml_node& element);
};

}  // namespace lingtai
