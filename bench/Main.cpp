#include <benchmark/benchmark.h>

#include "app/GameHeap.h"

// The benchmarks run on the game's heap, so that what they allocate costs what it costs the game.
int main(int argc, char** argv) {
    orbelune::UseGameHeap();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
