// Masks read from a short file: the case a fuzzer finds, many frames claiming the largest mask
// where the file holds a few bytes. Against it, the same frames with empty masks: what reading
// costs when no mask holds a byte.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "data/MaskReader.h"

namespace orbelune {
namespace {

constexpr int kFrames = 200;
constexpr int kFileBytes = 96;

std::vector<AnimFrame> Frames(int columns, int rows) {
    std::vector<AnimFrame> frames(kFrames);
    for (int k = 0; k < kFrames; ++k) {
        frames[k].maskColumns = columns;
        frames[k].maskRows = rows;
        frames[k].maskOffset = k % kFileBytes;
    }
    return frames;
}

void ReadFrames(benchmark::State& state, int columns, int rows) {
    const std::string file(kFileBytes, '\1');
    std::vector<AnimFrame> frames = Frames(columns, rows);
    for (auto _ : state) {
        std::istringstream in(file);
        benchmark::DoNotOptimize(ReadMasks(in, frames));
        ReleaseMasks(frames);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kFrames);
}

void BM_LargestMasksFromAShortFile(benchmark::State& state) {
    ReadFrames(state, 80, 60);
}
BENCHMARK(BM_LargestMasksFromAShortFile);

void BM_EmptyMasks(benchmark::State& state) {
    ReadFrames(state, 0, 0);
}
BENCHMARK(BM_EmptyMasks);

}  // namespace
}  // namespace orbelune
