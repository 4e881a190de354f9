#pragma once
// The open boundaries of OPBOUN.AUX and OPBOVAL.AUX, record pair by record pair: their knot
// codes, the B-points of a boundary defined by them, the valued open boundaries, and their
// lines of INFORM0.AUX. No Run.
#include <span>
#include <vector>

#include "model/inform0.h"
#include "model/side_files.h"
#include "prepare/state.h"

namespace prepare {

struct OpenBoundaryNotice {
    enum class Kind {
        BelowBackground,  // a valued boundary below BGS: skipped, with its message and a wait
        Ignored,          // a fifth valued boundary: taken as unspecified
    };
    Kind kind = Kind::BelowBackground;
    int i0 = 0, j0 = 0, i1 = 0, j1 = 0;  // the first and the end cell
};

struct OpenBoundaryResult {
    enum class Stop {
        None,
        ConcentrationLimit,  // OBV above 1.0E9
        PointLimit,          // a 601st point
    };
    Stop stop = Stop::None;
    std::vector<OpenBoundaryNotice> notices;  // in record order, up to the stop
};

// Up to 10 pairs (OPBOUN.AUX record k with OPBOVAL.AUX record k, as many as both hold), in
// order: the knot codes change, B-points are added to the point table (placed on their knots),
// NOB, OPEN_VALUE and BGMAX grow, and each boundary's line is added to `lines`. Cells outside
// the grid are skipped. A limit ends the pairs at once.
OpenBoundaryResult apply_open_boundaries(Preparation& p, std::span<const model::OpenBoundaryDefinition> definitions,
                                         std::span<const model::OpenBoundarySegment> segments,
                                         std::vector<model::OpenBoundaryLine>& lines);

}  // namespace prepare
