// Memory that the program has let go of but the allocator still keeps.
#pragma once

namespace engine {

/// Hands the allocator's free pages back to the system, so that what a torn-down screen held stops counting as
/// resident. It walks the whole heap, so call it at a change of screen rather than every frame.
void returnFreeMemory();

} // namespace engine
