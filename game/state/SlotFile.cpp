#include "game/state/SlotFile.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "game/state/GameData.h"
#include "game/state/GlobalData.h"
#include "game/state/SaveXml.h"
#include "game/state/SecurityUtil.h"

#include <pugixml.hpp>

#include <memory>

namespace lingtai {

static_assert(std::char_traits<char>::length(SlotFile::kTag) == SecurityUtil::kRootTagLength);

// Every element of the slot is a saved class of its own.
static_assert(SavedElement<GameData>);
static_assert(SavedElement<PeoInfo> && SavedElement<TuPoRecordData> && SavedElement<LvlExpTrack>);
static_assert(SavedElement<BagItemData> && SavedElement<FangShiMarket>);
static_assert(SavedElement<OwnedData> && SavedElement<GfData> && SavedElement<EqmData> && SavedElement<SectMemberData>);
static_assert(SavedElement<DungeonData> && SavedElement<AchieveData>);

std::string SlotFile::ToSaveText(const GameData& data) {
    pugi::xml_document doc;
    data.WriteXml(doc);
    std::string text = SaveXml::PrintOpen(doc.document_element());
    SecurityUtil::AppendDigestTail(text, kTag);
    return text;
}

std::optional<std::string> SlotFile::ToFileText(const GameData& data) {
    return SecurityUtil::DesEncrypt(ToSaveText(data), SecurityUtil::Keys().slotKey);
}

bool SlotFile::Write(const GameData& data, int32_t slot) {
    // A slot without its player would never load again: keep the old file.
    if (!data.peoManager.Get(0)) {
        eng::LogError("slot {}: not saved (the roster has no player)", slot);
        return false;
    }
    const auto cipher = ToFileText(data);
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

int SlotFile::Load(GameData& data, int32_t slot) {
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
    return LoadText(*text, data);
}

int SlotFile::LoadText(std::string_view fileText, GameData& data) {
    pugi::xml_document doc;
    pugi::xml_node root;
    const int opened = SecurityUtil::OpenSaveText(fileText, SecurityUtil::Keys().slotKey, kTag, doc, root);
    if (opened != 0) return opened;
    root.remove_child(root.last_child());  // the digest, checked
    // A trial read into a scratch state first: a file that passed the digest
    // but does not read leaves the game as it was.
    {
        auto scratch = std::make_unique<GameData>();
        scratch->Reset();
        if (!scratch->LoadXml(root)) return -1;
    }
    return data.LoadXml(root) ? 0 : -1;
}

}  // namespace lingtai
