#pragma once
// Small enums of the character rules: attributes, aptitudes, elements,
// meridians, body-tempering parts and the sources of attribute bonuses.

namespace lingtai {

// The 22 attributes; `count` stands for "no attribute".
enum class AttrType : int {
    hp = 0,
    atk,
    def,
    sudu,
    baoji,
    rengxing,
    shanbi,
    mingzhong,
    xiuweisudu,
    battleexpsudu,
    lingshidudu,
    gf_sudu,
    gfsudu_jin,
    gfsudu_mu,
    gfsudu_shui,
    gfsudu_huo,
    gfsudu_tu,
    gfsudu_feng,
    gfsudu_lei,
    gfsudu_guang,
    dujie_rate,
    jiehou_rate,
    count  // 22
};

// The five aptitudes.
enum class AptitudeType : int { qg = 0, ss, gg, wx, jy, count };

// The eight elements of the spirit roots and techniques.
enum class ElementType : int { jin = 0, mu, shui, huo, tu, feng, lei, guang, count };

// The eight meridians; meridian k is the level track jm_0 + k.
enum class JingMaiType : int { jm_0 = 0, jm_1, jm_2, jm_3, jm_4, jm_5, jm_6, jm_7, count };

// The eight body-tempering parts.
enum class CuiTiType : int { tj_0 = 0, tj_1, tj_2, tj_3, tj_4, tj_5, tj_6, tj_7, count };

// Where an attribute bonus comes from; `count` names the total row.
enum class BonusSource : int {
    tf = 0,
    lg,
    jm,
    linghuan,
    kuangmai,
    gf,
    eqm,
    rank,
    sect,
    bmgf,
    bmeqm,
    tjct,
    tjrank,
    count
};

}  // namespace lingtai
