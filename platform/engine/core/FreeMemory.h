// Memory that the program has let go of but the allocator still keeps.
#pragma once

namespace engine {

/// Hands the allocator's free pages back to the system, so that what a torn-down screen held stops counting as
/// resident. It walks the whole heap, so call it at a change of screen rather than every frame.
void returnFreeMemory();

/// Gives every large block (a decoded picture, a file read whole, a texture's texels) a mapping of its own from now
/// on, so that its pages go back to the system when it is freed, rather than staying resident in the heap. What small
/// blocks free at the heap's top stays there, up to a few megabytes, until `returnFreeMemory`.
void returnLargeBlocksAtOnce();

} // namespace engine
