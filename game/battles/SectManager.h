#pragma once
// The sect memberships of one save slot (a registry; the player's is entry 1)
// and the sect rules: the twelve sects, offices, their needs and salaries, and
// the sect attribute bonus that generated enemies and reference levels use too.
#include "game/battles/SectMemberData.h"
#include <cstddef>  // before AttrBonusSet.h, which uses size_t
#include "game/characters/AttrBonusSet.h"
#include "game/characters/CharacterTypes.h"
#include "game/shell/IdRegistry.h"
#include "game/shell/Txt.h"

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lingtai {

// One row of the sect table.
struct ScetConfig {
    TxtId<0> nameid = Txt::SectWanshou;
    AttrType sc_effect = AttrType::count;

    ScetConfig() = default;
    ScetConfig(int32_t /*index*/, TxtId<0> _nameid, AttrType _sc_effect) : nameid(_nameid), sc_effect(_sc_effect) {}
    std::string GetName() const;
};

// The requirements of an office rank (and its salary).
enum class SectOfficeField : int32_t { biglvl = 0, fenglu, gongxian, front_sectoffice };

class SectManager : public IdRegistry<SectMemberData> {
public:
    static constexpr const char* kTag = "sects";
    static constexpr const char* kAttrNextId = "nextid";
    static constexpr const char* kListTag = "list";
    static constexpr int32_t kPlayerMemberId = 1;

    SectManager();

    // ---- registry ----
    // The player's membership, or null when the player is in no sect.
    std::shared_ptr<SectMemberData> GetPlayerSect() const;
    void JoinSect(int32_t sect);
    void LeaveSect();
    std::shared_ptr<SectMemberData> CreateMember(bool persisted);
    int32_t GetNextId() const { return nextId; }
    int32_t GetCount() const { return static_cast<int32_t>(items.size()); }

    // ---- save element ----
    std::string GetTag() const { return kTag; }
    void WriteXml(pugi::xml_node parent) const;
    // Replaces the registry; false (registry left empty) on a damaged element.
    bool LoadXml(const pugi::xml_node& element);
    // A new game keeps the registry as it is.
    void OnNewGame() {}

    // ---- sect rules ----
    static int GetSectCount() { return 12; }
    // A sect outside the table answers with row 0 and an error line.
    static ScetConfig GetSectConfig(int32_t sect);
    static void GetSectAttrList(std::vector<AttrType>& list);
    static std::string GetOfficeName(int32_t rank);
    static int64_t GetOfficeFactor(int32_t rank);
    static void GetSectOfficeNeeds(int32_t rank, std::map<SectOfficeField, int64_t>& needs);
    // Earned contribution an office rank requires.
    static int64_t GetGongxianNeed(int32_t rank);
    static int64_t GetFenglu(int32_t rank) { return int64_t{rank} * 100 + 100; }
    static int GetRealmCount();
    static int64_t GetBasePrice(int32_t rank) { return int64_t{rank} * 100 + 100; }
    static double GetSectAttrValue(int32_t lvl, double t);
    // Adds the sect bonus; with `favoured` = count the favoured attribute is
    // drawn from the seed on the shared generator, which is reseeded afterwards.
    static void AddSectAttrBonus(int32_t lvl, int32_t small, AttrType favoured, int32_t seed,
                                 AttrDict& bonus);
};

}  // namespace lingtai
