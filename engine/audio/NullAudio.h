#pragma once

#include "engine/audio/Audio.h"

#include <string>
#include <vector>

namespace eng {

// Silent audio for headless runs and tests: records every call. A channel is
// "playing" from a successful Play until Stop, looping or not.
class NullAudio final : public Audio {
public:
    struct Call {
        enum class Kind { Play, Stop };
        Kind kind = Kind::Play;
        int channel = 0;
        std::string assetPath; // empty for Stop
        bool ok = true;        // false for a Play on an unknown channel
    };
    struct Channel {
        bool loop = false;
        bool playing = false;
        std::string clip; // last clip played
    };

    int CreateChannel(bool loop) override;
    bool Play(int channel, const std::string& assetPath) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;

    const std::vector<Call>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // nullptr for an unknown channel.
    const Channel* GetChannel(int channel) const;

private:
    std::vector<Channel> channels_;
    std::vector<Call> calls_;
};

} // namespace eng
