#pragma once
// Builds node trees from layout XML (assets/ui/<Name>.xml) styled by the
// theme (assets/ui/theme.xml). The format is described in assets/ui/README.md.
// Errors name the file and line.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/ui/Graphic.h"

namespace pugi {
class xml_document;
class xml_node;
}

namespace eng {

class Node;
class Component;

// Attributes of one element (style values first, the element's own over
// them). Readers mark what they use; anything left unused is an error.
class LayoutAttrs {
public:
    bool Has(std::string_view name) const;
    std::optional<std::string> Str(std::string_view name);
    // Each returns fallback when absent; a malformed value records an error.
    std::string Str(std::string_view name, std::string_view fallback);
    float Float(std::string_view name, float fallback);
    int Int(std::string_view name, int fallback);
    bool Bool(std::string_view name, bool fallback);
    Vec2 Vec(std::string_view name, Vec2 fallback);  // "x,y" (or "v" for both)
    Color ColorOf(std::string_view name, Color fallback);  // theme name or #rrggbb[aa]
    float FontSize(std::string_view name, float fallback); // theme name or number
    // Records an error at this element (or at the attribute's own line).
    void Fail(std::string_view attr, const std::string& message);

    struct Entry {
        std::string name, value, file;
        int line = 0;
        bool used = false;
    };
    std::vector<Entry> entries;
    std::string file;
    int line = 0;
    std::string tag;
    std::vector<std::string>* errors = nullptr;
    const class Theme* theme = nullptr;

private:
    Entry* Get(std::string_view name);
};

// Named colours, font sizes and attribute styles.
class Theme {
public:
    // Parses theme XML; returns the error text, empty on success.
    std::string Load(std::string_view xml, std::string fileName = "theme.xml");
    std::optional<Color> FindColor(std::string_view name) const;
    std::optional<float> FindFontSize(std::string_view name) const;
    const std::vector<LayoutAttrs::Entry>* FindStyle(std::string_view name) const;
    Color ColorOr(std::string_view name, Color fallback) const;
    float FontSizeOr(std::string_view name, float fallback) const;
    // How widgets that take no input are drawn (<Disabled saturation opacity>).
    MutedLook DisabledLook() const { return disabled_; }

private:
    MutedLook disabled_{};
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> fonts_;
    std::map<std::string, std::vector<LayoutAttrs::Entry>, std::less<>> styles_;
};

class LayoutLoader {
public:
    // Makes a component from a <Component type="..."> element; it reads its
    // settings from attrs (unread ones are reported as unknown).
    using Factory = std::function<void(Node& node, LayoutAttrs& attrs)>;

    LayoutLoader();
    ~LayoutLoader();

    Theme& GetTheme() { return theme_; }
    std::string LoadTheme(std::string_view xml, std::string fileName = "theme.xml") {
        return theme_.Load(xml, std::move(fileName));
    }
    // Registers a layout's text under a name (tests, or after reading assets).
    // Returns the parse error, empty on success.
    std::string AddLayout(const std::string& name, std::string_view xml, std::string fileName = "");
    bool HasLayout(std::string_view name) const;
    // Reads assets/ui/theme.xml and every assets/ui/*.xml through eng::Assets.
    // Returns the errors, one per line; empty on success.
    std::string LoadAssets();

    // Builds the layout under parent (may be null: a parentless tree the
    // caller then owns through the returned pointer's release by Adopt).
    // Null with *error set (and logged) when anything is wrong.
    Node* Instantiate(std::string_view name, Node* parent, std::string* error = nullptr);
    std::unique_ptr<Node> Build(std::string_view name, std::string* error = nullptr);

    static void RegisterComponent(const std::string& type, Factory f);
    static LayoutLoader& Main();
    static void SetMain(std::shared_ptr<LayoutLoader> loader);

private:
    struct Doc;
    bool BuildElement(const Doc& doc, const pugi::xml_node& el, Node& parent, std::vector<std::string>& errors,
                      int depth, Node** made);
    void ApplyNode(const Doc& doc, const pugi::xml_node& el, Node& n, LayoutAttrs& a, std::vector<std::string>& errors,
                   int depth);
    LayoutAttrs Attrs(const Doc& doc, const pugi::xml_node& el, std::vector<std::string>& errors) const;

    Theme theme_;
    std::map<std::string, std::unique_ptr<Doc>, std::less<>> docs_;
    std::vector<std::pair<Node*, std::string>> pendingGroups_;
};

}  // namespace eng
