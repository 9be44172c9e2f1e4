/*
 * Keeps the progress of one achievement kind against its ladder of stages and saves it as one XML
 * element. Each change of progress goes through UpdateBadge, which reaches the game through the
 * manager's owner and does nothing without one. The claimed counter doubles as the index of the
 * next stage to pay, and progress is not reset by a claim.
 */
#include "game/screens/AchieveData.h"

#include "engine/core/Log.h"
#include "game/screens/AchieveManager.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"
#include "game/state/SaveXml.h"



namespace lingtai {

TaskConfig AchieveData::GetLadder() const { return AchieveManager::GetAchieveLadder(kind); }

void AchieveData::AddProgress(int64_t amount) {
    // A sum that wrapped to a negative number would fall below the ladder's goals and, through
    // HasProgress, drop the record from the save.
    progress = Util::SatAdd(progress, amount);
    UpdateBadge();
}

void AchieveData::SetProgress(int64_t value) {
    progress = value;
    UpdateBadge();
}

// Lights the badge but does not put it out: a record with nothing to claim returns early, as
// another kind may still have a stage waiting.
void AchieveData::UpdateBadge() const {
    if (!IsClaimable()) return;
    if (GameData* g = manager_ ? manager_->Owner() : nullptr) g->Port().SetBadge(BadgeId::archive, true);
}

bool AchieveData::IsClaimable() const { return GetLadder().GetReachedStage(progress) >= claimed; }

bool AchieveData::IsAllClaimed() const { return claimed >= AchieveManager::GetStageCount(); }

std::tuple<int64_t, int64_t, RewardType, int64_t> AchieveData::GetStageInfo() const {
    const auto [threshold, type, reward] = GetLadder().GetStage(claimed);
    return {progress, threshold, type, reward};
}

void AchieveData::ClaimStage(bool toast) {
    // Read before the counter moves; afterwards the same call would give the following stage.
    const auto [threshold, type, reward] = GetLadder().GetStage(claimed);
    (void)threshold;
    if (GameData* g = manager_ ? manager_->Owner() : nullptr) AchieveManager::GrantCurrency(type, reward, toast, *g);
    claimed += 1;
}

void AchieveData::WriteXml(pugi::xml_node parent) const {
    pugi::xml_node e = parent.append_child(kTag);
    e.append_attribute(kAttrKind).set_value(static_cast<int>(kind));
    // A zero is left out, and a newly made record starts at zero when it is read back.
    if (claimed > 0) e.append_attribute(kAttrClaimed).set_value(claimed);
    e.append_attribute(kAttrProgress).set_value(static_cast<long long>(progress));
}

bool AchieveData::LoadXml(const pugi::xml_node& element) {
    if (!element) return false;
    // Progress waits in a local until the loop is done, because attributes may come in any order
    // and SetProgress tests the badge against the kind and the claimed count.
    int64_t readProgress = 0;
    for (const pugi::xml_attribute& attr : element.attributes()) {
        const std::string_view name = attr.name();
        if (name == kAttrKind || name == kAttrClaimed) {
            const auto v = SaveXml::ParseInt32(attr.value());
            if (!v) {
                eng::LogError("<{}>: \"{}\" is not a whole number: \"{}\"", element.name(), attr.name(), attr.value());
                return false;
            }
            if (name == kAttrKind)
                kind = static_cast<AchieveType>(*v);
            else
                claimed = *v;
        } else if (name == kAttrProgress) {
            const auto v = SaveXml::ParseInt64(attr.value());
            if (!v) {
                eng::LogError("<{}>: \"{}\" is not a whole number: \"{}\"", element.name(), attr.name(), attr.value());
                return false;
            }
            readProgress = *v;
        } else {
            eng::LogInfo("<{}>: unknown attribute \"{}\" skipped", element.name(), attr.name());
        }
    }
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_element)
            eng::LogInfo("<{}>: unknown child <{}> skipped", element.name(), child.name());
    }
    SetProgress(readProgress);
    return true;
}

}  // namespace lingtai
