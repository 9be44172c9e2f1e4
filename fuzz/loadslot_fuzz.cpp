// The whole slot loader: an untrusted file in the slot's place, read by
// GameData::LoadSlot. A negative result leaves the fresh game as it was.
#include "engine/core/DataFolder.h"
#include "game/state/GameData.h"
#include "game/state/GlobalData.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

std::filesystem::path folderPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/lingtai_loadslot_fuzz.XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    folderPath = pattern;
    eng::DataFolder::SetMain(std::make_shared<eng::DataFolder>(folderPath));
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folderPath, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lingtai;
    {
        // A plain write: the atomic one would sync the disk on every input.
        std::ofstream out(folderPath / GlobalData::GetSlotFileName(0), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    GameData game;
    game.Reset();
    const int r = game.LoadSlot();
    if (r != 0 && r != -1 && r != -2) __builtin_trap();
    if (r != 0 && (game.GetYear() != 0 || game.GetDay() != 0 || game.GetBossCount() != 0 || game.GetPlayer()))
        __builtin_trap();
    if (r == 0 && !game.GetPlayer()) __builtin_trap();
    return 0;
}
