#pragma once
// Key-value store (ints and texts) kept as XML in the data folder. Every Set
// writes the file at once (atomically); a damaged file loads as empty.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class DataFolder;

class Settings {
public:
    // The folder must outlive the settings.
    explicit Settings(DataFolder& folder, std::string fileName = "settings.xml");

    // The default when the key is missing or holds a text.
    int GetInt(std::string_view key, int def) const;
    // Setting a key to the value it holds writes nothing.
    void SetInt(std::string_view key, int value);
    // The default when the key is missing or holds an int.
    std::string GetString(std::string_view key, std::string_view def) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    bool Save();

    // The game's settings; without SetMain, over DataFolder::Main() (rebuilt
    // when the main folder changes).
    static Settings& Main();
    static void SetMain(std::shared_ptr<Settings> settings);

private:
    void Load();

    DataFolder& folder_;
    std::string fileName_;
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

}  // namespace eng
