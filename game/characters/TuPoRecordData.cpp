/*
 * Turns a log entry into display text and carries it to and from one save element. The text is
 * rebuilt from the stored numbers on each call, with names looked up from the two levels. Loading
 * matches attributes by name, so their order is free, and collects them in a copy that replaces
 * the record only at the end.
 */
#include "game/characters/TuPoRecordData.h"

#include "engine/core/Log.h"
#include "game/characters/JingjieInfo.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/SaveXml.h"

namespace lingtai {

std::string TuPoRecordData::GetRecordText() const {
    const JingjieInfo info = JingjieInfo::GetJingjieInfo(bigLvl, smallLvl);
    switch (kind) {
        case TuPoRecordType::tuposucess: return TextTable::Format(Txt::TuPoRecordSuccess, time, info.name);
        case TuPoRecordType::tupofail:
            return TextTable::Format(Txt::TuPoRecordFail, time, info.name, Util::FormatNum(xiuweiLoss),
                                     Util::FormatNum(battleExpLoss));
        // Only the big level's name is shown here, so smallLvl does not appear in a ranking entry.
        case TuPoRecordType::rank: return TextTable::Format(Txt::TuPoRecordRank, time, info.bigname);
        default: return kOtherKindText;
    }
}

void TuPoRecordData::WriteXml(pugi::xml_node parent) const {
    pugi::xml_node e = parent.append_child(kTag);
    SaveXml::AppendAttr(e, kAttrKind, static_cast<int>(kind));
    SaveXml::AppendAttr(e, kAttrTime, time);
    SaveXml::AppendAttr(e, kAttrBig, bigLvl);
    SaveXml::AppendAttr(e, kAttrSmall, smallLvl);
    // A zero loss is left out. LoadXml then keeps what the record already holds: 0 in a fresh
    // record, but the old loss in one that was filled before.
    if (xiuweiLoss != 0) SaveXml::AppendAttr(e, kAttrXiuweiLoss, xiuweiLoss);
    if (battleExpLoss != 0) SaveXml::AppendAttr(e, kAttrBattleExpLoss, battleExpLoss);
}

bool TuPoRecordData::LoadXml(const pugi::xml_node& element) {
    // Copying the record first also carries the ListItemData part through the assignment at the
    // end.
    TuPoRecordData read = *this;
    for (pugi::xml_attribute attr : element.attributes()) {
        const std::string_view name = attr.name();
        bool ok = true;
        if (name == kAttrKind) {
            auto v = SaveXml::ParseInt32(attr.value());
            ok = v.has_value();
            // The number is not matched against the enumerators: a saved 7 loads, and
            // GetRecordText then answers with kOtherKindText.
            if (ok) read.kind = static_cast<TuPoRecordType>(*v);
        } else if (name == kAttrTime) {
            auto v = SaveXml::ParseInt64(attr.value());
            ok = v.has_value();
            if (ok) read.time = *v;
        } else if (name == kAttrBig || name == kAttrSmall) {
            auto v = SaveXml::ParseInt32(attr.value());
            ok = v.has_value();
            if (ok) (name == kAttrBig ? read.bigLvl : read.smallLvl) = *v;
        } else if (name == kAttrXiuweiLoss || name == kAttrBattleExpLoss) {
            auto v = SaveXml::ParseDouble(attr.value());
            ok = v.has_value();
            if (ok) (name == kAttrXiuweiLoss ? read.xiuweiLoss : read.battleExpLoss) = *v;
        } else {
            // An unknown attribute is passed over without failing the load; only a known one with
            // a bad number does that.
            eng::LogInfo("{}: unknown attribute {} skipped", kTag, name);
            continue;
        }
        if (!ok) {
            eng::LogError("{}: attribute {}=\"{}\" is not a number", kTag, name, attr.value());
            return false;
        }
    }
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;  // separator text
        eng::LogInfo("{}: unknown child {} skipped", kTag, child.name());
    }
    *this = read;
    return true;
}

}  // namespace lingtai
