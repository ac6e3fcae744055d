// Blits and the fill against memcpy of the same bytes: the physical limit of a software
// renderer. The keyed strip is the near-layer case: 640 x 161 with half its pixels keyed.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "CopyAnchor.h"
#include "platform/image/Surface.h"

namespace orbelune {
namespace {

// Times keyed and opaque blits and a full-screen fill on 16-bit surfaces, reporting bytes per
// second so that the rates compare directly with a plain copy's. Sources and the target screen are
// built before the timed loop, so setup is not measured. Each loop then exposes the pixels and
// clobbers memory, which keeps the compiler from dropping writes that nothing reads.
constexpr int kW = 640;
constexpr int kStripH = 161;
constexpr std::uint16_t kKey = 0xFFE0;

Surface Strip() {
    Surface s(kW, kStripH);
    // The fixed seed gives both strip benchmarks the same pixels in every run.
    std::mt19937 random(7);
    for (int y = 0; y < kStripH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // The mask clears the top bit, which kKey has set, so a pixel meant to be opaque can't
            // match the key by chance.
            s.SetPixel(x, y, (random() & 1) ? kKey : static_cast<std::uint16_t>(random() & 0x7FFF));
        }
    }
    s.colourKey = kKey;
    return s;
}

void Memcpy(benchmark::State& state, int height) {
    const std::size_t bytes = static_cast<std::size_t>(kW) * height * 2;
    CopyBytesEachIteration(state, bytes);
}

void BM_MemcpyStrip(benchmark::State& state) {
    Memcpy(state, kStripH);
}
void BM_MemcpyScreen(benchmark::State& state) {
    Memcpy(state, 480);
}

void BM_BlitKeyedStrip(benchmark::State& state) {
    const Surface strip = Strip();
    Surface screen(kW, 480);
    for (auto _ : state) {
        // Rows 300 to 460 lie within the 480-row screen, so the whole strip fits.
        BlitKeyed(screen, 0, 300, strip, {0, 0, kW, kStripH});
        benchmark::DoNotOptimize(screen.Pixels());
        benchmark::ClobberMemory();
    }
    // Keyed pixels count too: 640 * 161 * 2 = 206080 bytes per iteration, as many as
    // BM_MemcpyStrip copies.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kW * kStripH * 2);
}

void BM_BlitOpaqueStrip(benchmark::State& state) {
    const Surface strip = Strip();
    Surface screen(kW, 480);
    for (auto _ : state) {
        BlitOpaque(screen, 0, 300, strip, {0, 0, kW, kStripH});
        benchmark::DoNotOptimize(screen.Pixels());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kW * kStripH * 2);
}

void BM_BlitKeyedSprite(benchmark::State& state) {
    Surface sprite(64, 48);
    sprite.Fill(0x1234);
    // Keys whole even rows, 24 of 48, so key runs span the sprite's width instead of falling at
    // random as in Strip.
    for (int y = 0; y < 48; y += 2) {
        for (int x = 0; x < 64; ++x) {
            sprite.SetPixel(x, y, kKey);
        }
    }
    sprite.colourKey = kKey;
    Surface screen(kW, 480);
    for (auto _ : state) {
        BlitKeyed(screen, 101, 77, sprite, {0, 0, 64, 48});
        benchmark::DoNotOptimize(screen.Pixels());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 64 * 48 * 2);
}

void BM_FillScreen(benchmark::State& state) {
    Surface screen(kW, 480);
    for (auto _ : state) {
        screen.Fill(0xFFFF);
        benchmark::DoNotOptimize(screen.Pixels());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kW * 480 * 2);
}

BENCHMARK(BM_MemcpyStrip);
BENCHMARK(BM_BlitKeyedStrip);
BENCHMARK(BM_BlitOpaqueStrip);
BENCHMARK(BM_BlitKeyedSprite);
BENCHMARK(BM_MemcpyScreen);
BENCHMARK(BM_FillScreen);

}  // namespace
}  // namespace orbelune
