#pragma once
// Rewarded videos. The game talks to this interface only; the program plays
// a short simulated video (SimulatedRewardedVideoSdk), tests script every
// callback (ScriptedRewardedVideoSdk). Every callback arrives on the frame
// thread, never from inside the call that asked for it unless noted.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Canvas;

using AdsKeyValues = std::vector<std::pair<std::string, std::string>>;

// Who the player is, as far as the ad network may know.
struct AdsUserSegment {
    int age = 0;
    std::string gender;
    std::string channel;
    std::string subChannel;
    std::string userId;
    std::string userValueGroup;
    AdsKeyValues custom;
};

// What the SDK may read of the device; everything off by default.
struct AdsPrivacyConfig {
    bool canUsePhoneState = false;
    bool canUseLocation = false;
    double latitude = 0;
    double longitude = 0;
    // Mediation switches.
    bool canUseDeviceId = false;
    bool limitPersonalAds = false;
    bool recommendationAds = false;
    bool restrictDeviceId = false;
};

struct AdsConfig {
    std::string appId;
    std::string appName;
    bool useMediation = false;
    bool debug = false;
    AdsUserSegment segment;
    AdsPrivacyConfig privacy;
    int ageGroup = 0;
};

enum class AdOrientation { vertical, horizontal };

// One rewarded-video request for a placement.
struct RewardVideoRequest {
    std::string codeId;  // the placement
    std::string userId;
    AdOrientation orientation = AdOrientation::vertical;
    std::string rewardName;
    int rewardAmount = 1;
    std::string mediaExtra;
    AdsKeyValues mediationExtras;
    std::string scenarioId;
    bool bidNotify = false;
    bool useSurfaceView = false;
};

// Sent with a reward: what the request named.
struct RewardExtraInfo {
    std::string rewardName;
    int rewardAmount = 0;
};

// Callbacks of one video on screen.
class RewardVideoInteractionCallbacks {
public:
    virtual ~RewardVideoInteractionCallbacks() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoSkip() = 0;
    virtual void OnVideoError() = 0;
    virtual void OnRewardArrived(bool isValid, int rewardType, const RewardExtraInfo& extra) = 0;
};

// A loaded video.
class RewardVideoAd {
public:
    virtual ~RewardVideoAd() = default;
    // Becomes the video's only listener (any other per-video listener or
    // controller is dropped).
    virtual void SetInteractionListener(std::shared_ptr<RewardVideoInteractionCallbacks> listener) = 0;
    virtual void Show() = 0;
    // Frees the video; a disposed video can no longer be shown.
    virtual void Dispose() = 0;
    virtual bool IsDisposed() const = 0;
};

// Callbacks of one load request.
class RewardVideoLoadCallbacks {
public:
    virtual ~RewardVideoLoadCallbacks() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) = 0;
    virtual void OnRewardVideoCached() = 0;
    virtual void OnRewardVideoCached(std::shared_ptr<RewardVideoAd> ad) = 0;
};

class RewardVideoLoader {
public:
    virtual ~RewardVideoLoader() = default;
    // The request goes on after the loader itself is released.
    virtual void LoadRewardVideoAd(const RewardVideoRequest& request,
                                   std::shared_ptr<RewardVideoLoadCallbacks> callbacks) = 0;
};

class RewardedVideoSdk {
public:
    using StartCallback = std::function<void(bool success, const std::string& message)>;

    virtual ~RewardedVideoSdk() = default;
    // canvas: where videos are shown (may be null: nothing is drawn).
    virtual void Init(Canvas* canvas, const AdsConfig& config) = 0;
    virtual void Start(StartCallback done) = 0;
    virtual bool IsReady() const = 0;
    virtual std::unique_ptr<RewardVideoLoader> CreateLoader() = 0;

    // The SDK the game uses: a simulated one unless replaced.
    static RewardedVideoSdk& Main();
    static void SetMain(std::shared_ptr<RewardedVideoSdk> sdk);
};

}  // namespace eng
