#include "game/state/SlotFile.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "game/characters/XmlText.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"
#include "game/state/GlobalData.h"
#include "game/state/SecurityUtil.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <concepts>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <type_traits>

namespace lingtai {

static_assert(std::char_traits<char>::length(SlotFile::kTag) == SecurityUtil::kRootTagLength);

namespace {

// Every manager frames its own element: a tag, a writer and a reader.
template <typename M>
concept SlotElement = requires(M& m, const pugi::xml_node& n) {
    { m.GetTag() } -> std::convertible_to<std::string>;
    m.ToXml();
    m.LoadXml(n);
};
static_assert(SlotElement<TickManager>);
static_assert(SlotElement<PeoManager>);
static_assert(SlotElement<DungeonManager>);
static_assert(SlotElement<ItemManager>);
static_assert(SlotElement<GfManager>);
static_assert(SlotElement<EventManager>);
static_assert(SlotElement<EqmManager>);
static_assert(SlotElement<AchieveManager>);
static_assert(SlotElement<SectManager>);

// A manager with nothing to keep writes no element.
std::optional<std::string> ElementText(std::string text) {
    if (text.empty()) return std::nullopt;
    return text;
}
std::optional<std::string> ElementText(std::optional<std::string> text) { return text; }

template <typename M>
bool ReadElement(M& m, const pugi::xml_node& element) {
    using R = decltype(m.LoadXml(element));
    if constexpr (std::is_void_v<R>) {
        m.LoadXml(element);
        return true;
    } else if constexpr (std::is_same_v<R, bool>) {
        return m.LoadXml(element);
    } else {
        static_assert(std::is_same_v<R, int>, "a reader answers true/false or a result code");
        return m.LoadXml(element) == 0;
    }
}

// The managers in the order of the slot file.
template <typename F>
void ForEachManager(GameData& d, F&& f) {
    f(d.tickManager);
    f(d.peoManager);
    f(d.dungeonManager);
    f(d.itemManager);
    f(d.gfManager);
    f(d.eventManager);
    f(d.eqmManager);
    f(d.achieveManager);
    f(d.sectManager);
}

}  // namespace

std::string SlotFile::ToSaveText(GameData& data, const SlotCounters& counters) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(kTag);
    root.append_attribute(kAttrYear).set_value(fmt::format("{}", counters.year).c_str());
    root.append_attribute(kAttrDay).set_value(fmt::format("{}", static_cast<int32_t>(counters.day)).c_str());
    if (counters.bossCount > 0)
        root.append_attribute(kAttrBossCount).set_value(fmt::format("{}", static_cast<int32_t>(counters.bossCount)).c_str());
    bool whole = true;
    auto append = [&](const std::string& element) {
        whole = XmlText::Splice(root, element) && whole;
        root.append_child(pugi::node_pcdata).set_value("\n");
    };
    if (auto gifts = Util::WriteIntList(kGiftCodesTag, counters.usedGiftCodes)) append(*gifts);
    ForEachManager(data, [&](auto& m) {
        if (auto element = ElementText(m.ToXml())) append(*element);
    });
    // A save missing an element would lose it on the next load.
    if (!whole) return {};
    return SecurityUtil::SealSaveText(XmlText::PrintOpen(root), kTag);
}

bool SlotFile::Write(GameData& data, const SlotCounters& counters, int32_t slot) {
    // A slot without its player would never load again: keep the old file.
    if (!data.peoManager.Get(0)) {
        eng::LogError("slot {}: not saved (the roster has no player)", slot);
        return false;
    }
    const std::string text = ToSaveText(data, counters);
    if (text.empty()) {
        eng::LogError("slot {}: not saved (an element did not form)", slot);
        return false;
    }
    const auto cipher = SecurityUtil::DesEncrypt(text, SecurityUtil::Keys().slotKey);
    if (!cipher) {
        eng::LogError("slot {}: not saved (cipher failed)", slot);
        return false;
    }
    if (!eng::DataFolder::Main().WriteText(GlobalData::GetSlotFileName(slot), *cipher)) {
        eng::LogError("slot {}: could not be written", slot);
        return false;
    }
    return true;
}

int SlotFile::Load(GameData& data, SlotCounters& counters, int32_t slot) {
    auto& folder = eng::DataFolder::Main();
    const std::string name = GlobalData::GetSlotFileName(slot);
    if (!folder.Exists(name)) {
        eng::LogError("slot {}: no file {}", slot, name);
        return -1;
    }
    const auto text = folder.ReadText(name);
    if (!text) {
        eng::LogError("slot {}: cannot read {}", slot, name);
        return -1;
    }
    return LoadText(*text, data, counters);
}

int SlotFile::LoadText(std::string_view fileText, GameData& data, SlotCounters& counters) {
    pugi::xml_document doc;
    pugi::xml_node root;
    const int opened = SecurityUtil::OpenSaveText(fileText, SecurityUtil::Keys().slotKey, kTag, doc, root);
    if (opened != 0) return opened;
    // A trial read into a scratch state first: a file that passed the digest
    // but does not read leaves the game as it was.
    {
        auto scratch = std::make_unique<GameData>();
        scratch->Reset();
        SlotCounters scratchCounters;
        const int trial = Apply(root, *scratch, scratchCounters);
        if (trial != 0) return trial;
    }
    SlotCounters read;
    const int result = Apply(root, data, read);
    if (result == 0) counters = std::move(read);
    return result;
}

int SlotFile::Apply(const pugi::xml_node& root, GameData& data, SlotCounters& counters) {
    std::set<std::string> seen;
    auto once = [&](const char* name) {
        if (seen.insert(name).second) return true;
        eng::LogError("{}: {} occurs twice", kTag, name);
        return false;
    };
    for (pugi::xml_attribute a : root.attributes()) {
        const char* name = a.name();
        bool ok = true;
        if (std::strcmp(name, kAttrYear) == 0) {
            ok = once(name) && Util::ParseNumber(a.value(), counters.year);
        } else if (std::strcmp(name, kAttrDay) == 0 || std::strcmp(name, kAttrBossCount) == 0) {
            int32_t v = 0;
            ok = once(name) && Util::ParseNumber(a.value(), v);
            (std::strcmp(name, kAttrDay) == 0 ? counters.day : counters.bossCount) = v;
        } else {
            eng::LogInfo("{}: unknown attribute {}", kTag, name);
        }
        if (!ok) {
            eng::LogError("{}: bad attribute {}", kTag, name);
            return -1;
        }
    }
    const pugi::xml_node digest = root.last_child();
    for (pugi::xml_node child = root.first_child(); child != digest; child = child.next_sibling()) {
        const char* name = child.name();
        bool known = false;
        bool ok = true;
        if (child.type() == pugi::node_element && std::strcmp(name, kGiftCodesTag) == 0) {
            known = true;
            counters.usedGiftCodes.clear();
            ok = once(name) && Util::ReadIntList(child, counters.usedGiftCodes);
        } else if (child.type() == pugi::node_element) {
            ForEachManager(data, [&](auto& m) {
                if (known || m.GetTag() != name) return;
                known = true;
                ok = once(name) && ReadElement(m, child);
            });
        }
        if (!known) eng::LogInfo("{}: unknown element {}", kTag, name);
        if (!ok) {
            eng::LogError("{}: element {} does not read", kTag, name);
            return -1;
        }
    }
    if (!data.peoManager.Get(0)) {
        eng::LogError("{}: the roster has no player", kTag);
        return -1;
    }
    return 0;
}

}  // namespace lingtai
