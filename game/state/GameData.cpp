/*
 * Carries one save slot through a new game, passing time, saving and loading. Reset, WriteXml and
 * LoadXml walk the same manager list through ForEachManager, so a manager in that list takes part
 * in all three. The player field is a cached pointer into the roster, which is why StartNewGame
 * looks it up afresh and a successful load drops it.
 */
#include "game/state/GameData.h"

#include "engine/core/Log.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/SlotFile.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <type_traits>

namespace lingtai {

namespace {

// The port of a state that no controller drives: nothing shows.
GamePort& IdlePort() {
    static GamePort idle;
    return idle;
}

}  // namespace

// The SlotManagers base is built before port and the other fields of this class, so during its
// construction TickManager may keep the reference but not use the state behind it.
GameData::GameData() : SlotManagers{.tickManager = TickManager(*this)}, port(&IdlePort()) {
    // These managers and the objects they hold act on this state only.
    peoManager.Bind(*this);
    gfManager.Bind(*this);
    sectManager.Bind(*this);
    itemManager.Bind(*this);
    dungeonManager.Bind(*this);
    achieveManager.Bind(*this);
}

// Null selects the idle port, so Port() has an object to return at all times.
void GameData::SetPort(GamePort* p) { port = p ? p : &IdlePort(); }

std::shared_ptr<PeoInfo> GameData::GetPlayer() {
    if (!player) player = peoManager.Get(0);
    return player;
}

void GameData::StartNewGame() {
    // Asks the roster directly, because GetPlayer would return a player still cached from an
    // earlier game.
    player = peoManager.Get(0);
    if (player)
        player->SetPersisted(true);
    else
        eng::LogError("new game: the roster has no player");
    Reset();
}

void GameData::Reset() {
    ForEachManager([](auto& m) { m.OnNewGame(); });
    year = 0;
    day = 0;
}

int64_t GameData::GetAbsDay() const {
    // With 360 days a year, year 2 day 30 gives 720 + (30 - 360) = 390, and year 1 day 1 gives 1.
    return Util::SatAdd(Util::SatMul(year, Util::GetDaysPerYear()), Util::SatSub(day, Util::GetDaysPerYear()));
}

bool GameData::AdvanceCalendar(int64_t& d, int64_t& y, int64_t n) {
    const int64_t perYear = Util::GetDaysPerYear();
    const int64_t s = Util::SatAdd(d, n);
    const int64_t q = s / perYear;
    const int64_t r = s - q * perYear;
    // Days count from 1 to 360, so a remainder of 0 is the last day of the year and not day 0 of
    // the next. Day 350 plus 10 stays in the year as day 360 with no carry; day 350 plus 20
    // becomes day 10 with a carry of 1.
    d = r != 0 ? r : perYear;
    const int64_t carry = r == 0 ? q - 1 : q;
    if (carry >= 1) y = Util::SatAdd(y, carry);
    return carry > 0;
}

void GameData::AdvanceTicks(int64_t n) {
    // The calendar moves first, so the managers tick on the new date. The player's level is read
    // after the roster has ticked, and counts as 0 when there is no player.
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
    // Both results are taken before they are tested, so a failed install-wide write does not keep
    // the slot from being written.
    const bool global = globalData.Save();
    const bool slot = WriteSlot();
    if (global && slot) return true;
    eng::LogError("slot {}: the game could not be saved (install-wide file {}, slot file {})", slotIndex,
                  global ? "written" : "not written", slot ? "written" : "not written");
    Port().ShowNotice(TextTable::GetText(Txt::SaveFailed), kSaveFailedSeconds);
    return false;
}

bool GameData::WriteSlot() { return SlotFile::Write(*this, slotIndex); }

int GameData::LoadSlot() { return SlotFile::Load(*this, slotIndex); }

void GameData::WriteXml(pugi::xml_node parent) const {
    pugi::xml_node root = parent.append_child(SlotFile::kTag);
    SaveXml::AppendAttr(root, SlotFile::kAttrYear, year);
    SaveXml::AppendAttr(root, SlotFile::kAttrDay, static_cast<int32_t>(day));
    // A count of 0 is left out, and LoadXml reads the missing attribute as 0 again.
    if (bossCount > 0) SaveXml::AppendAttr(root, SlotFile::kAttrBossCount, static_cast<int32_t>(bossCount));
    // Every element that is written ends its line.
    auto line = [&](auto&& write) {
        // Comparing the last child before and after shows whether write added an element; a
        // manager that writes none leaves no blank line.
        const pugi::xml_node before = root.last_child();
        write();
        if (root.last_child() != before) root.append_child(pugi::node_pcdata).set_value("\n");
    };
    line([&] { SaveXml::WriteIntList(root, SlotFile::kGiftCodesTag, usedGiftCodes); });
    ForEachManager([&](const auto& m) { line([&] { m.WriteXml(root); }); });
}

bool GameData::LoadXml(const pugi::xml_node& element) {
    const char* tag = SlotFile::kTag;
    // The counters are read aside and kept only when the whole element reads;
    // a missing one reads as 0.
    int64_t readYear = 0;
    int64_t readDay = 0;
    int64_t readBossCount = 0;
    std::vector<int32_t> readGiftCodes;
    std::set<std::string, std::less<>> seen;
    // Attributes and elements share the one set, so a known name may occur once in the whole slot
    // element. Unknown names are not checked; they are logged and skipped, and loading goes on.
    auto once = [&](const char* name) {
        if (seen.insert(name).second) return true;
        eng::LogError("{}: {} occurs twice", tag, name);
        return false;
    };
    for (pugi::xml_attribute a : element.attributes()) {
        const char* name = a.name();
        bool ok = true;
        if (std::strcmp(name, SlotFile::kAttrYear) == 0) {
            ok = once(name) && Util::ParseNumber(a.value(), readYear);
        } else if (std::strcmp(name, SlotFile::kAttrDay) == 0 || std::strcmp(name, SlotFile::kAttrBossCount) == 0) {
            int32_t v = 0;
            ok = once(name) && Util::ParseNumber(a.value(), v);
            (std::strcmp(name, SlotFile::kAttrDay) == 0 ? readDay : readBossCount) = v;
        } else {
            eng::LogInfo("{}: unknown attribute {}", tag, name);
        }
        if (!ok) {
            eng::LogError("{}: bad attribute {}", tag, name);
            return false;
        }
    }
    for (pugi::xml_node child : element.children()) {
        const char* name = child.name();
        bool known = false;
        bool ok = true;
        if (child.type() == pugi::node_element && std::strcmp(name, SlotFile::kGiftCodesTag) == 0) {
            known = true;
            readGiftCodes.clear();
            ok = once(name) && SaveXml::ReadIntList(child, readGiftCodes);
        } else if (child.type() == pugi::node_element) {
            ForEachManager([&](auto& m) {
                // This return ends the call for one manager, not the walk. Once known is set, the
                // remaining managers pass the element by, so a single manager reads it.
                if (known || std::strcmp(std::remove_cvref_t<decltype(m)>::kTag, name) != 0) return;
                known = true;
                ok = once(name) && m.LoadXml(child);
            });
        }
        if (!known) eng::LogInfo("{}: unknown element {}", tag, name);
        if (!ok) {
            eng::LogError("{}: element {} does not read", tag, name);
            return false;
        }
    }
    // Tested after all children are read, since the roster's element may stand anywhere among
    // them, and before the counters are taken over.
    if (!peoManager.Get(0)) {
        eng::LogError("{}: the roster has no player", tag);
        return false;
    }
    year = readYear;
    day = readDay;
    bossCount = readBossCount;
    usedGiftCodes = std::move(readGiftCodes);
    player.reset();  // looked up again in the roster just read
    return true;
}

std::string GameData::GetTag() { return SlotFile::kTag; }

std::string GameData::GetSlotText() const { return TextTable::Format(Txt::SaveSlotName, slotIndex); }

// Looks for the code's position number, as stored by MarkGiftCodeUsed, not for its text.
bool GameData::IsGiftCodeUsed(int32_t position) const {
    return std::find(usedGiftCodes.begin(), usedGiftCodes.end(), position) != usedGiftCodes.end();
}

}  // namespace lingtai
