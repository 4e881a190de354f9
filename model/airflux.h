#pragma once
// AIRFLUX.AUX, the inputs from the air: written by tovel0 from the data rows with the code A,
// read by tovel1 for the drawing of their locations, deleted by tovel7's scaling.
//   AirInput  (4E15.6)  X, Y (km, in the grid frame), F (the input)     one per accepted A row
#include <optional>
#include <span>
#include <vector>

#include "platform/files.h"

namespace model {

struct AirInput {
    float x = 0.0f;
    float y = 0.0f;
    float f = 0.0f;
};

// Created as new and published complete: an existing file is a RunError and nothing is
// written. Every value must be finite (a std::invalid_argument otherwise: the caller checks
// the values it computes).
void write_airflux(const platform::FileRef& file, std::span<const AirInput> inputs);

// As tovel1 reads the file: nullopt when it does not exist; otherwise at most `limit`
// records, fewer when the file ends first, each read free-form for X and Y (F is not read
// and stays 0). A record that cannot be read is a RunError naming it.
std::optional<std::vector<AirInput>> read_airflux_locations(const platform::FileRef& file, int limit);

}  // namespace model
