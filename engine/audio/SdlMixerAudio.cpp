/*
 * Plays clips through SDL_mixer, one loaded chunk per channel. The constructor opens the device;
 * if that fails, open_ stays false and every call goes to fallback_ instead. Channel ids start at
 * 1 and map to mixer channel id - 1, and each channel owns its chunk until Stop or the destructor
 * frees it.
 */
#include "engine/audio/SdlMixerAudio.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <system_error>

namespace eng {

namespace {

// True while one instance holds the device. A refused instance keeps open_ false, so its
// destructor leaves this flag alone.
bool g_instanceOpen = false;

// Asset path to a file; without an extension .ogg is preferred over .wav.
std::filesystem::path ResolveClip(const std::string& assetPath) {
    if (assetPath.empty()) return {};
    if (std::filesystem::path(assetPath).has_extension()) return Assets::PathOf(assetPath);
    std::error_code ec;
    for (const char* ext : {".ogg", ".wav"}) {
        auto path = Assets::PathOf(assetPath + ext);
        if (!path.empty() && std::filesystem::exists(path, ec)) return path;
    }
    // Neither file exists, so the .wav path is returned for Play to fail on when opening it.
    return Assets::PathOf(assetPath + ".wav");
}

} // namespace

SdlMixerAudio::SdlMixerAudio() {
    if (g_instanceOpen) {
        LogError("audio: the audio device is already in use; sound stays off");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogError("audio: cannot start SDL audio: {}; sound stays off", SDL_GetError());
        return;
    }
    sdlAudioInit_ = true;
    Mix_Init(MIX_INIT_OGG); // WAV needs no decoder; without Ogg only .ogg clips fail
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        LogError("audio: cannot open the audio device: {}; sound stays off", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Cleared because the subsystem was just released here; the destructor would otherwise
        // release it a second time.
        sdlAudioInit_ = false;
        return;
    }
    // Drops the mixer's default channels, so that its count follows channels_ as CreateChannel
    // grows both.
    Mix_AllocateChannels(0);
    open_ = true;
    g_instanceOpen = true;
}

SdlMixerAudio::~SdlMixerAudio() {
    if (open_) {
        // Playback stops first, then the chunks are freed, and only then is the device closed: a
        // chunk must not be freed while it plays.
        Mix_HaltChannel(-1);
        for (auto& c : channels_) {
            if (c.chunk) Mix_FreeChunk(c.chunk);
            c.chunk = nullptr;
        }
        Mix_CloseAudio();
        Mix_Quit();
        g_instanceOpen = false;
    }
    if (sdlAudioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerAudio::CreateChannel(bool loop) {
    if (!open_) return fallback_.CreateChannel(loop);
    channels_.push_back(Channel{loop, nullptr});
    Mix_AllocateChannels(static_cast<int>(channels_.size()));
    return static_cast<int>(channels_.size());
}

bool SdlMixerAudio::Play(int channel, const std::string& assetPath) {
    if (!open_) return fallback_.Play(channel, assetPath);
    if (channel < 1 || channel > static_cast<int>(channels_.size())) {
        LogError("audio: no channel {} to play {}", channel, assetPath);
        return false;
    }
    // Comes before the new clip is resolved, so any later failure leaves the channel silent with
    // no chunk.
    Stop(channel);
    const auto path = ResolveClip(assetPath);
    if (path.empty()) {
        LogError("audio: bad clip path '{}'", assetPath);
        return false;
    }
    SDL_RWops* file = SDL_RWFromFile(path.string().c_str(), "rb");
    if (!file) {
        LogError("audio: cannot open the clip: {}", SDL_GetError());
        return false;
    }
    // The 1 hands `file` to the mixer, which closes it even when loading fails.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 1);
    if (!chunk) {
        LogError("audio: cannot load {}: {}", path.string(), Mix_GetError());
        return false;
    }
    Channel& c = channels_[static_cast<size_t>(channel - 1)];
    // A loop count of -1 repeats endlessly and 0 plays once. The chunk is stored only after a
    // successful start, so a failure frees it here.
    if (Mix_PlayChannel(channel - 1, chunk, c.loop ? -1 : 0) == -1) {
        LogError("audio: cannot play {}: {}", path.string(), Mix_GetError());
        Mix_FreeChunk(chunk);
        return false;
    }
    c.chunk = chunk;
    return true;
}

void SdlMixerAudio::Stop(int channel) {
    if (!open_) {
        fallback_.Stop(channel);
        return;
    }
    // Id 0 must not get through: it would become mixer channel -1, which halts all channels.
    if (channel < 1 || channel > static_cast<int>(channels_.size())) return;
    Channel& c = channels_[static_cast<size_t>(channel - 1)];
    Mix_HaltChannel(channel - 1);
    if (c.chunk) Mix_FreeChunk(c.chunk);
    c.chunk = nullptr;
}

bool SdlMixerAudio::IsPlaying(int channel) const {
    if (!open_) return fallback_.IsPlaying(channel);
    if (channel < 1 || channel > static_cast<int>(channels_.size())) return false;
    // Turns false by itself when a clip that doesn't loop ends; its chunk stays loaded until the
    // next Play or Stop.
    return Mix_Playing(channel - 1) != 0;
}

} // namespace eng
