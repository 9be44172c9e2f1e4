#pragma once
// Slot files with a correct digest and wild numbers, as a player with the
// save codec could make them: every number of a real save pushed as far as
// the loader lets it go.
#include <cstdint>
#include <string>
#include <vector>

namespace lingtai {
class GameData;
}

namespace lingtai::test {

enum class Extreme { high, low };

// The body of the game's slot text (everything before the digest), with
// these gift codes marked as used.
std::string SlotBody(const GameData& data);
// The body sealed with its true digest, as the slot loader reads it.
std::string SealSlot(const std::string& body);

struct ForgedSlot {
    std::string body;
    // Every number of the save, and what each became ("path=value").
    std::vector<std::string> forged;
    // Numbers that kept their value: no candidate was taken.
    std::vector<std::string> kept;
};

// Each number (attributes, list items, dictionary entries, dates) in turn is
// set to the candidates of `which`, widest first (the largest BigNum, the
// largest double, 64-bit, 32-bit, 16-bit and 8-bit limits; the lowest for
// `low`); the first that the slot loader takes, with every number before it
// already forged, stays.
ForgedSlot ForgeExtremes(const std::string& body, Extreme which);

// One slot per number of the save, each with only that number forged (to the
// first candidate the loader takes alone); "where" names the number.
struct OneForged {
    std::string where;
    std::string body;
};
std::vector<OneForged> ForgeEachAlone(const std::string& body, Extreme which);

}  // namespace lingtai::test
