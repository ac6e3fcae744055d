#include "ServerSampling.h"

#include <algorithm>
#include <limits>

namespace orbelune {

namespace {

constexpr std::int64_t kOne = 65536;

// The least start (16.16) for which every window pixel lands in the scaler's frame pixel with
// this step, or none. Pixel i needs pick * kOne <= start + i * step < (pick + 1) * kOne.
std::optional<std::int64_t> LeastStart(int frame, int placed, std::int64_t step) {
    std::int64_t low = std::numeric_limits<std::int64_t>::min();
    std::int64_t high = std::numeric_limits<std::int64_t>::max();
    for (std::int64_t i = 0; i < placed; ++i) {
        const std::int64_t pick = i * frame / placed;
        low = std::max(low, pick * kOne - i * step);
        high = std::min(high, (pick + 1) * kOne - i * step);
        if (low >= high) {
            return std::nullopt;
        }
    }
    return low;
}

}  // namespace

std::optional<ServerSampling> MatchScalerSampling(int frame, int placed) {
    if (frame < 1 || placed < 1 || frame > 32767 || placed > 32767) {
        return std::nullopt;
    }
    // The exact step rounds down; a unit or two either way may fit where it does not.
    const std::int64_t nearest = static_cast<std::int64_t>(frame) * kOne / placed;
    for (const std::int64_t step : {nearest, nearest + 1, nearest - 1, nearest + 2, nearest - 2}) {
        if (step < 1) {
            continue;
        }
        if (const auto start = LeastStart(frame, placed, step)) {
            const std::int64_t offset = *start + 1 - ((step + 1) >> 1);
            return ServerSampling{static_cast<std::int32_t>(step),
                                  static_cast<std::int32_t>(offset)};
        }
    }
    return std::nullopt;
}

}  // namespace orbelune
