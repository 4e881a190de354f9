/*
 * Walks the definition and segment records in step and turns a pair into knot codes, points or a
 * stored value, with its report line. The type decides first; a pair of none of the three special
 * types goes on to the skip flag, the background test and OB_KIND. BGS must already be set, as
 * values are stored less BGS. Later pairs see the codes left by earlier ones, so record order
 * matters, and a stop keeps what earlier pairs have changed.
 */
#include "prepare/open_boundaries.h"

#include <algorithm>

#include "prepare/region.h"

namespace prepare {
namespace {

constexpr int MAX_OPEN_BOUNDARY_RECORDS = 10;
constexpr int OBTYPE_VALUED = 4;  // a boundary with the given value OBV

using Kind = model::OpenBoundaryLineKind;

// A negative step count is taken as 0 for the end cell.
model::OpenBoundaryLine line_of(Kind kind, int k, const model::CellSegment& s, float value = 0.0f) {
    return {kind, k, s.i0, s.j0, s.cell_i(std::max(s.nstep, 0)), s.cell_j(std::max(s.nstep, 0)), value};
}

// Every cell of the segment (inside the grid) whose code is above `above` gets `code`.
void set_codes(Preparation& p, const model::CellSegment& s, int above, int code) {
    for_each_cell_in_grid(s, p.grid, [&](model::Knot c) {
        if (p.code.at(c) > above) p.code.at(c) = code;
    });
}

// The boundary as B-points: each water cell becomes BOUNDARY and holds a new point of the
// new group. False when the point table is full.
bool add_b_points(Preparation& p, const model::OpenBoundarySegment& seg) {
    // The group number is used up even when no cell gets a point.
    ++p.bgmax;
    bool room = true;
    for_each_cell_in_grid(seg.segment, p.grid, [&](model::Knot c) {
        // A return leaves just this cell, so once the table is full the cells still to come are
        // passed over here.
        if (!room || p.code.at(c) <= model::INTERIOR) return;
        p.code.at(c) = model::BOUNDARY;
        if (p.points.size() >= static_cast<std::size_t>(MAX_POINTS)) {
            room = false;
            return;
        }
        Point pt;
        pt.kind = B_POINT;
        // With X0 0 and H 0.1, cell 3 gives 0.21, a tenth of a step past 0.2.
        pt.xp = p.x0 + (static_cast<float>(c.i) - 0.9f) * p.h;
        pt.yp = p.y0 + (static_cast<float>(c.j) - 0.9f) * p.h;
        pt.val = seg.obv - p.bgs;
        pt.group = p.bgmax;
        pt.i = c.i;  // placed on its knot directly, whatever the reference point
        pt.j = c.j;
        // Tells convert_inputs_and_subtract_background that BGS is already off VAL.
        pt.from_open_boundary = true;
        p.points.push_back(pt);
    });
    return room;
}

}  // namespace

OpenBoundaryResult apply_open_boundaries(Preparation& p, std::span<const model::OpenBoundaryDefinition> definitions,
                                         std::span<const model::OpenBoundarySegment> segments,
                                         std::vector<model::OpenBoundaryLine>& lines) {
    OpenBoundaryResult result;
    const std::size_t pairs =
        std::min({definitions.size(), segments.size(), static_cast<std::size_t>(MAX_OPEN_BOUNDARY_RECORDS)});
    for (std::size_t n = 0; n < pairs; ++n) {
        const int k = static_cast<int>(n) + 1;
        const model::OpenBoundaryDefinition& def = definitions[n];
        const model::OpenBoundarySegment& seg = segments[n];
        const model::CellSegment& s = seg.segment;
        // Tested before the type, so it stops even at a pair whose type makes no use of OBV.
        if (seg.obv > MAX_CONCENTRATION) {
            result.stop = OpenBoundaryResult::Stop::ConcentrationLimit;
            return result;
        }
        if (seg.obtype == model::OBTYPE_UNSPECIFIED) {
            set_codes(p, s, model::BOUNDARY, model::BOUNDARY);
            lines.push_back(line_of(Kind::Unspecified, k, s));
            continue;
        }
        // The codes stay as they are here; settle_final_codes restricts the end cells later.
        if (seg.obtype == model::OBTYPE_BACKGROUND) {
            lines.push_back(line_of(Kind::Valued, k, s, p.bgs));
            continue;
        }
        if (seg.obtype == model::OBTYPE_OUTFLOW) {
            set_codes(p, s, model::INTERIOR, model::OPEN_OUTFLOW);
            lines.push_back(line_of(Kind::NaturalConcentration, k, s));
            continue;
        }
        if (def.ob_skip > 0.0f) continue;
        const model::OpenBoundaryLine line = line_of(Kind::Valued, k, s, seg.obv);
        // Comes before the test for OBTYPE_VALUED, so another remaining type can raise the notice
        // too. OBV equal to BGS passes and is stored as 0.
        if (seg.obv < p.bgs) {
            result.notices.push_back({OpenBoundaryNotice::Kind::BelowBackground, line.i0, line.j0, line.i1, line.j1});
            continue;
        }
        if (seg.obtype != OBTYPE_VALUED) continue;
        // A negative OB_KIND enters neither branch and leaves no code, point or line.
        if (def.ob_kind == 0) {
            if (!add_b_points(p, seg)) {
                result.stop = OpenBoundaryResult::Stop::PointLimit;
                return result;
            }
            lines.push_back(line);
        } else if (def.ob_kind > 0) {
            if (p.nob == MAX_VALUED_OPEN_BOUNDARIES) {
                result.notices.push_back({OpenBoundaryNotice::Kind::Ignored, line.i0, line.j0, line.i1, line.j1});
                set_codes(p, s, model::BOUNDARY, model::BOUNDARY);
                lines.push_back(line_of(Kind::Unspecified, k, s));
            } else {
                // The slot is the count before the increment, the code uses the count after it:
                // the first boundary gets slot 0 and code OPEN_VALUED, the second slot 1 and
                // OPEN_VALUED + 1.
                p.open_value[static_cast<std::size_t>(p.nob)] = seg.obv - p.bgs;
                ++p.nob;
                set_codes(p, s, model::INTERIOR, model::OPEN_VALUED - 1 + p.nob);
                lines.push_back(line);
            }
        }
    }
    return result;
}

}  // namespace prepare
