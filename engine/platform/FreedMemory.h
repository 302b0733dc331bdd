#pragma once

namespace eng {

// Hands the memory freed so far back to the system, where the C library would keep it for
// later allocations (glibc's malloc_trim). Costs a walk of the heap: for after large frees,
// such as the decode buffers of a scene's pictures, not for every frame.
void returnFreedMemory();
// Gives every block from `bytes` up a mapping of its own (glibc's M_MMAP_THRESHOLD), which
// goes back to the system as soon as the block is freed. Left to itself, glibc raises that
// threshold each time it frees such a block, so that later pictures and GL texture copies stay
// in the heap once freed and the resident size only grows from scene to scene.
void mapLargeBlocksApart(int bytes);

} // namespace eng
