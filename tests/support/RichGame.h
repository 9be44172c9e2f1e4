#pragma once
// A game well into play, for the tests of the save: every element of the
// slot file is there with content.
#include <cstdint>
#include <vector>

namespace lingtai {
class GameData;
}

namespace lingtai::test {

// The gift codes it marks as used, in order.
inline const std::vector<int32_t> kRichGiftCodes = {2, 5, 2};

// Builds it on a game as the title leaves it (reset, player created).
void BuildRichGame(GameData& data);

}  // namespace lingtai::test
