#pragma once
// Fixture pieces shared by the rule tests: a test that keeps the log lines it
// causes, and a numbered text table in which a text shows which id it came from.
#include "engine/core/Log.h"
#include "game/shell/TextTable.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lingtai::test {

// Captures the log from SetUp; the text tables are emptied after each test.
class LogCaptureTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Log::SetCapture(&log_); }
    void TearDown() override {
        eng::Log::SetCapture(nullptr);
        TextTable::Clear();
    }
    // Parses `xml` and reads its root element into `target`; false when either fails.
    template <typename T>
    static bool Load(T& target, const std::string& xml) {
        pugi::xml_document doc;
        if (!doc.load_string(xml.c_str())) return false;
        return target.LoadXml(doc.document_element());
    }
    std::vector<std::string> log_;
};

// One past the highest named text id: a numbered table of this many lines
// has a line for every Txt.
inline constexpr int kNamedTextCount = [] {
    int end = 0;
    for (const TxtEntry& e : kTxtEntries) end = e.first + e.count > end ? e.first + e.count : end;
    return end;
}();

// Loads texts for ids 0 .. count - 1 into the texts pool: id i reads "T<i>",
// except the ids given in `special`, which read the text given with them.
// Returns the loader's answer: 0 on success.
inline int LoadNumberedTexts(int count, std::initializer_list<std::pair<int, std::string_view>> special = {}) {
    std::string asset;
    for (int id = 0; id < count; ++id) {
        if (id > 0) asset += "\n";
        asset += std::to_string(id) + "|";
        std::string text = "T" + std::to_string(id);
        for (const auto& [specialId, specialText] : special) {
            if (specialId == id) text = specialText;
        }
        asset += text;
    }
    return TextTable::LoadFromText(LanguageId::cn, "fixture", asset, TextTable::Pool::texts);
}

}  // namespace lingtai::test
