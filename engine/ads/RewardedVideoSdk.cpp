/*
 * Holds the one ad SDK the program shares: Main() fills an empty slot with the simulated SDK, so
 * after SetMain(nullptr) the next Main() call makes a fresh one.
 */
#include "engine/ads/RewardedVideoSdk.h"

#include "engine/ads/SimulatedRewardedVideoSdk.h"

namespace eng {

namespace {
std::shared_ptr<RewardedVideoSdk>& MainSlot() {
    static std::shared_ptr<RewardedVideoSdk> slot;
    return slot;
}
}  // namespace

RewardedVideoSdk& RewardedVideoSdk::Main() {
    auto& slot = MainSlot();
    if (!slot) slot = std::make_shared<SimulatedRewardedVideoSdk>();
    return *slot;
}

void RewardedVideoSdk::SetMain(std::shared_ptr<RewardedVideoSdk> sdk) { MainSlot() = std::move(sdk); }

}  // namespace eng
