#pragma once
// The fixture of the sect buildings' tests: the panel test with the player's
// membership set as a save would hold it.
#include "game/battles/SectManager.h"
#include "game/battles/SectMemberData.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace lingtai::test {

template <typename Panel, PanelId kId>
class SectPanelTest : public PanelTest<Panel, kId> {
protected:
    SectManager& sects() { return this->h.data().sectManager; }
    // The player's membership, read from its save element.
    std::shared_ptr<SectMemberData> SetMember(int32_t sect, int32_t office, int64_t earned, int64_t spent = 0,
                                              int64_t countdown = 360) {
        const std::string xml = "<sects nextid=\"2\"><list><member id=\"1\" sect=\"" + std::to_string(sect) +
                                "\" office=\"" + std::to_string(office) + "\" spent=\"" + std::to_string(spent) +
                                "\" earned=\"" + std::to_string(earned) + "\" countdown=\"" +
                                std::to_string(countdown) + "\"/></list></sects>";
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(xml.c_str()));
        EXPECT_TRUE(sects().LoadXml(doc.first_child()));
        auto m = sects().GetPlayerSect();
        EXPECT_TRUE(m);
        return m;
    }
    void OpenPanel() {
        this->panel().Open();
        this->h.Frame();
    }
    // Every bout of a competition tier won.
    static void ClearTier(SectMemberData& m, int32_t tier) {
        for (int32_t slot = 0; slot < 10; ++slot) m.AddWin(tier, slot);
    }
};

}  // namespace lingtai::test
