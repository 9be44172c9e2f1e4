#pragma once
// The realm table and the level records built from it: big and small levels,
// the six figures of each realm, level and realm names, the grade-value curve
// that scales most bonuses, aptitude and spirit-root ranges, pill chances and
// spirit-root efficiency, and the display names of the character enums.
// Everything here is a constant table; nothing keeps state.
#include "game/characters/CharacterTypes.h"

#include <cstdint>
#include <string>
#include <utility>

namespace lingtai {

// The six figures of one realm (one row per big level).
struct JingjieRow {
    int64_t lifespan = 0;    // years of life the realm grants (999999 in the tribulation stage)
    int64_t realmYears = 0;  // years the reference cultivator spends in the realm
    int32_t openings = 0;    // secret-realm openings per realm
    int32_t stages = 0;      // tribulation stages (0 before big level 8)
    int64_t ringMin = 0;     // spirit-ring fill at which the ring counts as formed
    int64_t ringMax = 0;     // spirit-ring fill of a full ring

    bool operator==(const JingjieRow&) const = default;
};

// One level of a character: big level (realm) and small level with names.
struct JingjieInfo {
    int32_t biglvl = 0;
    int32_t smalllvl = 1;
    int32_t smalllimit = 10;
    int32_t totallvl = 1;
    std::string bigname;
    std::string smallname;
    std::string name;  // bigname immediately followed by smallname
    int32_t lvlmin = 0;
    int32_t lvlmax = 0;

    // ---- level arithmetic ----
    static constexpr int kSmallLvlCount = 10;
    static constexpr int kJingjieCount = 48;   // playable realms 0..47
    static constexpr int kLunhuiStartLvl = 5;  // breakthroughs from here feed the reincarnation record
    static constexpr int kTianjieStartLvl = 8; // tribulation stage from here
    static constexpr int kStoredRows = 72;     // rows 0..71 are stored, beyond them a formula
    // Rules that walk every level up to a given one walk no further than
    // this: a higher level (only a forged save holds one) is walked as this
    // one, so the walk stays short.
    static constexpr int32_t kMaxWalkLvl = 10000;
    static int32_t WalkLimit(int32_t lvl) { return lvl < kMaxWalkLvl ? lvl : kMaxWalkLvl; }

    static int32_t ToTotalLvl(int32_t big, int32_t small);
    // (big, small) of a total level; (0, 1) below 2.
    static std::pair<int32_t, int32_t> SplitTotalLvl(int32_t total);
    static int GetSmallLvlCount(int32_t big);
    static int GetJingjieCount();
    static int GetLunhuiStartLvl();
    static int GetTianjieStartLvl();

    // ---- realm rows ----
    // Rows 0..71 as stored, beyond them extrapolated from row 71; a negative
    // level answers with row 0 and an error line.
    static JingjieRow GetJingjieRow(int32_t big);
    // (ring minimum, ring maximum) of the realm.
    static std::pair<int64_t, int64_t> GetLinghuanRange(int32_t big);

    // ---- level records and names ----
    static JingjieInfo GetJingjieInfo(int32_t big, int32_t small);
    static JingjieInfo GetJingjieInfoByTotal(int32_t total);
    static std::string GetJingjieName(int32_t big);
    // Grade names of alchemy and forging recipes.
    static std::string GetLianDanLvlName(int32_t grade);
    static std::string GetLianQiLvlName(int32_t grade);

    // ---- curves and ranges ----
    static double GetGradeValue(int32_t lvl);
    // Between the grade values of lvl - 1 (0 at lvl <= 0) and lvl; t unclamped.
    static double LerpGradeValue(int32_t lvl, double t);
    // (floor, cap) of each aptitude at talent level l.
    static std::pair<int32_t, int32_t> GetAptitudeRange(int32_t l);
    // (floor, cap) of each element's points at spirit-root level l.
    static std::pair<int32_t, int32_t> GetLinggenRange(int32_t l);
    static int32_t GetLinggenTotalCap(int32_t l);
    // Success chance of an aptitude or spirit-root pill of the level.
    static float GetTianfuPillRate(int32_t lvl);
    static float GetLinggenEfficiency(int32_t big, int32_t elementCount);
    static std::string GetLinggenQualityText(int32_t big, int32_t elementCount);

    // ---- display names ----
    static std::string GetAptitudeName(AptitudeType a);
    static std::string GetElementName(ElementType e);
    // Heading of an element's description (what the element raises).
    static std::string GetElementDesHead(ElementType e);
    static std::string GetCuiTiName(CuiTiType t);
    static std::string GetJingMaiName(JingMaiType t);
    static std::string GetBonusSourceName(BonusSource s);

    // ---- fixed texts ----
    static constexpr const char* kRecipeGradeFormat = "{0}{1}";
    static constexpr int kNamedRealms = 104;
};

}  // namespace lingtai
