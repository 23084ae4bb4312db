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
#endif
}

} // namespace engine
