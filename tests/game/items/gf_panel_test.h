#pragma once
// The fixture the technique panels' tests share: techniques of the player's,
// the message box, the technique list and achievement progress.
#include "game/items/GfData.h"
#include "game/items/GfManager.h"
#include "game/items/ui/GfListUI.h"
#include "game/screens/AchieveManager.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "tests/support/PanelTest.h"

#include <algorithm>
#include <memory>
#include <string>

namespace lingtai::test {

template <typename Panel, PanelId kId>
class GfPanelTest : public PanelTest<Panel, kId> {
protected:
    using Base = PanelTest<Panel, kId>;
    std::shared_ptr<GfData> Gf(int32_t grade, int32_t quality, bool zichuang = false) {
        auto gf = Base::h.data().gfManager.CreateGf(grade);
        gf->SetQuality(quality);
        gf->SetZiChuang(zichuang);
        Base::player().AddOwnedGf(gf->GetId());
        return gf;
    }
    bool Owned(const std::shared_ptr<GfData>& gf) {
        const auto& ids = Base::player().GetOwnedGfIds();
        return std::find(ids.begin(), ids.end(), gf->GetId()) != ids.end() &&
               Base::h.data().gfManager.Get(gf->GetId()) != nullptr;
    }
    TipsBoxUI& Box() { return *Base::h.gm().GetTipsBox(); }
    GfListUI& List() { return Base::h.gm().template GetPanelAs<GfListUI>(PanelId::gflistui); }
    // Selects the technique in the open list as the player's tap does.
    void Pick(const std::shared_ptr<GfData>& gf) {
        List().OnGfCellClick(*List().GetListView()->GetTemplate(), *gf, GfListUI::kClickRow);
    }
    int64_t Progress(AchieveType k) { return Base::h.data().achieveManager.GetProgress(k); }
    int64_t Lingshi() { return std::stoll(Base::player().GetMoney(CurrencyType::lingshi).ToString()); }
};

}  // namespace lingtai::test
