#pragma once
// The network clock: the current date and time read once per run from the
// Date header of a few web servers, shifted to the game's zone (UTC+8). The
// game trusts no device clock; every game date starts from this time.
#include "engine/core/Routine.h"
#include "engine/ui/Component.h"
#include "game/shell/DateTime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lingtai {

enum class TimeRequestResult : int { init = 0, sucess = 1, fail = 2 };

class NetClock : public eng::Component {
public:
    using Callback = std::function<void(TimeRequestResult)>;

    static constexpr double kRequestTimeoutSeconds = 3.0;
    static constexpr int kMaxEndpoints = 4;
    static constexpr std::string_view kHeaderName = "Date";
    // Settings key: endpoints separated by spaces; overrides the defaults.
    static constexpr const char* kEndpointsSettingKey = "time_sources";
    static const std::vector<std::string>& DefaultEndpoints();

    // Endpoints from SetConfiguredEndpoints, else the setting, else the defaults.
    NetClock();

    void Init();
    // Starts an attempt: one request per endpoint, all at once.
    void RequestTime();
    eng::Routine MakeTimeRequest(std::string endpoint);
    // Date header text → time of the game's zone; DateTimeMin on failure, and
    // for a time that, in the game's zone, lies beyond DateTimeMax.
    static DateTime ParseHeaderTime(std::string_view text);
    DateTime GetTime() const { return fetchedTime; }
    bool GotTime() const { return gotTime; }
    int GetFailCount() const { return failCount; }
    void FinishRequest(TimeRequestResult result);
    void OnRequestDone(int code);

    const std::vector<std::string>& Endpoints() const { return endpoints; }
    void SetEndpoints(std::vector<std::string> urls);

    // Endpoints given on the command line; used by NetClocks made afterwards.
    // Only http(s) addresses are kept, at most four.
    static void SetConfiguredEndpoints(std::vector<std::string> urls);
    static std::vector<std::string> CleanEndpoints(const std::vector<std::string>& urls);

    Callback onTimeReqCallBack;

    const char* Kind() const override { return "NetClock"; }

private:
    std::vector<std::string> endpoints;
    DateTime fetchedTime;
    int failCount = 0;
    bool gotTime = false;

    static std::vector<std::string> configuredEndpoints;
};

}  // namespace lingtai
