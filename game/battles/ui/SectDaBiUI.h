#pragma once
// The sect competition. Not built yet: a titled page with a close button.
// Its summary line (free and earned contribution, office) heads every sect
// building.
#include "game/battles/ui/SectPanel.h"

#include <string>
#include <string_view>

namespace lingtai {

class SectMemberData;

class SectDaBiUI : public SectPanel {
public:
    static constexpr std::string_view kSummaryFormat = "{0}\n{1}";

    PanelId GetPanelId() override { return PanelId::sect_dabi; }
    void Init() override;

    static std::string GetSummaryText(const SectMemberData& m);
};

}  // namespace lingtai
