/*
 * Gives each panel a fixed number and turns that number back into its name as text. PanelIdName
 * repeats the enum as a switch, so the two lists have to be changed together: a new id needs its
 * enumerator, its case and, if it is the highest, a new count.
 */
#pragma once
// Identity of every panel. The numbers are fixed; a panel's class is named
// after its id with the suffix UI. Ids 2, 3, 36, 47 and 48 have no panel;
// 24, 25, 51 and 52 are unused.
#include <string_view>

namespace lingtai {

// Every value is written out, so adding or removing an entry cannot shift the numbers of the
// others. The names follow no single pattern: many end in ui, while initpeoinfo, benmingeqm,
// shijianta and the sect_ ids, among others, do not, so that ending cannot be relied on to
// recognise an id.
enum class PanelId : int {
    mainui = 0,
    tipsboxui = 1,
    playui = 2,
    levellistui = 3,
    mainfunui = 4,
    baglistui = 5,
    tupoui = 6,
    battleui = 7,
    mijingui = 8,
    gflistui = 9,
    addtianfulistui = 10,
    addlingggenlistui = 11,
    gfsetui = 12,
    initpeoinfo = 13,
    lianzhiui = 14,
    tuporecordlistui = 15,
    jingmailistui = 16,
    gfxilianui = 17,
    eqmlistui = 18,
    fangshilistui = 19,
    xianbanglistui = 20,
    playadsui = 21,
    initbasesdkui = 22,
    archievelistui = 23,
    // Needs its explicit number: counting on from archievelistui would give 24.
    gamebeisuui = 26,
    gamesetui = 27,
    tianjieui = 28,
    inputnumui = 29,
    shaodangui = 30,
    linghuanui = 31,
    benmingui = 32,
    guajisetui = 33,
    lingmaiui = 34,
    zmlistui = 35,
    zmdetailui = 36,
    benmingeqm = 37,
    shijianta = 38,
    inputnameui = 39,
    tianjiecuitiui = 40,
    xinshouhelpui = 41,
    bossui = 42,
    zichuanggfui = 43,
    sect_dadian = 44,
    sect_dabi = 45,
    sect_wuzi = 46,
    sect_gf = 47,
    sect_eqm = 48,
    tianjie_record = 49,
    bufflistui = 50,
    // Counting on from bufflistui would give 51 here.
    studygfui = 53,
    helpui = 54,
    lunhuiui = 55,
    // One above the highest id, lunhuiui at 55. It bounds the numbers and is no tally of the
    // names: with four numbers skipped, 52 ids lie below it.
    count = 56,
};

// The id's name as written above ("mainui"); "count" for unknown values.
constexpr std::string_view PanelIdName(PanelId id) {
    // Each case returns a string literal, so the view stays valid for the whole run and the
    // function can be evaluated at compile time. Ids without a panel have names too: playui gives
    // "playui".
    switch (id) {
        case PanelId::mainui: return "mainui";
        case PanelId::tipsboxui: return "tipsboxui";
        case PanelId::playui: return "playui";
        case PanelId::levellistui: return "levellistui";
        case PanelId::mainfunui: return "mainfunui";
        case PanelId::baglistui: return "baglistui";
        case PanelId::tupoui: return "tupoui";
        case PanelId::battleui: return "battleui";
        case PanelId::mijingui: return "mijingui";
        case PanelId::gflistui: return "gflistui";
        case PanelId::addtianfulistui: return "addtianfulistui";
        case PanelId::addlingggenlistui: return "addlingggenlistui";
        case PanelId::gfsetui: return "gfsetui";
        case PanelId::initpeoinfo: return "initpeoinfo";
        case PanelId::lianzhiui: return "lianzhiui";
        case PanelId::tuporecordlistui: return "tuporecordlistui";
        case PanelId::jingmailistui: return "jingmailistui";
        case PanelId::gfxilianui: return "gfxilianui";
        case PanelId::eqmlistui: return "eqmlistui";
        case PanelId::fangshilistui: return "fangshilistui";
        case PanelId::xianbanglistui: return "xianbanglistui";
        case PanelId::playadsui: return "playadsui";
        case PanelId::initbasesdkui: return "initbasesdkui";
        case PanelId::archievelistui: return "archievelistui";
        case PanelId::gamebeisuui: return "gamebeisuui";
        case PanelId::gamesetui: return "gamesetui";
        case PanelId::tianjieui: return "tianjieui";
        case PanelId::inputnumui: return "inputnumui";
        case PanelId::shaodangui: return "shaodangui";
        case PanelId::linghuanui: return "linghuanui";
        case PanelId::benmingui: return "benmingui";
        case PanelId::guajisetui: return "guajisetui";
        case PanelId::lingmaiui: return "lingmaiui";
        case PanelId::zmlistui: return "zmlistui";
        case PanelId::zmdetailui: return "zmdetailui";
        case PanelId::benmingeqm: return "benmingeqm";
        case PanelId::shijianta: return "shijianta";
        case PanelId::inputnameui: return "inputnameui";
        case PanelId::tianjiecuitiui: return "tianjiecuitiui";
        case PanelId::xinshouhelpui: return "xinshouhelpui";
        case PanelId::bossui: return "bossui";
        case PanelId::zichuanggfui: return "zichuanggfui";
        case PanelId::sect_dadian: return "sect_dadian";
        case PanelId::sect_dabi: return "sect_dabi";
        case PanelId::sect_wuzi: return "sect_wuzi";
        case PanelId::sect_gf: return "sect_gf";
        case PanelId::sect_eqm: return "sect_eqm";
        case PanelId::tianjie_record: return "tianjie_record";
        case PanelId::bufflistui: return "bufflistui";
        case PanelId::studygfui: return "studygfui";
        case PanelId::helpui: return "helpui";
        case PanelId::lunhuiui: return "lunhuiui";
        // Reached by count itself, by the unused numbers (24 gives "count") and by any other value
        // cast to PanelId. An id added without its case also ends up here, and with a default
        // present the usual compiler warning for an unhandled enumerator stays silent.
        default: return "count";
    }
}

}  // namespace lingtai
