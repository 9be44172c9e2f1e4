#pragma once
// The slot file: the calendar and per-slot counters as attributes of the root,
// then each manager's element, in the outer format of every save file.
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace pugi {
class xml_node;
}

namespace lingtai {

class GameData;

// The per-slot values of GameData that the slot root carries.
struct SlotCounters {
    int64_t year = 0;
    int64_t day = 0;
    int64_t bossCount = 0;
    std::vector<int32_t> usedGiftCodes;
};

class SlotFile {
public:
    static constexpr const char* kTag = "gameslot";
    static constexpr const char* kAttrYear = "year";
    static constexpr const char* kAttrDay = "day";
    static constexpr const char* kAttrBossCount = "boss";
    static constexpr const char* kGiftCodesTag = "giftcodes";

    // The plain save text of a slot; empty (logged) when an element's text
    // does not form.
    static std::string ToSaveText(GameData& data, const SlotCounters& counters);
    // Writes the slot file of `slot` (cipher, atomic replace); false (logged)
    // when there is no player, or the cipher or the write failed: the old
    // file stays then.
    static bool Write(GameData& data, const SlotCounters& counters, int32_t slot);
    // Reads the slot file of `slot` into `data` and `counters`: 0 read, −1
    // missing or unreadable, −2 digest mismatch. The file is read in full into
    // a scratch state first; on a negative result nothing changes.
    static int Load(GameData& data, SlotCounters& counters, int32_t slot);
    static int LoadText(std::string_view fileText, GameData& data, SlotCounters& counters);

private:
    static int Apply(const pugi::xml_node& root, GameData& data, SlotCounters& counters);
};

}  // namespace lingtai
