#include "game/state/GameData.h"

#include "engine/core/Log.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/SlotFile.h"

#include <algorithm>

namespace lingtai {

GameData::GameData() : tickManager(*this) {
    // These managers reach the player, clock and rosters of this slot.
    itemManager.Bind(*this);
    dungeonManager.Bind(*this);
    achieveManager.Bind(*this);
}

std::shared_ptr<PeoInfo> GameData::GetPlayer() {
    if (!player) player = peoManager.Get(0);
    return player;
}

void GameData::StartNewGame() {
    player = peoManager.Get(0);
    if (player)
        player->SetPersisted(true);
    else
        eng::LogError("new game: the roster has no player");
    Reset();
}

void GameData::Reset() {
    tickManager.AnchorNewGame();
    peoManager.OnNewGame();
    dungeonManager.OnNewGame();
    itemManager.OnNewGame();
    eventManager.Reset();
    year = 0;
    day = 0;
}

int64_t GameData::GetAbsDay() const {
    return Util::SatAdd(Util::SatMul(year, Util::GetDaysPerYear()), Util::SatSub(day, Util::GetDaysPerYear()));
}

bool GameData::AdvanceCalendar(int64_t& d, int64_t& y, int64_t n) {
    const int64_t perYear = Util::GetDaysPerYear();
    const int64_t s = Util::SatAdd(d, n);
    const int64_t q = s / perYear;
    const int64_t r = s - q * perYear;
    d = r != 0 ? r : perYear;
    const int64_t carry = r == 0 ? q - 1 : q;
    if (carry >= 1) y = Util::SatAdd(y, carry);
    return carry > 0;
}

void GameData::AdvanceTicks(int64_t n) {
    AdvanceCalendar(day, year, n);
    peoManager.TickTime(n);
    auto p = GetPlayer();
    dungeonManager.Tick(n, p ? p->GetBigLvl() : 0);
    itemManager.Tick(n);
}

void GameData::RecalcPlayerRates() {
    if (auto p = GetPlayer()) p->CalcResAddRate(true);
}

bool GameData::Save() {
    eng::LogInfo("saving slot {}", slotIndex);
    const bool global = globalData.Save();
    const bool slot = WriteSlot();
    return global && slot;
}

bool GameData::WriteSlot() {
    return SlotFile::Write(*this, SlotCounters{year, day, bossCount, usedGiftCodes}, slotIndex);
}

int GameData::LoadSlot() {
    SlotCounters read;
    const int result = SlotFile::Load(*this, read, slotIndex);
    if (result != 0) return result;
    year = read.year;
    day = read.day;
    bossCount = read.bossCount;
    usedGiftCodes = std::move(read.usedGiftCodes);
    player.reset();  // looked up again in the roster just read
    return 0;
}

std::string GameData::GetTag() { return SlotFile::kTag; }

std::string GameData::GetSlotText() const { return TextTable::Format(471, slotIndex); }

bool GameData::IsGiftCodeUsed(int32_t position) const {
    return std::find(usedGiftCodes.begin(), usedGiftCodes.end(), position) != usedGiftCodes.end();
}

}  // namespace lingtai
