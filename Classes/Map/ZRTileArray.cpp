/*
 * Builds, fills and frees a table of separately allocated rows, with creation and filling sharing
 * one overflow-checked row size.
 */
#include "Map/ZRTileArray.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The byte length of one row, or 0 when it would not fit in memory.
std::size_t rowBytes(unsigned int h, unsigned int elementSize)
{
    // Widened before multiplying: 65536 * 65536 would wrap to 0 in 32 bits.
    const uint64_t bytes = static_cast<uint64_t>(h) * elementSize;
    return bytes <= SIZE_MAX ? static_cast<std::size_t>(bytes) : 0;
}

} // namespace

void** new2DArray(unsigned int w, unsigned int h, unsigned int elementSize)
{
    const std::size_t bytes = rowBytes(h, elementSize);
    // A zero size means overflow only when both factors are nonzero; otherwise the rows are simply
    // empty.
    if (bytes == 0 && h != 0 && elementSize != 0)
        return nullptr;
    // calloc keeps a zero-sized table or row a valid, freeable block.
    void** table = static_cast<void**>(std::calloc(w == 0 ? 1 : w, sizeof(void*)));
    if (!table)
        return nullptr;
    for (unsigned int x = 0; x < w; ++x) {
        table[x] = std::calloc(bytes == 0 ? 1 : bytes, 1);
        if (!table[x]) {
            // Failing at x = 3 frees rows 0 to 2, then the table.
            delete2DArray(x, table);
            return nullptr;
        }
    }
    return table;
}

void clear2DArray(void** table, unsigned int w, unsigned int h, unsigned int elementSize, unsigned char fill)
{
    if (!table)
        return;
    // Neither h nor elementSize may exceed the creation values, or memset runs past the row.
    const std::size_t bytes = rowBytes(h, elementSize);
    for (unsigned int x = 0; x < w; ++x)
        std::memset(table[x], fill, bytes);
}

void delete2DArray(unsigned int w, void** table)
{
    if (!table)
        return;
    for (unsigned int x = 0; x < w; ++x)
        std::free(table[x]);
    std::free(table);
}
