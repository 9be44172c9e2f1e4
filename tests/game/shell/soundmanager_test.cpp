/*
 * Checks sound playback, the sound and music switches and the number format setting against a
 * recording audio object. The fixture keeps one data folder per test, and Restart rebuilds the
 * rest on top of it, so a value that survives Restart must have gone through the stored settings.
 * The tests then read the recorded calls to see which clip went to which channel.
 */
#include "game/shell/SoundManager.h"

#include "engine/audio/NullAudio.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

namespace lingtai {
namespace {

// The folder lives for the whole test, while settings, audio and manager are replaced by each
// Restart. Channel numbers and call lists read before a Restart belong to the old objects and must
// be fetched again.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::make_shared<eng::DataFolder>(dir_.Path());
        eng::DataFolder::SetMain(folder_);
        Restart();
    }

    void TearDown() override {
        // The manager goes while its audio object is still installed.
        manager_.reset();
        SoundManager::ResetNumberFormatCacheForTests();
        eng::Audio::SetMain(nullptr);
        eng::Settings::SetMain(nullptr);
        eng::DataFolder::SetMain(nullptr);
    }

    // A new process over the same data folder: fresh settings, audio, cache.
    void Restart() {
        // Assigning the new manager straight over the old one would construct it first, leaving
        // two alive for a moment. Resetting here avoids that and lets the old one go before its
        // audio is replaced.
        manager_.reset();
        eng::Settings::SetMain(std::make_shared<eng::Settings>(*folder_));
        audio_ = std::make_shared<eng::NullAudio>();
        eng::Audio::SetMain(audio_);
        // The cached format is static, so a new manager alone would not clear it.
        SoundManager::ResetNumberFormatCacheForTests();
        manager_ = std::make_unique<SoundManager>();
    }

    // Counts plays since the last Restart or ClearCalls, as a Restart brings a new, empty call
    // list. Each comparison adds 0 or 1.
    size_t PlayCount() const {
        size_t n = 0;
        for (const auto& c : audio_->Calls()) n += c.kind == eng::NullAudio::Call::Kind::Play;
        return n;
    }

    lingtai::test::TempDir dir_;
    std::shared_ptr<eng::DataFolder> folder_;
    std::shared_ptr<eng::NullAudio> audio_;
    std::unique_ptr<SoundManager> manager_;
};

TEST_F(SoundManagerTest, InstanceFollowsTheLiveManager) {
    EXPECT_EQ(SoundManager::Instance(), manager_.get());
    const eng::NullAudio::Channel* music = audio_->GetChannel(manager_->musicSource());
    const eng::NullAudio::Channel* cell = audio_->GetChannel(manager_->cellSource());
    const eng::NullAudio::Channel* other = audio_->GetChannel(manager_->otherSource());
    ASSERT_TRUE(music && cell && other);
    EXPECT_TRUE(music->loop);
    EXPECT_FALSE(cell->loop);
    EXPECT_FALSE(other->loop);
    // A set drops duplicates, so a size of 3 proves that the three channels differ.
    EXPECT_EQ(std::set<int>({manager_->musicSource(), manager_->cellSource(), manager_->otherSource()}).size(), 3u);

    manager_.reset();
    EXPECT_EQ(SoundManager::Instance(), nullptr);
}

TEST_F(SoundManagerTest, FirstStartPlaysEachSoundOnItsChannel) {
    struct Case {
        SoundId id;
        int channel;
        const char* clip;
    };
    const Case cases[] = {
        {SoundId::cell, manager_->cellSource(), "audio/cell"},
        {SoundId::btn_func, manager_->otherSource(), "audio/btn_func"},
        {SoundId::btn, manager_->otherSource(), "audio/btn"},
        {SoundId::back, manager_->otherSource(), "audio/back"},
        {SoundId::finish, manager_->otherSource(), "audio/finish"},
    };
    EXPECT_TRUE(manager_->IsSoundOn());
    for (const Case& c : cases) {
        // Clearing per case makes the size check strict: one request must cause exactly one audio
        // call of any kind.
        audio_->ClearCalls();
        manager_->PlaySound(c.id);
        ASSERT_EQ(audio_->Calls().size(), 1u) << c.clip;
        EXPECT_EQ(audio_->Calls()[0].kind, eng::NullAudio::Call::Kind::Play);
        EXPECT_EQ(audio_->Calls()[0].channel, c.channel) << c.clip;
        EXPECT_EQ(audio_->Calls()[0].assetPath, c.clip);
    }
    // A sound still playing on the shared channel is replaced by the next.
    audio_->ClearCalls();
    manager_->PlaySound(SoundId::btn);
    manager_->PlaySound(SoundId::btn);
    EXPECT_EQ(PlayCount(), 2u);

    audio_->ClearCalls();
    // A value with no matching sound must cause no audio call at all, not merely no play.
    manager_->PlaySound(static_cast<SoundId>(9));
    EXPECT_TRUE(audio_->Calls().empty());
}

