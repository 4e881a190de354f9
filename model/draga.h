#pragma once
// DRAGA.AUX, the current field (CurrentField), prepared outside the system, read by tovel2,
// tovel3 and tovel6: for each grid row I = 1..NX the row of U (NY values along I, cm/s),
// then the row of V (NY values along J), each row starting a new record, read with
// (10E8.2): a value with its own decimal point is taken as written, digits without one get
// two implied decimals.
#include <filesystem>

#include "platform/files.h"
#include <optional>

#include "model/grid_field.h"

namespace model {

struct CurrentField {
    GridField u;  // velocity along I, cm/s
    GridField v;  // velocity along J, cm/s
};

// nullopt when the file does not exist. A file that ends before its 2*NX rows, or holds a
// value that cannot be read, is a RunError naming the file and the record (never a field
// left half read).
std::optional<CurrentField> read_draga(const platform::FileRef& file, int nx, int ny);

// Writes a current field with (10E8.2) rows (the layout the readers take); created either
// way.
void write_draga(const platform::FileRef& file, const CurrentField& field);

}  // namespace model
