/*
 * Checks the SDL_mixer backend together with the sound files it plays. One group of tests reads
 * the WAV files through SDL and checks their format, length and loudness, and that the generator
 * script still produces them. The other plays clips through channels and checks what IsPlaying
 * reports after a good, failed, finished or stopped play. Both find files through the assets root,
 * which is process-wide, so a test that moves it has to put it back.
 */
#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/Assets.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Clip {
    const char* name;
    // Shortest and longest length allowed, both ends included.
    double minSeconds;
    double maxSeconds;
};
// Every clip the game ships: the two music loops and the interface sounds.
const Clip kClips[] = {
    {"bgm_1", 6.0, 10.0}, {"bgm_2", 6.0, 10.0}, {"cell", 0.05, 0.3}, {"btn_func", 0.05, 0.3},
    {"btn", 0.05, 0.3},   {"back", 0.05, 0.3},  {"finish", 0.05, 0.3},
};

class SdlMixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment. This has to come
        // before a test opens the audio device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        eng::Assets::SetRoot(LINGTAI_TEST_ASSETS_DIR);
    }
};

// Reads a WAV through SDL; false when SDL cannot parse it.
bool LoadWav(const fs::path& path, SDL_AudioSpec& spec, std::vector<Uint8>& data) {
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.string().c_str(), &spec, &buf, &len)) return false;
    // The samples are copied out so that SDL's buffer can be freed here and callers own nothing
    // but the vector. On failure data is left as it was.
    data.assign(buf, buf + len);
    SDL_FreeWAV(buf);
    return true;
}

TEST_F(SdlMixerAudioTest, ShippedClipsAreSmallMono16Bit22kWavs) {
    for (const auto& clip : kClips) {
        const fs::path path = eng::Assets::PathOf(std::string("audio/") + clip.name + ".wav");
        SDL_AudioSpec spec{};
        std::vector<Uint8> data;
        ASSERT_TRUE(LoadWav(path, spec, data)) << path << ": " << SDL_GetError();
        EXPECT_EQ(spec.freq, 22050) << clip.name;
        EXPECT_EQ(spec.format, AUDIO_S16LSB) << clip.name;
        EXPECT_EQ(spec.channels, 1) << clip.name;
        // A sample is 2 bytes and there is one channel, so 44100 bytes last one second.
        const double seconds = static_cast<double>(data.size()) / 2 / 22050;
        EXPECT_GE(seconds, clip.minSeconds) << clip.name;
        EXPECT_LE(seconds, clip.maxSeconds) << clip.name;
        // For the music this limit is tighter than maxSeconds: 409600 bytes at 44100 a second is
        // about 9.3 seconds, not 10.
        EXPECT_LT(fs::file_size(path), 400u * 1024u) << clip.name;
        // Not silence.
        int peak = 0;
        // Joins the low and high byte of each sample. The cast to int16_t restores the sign, and
        // the widening to int comes before abs so that -32768 gives 32768 instead of overflowing.
        for (size_t i = 0; i + 1 < data.size(); i += 2)
            peak = std::max(peak, std::abs(static_cast<int>(static_cast<int16_t>(data[i] | (data[i + 1] << 8)))));
        EXPECT_GT(peak, 3000) << clip.name;
    }
}

TEST_F(SdlMixerAudioTest, PlaysEveryShippedClipByNameWithOrWithoutExtension) {
    eng::SdlMixerAudio audio;
    ASSERT_TRUE(audio.DeviceOpen());
    const int music = audio.CreateChannel(true);
    const int other = audio.CreateChannel(false);
    for (const auto& clip : kClips) {
        for (const std::string& path : {std::string("audio/") + clip.name,
                                       std::string("audio/") + clip.name + ".wav"}) {
            // rfind with start 0 tests for a prefix: bgm_1 and bgm_2 go to the looping channel,
            // the rest to the one-shot channel.
            const int ch = std::string(clip.name).rfind("bgm", 0) == 0 ? music : other;
            EXPECT_TRUE(audio.Play(ch, path)) << path;
            EXPECT_TRUE(audio.IsPlaying(ch)) << path;
        }
    }
    audio.Stop(music);
    audio.Stop(other);
    EXPECT_FALSE(audio.IsPlaying(music));
    EXPECT_FALSE(audio.IsPlaying(other));
}

