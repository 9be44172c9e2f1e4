#pragma once
// A game well into play, for the tests of the save: every element of the
// slot file is there with content.
namespace lingtai {
class GameData;
}

namespace lingtai::test {

// Builds it on a game as the title leaves it (reset, player created).
void BuildRichGame(GameData& data);

}  // namespace lingtai::test
