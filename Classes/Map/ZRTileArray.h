#pragma once

// Plain two-dimensional arrays with one element per tile: a table of w row pointers, row x
// a separate zeroed block of h elements, so tile (x, y) is element y of row x:
//     static_cast<unsigned char*>(table[x])[y]
// The array does not know its size: whoever creates it passes the same w to
// delete2DArray.

// Null when memory runs out or h * elementSize does not fit in memory.
void** new2DArray(unsigned int w, unsigned int h, unsigned int elementSize);

// Sets every byte of every row to fill. A null table is left alone.
void clear2DArray(void** table, unsigned int w, unsigned int h, unsigned int elementSize, unsigned char fill);

// Frees the w rows, then the table. A null table is left alone.
void delete2DArray(unsigned int w, void** table);
