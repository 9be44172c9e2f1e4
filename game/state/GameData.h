#pragma once
// The state root of one save slot: the calendar, every manager of the game
// state, the install-wide records and a few per-slot counters. Its rules reach
// the screen only through its port (a do-nothing one until the game connects
// its controller), so two states never touch each other.
#include "game/battles/DungeonManager.h"
#include "game/battles/SectManager.h"
#include "game/characters/PeoManager.h"
#include "game/items/EqmManager.h"
#include "game/items/GfManager.h"
#include "game/items/ItemManager.h"
#include "game/screens/AchieveManager.h"
#include "game/shell/EventManager.h"
#include "game/shell/GamePort.h"
#include "game/shell/TickManager.h"
#include "game/state/GlobalData.h"
#include "game/state/SaveXml.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace lingtai {

// A manager of the slot: its own element (or none) in the slot file, and its
// step of a new game.
template <typename M>
concept SlotManager = SavedElement<M> && requires(M& m) {
    { M::kTag } -> std::convertible_to<const char*>;
    m.OnNewGame();
};

// Every manager of a save slot. Saving, loading and a new game walk List(),
// whose order is the order of the elements in the slot file. A manager added
// here but not to List(), or one without the save signatures, does not build.
struct SlotManagers {
    TickManager tickManager;  // made by GameData with its owner; the others start empty
    PeoManager peoManager{};
    DungeonManager dungeonManager{};
    ItemManager itemManager{};
    GfManager gfManager{};
    EventManager eventManager{};
    EqmManager eqmManager{};
    AchieveManager achieveManager{};
    SectManager sectManager{};

    template <typename Self>
    static auto List(Self& self) {
        return std::tie(self.tickManager, self.peoManager, self.dungeonManager, self.itemManager, self.gfManager,
                        self.eventManager, self.eqmManager, self.achieveManager, self.sectManager);
    }
};

namespace detail {

// Converts to any member type; only ever named in unevaluated code.
struct AnyMember {
    template <typename T>
    operator T() const;
};

// The number of members of an aggregate: the most initializers it takes.
template <typename T, typename... Fields>
constexpr size_t MemberCount() {
    if constexpr (requires { T{Fields{}..., AnyMember{}}; })
        return MemberCount<T, Fields..., AnyMember>();
    else
        return sizeof...(Fields);
}

template <typename Tuple>
struct AllSlotManagers;
template <typename... M>
struct AllSlotManagers<std::tuple<M&...>> : std::bool_constant<(SlotManager<M> && ...)> {};

using ManagerList = decltype(SlotManagers::List(std::declval<SlotManagers&>()));

}  // namespace detail

static_assert(detail::MemberCount<SlotManagers>() == std::tuple_size_v<detail::ManagerList>,
              "every member of SlotManagers belongs in SlotManagers::List");
static_assert(detail::AllSlotManagers<detail::ManagerList>::value,
              "every slot manager writes and reads its element and has a new-game step");

class GameData : public SlotManagers {
public:
    GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // Where this state's rules tell the screen something. The port must
    // outlive the state or be disconnected (null: the do-nothing port).
    GamePort& Port() const { return *port; }
    void SetPort(GamePort* p);

    // The player (roster id 0), looked up again while there is none.
    std::shared_ptr<PeoInfo> GetPlayer();
    // The character that creation put under id 0 becomes the saved player.
    void StartNewGame();
    void Reset();

    int64_t GetYear() const { return year; }
    int32_t GetDay() const { return static_cast<int32_t>(day); }
    // year × 360 + day − 360.
    int64_t GetAbsDay() const;
    // Moves (day, year) by n days; true when the year advanced.
    static bool AdvanceCalendar(int64_t& day, int64_t& year, int64_t n);
    void AdvanceTicks(int64_t n);
    void RecalcPlayerRates();

    // Writes the install-wide file, then the slot file; true when both were
    // written. Each failure tells the player (a notice through the port);
    // what could not be written keeps its old file.
    bool Save();
    static constexpr float kSaveFailedSeconds = 4.f;
    // The slot file of slotIndex; false (logged) when it could not be written.
    bool WriteSlot();
    // Reads the slot file of slotIndex: 0 loaded, −1 missing or unreadable,
    // −2 digest mismatch; nothing changes on a negative result.
    int LoadSlot();
    static std::string GetTag();

    // The slot's element: the calendar and per-slot counters as attributes,
    // then each manager's element on a line of its own, in List() order.
    void WriteXml(pugi::xml_node parent) const;
    // Reads the slot's element; false when a value does not read, a name
    // occurs twice or the roster has no player (the state may then be part
    // read: the slot file reads into a scratch state first).
    bool LoadXml(const pugi::xml_node& element);
    // Calls f on every manager, in List() order.
    template <typename F>
    void ForEachManager(F&& f) {
        std::apply([&](auto&... m) { (f(m), ...); }, List(*this));
    }
    template <typename F>
    void ForEachManager(F&& f) const {
        std::apply([&](const auto&... m) { (f(m), ...); }, List(*this));
    }
    std::string GetSlotText() const;

    int32_t GetBossCount() const { return static_cast<int32_t>(bossCount); }
    void AddBossCount() { ++bossCount; }
    void ResetBossCount() { bossCount = 0; }
    bool IsGiftCodeUsed(int32_t position) const;
    void MarkGiftCodeUsed(int32_t position) { usedGiftCodes.push_back(position); }
    double GetLingshiRateBonus() const { return 1.0; }
    int32_t GetExtraBossFights() const { return 55; }

private:
    int64_t year = 0;
    int64_t day = 0;

public:
    // The install-wide records, kept in a file of their own.
    GlobalData globalData;

    // Index of the current save slot, 0 to 19.
    int32_t slotIndex = 0;

private:
    GamePort* port;
    std::shared_ptr<PeoInfo> player;
    std::vector<int32_t> usedGiftCodes;
    int64_t bossCount = 0;
};

}  // namespace lingtai
