// One frame of the running game: the clock's step (timers, rates, refresh
// walk, tick batches), canvas update, layout and render with the null
// renderer. At 30 frames a second a frame has 33 ms; this should stay far
// below 1 % of that (330 us).
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Assets.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutLoader.h"
#include "game/Game.h"
#include "game/shell/ui/GameManager.h"
#include "game/state/GameData.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

void BM_InGameFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "lingtai_frame_bench";
    std::filesystem::create_directories(dir);
    eng::DataFolder::SetMain(std::make_shared<eng::DataFolder>(dir));
    eng::Settings::SetMain(nullptr);
    eng::Assets::SetRoot(LINGTAI_SOURCE_ASSETS_DIR);
    eng::Audio::SetMain(std::make_shared<eng::NullAudio>());
    eng::System::SetLanguageOverride(eng::SystemLanguage::Other);
    eng::Log::Init("");
    eng::Time::Reset();

    eng::Canvas canvas(1080, 1920);
    auto game = std::make_unique<lingtai::Game>(canvas);
    eng::NullRenderer renderer;
    renderer.SetRecording(false);
    double now = 0;
    auto frame = [&] {
        now += 1.0 / 30.0;
        eng::Time::BeginFrame(now);
        canvas.Update(1.0 / 30.0);
        canvas.Layout();
        canvas.Render(renderer);
    };
    frame();
    auto& data = game->Manager().GetGameData();
    // A young cultivator who outlives any run of the benchmark.
    auto player = data.peoManager.CreatePeo(false);
    player->SetLvl(0, 1);
    player->SetAge(18);
    player->SetLifespan(1000000000);
    data.StartNewGame();
    data.tickManager.AnchorRealTime();
    game->Manager().EnterGame();
    for (int i = 0; i < 60; ++i) frame();

    for (auto _ : state) frame();
    state.counters["days"] = static_cast<double>(data.GetAbsDay());

    game.reset();
    eng::System::SetLanguageOverride(std::nullopt);
    eng::Settings::SetMain(nullptr);
    eng::DataFolder::SetMain(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_InGameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
