// A character's save element.
#include "engine/core/Log.h"
#include "game/characters/PeoInfo.h"
#include "game/state/SaveXml.h"

#include <array>
#include <string_view>

namespace lingtai {

namespace {

constexpr const char* kSep = "\n";

namespace attr {
// WriteXml and LoadXml share these names, which are the save format itself. If one is changed, the
// value in an existing save is treated as an unknown attribute and skipped, and the field keeps
// its default.
constexpr const char* id = "id";
constexpr const char* seed1 = "seed1";
constexpr const char* seed2 = "seed2";
constexpr const char* surname = "surname";
constexpr const char* givenName = "given";
constexpr const char* gender = "gender";
constexpr const char* tianfuLvl = "tf";
// Matched by position with the aptitudes array. Swapping two names would load existing saves with
// those two aptitudes exchanged; the same holds for the elements and boosts lists below.
constexpr std::array<const char*, 5> aptitudes = {"qg", "ss", "gg", "wx", "jy"};
constexpr const char* linggenLvl = "lg";
constexpr std::array<const char*, 8> elements = {"jin", "mu", "shui", "huo", "tu", "feng", "lei", "guang"};
constexpr const char* age = "age";
constexpr const char* day = "day";
constexpr const char* lifespan = "life";
constexpr const char* lingMai = "lingmai";
constexpr const char* shiJianTa = "sjt";
constexpr const char* lingshi = "lingshi";
constexpr const char* xianyu = "xianyu";
constexpr std::array<const char*, 3> boosts = {"boost0", "boost1", "boost2"};
constexpr const char* countdown = "tjcd";
constexpr const char* stage = "tjstage";
constexpr const char* bigLvl = "big";
constexpr const char* lhTianjie = "lhtj";
constexpr const char* lhLvl = "lhlvl";
constexpr const char* lhAge = "lhage";
}  // namespace attr

namespace child {
constexpr const char* log = "log";
constexpr const char* deaths = "deaths";
constexpr const char* ownedGf = "gfs";
constexpr const char* ownedEqm = "eqms";
constexpr const char* itemUses = "tjitems";
constexpr const char* tianjie = "tjrecords";
constexpr const char* equippedGf = "eqgf";
constexpr const char* equippedEqm = "eqeqm";
constexpr const char* gfDevour = "dvgf";
constexpr const char* eqmDevour = "dveqm";
constexpr const char* xianbangBest = "xbbest";
constexpr const char* xianbangBonus = "xbbonus";
constexpr const char* linghuan = "linghuan";
// Equipped lists and devour sums share this entry name; the former carry s and i, the latter k and
// v.
constexpr const char* entry = "e";
constexpr const char* slot = "s";
constexpr const char* idAttr = "i";
constexpr const char* key = "k";
constexpr const char* value = "v";
}  // namespace child

void Attr(pugi::xml_node e, const char* name, const auto& v) { SaveXml::AppendAttr(e, name, v); }

// Adds a line break as a text node between elements. The loader has to pass over such nodes, which
// it does by checking the node type. The handle is passed by value but still refers to the same
// tree node.
void Sep(pugi::xml_node parent) { parent.append_child(pugi::node_pcdata).set_value(kSep); }

}  // namespace

// Leaves out many values that are empty or below 1 and counts on the loader's object already
// holding the matching default. A field whose default stops being 0 therefore has to be written
// even when it is 0.
void PeoInfo::WriteXml(pugi::xml_node parent) const {
    pugi::xml_node out = parent.append_child(kTag);
    Attr(out, attr::id, GetPeoId());
    Attr(out, attr::seed1, GetSeed1());
    Attr(out, attr::seed2, GetSeed2());
    if (!surname.empty()) out.append_attribute(attr::surname).set_value(surname.c_str());
    if (!givenName.empty()) out.append_attribute(attr::givenName).set_value(givenName.c_str());
    // Written only when true, and LoadXml goes by the presence of the attribute without reading
    // its text, so writing "false" here would load as true.
    if (gender) Attr(out, attr::gender, "true");
    Attr(out, attr::tianfuLvl, GetTianfuLvl());
    for (size_t i = 0; i < 5; ++i)
        if (aptitudes[i] >= 1) Attr(out, attr::aptitudes[i], aptitudes[i]);
    Attr(out, attr::linggenLvl, GetLinggenLvl());
    for (size_t i = 0; i < 8; ++i)
        if (linggenPoints[i] >= 1) Attr(out, attr::elements[i], linggenPoints[i]);
    Attr(out, attr::age, age);
    Attr(out, attr::day, day);
    Attr(out, attr::lifespan, lifespan);
    if (lingMaiCount >= 1) Attr(out, attr::lingMai, lingMaiCount);
    if (shiJianTaFloor >= 1) Attr(out, attr::shiJianTa, shiJianTaFloor);
    if (money[0] > BigNum()) Attr(out, attr::lingshi, money[0]);
    if (money[1] > BigNum()) Attr(out, attr::xianyu, money[1]);
    for (size_t i = 0; i < 3; ++i)
        if (tupoBoosts[i] >= 1) Attr(out, attr::boosts[i], tupoBoosts[i]);
    // Outside the tribulation stage both values are dropped, and a character loaded from that save
    // starts with 0 for each.
    if (IsTianjieStage()) {
        Attr(out, attr::countdown, tianjieCountdown);
        Attr(out, attr::stage, tianjieStage);
    }
    Attr(out, attr::bigLvl, bigLvl);
    if (lhTianjie >= 1) Attr(out, attr::lhTianjie, lhTianjie);
    if (lhLvl >= 1) Attr(out, attr::lhLvl, lhLvl);
    if (lhAge >= 1) Attr(out, attr::lhAge, lhAge);

    if (!tupoLog.empty()) {
        pugi::xml_node log = out.append_child(child::log);
        for (const auto& r : tupoLog) {
            Sep(log);
            r->WriteXml(log);
        }
    }
    SaveXml::WriteIntLongDict(out, child::deaths, deathRecords);
    // An untouched track is left out. Level 0 with some experience is still written, so progress
    // inside the first level is kept.
    for (const LvlExpTrack& t : tracks) {
        if (t.GetLvl() > 0 || t.GetExp() > 0) t.WriteXml(out);
    }
    Sep(out);
    SaveXml::WriteIntList(out, child::ownedGf, ownedGf);
    Sep(out);
    SaveXml::WriteIntList(out, child::ownedEqm, ownedEqm);
    Sep(out);
    SaveXml::WriteIntLongDict(out, child::itemUses, tianjieItemUses);
    SaveXml::WriteIntLongDict(out, child::tianjie, tianjieRecords);
    // Both maps have the same type, so the address of the map tells which element name to use.
    // Entries come out in rising slot order because std::map is sorted.
    for (const auto* slots : {&equippedGf, &equippedEqm}) {
        if (slots->empty()) continue;
        pugi::xml_node list = out.append_child(slots == &equippedGf ? child::equippedGf : child::equippedEqm);
        for (const auto& [slot, id] : *slots) {
            pugi::xml_node e = list.append_child(child::entry);
            Attr(e, child::slot, slot);
            Attr(e, child::idAttr, id);
        }
    }
    // The same address test as above picks the element name. The sums are stored under their
    // packed keys, without splitting them into level and attribute.
    for (const auto* sums : {&gfDevour, &eqmDevour}) {
        if (sums->empty()) continue;
        pugi::xml_node list = out.append_child(sums == &gfDevour ? child::gfDevour : child::eqmDevour);
        for (const auto& [key, v] : *sums) {
            pugi::xml_node e = list.append_child(child::entry);
            Attr(e, child::key, key);
            Attr(e, child::value, v);
        }
    }
    SaveXml::WriteIntLongDict(out, child::xianbangBest, xianbangBest);
    Sep(out);
    SaveXml::WriteIntLongDict(out, child::xianbangBonus, xianbangBonus);
    Sep(out);
    SaveXml::WriteIntLongDict(out, child::linghuan, linghuanFill);
    Sep(out);
}

// Meant for a newly built character: an attribute missing from the element leaves its field as it
// was. Reading stops at the first value that fails, with everything before it already stored, so
// after false the object is only partly filled and should be dropped.
bool PeoInfo::LoadXml(const pugi::xml_node& element) {
    SetPersisted(true);
    tupoLog.clear();
    deathRecords.clear();
    ownedGf.clear();
    ownedEqm.clear();
    equippedGf.clear();
    equippedEqm.clear();
    gfDevour.clear();
    eqmDevour.clear();

    const std::string tag = element.name();
    // Logs the failing name and text and returns false, so a caller can report and leave in one
    // return statement.
    auto fail = [&](std::string_view what, std::string_view text) {
        eng::LogError("{}: {} \"{}\" does not read", tag, what, text);
        return false;
    };

    for (pugi::xml_attribute a : element.attributes()) {
        const std::string_view name = a.name();
        const std::string_view text = a.value();
        // Stays null when the name is not one of the integer fields, which sends the attribute on
        // to the currency and name branches further down.
        int64_t* target64 = nullptr;
        // 32 bits is the default, and the five 64-bit fields (age, lifespan, countdown, stage and
        // lhAge) switch it off in their own branch. A new 64-bit field has to do the same, or it
        // will be parsed as 32 bits.
        bool is32 = true;
        if (name == attr::id) target64 = &peoId;
        else if (name == attr::seed1) target64 = &seed1;
        else if (name == attr::seed2) target64 = &seed2;
        else if (name == attr::tianfuLvl) target64 = &tianfuLvl;
        else if (name == attr::linggenLvl) target64 = &linggenLvl;
        else if (name == attr::day) target64 = &day;
        else if (name == attr::lingMai) target64 = &lingMaiCount;
        else if (name == attr::shiJianTa) target64 = &shiJianTaFloor;
        else if (name == attr::bigLvl) target64 = &bigLvl;
        else if (name == attr::lhTianjie) target64 = &lhTianjie;
        else if (name == attr::lhLvl) target64 = &lhLvl;
        else if (name == attr::age) target64 = &age, is32 = false;
        else if (name == attr::lifespan) target64 = &lifespan, is32 = false;
        else if (name == attr::countdown) target64 = &tianjieCountdown, is32 = false;
        else if (name == attr::stage) target64 = &tianjieStage, is32 = false;
        else if (name == attr::lhAge) target64 = &lhAge, is32 = false;
        // The test on target64 ends each loop as soon as a name has matched, so the position found
        // picks the array element: "gg" is index 2 and fills aptitudes[2].
        for (size_t i = 0; i < 5 && !target64; ++i)
            if (name == attr::aptitudes[i]) target64 = &aptitudes[i];
        for (size_t i = 0; i < 8 && !target64; ++i)
            if (name == attr::elements[i]) target64 = &linggenPoints[i];
        for (size_t i = 0; i < 3 && !target64; ++i)
            if (name == attr::boosts[i]) target64 = &tupoBoosts[i];

        if (target64) {
            if (is32) {
                auto v = SaveXml::ParseInt32(text);
                if (!v) return fail(name, text);
                *target64 = *v;
            } else {
                auto v = SaveXml::ParseInt64(text);
                if (!v) return fail(name, text);
                *target64 = *v;
            }
        } else if (name == attr::lingshi || name == attr::xianyu) {
            auto v = BigNum::Parse(text);
            if (!v) return fail(name, text);
            // Only the two currency names reach this point, so anything that is not lingshi is
            // xianyu.
            money[name == attr::lingshi ? 0 : 1] = *v;
        } else if (name == attr::surname) {
            surname = std::string(text);
        } else if (name == attr::givenName) {
            givenName = std::string(text);
        } else if (name == attr::gender) {
            gender = true;
        } else {
            // An unknown attribute is logged but does not fail the load, so a save with additional
            // attributes can still be read.
            eng::LogInfo("{}: unknown attribute {} skipped", tag, name);
        }
    }
    // Passes the loaded id on to the list item base. It runs after the loop because the id
    // attribute may stand anywhere in the element.
    SetId(peoId);

    for (pugi::xml_node c : element.children()) {
        // Skips the line breaks that Sep writes, along with comments and other nodes that are not
        // elements.
        if (c.type() != pugi::node_element) continue;
        const std::string_view name = c.name();
        bool ok = true;
        if (name == child::log) {
            for (pugi::xml_node e : c.children()) {
                // The log has a separator before each record, so the same filter is needed here.
                // Each remaining element is read as a record whatever its name, and one unreadable
                // record fails the whole load.
                if (e.type() != pugi::node_element) continue;
                auto r = std::make_shared<TuPoRecordData>();
                if (!r->LoadXml(e)) return fail(name, e.name());
                tupoLog.push_back(std::move(r));
            }
        } else if (name == child::deaths) {
            ok = SaveXml::ReadIntLongDict(c, deathRecords);
        } else if (name == child::itemUses) {
            ok = SaveXml::ReadIntLongDict(c, tianjieItemUses);
        } else if (name == child::tianjie) {
            ok = SaveXml::ReadIntLongDict(c, tianjieRecords);
        } else if (name == child::xianbangBest) {
            ok = SaveXml::ReadIntLongDict(c, xianbangBest);
        } else if (name == child::xianbangBonus) {
            ok = SaveXml::ReadIntLongDict(c, xianbangBonus);
        } else if (name == child::linghuan) {
            ok = SaveXml::ReadIntLongDict(c, linghuanFill);
        } else if (name == child::ownedGf) {
            ok = SaveXml::ReadIntList(c, ownedGf);
        } else if (name == child::ownedEqm) {
            ok = SaveXml::ReadIntList(c, ownedEqm);
        } else if (name == child::equippedGf || name == child::equippedEqm) {
            for (pugi::xml_node e : c.children(child::entry)) {
                auto slot = SaveXml::ParseInt32(e.attribute(child::slot).value());
                auto id = SaveXml::ParseInt32(e.attribute(child::idAttr).value());
                if (!slot || !id) return fail(name, e.attribute(child::slot).value());
                // Equipping goes through the regular methods rather than writing to the maps.
                // WriteXml puts the owned lists before the equipped ones and children are read in
                // document order, so the owned ids are already in place at this point.
                if (name == child::equippedGf) EquipGf(*slot, *id);
                else EquipEqm(*slot, *id);
            }
        } else if (name == child::gfDevour || name == child::eqmDevour) {
            auto& sums = name == child::gfDevour ? gfDevour : eqmDevour;
            for (pugi::xml_node e : c.children(child::entry)) {
                auto key = SaveXml::ParseInt32(e.attribute(child::key).value());
                auto v = SaveXml::ParseDouble(e.attribute(child::value).value());
                if (!key || !v) return fail(name, e.attribute(child::key).value());
                // emplace keeps the first value and reports the repeat, which ends the load.
                // WriteXml takes its entries from a map with unique keys, so two entries with k 5
                // cannot come from it, and neither sum could be preferred.
                if (!sums.emplace(*key, *v).second) return fail("repeated devour key", e.attribute(child::key).value());
            }
        } else {
            bool track = false;
            // A track is found by its save tag, not by its position, so tracks may appear in any
            // order and those left out keep their state. Fixed child names are tested first, so a
            // track tag has to differ from all of them and from the other tracks' tags.
            for (LvlExpTrack& t : tracks) {
                if (name != t.GetSaveTag()) continue;
                track = true;
                ok = t.LoadXml(c);
                break;
            }
            // As with attributes, an unknown child is logged and passed over; only a known child
            // that cannot be read makes the load fail.
            if (!track) eng::LogInfo("{}: unknown child {} skipped", tag, name);
        }
        if (!ok) return fail(name, c.text().get());
    }
    return true;
}

}  // namespace lingtai
