#pragma once
// The S-stations of the fit and the sampling of a basis field at them.
#include <optional>
#include <span>
#include <vector>

#include "model/grid.h"

namespace scale_groups {

// One S-station: its grid cell and its measured value minus the background (ppb).
struct Station {
    int i = 0;
    int j = 0;
    float sval = 0.0f;
};

// The grid as the fit sees it: KNOT_NUMBER of every knot (0 for a knot the solver does not
// compute) and the stations.
struct StationGrid {
    int nx = 0;
    int ny = 0;
    float h = 0.0f;     // mesh width, km
    float disp = 0.0f;  // cm^2/s
    std::vector<int> knot_number;  // knot (I,J) at (I-1)*NY + (J-1)
    int kount = 0;
    std::vector<Station> stations;

    model::Grid grid() const { return {nx, ny}; }
    // Precondition: 1 <= i <= NX, 1 <= j <= NY.
    int knot(int i, int j) const { return knot_number[grid().index(i, j)]; }
};

// The value of the field `fbuf` (KOUNT values in KNOT_NUMBER order) at the cell (i, j): the
// knot's own value when it is numbered, else the mean over its numbered direct neighbours
// inside the grid; nullopt when the cell is outside the grid or has no such neighbour (the
// station is unusable).
std::optional<float> sample_station(const StationGrid& grid, std::span<const float> fbuf, int i, int j);

// SAMPLE(L, g): the value of group column g (0-based, at most 5) at station L (0-based).
// All values start at 0; an unusable station keeps 0.
class Samples {
public:
    static constexpr int MAX_COLUMNS = 5;
    explicit Samples(std::size_t stations) : values_(stations * MAX_COLUMNS, 0.0f) {}
    float& at(std::size_t station, int column) { return values_[station * MAX_COLUMNS + static_cast<std::size_t>(column)]; }
    float at(std::size_t station, int column) const { return values_[station * MAX_COLUMNS + static_cast<std::size_t>(column)]; }
    std::size_t stations() const { return values_.size() / MAX_COLUMNS; }

private:
    std::vector<float> values_;
};

// Samples column `column` of every station from `fbuf`; returns for each station whether it
// was usable.
std::vector<bool> sample_column(const StationGrid& grid, std::span<const float> fbuf, int column,
                                Samples& samples);

}  // namespace scale_groups
