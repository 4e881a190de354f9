/*
 * Turns a field into station samples: sample_column asks sample_station for each value and stores
 * the usable ones in one column.
 */
#include "scale_groups/stations.h"

namespace scale_groups {

std::optional<float> sample_station(const StationGrid& grid, std::span<const float> fbuf, int i, int j) {
    const model::Grid g = grid.grid();
    if (!g.inside(i, j)) return std::nullopt;
    // Knot numbers start at 1, hence k - 1; 0 falls through to the neighbour mean.
    if (const int k = grid.knot(i, j); k > 0) return fbuf[static_cast<std::size_t>(k - 1)];

    float sum = 0.0f;
    int count = 0;
    for (const model::Knot n : model::direct_neighbours({i, j})) {
        if (!g.inside(n)) continue;
        if (const int k = grid.knot(n.i, n.j); k > 0) {
            sum += fbuf[static_cast<std::size_t>(k - 1)];
            ++count;
        }
    }
    // Only numbered neighbours count: values 2 and 4 give 6 / 2 = 3.
    if (count == 0) return std::nullopt;
    return sum / static_cast<float>(count);
}

std::vector<bool> sample_column(const StationGrid& grid, std::span<const float> fbuf, int column,
                                Samples& samples) {
    std::vector<bool> usable(grid.stations.size(), false);
    for (std::size_t l = 0; l < grid.stations.size(); ++l) {
        const Station& s = grid.stations[l];
        // An unusable station's entry is not written, so its 0 relies on the table's initial
        // zeros.
        if (const auto value = sample_station(grid, fbuf, s.i, s.j)) {
            samples.at(l, column) = *value;
            usable[l] = true;
        }
    }
    return usable;
}

}  // namespace scale_groups
