/*
 * Stores a log entry as a kind, a time, two levels and two losses, and doubles as a list row whose
 * name is the entry's text. No text is stored or saved, so the wording follows the text table and
 * the level names.
 */
#pragma once
// One entry of a character's log: a breakthrough attempt or a top place on a
// realm's ranking ladder. Entries are never changed once logged.
#include "game/shell/ListItemData.h"

#include <pugixml.hpp>

#include <cstdint>
#include <string>

namespace lingtai {

// These numbers are written to the save as they stand, so renumbering them changes the meaning of
// saved entries.
enum class TuPoRecordType : int { tuposucess = 0, tupofail = 1, rank = 2, count = 3 };

class TuPoRecordData : public ListItemData {
public:
    // WriteXml and LoadXml share these names. After a rename, LoadXml would skip the old attribute
    // as unknown and keep the default.
    static constexpr const char* kTag = "tupo";
    static constexpr const char* kAttrKind = "kind";
    static constexpr const char* kAttrTime = "time";
    static constexpr const char* kAttrBig = "big";
    static constexpr const char* kAttrSmall = "small";
    static constexpr const char* kAttrXiuweiLoss = "xwloss";
    static constexpr const char* kAttrBattleExpLoss = "beloss";
    static constexpr const char* kOtherKindText = "……";

    TuPoRecordData() = default;
    TuPoRecordData(TuPoRecordType kind, int64_t time, int32_t big, int32_t small)
        : kind(kind), time(time), bigLvl(big), smallLvl(small) {}

    // The constructor leaves both losses at 0; they are set apart because only the tupofail text
    // shows them.
    void SetXiuweiLoss(double v) { xiuweiLoss = v; }
    void SetBattleExpLoss(double v) { battleExpLoss = v; }
    TuPoRecordType GetKind() const { return kind; }
    int64_t GetTime() const { return time; }
    int32_t GetBigLvl() const { return bigLvl; }
    int32_t GetSmallLvl() const { return smallLvl; }
    double GetXiuweiLoss() const { return xiuweiLoss; }
    double GetBattleExpLoss() const { return battleExpLoss; }

    std::string GetRecordText() const;
    std::string GetName() const override { return GetRecordText(); }

    std::string GetTag() const { return kTag; }
    void WriteXml(pugi::xml_node parent) const;
    // False when a number does not parse (the record is then unchanged).
    bool LoadXml(const pugi::xml_node& element);

    // Compares the saved values only, not the ListItemData part; the losses must match exactly,
    // without a tolerance.
    bool operator==(const TuPoRecordData& o) const {
        return kind == o.kind && time == o.time && bigLvl == o.bigLvl && smallLvl == o.smallLvl &&
               xiuweiLoss == o.xiuweiLoss && battleExpLoss == o.battleExpLoss;
    }

private:
    TuPoRecordType kind = TuPoRecordType::tuposucess;
    int64_t time = 0;
    int32_t bigLvl = 0;
    int32_t smallLvl = 0;
    double xiuweiLoss = 0;
    double battleExpLoss = 0;
};

}  // namespace lingtai
