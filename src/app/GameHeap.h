#pragma once

namespace orbelune {

// Pictures and sounds are large and live long: each block of 64 KiB or more is mapped on its
// own, so freeing it hands the memory straight back and leaves no hole in the small objects'
// heap (a stage change frees and loads a whole stage's pictures). Called first in main(), and
// by the benchmarks, which then measure the game's own heap.
void UseGameHeap();

}  // namespace orbelune