TEST_F(SdlMixerAudioTest, BadClipOrChannelFailsAndLeavesTheChannelSilent) {
    // A private assets root with one good clip and some damaged ones.
    const fs::path root = fs::temp_directory_path() / ("lingtai_audio_" + std::to_string(::getpid()));
    fs::create_directories(root / "audio");
    // The good clip is looked up while the root is still the shipped one, so this has to come
    // before SetRoot below.
    fs::copy_file(eng::Assets::PathOf("audio/btn.wav"), root / "audio" / "btn.wav",
                  fs::copy_options::overwrite_existing);
    // Both streams close at once. One file has the first four letters of a WAV header and then
    // plain text, the other has no bytes at all.
    std::ofstream(root / "audio" / "broken.wav") << "RIFF not really a wave";
    std::ofstream(root / "audio" / "empty.wav");
    eng::Assets::SetRoot(root);
    {
        // The inner block destroys the backend before the root is put back and the files are
        // deleted.
        eng::SdlMixerAudio audio;
        ASSERT_TRUE(audio.DeviceOpen());
        const int ch = audio.CreateChannel(true);
        for (const char* bad : {"audio/no_such_clip", "audio/no_such_clip.wav", "../audio/btn.wav",
                                "audio/broken", "audio/empty.wav", ""}) {
            // Each round first starts a good clip. The channel loops, so that clip can't end by
            // itself, and silence afterwards must come from the failed Play.
            ASSERT_TRUE(audio.Play(ch, "audio/btn"));
            EXPECT_FALSE(audio.Play(ch, bad)) << bad;
            EXPECT_FALSE(audio.IsPlaying(ch)) << "old clip still playing after failed " << bad;
        }
        EXPECT_FALSE(audio.Play(ch + 1, "audio/btn"));
        EXPECT_FALSE(audio.IsPlaying(ch + 1));
        audio.Stop(ch + 1); // unknown channel: nothing happens
    }
    eng::Assets::SetRoot(LINGTAI_TEST_ASSETS_DIR);
    fs::remove_all(root);
}

TEST_F(SdlMixerAudioTest, OneShotEndsByItselfWhileTheLoopGoesOn) {
    eng::SdlMixerAudio audio;
    ASSERT_TRUE(audio.DeviceOpen());
    const int loop = audio.CreateChannel(true);
    const int once = audio.CreateChannel(false);
    // Both channels get the same clip, so only the loop setting can explain why one ends and the
    // other doesn't.
    ASSERT_TRUE(audio.Play(loop, "audio/btn"));
    ASSERT_TRUE(audio.Play(once, "audio/btn"));
    // A one-shot that never ended would hang the test; after 20 seconds the wait gives up and the
    // check below fails instead. The clip itself lasts at most 0.3 seconds.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (audio.IsPlaying(once) && std::chrono::steady_clock::now() < guard)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(audio.IsPlaying(once));
    EXPECT_TRUE(audio.IsPlaying(loop));
}

TEST_F(SdlMixerAudioTest, SecondInstanceRunsSilentLikeNullAudio) {
    eng::SdlMixerAudio first;
    ASSERT_TRUE(first.DeviceOpen());
    // first is still alive and has the device, so second gets none. It still hands out channels
    // and reports a started clip as playing until Stop, and it still refuses unknown channels.
    eng::SdlMixerAudio second;
    EXPECT_FALSE(second.DeviceOpen());
    const int ch = second.CreateChannel(false);
    EXPECT_TRUE(second.Play(ch, "audio/btn"));
    EXPECT_TRUE(second.IsPlaying(ch));
    second.Stop(ch);
    EXPECT_FALSE(second.IsPlaying(ch));
    EXPECT_FALSE(second.Play(ch + 1, "audio/btn"));
}

// The shipped clips are what the generator script writes.
TEST_F(SdlMixerAudioTest, ShippedClipsMatchTheGeneratorScript) {
    // The script needs python3, so a machine without it skips the test instead of failing it.
    if (std::system("python3 -c pass >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 not available";
    const fs::path out = fs::temp_directory_path() / ("lingtai_sounds_" + std::to_string(::getpid()));
    const fs::path script = fs::path(LINGTAI_TEST_SOURCE_DIR) / ".." / "scripts" / "make_sounds.py";
    const std::string cmd = "python3 '" + script.string() + "' --out '" + out.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const auto& clip : kClips) {
        SDL_AudioSpec a{}, b{};
        std::vector<Uint8> shipped, fresh;
        ASSERT_TRUE(LoadWav(eng::Assets::PathOf(std::string("audio/") + clip.name + ".wav"), a, shipped));
        ASSERT_TRUE(LoadWav(out / (std::string(clip.name) + ".wav"), b, fresh)) << clip.name;
        // The loop below indexes both vectors by the size of shipped, so equal sizes must be
        // settled first.
        ASSERT_EQ(shipped.size(), fresh.size()) << clip.name;
        // Allow a last-bit difference from another maths library.
        int worst = 0;
        for (size_t i = 0; i + 1 < shipped.size(); i += 2) {
            const int x = static_cast<int16_t>(shipped[i] | (shipped[i + 1] << 8));
            const int y = static_cast<int16_t>(fresh[i] | (fresh[i + 1] << 8));
            // The largest gap over all samples decides: 1000 against 1001 passes, 1000 against
            // 1002 fails.
            worst = std::max(worst, std::abs(x - y));
        }
        EXPECT_LE(worst, 1) << clip.name << ": regenerate with scripts/make_sounds.py";
    }
    fs::remove_all(out);
}

} // namespace
