// XML-to-state layer of the save loader: the input is taken as a save body and
// sealed with its true digest, so every input reaches the element readers of
// the slot and install-wide files. What reads must write and read again.
#include "engine/core/Log.h"
#include "game/state/GameData.h"
#include "game/state/GlobalData.h"
#include "game/state/SecurityUtil.h"
#include "game/state/SlotFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lingtai;
    const std::string_view body(reinterpret_cast<const char*>(data), size);

    GameData game;
    game.Reset();
    const int r = SlotFile::LoadText(SecurityUtil::SealSaveText(body, SlotFile::kTag), game);
    if (r != 0 && r != -1 && r != -2) __builtin_trap();
    if (r == 0) {
        GameData again;
        again.Reset();
        if (SlotFile::LoadText(SlotFile::ToSaveText(game), again) != 0) __builtin_trap();
    }

    GlobalData global;
    const int g = global.LoadText(SecurityUtil::SealSaveText(body, GlobalData::kTag));
    if (g != 0 && g != -1 && g != -2) __builtin_trap();
    if (g == 0) {
        GlobalData again;
        if (again.LoadText(global.ToSaveText()) != 0 || again.GetLhAge() != global.GetLhAge() ||
            again.GetLhLvl() != global.GetLhLvl() || again.GetLhTianjie() != global.GetLhTianjie() ||
            again.extraSlots != global.extraSlots)
            __builtin_trap();
    }
    return 0;
}
