#pragma once
// The slot file: the slot's element (GameData::WriteXml) in the outer format
// of every save file, under the slot's cipher.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lingtai {

class GameData;

class SlotFile {
public:
    static constexpr const char* kTag = "gameslot";
    static constexpr const char* kAttrYear = "year";
    static constexpr const char* kAttrDay = "day";
    static constexpr const char* kAttrBossCount = "boss";
    static constexpr const char* kGiftCodesTag = "giftcodes";

    // The plain save text of a slot: its element written once into one
    // document, printed once and sealed with its digest.
    static std::string ToSaveText(const GameData& data);
    // What the slot file holds: the save text under the slot's cipher;
    // nullopt (logged) when the cipher fails.
    static std::optional<std::string> ToFileText(const GameData& data);
    // Writes the slot file of `slot` (cipher, atomic replace); false (logged)
    // when there is no player, or the cipher or the write failed: the old
    // file stays then.
    static bool Write(const GameData& data, int32_t slot);
    // Reads the slot file of `slot` into `data`: 0 read, −1 missing or
    // unreadable, −2 digest mismatch. The file is read in full into a scratch
    // state first; on a negative result nothing changes.
    static int Load(GameData& data, int32_t slot);
    static int LoadText(std::string_view fileText, GameData& data);
};

}  // namespace lingtai
