/*
 * Turns a few install-wide numbers into an enciphered file closed by a digest, and back. Saving
 * runs WriteXml, ToSaveText and DesEncrypt before the data folder is touched; loading goes the
 * other way through OpenSaveText and LoadXml. Loading merges into the numbers already in the
 * object, so a higher record survives it. A file that exists but does not load is renamed before
 * Load returns, because Save writes to the same name.
 */
#include "game/state/GlobalData.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "game/shell/Util.h"
#include "game/state/SaveXml.h"
#include "game/state/SecurityUtil.h"
#include "game/state/SlotFile.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <cstring>
#include <optional>

namespace lingtai {

// OpenSaveText splits off the digest by cutting a fixed number of bytes from the end, and those
// bytes include the end tag. A tag of another length would shift the cut, and the digest check
// would fail.
static_assert(std::char_traits<char>::length(GlobalData::kTag) == SecurityUtil::kRootTagLength);

// Values at or below the present record are dropped, so calls may come in any order or be
// repeated. As the field starts at 0, a negative value never gets in.
void GlobalData::RaiseLhLvl(int32_t value) {
    if (value > lh_lvl) lh_lvl = value;
}

void GlobalData::RaiseLhAge(int64_t value) {
    if (value > lh_age) lh_age = value;
}

void GlobalData::RaiseLhTianjie(int64_t value) {
    if (value > lh_tianjie) lh_tianjie = value;
}

int GlobalData::GetDigestTailLength() { return SecurityUtil::kDigestTailLength; }

std::string GlobalData::GetSlotFileName(int32_t slot) { return fmt::format("{0}_slot_{1}.sav", GetBaseName(), slot); }

std::string GlobalData::GetOldSlotFileName(int32_t slot) {
    return fmt::format("{0}_slot_{1}.old", GetBaseName(), slot);
}

std::string GlobalData::GetGlobalFileName() { return fmt::format("{0}_global.sav", GetBaseName()); }

std::filesystem::path GlobalData::MakePath(std::string_view fileName) {
    return eng::DataFolder::Main().Root() / std::filesystem::path(std::string(fileName));
}

void GlobalData::DeleteSlotFile(int32_t slot) {
    auto& folder = eng::DataFolder::Main();
    const std::string name = GetSlotFileName(slot);
    if (folder.Exists(name) && !folder.Delete(name)) eng::LogError("slot {}: cannot delete {}", slot, name);
}

void GlobalData::DeleteOldSlotFile(int32_t slot) {
    auto& folder = eng::DataFolder::Main();
    const std::string name = GetOldSlotFileName(slot);
    if (folder.Exists(name) && !folder.Delete(name)) eng::LogError("slot {}: cannot delete {}", slot, name);
}

void GlobalData::WriteXml(pugi::xml_node parent) const {
    pugi::xml_node root = parent.append_child(kTag);
    if (extraSlots > 0) SaveXml::AppendAttr(root, kAttrExtraSlots, extraSlots);
    // The field is 64 bits wide, but its one writer, RaiseLhLvl, takes an int32_t, so the cast
    // loses nothing.
    if (lh_lvl > 0) SaveXml::AppendAttr(root, kAttrLhLvl, static_cast<int32_t>(lh_lvl));
    if (lh_age > 0) SaveXml::AppendAttr(root, kAttrLhAge, lh_age);
    if (lh_tianjie > 0) SaveXml::AppendAttr(root, kAttrLhTianjie, lh_tianjie);
}

std::string GlobalData::ToSaveText() const {
    pugi::xml_document doc;
    WriteXml(doc);
    // The root stays open here: the digest is taken over exactly this text, and AppendDigestTail
    // then adds the digest element and the missing end tag.
    std::string text = SaveXml::PrintOpen(doc.document_element());
    SecurityUtil::AppendDigestTail(text, kTag);
    return text;
}

bool GlobalData::Save() const {
    const auto cipher = SecurityUtil::DesEncrypt(ToSaveText(), SecurityUtil::Keys().globalKey);
    if (!cipher) {
        eng::LogError("install-wide file: not saved (cipher failed)");
        return false;
    }
    if (!eng::DataFolder::Main().WriteText(GetGlobalFileName(), *cipher)) {
        eng::LogError("install-wide file: could not be written");
        return false;
    }
    return true;
}

int GlobalData::LoadText(std::string_view fileText) {
    pugi::xml_document doc;
    pugi::xml_node root;
    const int opened = SecurityUtil::OpenSaveText(fileText, SecurityUtil::Keys().globalKey, kTag, doc, root);
    if (opened != 0) return opened;
    // OpenSaveText succeeds only when a last child carrying the digest exists, so there is one to
    // remove. Left in, LoadXml would log it as an unknown element.
    root.remove_child(root.last_child());  // the digest, checked
    return LoadXml(root) ? 0 : -1;
}

bool GlobalData::LoadXml(const pugi::xml_node& root) {
    // Everything is read before anything is applied.
    std::optional<int32_t> slots, lvl;
    std::optional<int64_t> age, tianjie;
    auto read = [&](pugi::xml_attribute a, auto& slot) {
        if (slot) {
            eng::LogError("{}: attribute {} occurs twice", kTag, a.name());
            return false;
        }
        // The target's own type picks the number type, so one lambda serves the 32-bit and the
        // 64-bit values. An optional already filled marks a repeated attribute.
        typename std::remove_reference_t<decltype(slot)>::value_type v{};
        if (!Util::ParseNumber(a.value(), v)) {
            eng::LogError("{}: bad value of {}", kTag, a.name());
            return false;
        }
        slot = v;
        return true;
    };
    for (pugi::xml_attribute a : root.attributes()) {
        const char* name = a.name();
        bool ok = true;
        if (std::strcmp(name, kAttrExtraSlots) == 0)
            ok = read(a, slots) && *slots >= 0;
        else if (std::strcmp(name, kAttrLhLvl) == 0)
            ok = read(a, lvl);
        else if (std::strcmp(name, kAttrLhAge) == 0)
            ok = read(a, age);
        else if (std::strcmp(name, kAttrLhTianjie) == 0)
            ok = read(a, tianjie);
        else
            eng::LogInfo("{}: unknown attribute {}", kTag, name);
        if (!ok) return false;
    }
    for (pugi::xml_node child : root.children()) eng::LogInfo("{}: unknown element {}", kTag, child.name());

    // An absent attribute leaves its member alone. With lvl 7 in memory and 5 in the file, 7
    // stays, but a slots value of 2 replaces a count of 3.
    if (slots) extraSlots = *slots;
    if (lvl) RaiseLhLvl(*lvl);
    if (age) RaiseLhAge(*age);
    if (tianjie) RaiseLhTianjie(*tianjie);
    return true;
}

int GlobalData::Load() {
    auto& folder = eng::DataFolder::Main();
    const std::string name = GetGlobalFileName();
    if (!folder.Exists(name)) {
        eng::LogInfo("install-wide file: none yet");
        return -1;
    }
    const auto text = folder.ReadText(name);
    // A file that exists but cannot be read counts as damaged, like one with bad content, and goes
    // to MoveAside.
    const int result = text ? LoadText(*text) : -1;
    if (result != 0) MoveAside();
    return result;
}

void GlobalData::MoveAside() {
    auto& folder = eng::DataFolder::Main();
    const std::string name = GetGlobalFileName();
    // Keep every damaged copy: the first free numbered name.
    for (int n = 1; n < 1000; ++n) {
        // The first copy has no number: lingtai_global.sav.damaged, then
        // lingtai_global.sav.damaged2, and so on up to 999.
        const std::string aside = n == 1 ? name + kDamagedSuffix : fmt::format("{}{}{}", name, kDamagedSuffix, n);
        if (folder.Exists(aside)) continue;
        if (folder.Rename(name, aside))
            eng::LogError("install-wide file: unreadable, moved aside as {}", aside);
        else
            eng::LogError("install-wide file: unreadable and could not be moved aside");
        return;
    }
    eng::LogError("install-wide file: unreadable; too many damaged copies to move it aside");
}

}  // namespace lingtai
