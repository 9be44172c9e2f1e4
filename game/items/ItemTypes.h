#pragma once
// Item ids, the row of the item table and the recipe of a crafted item.
#include <cstdint>
#include <string>
#include <vector>

#include "game/shell/DataTypes.h"
#include "game/shell/Txt.h"

namespace lingtai {

// Every item of the game. NULL_ is the empty item (id 0); it carries a
// trailing underscore because NULL is a C macro. The *_end and *_begin values
// are range markers that have rows of their own in the item table.
enum class ItemId : int32_t {
    NULL_ = 0,
    // materials
    stuff_1 = 1,
    stuff_2 = 2,
    stuff_3 = 3,
    stuff_4 = 4,
    stuff_5 = 5,
    stuff_6 = 6,
    stuff_7 = 7,
    stuff_8 = 8,
    stuff_9 = 9,
    stuff_19_1 = 10,
    stuff_19_2 = 11,
    stuff_19_3 = 12,
    stuff_19_4 = 13,
    stuff_19_5 = 14,
    stuff_19_6 = 15,
    stuff_19_7 = 16,
    stuff_19_8 = 17,
    stuff_19_01 = 18,
    stuff_19_02 = 19,
    stuff_19_03 = 20,
    stuff_20 = 1000,
    stuff_21 = 1001,
    // level-up items
    stuff_tf_uplvl = 10000,
    stuff_lg_uplvl = 10001,
    stuff_jm_uplvl = 10002,
    stuff_tjct = 10003,
    stuff_gfqh = 10004,
    stuff_eqmqh = 10005,
    stuff_addage = 10006,
    stuff_end = 10007,
    // pills, one per realm level
    dy_qg = 20000,
    dy_ss = 20001,
    dy_gg = 20002,
    dy_wx = 20003,
    dy_jy = 20004,
    dy_lg = 20005,
    dy_dj = 20006,
    dy_jh = 20007,
    dy_tj_hp = 20008,
    dy_tj_att = 20009,
    dy_tj_def = 20010,
    dy_tj_sudu = 20011,
    dy_tj_baoji = 20012,
    dy_tj_rx = 20013,
    dy_tj_sb = 20014,
    dy_tj_mz = 20015,
    dy_end = 28999,
    // pills without levels
    dy_other_begin = 29000,
    dy_other_wxly = 29001,
    dy_other_xiuwei = 29002,
    dy_other_battleexp = 29003,
    dy_other_end = 29004,
    // equipment blueprints, one per slot and realm level
    eqm_wuqi = 30000,
    eqm_hujia = 30001,
    eqm_toukui = 30002,
    eqm_yaodai = 30003,
    eqm_xiezi = 30004,
    eqm_xiangliang = 30005,
    eqm_jiezhi = 30006,
    eqm_shouhuan = 30007,
    eqm_end = 30008,
};

constexpr int32_t ToInt(ItemId item) { return static_cast<int32_t>(item); }

// The eight equipment slots.
enum class EqmSlot : int32_t { wuqi = 0, hujia, toukui, yaodai, xiezi, xiangliang, jiezhi, shouhuan, count };

// The two modes of the workshop: alchemy and forging.
enum class LianZhiMode : int32_t { liandan = 0, lianqi = 1 };

// One row of the item table.
struct ItemConfigInfo {
    Txt nameid = Txt::None;  // the name
    Txt desid = Txt::None;   // the description
    int64_t price = 0;     // lingshi of one unit at level 0; 0: priced from the recipe
    int32_t biglvl = -1;   // realm level the row is about; -1 in the stored table
    bool isaddlvl = false; // exists once per realm level (pills, equipment)

    ItemConfigInfo() = default;
    ItemConfigInfo(Txt _nameid, Txt _desid, bool _isaddlvl, int64_t _price)
        : nameid(_nameid), desid(_desid), price(_price), biglvl(-1), isaddlvl(_isaddlvl) {}

    // The item's name; an item bound to a realm is named after the realm.
    std::string GetName() const;
    // The description; for an item bound to a realm the text is a format
    // whose slot takes the realm name.
    std::string GetDes() const;

    // Name of a per-level item: realm name, then the item's own name.
    static constexpr const char* kLevelNameFormat = "{0}{1}";
};

// The recipe of one pill or equipment item.
struct PeiFangInfo {
    ItemId outtype = ItemId::NULL_;
    // Ingredients: v1 the ItemId, v2 the amount, v3 1 for the main one. Empty
    // when the item has no recipe of its own.
    std::vector<Data_3> inlist;
    int32_t unlockbiglvl = 0;
    int32_t unlocksmalllvl = 1;
    int32_t lianzhilvl = 0;

    explicit PeiFangInfo(ItemId _outype) : outtype(_outype) {}

    void AddInput(ItemId item, int64_t amount, bool main);
    bool HasInputs() const { return !inlist.empty(); }
};

}  // namespace lingtai
