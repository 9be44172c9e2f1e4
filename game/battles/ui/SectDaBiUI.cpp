#include "game/battles/ui/SectDaBiUI.h"

#include "game/battles/SectManager.h"
#include "game/battles/SectMemberData.h"
#include "game/shell/TextTable.h"

namespace lingtai {

void SectDaBiUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

std::string SectDaBiUI::GetSummaryText(const SectMemberData& m) {
    return TextTable::FormatWith(
        kSummaryFormat,
        Label(TextTable::GetText(Txt::SectGongxian),
              TextTable::FormatLongPair(m.GetFreeGongxian(), m.GetEarnedGongxian())),
        Label(TextTable::GetText(Txt::SectOfficeLabel), SectManager::GetOfficeName(m.GetOffice())));
}

}  // namespace lingtai
