#pragma once
// Grid index functions and the point-to-cell conversion. A grid array is a sequence of
// planes of NXY values; knot (I,J) of plane p sits at (p-1)*NXY + (I-1)*NY + J, from 1.
#include "common/run.h"

namespace common {

// Stores the grid size in the storage block: NX, NY and NXY, which the index functions read.
inline void store_grid_size(StorageBlock& b, int nx, int ny) {
    b.nx = nx;
    b.ny = ny;
    b.nxy = nx * ny;
}

// Precondition for the four index functions: 1 <= i <= NX, 1 <= j <= NY (not checked).
inline int mask_index(const StorageBlock& b, int i, int j) { return (i - 1) * b.ny + j; }
inline int mask_index2(const StorageBlock& b, int i, int j) { return b.nxy + (i - 1) * b.ny + j; }
inline int mask_index3(const StorageBlock& b, int i, int j) { return 2 * b.nxy + (i - 1) * b.ny + j; }
inline int mask_index4(const StorageBlock& b, int i, int j) { return 3 * b.nxy + (i - 1) * b.ny + j; }

// I = INT((X-XA)/H)+1, J = INT((Y-YB)/H)+1, each quotient in single precision and truncated
// toward zero. A quotient that is NaN or too large for an integer gives a cell far outside
// the grid, without an undefined conversion.
void grid_cell(float xa, float yb, float h, float x, float y, int& i, int& j);

// IFLAG = 1 when I lies outside 1..N or J outside 1..M, else 0.
void outside_grid(int n, int m, int i, int j, int& iflag);

}  // namespace common
