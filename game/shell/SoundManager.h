#pragma once
// Interface sounds and the player's audio and number-display settings, kept in
// the engine's settings store (shared by all save slots).
#include "game/shell/ShellTypes.h"

#include <string>

namespace lingtai {

class SoundManager {
public:
    // Settings keys and clip paths (relative to the assets root).
    static constexpr const char* kSoundOnKey = "sound_on";
    static constexpr const char* kMusicOnKey = "music_on";
    static constexpr const char* kNumberFormatKey = "number_format";
    static constexpr const char* kMusicFolder = "audio/";
    static constexpr const char* kMusicTracks[2] = {"bgm_1", "bgm_2"};

    // Becomes the Instance; adds the music (looping), cell and other channels.
    SoundManager();
    // Clears the Instance when it is this object.
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // The live manager, or nullptr when none exists.
    static SoundManager* Instance();

    void PlaySound(SoundId id);
    bool IsSoundOn() const;
    void SetSoundOn(bool on);
    void SetMusicOn(bool on);

    // Reads the stored format on the first call only, then answers from the
    // cache (static: the cache outlives any one manager).
    static NumberFormat GetNumberFormat();
    static void SetNumberFormat(NumberFormat format);
    // Tests: forget the cached format so the next read goes to the settings.
    static void ResetNumberFormatCacheForTests();

    // Clip path of a one-shot sound; empty for bgm or an unknown id.
    static std::string ClipPath(SoundId id);

    int musicSource() const { return musicSource_; }
    int cellSource() const { return cellSource_; }
    int otherSource() const { return otherSource_; }

private:
    bool IsMusicOn() const;

    int musicSource_ = 0;
    int cellSource_ = 0;
    int otherSource_ = 0;

    static SoundManager* instance_;
    static NumberFormat numberFormatCache;
};

}  // namespace lingtai
