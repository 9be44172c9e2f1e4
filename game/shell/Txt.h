#pragma once
// Text ids by name. `Txt` holds every id the code shows (listed once, in
// TextIds.inc); `TxtId<N>` is an id whose text takes N format arguments and
// `TxtRange<N>` a run of such ids picked by an offset. Both are checked when
// the program is compiled: TextTable::Format(Txt::SaveSlotName, a, b) does not
// build, because that text has one slot, and neither does a range used as a
// single text or an id that no entry names.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace lingtai {

enum class Txt : int32_t {
#define TXT(name, id, slots) name = id,
#define TXT_RANGE(name, first, count, slots) name = first,
#include "game/shell/TextIds.inc"
#undef TXT
#undef TXT_RANGE
};

constexpr int32_t ToInt(Txt id) { return static_cast<int32_t>(id); }

// One entry of the list: a single text (count 1, not a range) or a range.
struct TxtEntry {
    std::string_view name;
    int32_t first = 0;
    int32_t count = 1;
    int32_t slots = 0;
    bool range = false;
};

inline constexpr TxtEntry kTxtEntries[] = {
#define TXT(name, id, slots) {#name, id, 1, slots, false},
#define TXT_RANGE(name, first, count, slots) {#name, first, count, slots, true},
#include "game/shell/TextIds.inc"
#undef TXT
#undef TXT_RANGE
};

namespace txt_detail {

inline constexpr size_t kEntryCount = sizeof(kTxtEntries) / sizeof(kTxtEntries[0]);

// The entries in the order of their first ids, for lookups by id.
inline constexpr std::array<TxtEntry, kEntryCount> kByFirst = [] {
    std::array<TxtEntry, kEntryCount> sorted{};
    std::copy(std::begin(kTxtEntries), std::end(kTxtEntries), sorted.begin());
    std::sort(sorted.begin(), sorted.end(), [](const TxtEntry& a, const TxtEntry& b) { return a.first < b.first; });
    return sorted;
}();

constexpr bool EntriesAreDisjoint() {
    for (size_t k = 0; k < kEntryCount; ++k) {
        if (kByFirst[k].first < 0 || kByFirst[k].count < 1 || kByFirst[k].slots < 0) return false;
        if (k > 0 && kByFirst[k - 1].first + kByFirst[k - 1].count > kByFirst[k].first) return false;
    }
    return true;
}
static_assert(EntriesAreDisjoint(), "two entries of TextIds.inc share an id (or a range overlaps another id)");

// The entry whose first id is `id`; count 0 when there is none.
constexpr TxtEntry Find(Txt id) {
    const int32_t v = ToInt(id);
    size_t lo = 0, hi = kEntryCount;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (kByFirst[mid].first < v) lo = mid + 1;
        else hi = mid;
    }
    if (lo < kEntryCount && kByFirst[lo].first == v) return kByFirst[lo];
    return TxtEntry{{}, v, 0, 0, false};
}

// Called only when a check fails, so that the compiler stops at the check and
// names the fault; never defined.
void text_id_is_not_in_TextIds_inc();
void text_id_names_a_range_pick_one_with_an_offset();
void text_id_names_a_single_text_not_a_range();
void text_takes_another_number_of_format_arguments();

}  // namespace txt_detail

// An id of a text with Slots format slots.
template <int Slots>
class TxtId {
public:
    // Checked when compiled: the id names a single text with Slots slots.
    consteval TxtId(Txt id) : value_(ToInt(id)) {
        const TxtEntry e = txt_detail::Find(id);
        if (e.count == 0) txt_detail::text_id_is_not_in_TextIds_inc();
        if (e.range) txt_detail::text_id_names_a_range_pick_one_with_an_offset();
        if (e.slots != Slots) txt_detail::text_takes_another_number_of_format_arguments();
    }

    // For an id that data picks while the game runs (a table cell whose texts
    // differ in their slots): the id when it names a single text with Slots
    // slots, else nothing.
    static constexpr std::optional<TxtId> Of(Txt id) {
        const TxtEntry e = txt_detail::Find(id);
        if (e.count == 0 || e.range || e.slots != Slots) return std::nullopt;
        return TxtId(ToInt(id), Picked{});
    }

    constexpr Txt Id() const { return static_cast<Txt>(value_); }
    constexpr int32_t Value() const { return value_; }

private:
    template <int>
    friend class TxtRange;
    struct Picked {};
    constexpr TxtId(int32_t value, Picked) : value_(value) {}

    int32_t value_;
};

// A range of ids of texts with Slots format slots, picked by an offset from
// its first id.
template <int Slots>
class TxtRange {
public:
    consteval TxtRange(Txt first) : first_(ToInt(first)), count_(0) {
        const TxtEntry e = txt_detail::Find(first);
        if (e.count == 0) txt_detail::text_id_is_not_in_TextIds_inc();
        if (!e.range) txt_detail::text_id_names_a_single_text_not_a_range();
        if (e.slots != Slots) txt_detail::text_takes_another_number_of_format_arguments();
        count_ = e.count;
    }

    constexpr int32_t Count() const { return count_; }
    constexpr bool Contains(int32_t offset) const { return offset >= 0 && offset < count_; }
    // The id at `offset`; the caller checks Contains first.
    constexpr TxtId<Slots> At(int32_t offset) const { return TxtId<Slots>(first_ + offset, typename TxtId<Slots>::Picked{}); }
    constexpr Txt First() const { return static_cast<Txt>(first_); }

private:
    int32_t first_;
    int32_t count_;
};

}  // namespace lingtai
