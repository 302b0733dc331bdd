#pragma once

namespace eng {

// Hands the memory freed so far back to the system, where the C library would keep it for
// later allocations (glibc's malloc_trim). Costs a walk of the heap: for after large frees,
// such as the decode buffers of a scene's pictures, not for every frame.
void returnFreedMemory();

} // namespace eng
