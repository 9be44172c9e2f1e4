/*
 * Checks the silent audio backend, which plays nothing but keeps a list of the calls made to it.
 * The tests create channels, send Play and Stop to them, then compare the channel state and the
 * recorded calls. The last test covers the process-wide Audio::Main, which falls back to a silent
 * backend.
 */
#include "engine/audio/NullAudio.h"

#include <gtest/gtest.h>

namespace {

using Kind = eng::NullAudio::Call::Kind;

TEST(NullAudio, RecordsPlaysAndStopsAndTracksPlaying) {
    eng::NullAudio audio;
    const int music = audio.CreateChannel(true);
    const int other = audio.CreateChannel(false);
    ASSERT_GT(music, 0);
    ASSERT_NE(music, other);
    EXPECT_FALSE(audio.IsPlaying(music));

    EXPECT_TRUE(audio.Play(music, "audio/bgm_1"));
    EXPECT_TRUE(audio.Play(other, "audio/btn"));
    // A second Play on a busy channel replaces its clip, as the check on GetChannel below shows.
    EXPECT_TRUE(audio.Play(other, "audio/back"));
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_TRUE(audio.IsPlaying(other)); // one-shots count as playing until stopped
    EXPECT_EQ(audio.GetChannel(other)->clip, "audio/back");
    EXPECT_TRUE(audio.GetChannel(music)->loop);

    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
    EXPECT_TRUE(audio.IsPlaying(other));

    const auto& calls = audio.Calls();
    // Three Plays and one Stop make four entries, in call order. Creating channels and asking
    // IsPlaying add none.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, Kind::Play);
    EXPECT_EQ(calls[0].channel, music);
    EXPECT_EQ(calls[0].assetPath, "audio/bgm_1");
    EXPECT_EQ(calls[2].assetPath, "audio/back");
    EXPECT_EQ(calls[3].kind, Kind::Stop);
    EXPECT_EQ(calls[3].channel, music);
}

TEST(NullAudio, UnknownChannelsFailAndAreRecordedAsFailed) {
    eng::NullAudio audio;
    const int ch = audio.CreateChannel(false);
    // Zero, a negative id and one past the only channel created.
    for (int bad : {0, -1, ch + 1}) {
        EXPECT_FALSE(audio.Play(bad, "audio/btn")) << bad;
        EXPECT_FALSE(audio.IsPlaying(bad)) << bad;
        audio.Stop(bad);
        EXPECT_EQ(audio.GetChannel(bad), nullptr);
    }
    // Three bad ids, each with one Play and one Stop, make six entries. IsPlaying and GetChannel
    // are not recorded.
    ASSERT_EQ(audio.Calls().size(), 6u);
    for (const auto& c : audio.Calls()) EXPECT_FALSE(c.ok);
    EXPECT_FALSE(audio.IsPlaying(ch));
}

TEST(Audio, MainDefaultsToSilentAndCanBeReplaced) {
    auto mine = std::make_shared<eng::NullAudio>();
    eng::Audio::SetMain(mine);
    EXPECT_EQ(&eng::Audio::Main(), mine.get());
    eng::Audio::SetMain(nullptr);
    EXPECT_NE(&eng::Audio::Main(), mine.get());
    EXPECT_NE(dynamic_cast<eng::NullAudio*>(&eng::Audio::Main()), nullptr);
}

} // namespace
