/*
 * Plays the interface sounds and background music on three audio channels and keeps the player's
 * choices in the settings store. PlaySound asks the store for the matching switch on each call, so
 * a change counts from the next sound on. The number format is instead answered from a static
 * cache once it has been read.
 */
#include "game/shell/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"

namespace lingtai {

SoundManager* SoundManager::instance_ = nullptr;
NumberFormat SoundManager::numberFormatCache = NumberFormat::NULL_;

SoundManager::SoundManager() {
    // The latest manager built takes over as Instance; the destructor clears it only if no newer
    // one has.
    instance_ = this;
    eng::Audio& audio = eng::Audio::Main();
    musicSource_ = audio.CreateChannel(true);
    cellSource_ = audio.CreateChannel(false);
    otherSource_ = audio.CreateChannel(false);
}

SoundManager::~SoundManager() {
    if (instance_ == this) instance_ = nullptr;
}

SoundManager* SoundManager::Instance() { return instance_; }

std::string SoundManager::ClipPath(SoundId id) {
    switch (id) {
        case SoundId::cell: return "audio/cell";
        case SoundId::btn_func: return "audio/btn_func";
        case SoundId::btn: return "audio/btn";
        case SoundId::back: return "audio/back";
        case SoundId::finish: return "audio/finish";
        // bgm has no single clip; PlaySound picks one of kMusicTracks.
        default: return {};
    }
}

void SoundManager::PlaySound(SoundId id) {
    eng::Audio& audio = eng::Audio::Main();
    switch (id) {
        case SoundId::bgm: {
            // Music already playing is left alone, so repeated calls neither restart it nor change
            // the track.
            if (!IsMusicOn() || audio.IsPlaying(musicSource_)) return;
            const int track = eng::Random::Range(0, 2);
            audio.Play(musicSource_, std::string(kMusicFolder) + kMusicTracks[track]);
            return;
        }
        case SoundId::cell:
            if (IsSoundOn()) audio.Play(cellSource_, ClipPath(id));
            return;
        case SoundId::btn_func:
        case SoundId::btn:
        case SoundId::back:
        case SoundId::finish:
            // These four share one channel, apart from the cell sound's.
            if (IsSoundOn()) audio.Play(otherSource_, ClipPath(id));
            return;
    }
}

bool SoundManager::IsSoundOn() const { return eng::Settings::Main().GetInt(kSoundOnKey, 1) != 0; }

void SoundManager::SetSoundOn(bool on) { eng::Settings::Main().SetInt(kSoundOnKey, on ? 1 : 0); }

bool SoundManager::IsMusicOn() const { return eng::Settings::Main().GetInt(kMusicOnKey, 1) != 0; }

void SoundManager::SetMusicOn(bool on) {
    // Stored first, because PlaySound returns early while IsMusicOn is still false.
    eng::Settings::Main().SetInt(kMusicOnKey, on ? 1 : 0);
    if (on) {
        PlaySound(SoundId::bgm);
    } else {
        eng::Audio::Main().Stop(musicSource_);
    }
}

NumberFormat SoundManager::GetNumberFormat() {
    if (numberFormatCache == NumberFormat::NULL_) {
        const int stored = eng::Settings::Main().GetInt(kNumberFormatKey, static_cast<int>(NumberFormat::kxjs));
        // A damaged or foreign value falls back to the default rather than
        // leaving the cache unread.
        if (stored == static_cast<int>(NumberFormat::yi) || stored == static_cast<int>(NumberFormat::nohandle)) {
            numberFormatCache = static_cast<NumberFormat>(stored);
        } else {
            numberFormatCache = NumberFormat::kxjs;
        }
    }
    return numberFormatCache;
}

void SoundManager::SetNumberFormat(NumberFormat format) {
    // Passing NULL_ marks the cache unread and stores 3, which the next GetNumberFormat turns into
    // kxjs.
    numberFormatCache = format;
    eng::Settings::Main().SetInt(kNumberFormatKey, static_cast<int>(format));
}

void SoundManager::ResetNumberFormatCacheForTests() { numberFormatCache = NumberFormat::NULL_; }

}  // namespace lingtai
