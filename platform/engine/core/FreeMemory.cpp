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

} // namespace engine
