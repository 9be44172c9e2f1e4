// One frame of the running game: the clock's step (timers, rates, refresh
// walk, tick batches), canvas update, layout and render with the null
// renderer. At 30 frames a second a frame has 33 ms; this should stay far
// below 1 % of that (330 us).
#include "bench/BenchGame.h"

#include <benchmark/benchmark.h>

namespace {

void BM_InGameFrame(benchmark::State& state) {
    lingtai::bench::BenchGame g("lingtai_frame_bench", 1, 60);
    for (auto _ : state) g.Frame();
    state.counters["days"] = static_cast<double>(g.data().GetAbsDay());
}
BENCHMARK(BM_InGameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
