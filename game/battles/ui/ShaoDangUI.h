#pragma once
// The sweep of a cleared secret realm: many runs played at once without a
// map or fights, every reward banked before the first line shows, then the
// report revealed line by line. Game time stands still while it is open.
#include "engine/core/Routine.h"
#include "game/shell/ui/ListPanel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Button;
class ScrollRect;
class Text;
}  // namespace eng

namespace lingtai {

class DungeonData;

class ShaoDangUI : public ListPanel {
public:
    // Child names of the layout.
    static constexpr const char* kTitlePath = "box/title";
    static constexpr const char* kNoticePath = "box/notice";
    static constexpr const char* kReportViewPath = "box/report";
    static constexpr const char* kReportTextPath = "box/report/Viewport/Content/text";
    static constexpr const char* kClosePath = "box/close";

    // Fixed formats of the report.
    static constexpr std::string_view kTitleFormat = "{0}·{1}";
    static constexpr std::string_view kCountLineFormat = "{0} ×{1}";
    static constexpr std::string_view kGfLineFormat = "{0}{1}  {2}  {3}";
    static constexpr std::string_view kGradeQualityFormat = "{0}";
    static constexpr std::string_view kExtraFormat = "{0}  {1}";
    static constexpr std::string_view kWxlyFormat = "{0}{1}×{2}";
    static constexpr double kLineSeconds = 0.02;
    static constexpr int32_t kWxlyRealm = 4;

    // Called once when the player closes the report; each report clears it.
    std::function<void()> OnCloseEvent;

    PanelId GetPanelId() override { return PanelId::shaodangui; }
    void Init() override;
    void Open() override;
    bool RefreshOnTick() override { return true; }

    // Rolls and banks n runs (at least 1) of the record's secret realm,
    // writes the report and opens the panel.
    void ShowSweepReport(DungeonData& record, int64_t n);
    void OnCloseClick();

    const std::vector<std::string>& GetReportLines() const { return lines; }
    size_t LinesShown() const { return shown; }

private:
    void RestartReport();
    eng::Routine UpdateResportInfo();
    void ShowNextLine();

    eng::Text* titleText = nullptr;
    eng::ScrollRect* reportView = nullptr;
    eng::Text* reportText = nullptr;
    eng::Button* closeButton = nullptr;

    std::vector<std::string> lines;
    size_t shown = 0;
    std::string report;
    int routineId = 0;
};

}  // namespace lingtai
