#include "game/state/GlobalData.h"

#include "engine/core/Log.h"

namespace lingtai {

int GlobalData::Load() {
    eng::LogInfo("install-wide file: not read (no file format yet)");
    return -1;
}

bool GlobalData::Save() {
    eng::LogInfo("install-wide file: not written (no file format yet)");
    return false;
}

}  // namespace lingtai
