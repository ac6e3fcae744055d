// The present path against memcpy of the window's bytes, and the scaler on its own. The window
// benchmarks need a display (run them under Xvfb); without one they report an error and skip.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "CopyAnchor.h"
#include "platform/image/Surface.h"
#include "platform/video/Video.h"

namespace orbelune {
namespace {

constexpr int kW = 640;
constexpr int kH = 480;

Surface NoisyFrame() {
    Surface frame(kW, kH);
    std::mt19937 random(11);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            frame.SetPixel(x, y, static_cast<std::uint16_t>(random()));
        }
    }
    return frame;
}

// A window of `scale` times the picture, presenting without pacing.
VideoOptions WindowOfScale(int scale) {
    VideoOptions options;
    options.fullscreen = false;
    options.scale = scale;
    options.fast = true;
    return options;
}

bool OpenWindow(Video& video, benchmark::State& state) {
    if (!video.Open("bench") || !video.SetMode(kW, kH)) {
        state.SkipWithError("no window");
        return false;
    }
    return true;
}

// Which path the presents took: a GPU renderer or SDL's window surface.
void CountPresentPath(const Video& video, benchmark::State& state) {
    state.counters["gpu"] = video.HardwarePresent() ? 1 : 0;
}

// One present of a changing frame into a window of `scale` times the picture, no pacing.
void BM_PresentWindow(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    Video video(WindowOfScale(scale));
    if (!OpenWindow(video, state)) {
        return;
    }
    Surface frame = NoisyFrame();
    for (auto _ : state) {
        frame.Row(0)[0] += 1;
        video.Present(frame);
    }
    CountPresentPath(video, state);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kW * kH * scale *
                            scale * 4);
}
BENCHMARK(BM_PresentWindow)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The same present at the game's pace: one every 16 ms, the time of the present alone counted,
// from the caches a sleeping processor wakes to.
void BM_PresentWindowPaced(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    Video video(WindowOfScale(scale));
    if (!OpenWindow(video, state)) {
        return;
    }
    Surface frame = NoisyFrame();
    for (auto _ : state) {
        frame.Row(0)[0] += 1;
        const auto start = std::chrono::steady_clock::now();
        video.Present(frame);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        std::this_thread::sleep_until(start + std::chrono::milliseconds(16));
    }
    CountPresentPath(video, state);
}
BENCHMARK(BM_PresentWindowPaced)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

void BM_MemcpyWindowBytes(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const std::size_t bytes = static_cast<std::size_t>(kW) * kH * scale * scale * 4;
    CopyBytesEachIteration(state, bytes);
}
BENCHMARK(BM_MemcpyWindowBytes)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orbelune
