#include "platform/engine/core/FreeMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void returnFreeMemory()
{
#if defined(__GLIBC__)
    // Otherwise glibc keeps freed pages inside its arenas, and every battle's textures and models leave a little more
    // resident memory behind.
    malloc_trim(0);
#endif
}

void returnLargeBlocksAtOnce()
{
#if defined(__GLIBC__)
    // glibc would otherwise raise the size from which it maps blocks apart each time such a block is freed, until
    // pictures of a screen come from the heap and what they leave between smaller blocks stays resident.
    constexpr int LargeBlock = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, LargeBlock);
    // The GL driver takes and frees blocks for every state change of every frame. Handed back to the system at once,
    // each came back with a fault on every page and a flush of all its threads' mappings: some 30 microseconds a
    // state change. A change of screen still hands them back.
    constexpr int KeptAtTheTop = 4 << 20;
    mallopt(M_TRIM_THRESHOLD, KeptAtTheTop);
#endif
}

} // namespace engine
