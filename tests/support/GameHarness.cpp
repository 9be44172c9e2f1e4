/*
 * Swaps the engine's process-wide services for test ones, builds a game on top of them and drives
 * it with a clock of its own, so no real time needs to pass. The constructor puts every service in
 * place before it makes the canvas and then the game. The destructor takes these down in reverse
 * and then clears the services, so the next test does not inherit them.
 */
#include "tests/support/GameHarness.h"

#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Routine.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Tween.h"
#include "game/shell/Util.h"

#include <optional>

namespace lingtai::test {

GameHarness::GameHarness(eng::SystemLanguage language, int width, int height, const std::string& assetsRoot) {
    eng::DataFolder::SetMain(std::make_shared<eng::DataFolder>(dir.Path()));
    eng::Settings::SetMain(nullptr);
    eng::Assets::SetRoot(assetsRoot);
    eng::LayoutLoader::SetMain(std::make_shared<eng::LayoutLoader>());
    audio = std::make_shared<eng::NullAudio>();
    eng::Audio::SetMain(audio);
    http = std::make_shared<eng::FakeHttpClient>();
    eng::HttpClient::SetMain(http);
    eng::System::SetLanguageOverride(language);
    eng::System::ClearQuit();
    Util::ResetSystemLanguageCacheForTests();
    eng::Time::Reset();
    eng::RoutineScheduler::Reset();
    eng::Tweens::Reset();
    canvas = std::make_unique<eng::Canvas>(width, height);
    game = std::make_unique<Game>(*canvas);
}

GameHarness::~GameHarness() {
    // Reset by hand because members are destroyed only after this body, when the services are
    // already gone. The game goes first, as it was built on the canvas.
    game.reset();
    canvas.reset();
    eng::RoutineScheduler::Reset();
    eng::Tweens::Reset();
    eng::HttpClient::SetMain(nullptr);
    eng::Audio::SetMain(nullptr);
    eng::System::SetLanguageOverride(std::nullopt);
    eng::System::ClearQuit();
    Util::ResetSystemLanguageCacheForTests();
    eng::Settings::SetMain(nullptr);
    eng::DataFolder::SetMain(nullptr);
    eng::Assets::SetRoot(LINGTAI_TEST_ASSETS_DIR);
}

// The clock moves first so the whole frame sees the new time, and HTTP is polled before the update
// so the update can act on what arrived. Layout comes last, to place what the update changed.
void GameHarness::Frame(double seconds) {
    now += seconds;
    eng::Time::BeginFrame(now);
    http->Poll();
    canvas->Update(seconds);
    canvas->Layout();
}

void GameHarness::EnterNewGame() {
    auto player = data().peoManager.CreatePeo(false);
    player->SetLvl(0, 1);
    player->SetAge(18);
    player->SetLifespan(100);
    data().StartNewGame();
    data().tickManager.AnchorRealTime();
    gm().EnterGame();
}

}  // namespace lingtai::test
