#pragma once

#include <memory>
#include <string>

namespace eng {

// Sound channels, each playing one clip at a time. Clips are asset paths
// relative to the assets root (e.g. "audio/btn.wav"); the extension may be left
// out, in which case .ogg and then .wav are tried.
class Audio {
public:
    virtual ~Audio() = default;

    // A new channel; a looping channel repeats its clip until stopped.
    // Returns the channel id (> 0).
    virtual int CreateChannel(bool loop) = 0;
    // Cuts off what the channel played, loads the clip afresh and starts it.
    // False (channel left silent) when the channel or the clip is bad.
    virtual bool Play(int channel, const std::string& assetPath) = 0;
    virtual void Stop(int channel) = 0;
    virtual bool IsPlaying(int channel) const = 0;

    // The shared audio; a NullAudio unless one was set.
    static Audio& Main();
    // Replaces the shared audio; nullptr goes back to the default.
    static void SetMain(std::shared_ptr<Audio> audio);
};

} // namespace eng
