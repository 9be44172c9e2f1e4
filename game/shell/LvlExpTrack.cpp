/*
 * Tracks a level and the experience gathered towards the next one. Needs and rates come from
 * optional lookup tables, and SetExp applies the overflow policy to every amount that AddExp or
 * TryLvlUp passes on. WriteXml and LoadXml store the pair under a tag chosen by kind, and loading
 * bypasses the policy.
 */
#include "game/shell/LvlExpTrack.h"

#include "engine/core/Log.h"
#include "game/shell/Util.h"
#include "game/state/SaveXml.h"

#include <cmath>

#include <fmt/format.h>

namespace lingtai {
namespace {

// Indexed by the numeric value of kind_, so the order must follow it.
constexpr const char* kTrackNames[kTrackTypeCount] = {
    "liandan", "lianqi", "xiuwei", "battleexp",
    "jm_0", "jm_1", "jm_2", "jm_3", "jm_4", "jm_5", "jm_6", "jm_7",
    "tunshi_gf",
    "tunshi_eqm_wuqi", "tunshi_eqm_hujia", "tunshi_eqm_toukui", "tunshi_eqm_yaodai",
    "tunshi_eqm_xiezi", "tunshi_eqm_xiangliang", "tunshi_eqm_jiezhi", "tunshi_eqm_shouhuan",
    "tj_0", "tj_1", "tj_2", "tj_3", "tj_4", "tj_5", "tj_6", "tj_7",
};

// Element names in saved games, also indexed by kind_. Reordering them would attach stored values
// to another kind.
constexpr const char* kSaveTags[kTrackTypeCount] = {
    "t0",  "t1",  "t2",  "t3",  "t4",  "t5",  "t6",  "t7",  "t8",  "t9",  "t10", "t11", "t12", "t13", "t14",
    "t15", "t16", "t17", "t18", "t19", "t20", "t21", "t22", "t23", "t24", "t25", "t26", "t27", "t28",
};

}  // namespace

LvlNeed LvlExpTrack::GetLvlNeed() const {
    // levelTable wins over needTable when both are set; with neither, the defaults apply.
    if (levelTable) {
        const LvlTableRow row = levelTable(level_);
        return {row.need, row.maxLvl};
    }
    if (needTable) return needTable(level_);
    return {kDefaultNeed, kDefaultMaxLvl};
}

double LvlExpTrack::GetRateAt(int32_t lvl) const {
    if (levelTable) return levelTable(lvl).rate;
    if (rateTable) return rateTable(lvl);
    return 0;
}

bool LvlExpTrack::IsMaxLvl() const {
    // With maxLvl 10, level 9 already counts as the last.
    return static_cast<int64_t>(level_) >= static_cast<int64_t>(GetLvlNeed().maxLvl) - 1;
}

bool LvlExpTrack::IsExpFull() const {
    return exp_ >= GetLvlNeed().need;
}

void LvlExpTrack::SetExp(double v) {
    if (v == 0) {
        exp_ = 0;
        return;
    }
    switch (policy_) {
        case OverflowPolicy::canspill:
            exp_ = v;
            return;
        case OverflowPolicy::notspill: {
            const double need = GetLvlNeed().need;
            exp_ = v < need ? v : need;
            return;
        }
        case OverflowPolicy::autouplvl:
            break;
    }
    // A full track on its last level ignores further non-zero amounts.
    if (IsMaxLvl() && IsExpFull()) return;
    // With a need of 100 at each level, 250 set at level 0 passes 100 twice and ends at level 2
    // with 50.
    while (v > 0) {
        const double need = GetLvlNeed().need;
        // An amount equal to the need fills the level without raising it; only an excess moves on.
        if (v <= need) {
            exp_ = v;
            return;
        }
        if (IsMaxLvl()) {
            exp_ = need;
            return;
        }
        exp_ = 0;
        ++level_;
        v -= need;
    }
}

void LvlExpTrack::AddExp(double v) {
    // Only the gain is rounded down, not the stored amount: 10 plus a gain of 2.7 gives 12.
    SetExp(std::floor(v) + exp_);
}

bool LvlExpTrack::TryLvlUp() {
    const double need = GetLvlNeed().need;
    if (!(exp_ >= need)) return false;
    const double rest = exp_ - need;
    // The level must rise before SetExp, which measures the rest against the new level's need.
    // With 130 held and 100 needed, 30 carries over.
    ++level_;
    SetExp(rest);
    return true;
}

std::string LvlExpTrack::GetTag() const {
    const int k = static_cast<int>(kind_);
    if (k < 0 || k >= kTrackTypeCount) return fmt::format("track_{}", k);
    return kTrackNames[k];
}

const char* LvlExpTrack::GetSaveTag() const {
    const int k = static_cast<int>(kind_);
    return k >= 0 && k < kTrackTypeCount ? kSaveTags[k] : kSaveTags[0];
}

void LvlExpTrack::WriteXml(pugi::xml_node parent) const {
    pugi::xml_node node = parent.append_child(GetSaveTag());
    SaveXml::AppendAttr(node, kLvlAttr, level_);
    SaveXml::AppendAttr(node, kExpAttr, exp_);
}

bool LvlExpTrack::LoadXml(const pugi::xml_node& element) {
    // Values are read into copies, so a bad attribute leaves the track unchanged and a missing one
    // keeps its current value.
    int32_t lvl = level_;
    double exp = exp_;
    bool ok = true;
    for (pugi::xml_attribute attr : element.attributes()) {
        const std::string_view name = attr.name();
        const std::string_view value = attr.value();
        if (name == kLvlAttr) {
            if (!Util::ParseNumber(value, lvl)) {
                eng::LogError("{}: bad level '{}'", GetTag(), value);
                ok = false;
            }
        } else if (name == kExpAttr) {
            if (!Util::ParseNumber(value, exp) || !std::isfinite(exp)) {
                eng::LogError("{}: bad experience '{}'", GetTag(), value);
                ok = false;
            }
        } else {
            eng::LogInfo("{}: unknown attribute {} skipped", GetTag(), name);
        }
    }
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element) {
            eng::LogInfo("{}: unknown element {} skipped", GetTag(), child.name());
        }
    }
    if (!ok) return false;
    SetLvl(lvl);
    // Assigned directly because SetExp could cap the stored amount or turn it into levels.
    exp_ = exp;
    return true;
}

}  // namespace lingtai
