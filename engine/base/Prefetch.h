#pragma once

namespace eng {

// Asks for the memory at the address ahead of its use, so that a walk over objects scattered
// in the heap overlaps the wait for the next one with the work on this one. Only a hint: it
// never faults, so a null address is harmless.
inline void prefetch(const void* address)
{
    __builtin_prefetch(address);
}

} // namespace eng
