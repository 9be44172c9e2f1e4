#include "engine/core/Settings.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>
#include <sstream>

namespace eng {
namespace {

std::shared_ptr<Settings>& MainSlot() {
    static std::shared_ptr<Settings> settings;
    return settings;
}

// The folder a lazily made Main() was built over; when the main data folder
// changes, the lazy settings are rebuilt over the new one.
const DataFolder*& LazyFolder() {
    static const DataFolder* folder = nullptr;
    return folder;
}

}  // namespace

Settings::Settings(DataFolder& folder, std::string fileName) : folder_(folder), fileName_(std::move(fileName)) {
    Load();
}

void Settings::Load() {
    values_.clear();
    const auto text = folder_.ReadText(fileName_);
    if (!text) return;
    pugi::xml_document doc;
    const auto result = doc.load_buffer(text->data(), text->size());
    const pugi::xml_node root = doc.child("settings");
    if (!result || !root) {
        LogError("settings {}: damaged file ignored ({})", fileName_, result ? "no settings element" : result.description());
        return;
    }
    for (const pugi::xml_node e : root.children()) {
        if (e.type() != pugi::node_element) continue;
        const pugi::xml_attribute key = e.attribute("key");
        const pugi::xml_attribute value = e.attribute("value");
        if (!key || !value) {
            LogError("settings {}: entry without key or value skipped", fileName_);
            continue;
        }
        if (std::strcmp(e.name(), "int") == 0) {
            const char* s = value.value();
            const char* end = s + std::strlen(s);
            int v = 0;
            const auto [p, ec] = std::from_chars(s, end, v);
            if (ec != std::errc() || p != end) {
                LogError("settings {}: bad int for \"{}\" skipped", fileName_, key.value());
                continue;
            }
            values_.insert_or_assign(key.value(), v);
        } else if (std::strcmp(e.name(), "string") == 0) {
            values_.insert_or_assign(key.value(), std::string(value.value()));
        } else {
            LogError("settings {}: unknown entry <{}> skipped", fileName_, e.name());
        }
    }
}

bool Settings::Save() {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("settings");
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            pugi::xml_node e = root.append_child("int");
            e.append_attribute("key") = key.c_str();
            e.append_attribute("value") = *i;
        } else {
            pugi::xml_node e = root.append_child("string");
            e.append_attribute("key") = key.c_str();
            e.append_attribute("value") = std::get<std::string>(value).c_str();
        }
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    if (!folder_.WriteText(fileName_, out.str())) {
        LogError("settings {}: not saved", fileName_);
        return false;
    }
    return true;
}

int Settings::GetInt(std::string_view key, int def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

void Settings::SetInt(std::string_view key, int value) {
    // A value set again as it stands writes nothing.
    if (const auto it = values_.find(key); it != values_.end()) {
        if (const int* v = std::get_if<int>(&it->second); v && *v == value) return;
    }
    values_.insert_or_assign(std::string(key), value);
    Save();
}

std::string Settings::GetString(std::string_view key, std::string_view def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(def);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(def);
}

void Settings::SetString(std::string_view key, std::string_view value) {
    if (const auto it = values_.find(key); it != values_.end()) {
        if (const std::string* v = std::get_if<std::string>(&it->second); v && *v == value) return;
    }
    values_.insert_or_assign(std::string(key), std::string(value));
    Save();
}

bool Settings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Settings::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Save();
}

Settings& Settings::Main() {
    auto& slot = MainSlot();
    DataFolder& folder = DataFolder::Main();
    if (!slot || (LazyFolder() != nullptr && LazyFolder() != &folder)) {
        slot = std::make_shared<Settings>(folder);
        LazyFolder() = &folder;
    }
    return *slot;
}

void Settings::SetMain(std::shared_ptr<Settings> settings) {
    MainSlot() = std::move(settings);
    LazyFolder() = nullptr;
}

}  // namespace eng
