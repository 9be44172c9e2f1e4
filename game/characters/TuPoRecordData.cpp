#include "game/characters/TuPoRecordData.h"

#include "engine/core/Log.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/XmlText.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"

#include <fmt/format.h>

namespace lingtai {

std::string TuPoRecordData::GetRecordText() const {
    const JingjieInfo info = JingjieInfo::GetJingjieInfo(bigLvl, smallLvl);
    switch (kind) {
        case TuPoRecordType::tuposucess: return TextTable::Format(294, time, info.name);
        case TuPoRecordType::tupofail:
            return TextTable::Format(295, time, info.name, Util::FormatNum(xiuweiLoss), Util::FormatNum(battleExpLoss));
        case TuPoRecordType::rank: return TextTable::Format(301, time, info.bigname);
        default: return kOtherKindText;
    }
}

std::string TuPoRecordData::ToXml() const {
    pugi::xml_document doc;
    WriteXml(doc);
    return XmlText::Print(doc.first_child());
}

void TuPoRecordData::WriteXml(pugi::xml_node parent) const {
    pugi::xml_node e = parent.append_child(kTag);
    auto set = [&](const char* name, auto v) { e.append_attribute(name).set_value(fmt::format("{}", v).c_str()); };
    set(kAttrKind, static_cast<int>(kind));
    set(kAttrTime, time);
    set(kAttrBig, bigLvl);
    set(kAttrSmall, smallLvl);
    if (xiuweiLoss != 0) set(kAttrXiuweiLoss, xiuweiLoss);
    if (battleExpLoss != 0) set(kAttrBattleExpLoss, battleExpLoss);
}

bool TuPoRecordData::LoadXml(pugi::xml_node element) {
    TuPoRecordData read = *this;
    for (pugi::xml_attribute attr : element.attributes()) {
        const std::string_view name = attr.name();
        bool ok = true;
        if (name == kAttrKind) {
            auto v = XmlText::ParseInt32(attr.value());
            ok = v.has_value();
            if (ok) read.kind = static_cast<TuPoRecordType>(*v);
        } else if (name == kAttrTime) {
            auto v = XmlText::ParseInt64(attr.value());
            ok = v.has_value();
            if (ok) read.time = *v;
        } else if (name == kAttrBig || name == kAttrSmall) {
            auto v = XmlText::ParseInt32(attr.value());
            ok = v.has_value();
            if (ok) (name == kAttrBig ? read.bigLvl : read.smallLvl) = *v;
        } else if (name == kAttrXiuweiLoss || name == kAttrBattleExpLoss) {
            auto v = XmlText::ParseDouble(attr.value());
            ok = v.has_value();
            if (ok) (name == kAttrXiuweiLoss ? read.xiuweiLoss : read.battleExpLoss) = *v;
        } else {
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
