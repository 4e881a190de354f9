#pragma once
// A preparation state over a grid given as rows of knot-code digits, for the tests of the
// region steps.
#include <string>
#include <vector>

#include "prepare/state.h"

namespace prepare_test {

inline prepare::Preparation region_of(const std::vector<std::string>& rows, float h = 1.0f) {
    prepare::Preparation p;
    p.grid = {static_cast<int>(rows.size()), static_cast<int>(rows.front().size())};
    p.h = h;
    p.code = model::Plane<int>(p.grid, 0);
    p.cell_class = model::Plane<int>(p.grid, 0);
    for (int i = 1; i <= p.grid.nx; ++i)
        for (int j = 1; j <= p.grid.ny; ++j) p.code.at(i, j) = rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] - '0';
    return p;
}

// The plane as rows of digits.
inline std::vector<std::string> rows_of(const model::Plane<int>& plane) {
    std::vector<std::string> rows;
    for (int i = 1; i <= plane.grid().nx; ++i) {
        std::string r;
        for (int j = 1; j <= plane.grid().ny; ++j) r += static_cast<char>('0' + plane.at(i, j));
        rows.push_back(r);
    }
    return rows;
}

inline prepare::Point point_at(int kind, int i, int j, int group = 0, float val = 1.0f) {
    prepare::Point pt;
    pt.kind = kind;
    pt.i = i;
    pt.j = j;
    pt.group = group;
    pt.val = val;
    return pt;
}

}  // namespace prepare_test
