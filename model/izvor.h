#pragma once
// IZVOR.AUX: the grid and its region mask, prepared outside the system. tovel0 reads it
// whole; tovel1, tovel6 and tovel7 read its first record.
//   record 1   free-form: NX, NY, one integer (not used), X0, X1, Y0 (km)
//   record 2   free-form: a count N (0..600) and N integers, read past and not used
//   mask rows  NX rows, row I = 1..NX read with (80I1): the digits of the knots J = 1..NY
//              (0 land, any other digit water); a row of more than 80 knots continues on
//              the next record
// The mesh width is H = (X1-X0)/(NX-1). Bad input is a records::RunError naming the record:
// a missing file, a record that cannot be read as the numbers expected, an early end,
// NX or NY below 1, NX*NY above 5000, a count N outside 0..600.
#include <vector>

#include "model/grid.h"
#include "platform/files.h"

namespace model {

inline constexpr int MAX_IZVOR_LIST = 600;

struct IzvorHeader {
    int nx = 0;
    int ny = 0;
    int third = 0;  // not used
    float x0 = 0.0f;
    float x1 = 0.0f;
    float y0 = 0.0f;

    Grid grid() const { return {nx, ny}; }
    // H = (X1-X0)/(NX-1) in single precision (not finite for NX = 1).
    float mesh_width() const { return (x1 - x0) / static_cast<float>(nx - 1); }
};

struct IzvorFile {
    IzvorHeader header;
    std::vector<int> listed;  // the N integers of record 2
    Plane<int> mask;          // the digit of every knot, as read
};

// Record 1 only.
IzvorHeader read_izvor_header(const platform::FileRef& file);

// The whole file.
IzvorFile read_izvor(const platform::FileRef& file);

}  // namespace model
