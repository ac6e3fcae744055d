// Wave files: the chunk parser on the bytes, then the file reader on a copy of them.
#include "FuzzInput.h"
#include "sound/WaveFile.h"

using namespace orbelune;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (auto chunks = ParseWave(std::span(data, size))) {
        volatile std::uint8_t last = chunks->data.back();
        (void)last;
    }
    if (auto wave = MapWaveFile(fuzz::WriteInput(data, size, ".wav"))) {
        volatile std::size_t n = wave->Data().size() + wave->Format().size();
        (void)n;
    }
    return 0;
}
