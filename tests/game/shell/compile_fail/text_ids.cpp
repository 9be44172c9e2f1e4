// Text ids are checked when the game is compiled. Built once per CASE: case 0
// is the form the game's code uses and must build; every other case must be
// refused, and the test reads the compiler's message for the check that
// refuses it (CMakeLists.txt lists the message of each case).
#include "game/shell/TextTable.h"

namespace lingtai {

void Use([[maybe_unused]] int offset, [[maybe_unused]] Txt pickedWhileRunning) {
#if CASE == 0
    (void)TextTable::GetText(Txt::DeadNotice);
    (void)TextTable::Format(Txt::SaveSlotName, 1);
    (void)TextTable::GetText(Txt::CuiTiNames, offset);
#elif CASE == 1  // an argument more than the text's slots
    (void)TextTable::Format(Txt::SaveSlotName, 1, 2);
#elif CASE == 2  // a format read as if it had no slots
    (void)TextTable::GetText(Txt::SaveSlotName);
#elif CASE == 3  // a range without an offset
    (void)TextTable::GetText(Txt::CuiTiNames);
#elif CASE == 4  // an offset into a single text
    (void)TextTable::GetText(Txt::DeadNotice, offset);
#elif CASE == 5  // a bare number
    (void)TextTable::GetText(515);
#elif CASE == 6  // a number made into an id that no entry names
    (void)TextTable::GetText(static_cast<Txt>(7));
#elif CASE == 7  // an id chosen while the game runs
    (void)TextTable::GetText(pickedWhileRunning);
#endif
}

}  // namespace lingtai
