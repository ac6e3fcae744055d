#include "app/GameHeap.h"

#include <cstdlib>  // first: it says whether this is glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace orbelune {

void UseGameHeap() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
}

}  // namespace orbelune
