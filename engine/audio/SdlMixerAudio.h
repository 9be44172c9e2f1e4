#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"

#include <vector>

struct Mix_Chunk;

namespace eng {

// Audio over SDL_mixer: each channel is a mixer channel playing a chunk loaded
// from the assets on every Play. When the audio device cannot be opened it logs
// the reason and behaves like NullAudio. One instance at a time.
class SdlMixerAudio final : public Audio {
public:
    SdlMixerAudio();
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    int CreateChannel(bool loop) override;
    bool Play(int channel, const std::string& assetPath) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;

    // False when running silent (no device).
    bool DeviceOpen() const { return open_; }

private:
    struct Channel {
        bool loop = false;
        Mix_Chunk* chunk = nullptr;
    };

    bool open_ = false;
    bool sdlAudioInit_ = false;
    std::vector<Channel> channels_;
    NullAudio fallback_;
};

} // namespace eng
