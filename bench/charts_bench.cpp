// Cost of rebuilding the radar chart's mesh after new data (a repaint of the
// main screen or the creation panel), and of an unchanged chart's draw lookup.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/ui/Node.h"
#include "game/shell/ui/RadarMap.h"

namespace {

void BM_RadarRebuild(benchmark::State& state) {
    eng::Node node("radar");
    auto& radar = node.AddComponent<lingtai::RadarMap>();
    radar.maxValue = 40;
    const std::vector<eng::Vec2> points = {{20, 100}, {35, 100}, {12, 100}, {40, 100}, {8, 100}};
    for (auto _ : state) {
        radar.ClearData();
        radar.AddData(points);
        benchmark::DoNotOptimize(radar.Mesh().Vertices().data());
    }
}
BENCHMARK(BM_RadarRebuild);

void BM_RadarUnchanged(benchmark::State& state) {
    eng::Node node("radar");
    auto& radar = node.AddComponent<lingtai::RadarMap>();
    radar.AddData({{20, 0}, {35, 0}, {12, 0}, {40, 0}, {8, 0}});
    radar.Mesh();
    for (auto _ : state) benchmark::DoNotOptimize(radar.Mesh().Vertices().size());
}
BENCHMARK(BM_RadarUnchanged);

}  // namespace