TEST_F(SoundManagerTest, SoundOffSilencesAndSurvivesARestart) {
    manager_->SetSoundOn(false);
    manager_->PlaySound(SoundId::btn);
    manager_->PlaySound(SoundId::cell);
    EXPECT_EQ(PlayCount(), 0u);
    EXPECT_FALSE(manager_->IsSoundOn());

    // The count starts again from zero here, so the totals below are 1 for the music and 2 once a
    // button sound follows it.
    Restart();
    EXPECT_FALSE(manager_->IsSoundOn());
    manager_->PlaySound(SoundId::back);
    EXPECT_EQ(PlayCount(), 0u);
    // Music has its own switch.
    manager_->PlaySound(SoundId::bgm);
    EXPECT_EQ(PlayCount(), 1u);

    manager_->SetSoundOn(true);
    manager_->PlaySound(SoundId::back);
    EXPECT_EQ(PlayCount(), 2u);
}

TEST_F(SoundManagerTest, MusicStartsOnlyWhenOnAndSilent) {
    manager_->PlaySound(SoundId::bgm);
    // The second request finds the music playing and is ignored, so the count stays at 1 and the
    // track does not start over.
    manager_->PlaySound(SoundId::bgm);
    ASSERT_EQ(PlayCount(), 1u);
    EXPECT_EQ(audio_->Calls()[0].channel, manager_->musicSource());
    EXPECT_TRUE(audio_->IsPlaying(manager_->musicSource()));

    manager_->SetMusicOn(false);
    EXPECT_FALSE(audio_->IsPlaying(manager_->musicSource()));
    manager_->PlaySound(SoundId::bgm);
    EXPECT_EQ(PlayCount(), 1u);

    Restart();
    manager_->PlaySound(SoundId::bgm);
    EXPECT_EQ(PlayCount(), 0u) << "music off must persist";
    // Switching music on starts it without a further PlaySound, which is why the count goes from 0
    // to 1.
    manager_->SetMusicOn(true);
    EXPECT_EQ(PlayCount(), 1u);
    EXPECT_TRUE(audio_->IsPlaying(manager_->musicSource()));
}

TEST_F(SoundManagerTest, MusicTrackIsOneOfTwoByTheSharedGenerator) {
    std::set<std::string> tracks;
    for (int seed = 0; seed < 40; ++seed) {
        Restart();
        // Seeded after the Restart, so random numbers drawn while restarting could not shift the
        // pick.
        eng::Random::InitState(seed);
        manager_->PlaySound(SoundId::bgm);
        ASSERT_EQ(PlayCount(), 1u);
        const std::string clip = audio_->Calls()[0].assetPath;
        tracks.insert(clip);

        // The same seed picks the same track.
        Restart();
        eng::Random::InitState(seed);
        manager_->PlaySound(SoundId::bgm);
        EXPECT_EQ(audio_->Calls()[0].assetPath, clip);
    }
    // Equality over the 40 seeds demands both that each track turns up and that no third one does.
    EXPECT_EQ(tracks, (std::set<std::string>{"audio/bgm_1", "audio/bgm_2"}));
}

TEST_F(SoundManagerTest, NumberFormatIsReadOnceThenCached) {
    // Nothing is stored yet, so this first read gives the default.
    EXPECT_EQ(SoundManager::GetNumberFormat(), NumberFormat::kxjs);

    SoundManager::SetNumberFormat(NumberFormat::yi);
    // Changed behind the cache's back: the cache still answers.
    eng::Settings::Main().SetInt(SoundManager::kNumberFormatKey, static_cast<int>(NumberFormat::nohandle));
    EXPECT_EQ(SoundManager::GetNumberFormat(), NumberFormat::yi);

    Restart();
    // The value written directly to the settings shows up once the cache is gone, which also
    // proves that the direct write had reached the storage.
    EXPECT_EQ(SoundManager::GetNumberFormat(), NumberFormat::nohandle);
    SoundManager::SetNumberFormat(NumberFormat::yi);
    Restart();
    EXPECT_EQ(SoundManager::GetNumberFormat(), NumberFormat::yi);
}

TEST_F(SoundManagerTest, DamagedStoredFormatReadsAsDefault) {
    for (const int stored : {3, -1, 42}) {
        eng::Settings::Main().SetInt(SoundManager::kNumberFormatKey, stored);
        // Without this the answer cached in the first round would hide the values stored in the
        // later ones.
        SoundManager::ResetNumberFormatCacheForTests();
        EXPECT_EQ(SoundManager::GetNumberFormat(), NumberFormat::kxjs) << stored;
    }
}

TEST(SoundClipsTest, EveryClipShipsWithTheGame) {
    std::vector<std::string> clips = {std::string(SoundManager::kMusicFolder) + SoundManager::kMusicTracks[0],
                                      std::string(SoundManager::kMusicFolder) + SoundManager::kMusicTracks[1]};
    // Written out by hand: a new sound has to be added here to have its clip checked.
    for (const SoundId id : {SoundId::cell, SoundId::btn_func, SoundId::btn, SoundId::back, SoundId::finish}) {
        clips.push_back(SoundManager::ClipPath(id));
    }
    const std::filesystem::path root = LINGTAI_TEST_ASSETS_DIR;
    for (const std::string& clip : clips) {
        // Clip paths carry no extension, so either format satisfies the check.
        EXPECT_TRUE(std::filesystem::exists(root / (clip + ".ogg")) || std::filesystem::exists(root / (clip + ".wav")))
            << clip;
    }
}

}  // namespace
}  // namespace lingtai
