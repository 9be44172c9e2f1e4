#pragma once
// Gain rates per ten ticks and the needs of a level. A character caches its
// own rates in one; the reference cultivator of a level fills the same record
// with the level's requirements.
#include <cstdint>
#include <optional>
#include <string>

namespace lingtai {

struct ResAddRateConfig {
    bool isinit = false;
    double time = 0;          // years of game time the level takes (reference only)
    float lg_xiaolv = 0;      // spirit-root efficiency
    int64_t ll_layer_step = 0;
    double card_addlingshirate = 0;
    double lh_lvlrate = 0;
    double lh_agerate = 0;
    double lh_addrate = 0;

    double xiuwei_rate = 0;
    double xiuwei_init_an = 0;
    double xiuwei_set_an = 0;
    double xiuwei_set_sn = 0;
    double xiuwei_cur_an = 0;

    double battleexp_rate = 0;
    double battleexp_init_an = 0;
    double battleexp_set_an = 0;
    double battleexp_set_sn = 0;
    double battleexp_cur_an = 0;

    double lingshi_rate = 0;
    double lingshi_init_an = 0;
    double lingshi_set_an = 0;
    double lingshi_set_sn = 0;
    double lingshi_cur_an = 0;

    double gf_rate = 0;
    double gf_init_an = 0;
    double gf_set_an = 0;
    double gf_set_sn = 0;
    double gf_cur_an = 0;
    double zcrate = 0;

    int64_t qg = 0;
    int64_t ss = 0;
    int64_t gg = 0;
    std::optional<std::string> xiuwei_str;

    bool operator==(const ResAddRateConfig&) const = default;
};

}  // namespace lingtai
