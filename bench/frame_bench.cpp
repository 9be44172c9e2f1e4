// Frame cost of the headless loop, of a window's idle and busy frames, of the
// offscreen renderer and of text measuring.
//
// The window benchmarks draw through SDL's software renderer (into the dummy
// video driver unless SDL_VIDEODRIVER names another, e.g. x11 under Xvfb).
// An idle frame looks like the one before and is not drawn again; a busy one
// changes a text, so the whole window is drawn.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "engine/core/Assets.h"
#include "engine/app/FrameLoop.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
std::atomic<long> gAllocations{0};
}

void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void BuildScreen(eng::Canvas& c) {
    for (int i = 0; i < 40; ++i) {
        eng::Node* row = c.Root().AddChild("Row" + std::to_string(i));
        row->Rect().SetSizeDelta({900, 40});
        row->Rect().SetAnchoredPosition({0, 900.f - 45.f * static_cast<float>(i)});
        row->AddComponent<eng::Image>();
        eng::Node* label = row->AddChild("Label");
        label->Rect().SetAnchors({0, 0}, {1, 1});
        label->Rect().SetSizeDelta({0, 0});
        label->AddComponent<eng::Text>().SetText("第" + std::to_string(i) + "层 筑基期 <color=#e6be3c>灵气</color> 1234");
    }
}

void BM_HeadlessIdleFrame(benchmark::State& state) {
    eng::AppConfig cfg;
    cfg.headless = true;
    cfg.dataDir = std::filesystem::temp_directory_path() / "lingtai_frame_bench";
    eng::FrameLoop loop(cfg);
    loop.onCreate = BuildScreen;
    std::string error;
    if (!loop.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    loop.RunFrames(5);
    const long before = gAllocations.load();
    for (auto _ : state) loop.RunFrame();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HeadlessIdleFrame);

// A window of the benchmark screen, frames unpaced; `busy` changes a text each frame.
void WindowFrames(benchmark::State& state, bool busy) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_RENDER_DRIVER", "software", 0);
    eng::AppConfig cfg;
    cfg.dataDir = std::filesystem::temp_directory_path() / "lingtai_window_bench";
    cfg.width = 540;
    cfg.height = 960;
    cfg.windowGiven = true;
    eng::FrameLoop loop(cfg);
    eng::Text* clock = nullptr;
    loop.onCreate = [&clock](eng::Canvas& c) {
        BuildScreen(c);
        clock = c.Root().Child(0)->Find("Label")->GetComponent<eng::Text>();
    };
    std::string error;
    if (!loop.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    loop.SetPaced(false);
    loop.RunFrames(5);
    const std::string texts[2] = {"第1日 辰时 灵气 1234", "第1日 巳时 灵气 1235"};
    int k = 0;
    const int64_t drawnBefore = loop.FramesDrawn();
    const long allocsBefore = gAllocations.load();
    for (auto _ : state) {
        if (busy) clock->SetText(texts[k ^= 1]);
        loop.RunFrame();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["drawn/frame"] = static_cast<double>(loop.FramesDrawn() - drawnBefore) / frames;
    state.counters["allocs/frame"] = static_cast<double>(gAllocations.load() - allocsBefore) / frames;
    // At 30 frames a second, the share of a core this frame costs.
    state.counters["core%@30fps"] =
        benchmark::Counter(frames / (30.0 * 100.0), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WindowIdleFrame(benchmark::State& state) { WindowFrames(state, false); }
BENCHMARK(BM_WindowIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_WindowBusyFrame(benchmark::State& state) { WindowFrames(state, true); }
BENCHMARK(BM_WindowBusyFrame)->Unit(benchmark::kMicrosecond);

void BM_OffscreenCachedTextFrame(benchmark::State& state) {
    eng::Assets::SetRoot(LINGTAI_SOURCE_ASSETS_DIR);
    auto r = eng::SdlRenderer::CreateOffscreen(540, 960);
    eng::TextDraw t;
    t.pixelSize = 20;
    t.color = {230, 190, 60, 255};
    std::vector<eng::TextDraw> texts;
    for (int i = 0; i < 30; ++i) {
        t.text = "修炼第" + std::to_string(i) + "日 灵气充盈";
        t.rect = {10, 30.f * static_cast<float>(i), 520, 28};
        texts.push_back(t);
    }
    for (auto _ : state) {
        r->BeginFrame(540, 960, {16, 18, 24, 255});
        for (const auto& d : texts) r->DrawText(d);
        r->EndFrame();
    }
}
BENCHMARK(BM_OffscreenCachedTextFrame);

void BM_MeasureText(benchmark::State& state) {
    eng::Assets::SetRoot(LINGTAI_SOURCE_ASSETS_DIR);
    const std::string text = "道可道，非常道。<b>名可名</b>，非常名。The road of cultivation is long.";
    for (auto _ : state) benchmark::DoNotOptimize(eng::MeasureText(text, 40.f, 400.f));
}
BENCHMARK(BM_MeasureText);

}  // namespace
