#pragma once
// The region side files, prepared outside the system, read free-form (numbers separated by
// blanks or commas, a record may continue over lines, the rest of a record's last line is
// skipped):
//   OPIER.AUX    PierCell                I J
//   OPBOUN.AUX   OpenBoundaryDefinition  I0 J0 DI DJ STEP NSTEP  R1  OB_SKIP  OB_KIND  L
//   OPBOVAL.AUX  OpenBoundarySegment     I0 J0 DI DJ STEP NSTEP  OBV  OBTYPE
//   FLOFLX.AUX   FlowPoint               I J FLOW
// Every file is optional: a reader returns nullopt when it is absent. Each reader reads up
// to the record limit of its program and stops early at the end of the file; what a record
// that cannot be read means differs between programs (BadRecord).
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "model/grid.h"
#include "platform/files.h"
#include "records/record_file.h"

namespace model {

// Six integers naming the cells (I0 + DI*STEP*k, J0 + DJ*STEP*k), k = 0..NSTEP.
// A segment read from a file has been checked (check_segment): every cell lies within
// -9999..9999 and there are no more cells than the grid has knots, so the cell arithmetic
// cannot overflow.
struct CellSegment {
    int i0 = 0;
    int j0 = 0;
    int di = 0;
    int dj = 0;
    int step = 0;
    int nstep = 0;

    // Precondition: 0 <= k <= NSTEP of a checked segment.
    int cell_i(int k) const { return static_cast<int>(i0 + static_cast<long long>(di) * step * k); }
    int cell_j(int k) const { return static_cast<int>(j0 + static_cast<long long>(dj) * step * k); }
};

struct PierCell {
    int i = 0;
    int j = 0;
};

struct OpenBoundaryDefinition {
    CellSegment segment;
    float r1 = 0.0f;
    float ob_skip = 0.0f;
    int ob_kind = 0;
    int l = 0;
};

inline constexpr int OBTYPE_UNSPECIFIED = 1;
inline constexpr int OBTYPE_BACKGROUND = 2;
inline constexpr int OBTYPE_OUTFLOW = 3;  // natural concentration

struct OpenBoundarySegment {
    CellSegment segment;
    float obv = 0.0f;  // ppb
    int obtype = 0;
};

struct FlowPoint {
    int i = 0;
    int j = 0;
    float flow = 0.0f;  // > 0 inflow, otherwise outflow
};

enum class BadRecord {
    Error,        // a RunError naming the file and the record (tovel0, FLOFLX.AUX everywhere)
    EndsReading,  // the records before it are kept, without a message (OPIER.AUX in tovel4, tovel7)
};

// Each: nullopt when the file does not exist; otherwise at most `limit` records, fewer when
// the file ends first. A record cut off by the end of the file ends the reading. A knot field
// outside -9999..9999, or a segment whose cells leave that range or outnumber the knots of
// the grid, is a RunError naming the record, whatever `bad` says.
std::optional<std::vector<PierCell>> read_opier(const platform::FileRef& file, int limit,
                                                BadRecord bad = BadRecord::Error);
// The segment readers take the grid whose knots the cells must not outnumber.
std::optional<std::vector<OpenBoundaryDefinition>> read_opboun(const platform::FileRef& file, const Grid& grid,
                                                               int limit, BadRecord bad = BadRecord::Error);
std::optional<std::vector<OpenBoundarySegment>> read_opboval(const platform::FileRef& file, const Grid& grid,
                                                             int limit, BadRecord bad = BadRecord::Error);
std::optional<std::vector<FlowPoint>> read_floflx(const platform::FileRef& file, int limit,
                                                  BadRecord bad = BadRecord::Error);

// The knot across a segment from its cell `k`, on `side` +1 or -1: (I + side*DJ, J + side*DI),
// the direction components exchanged. DI and DJ may be any integers (the cells of a segment
// whose STEP or NSTEP is 0 never move, whatever they are): a coordinate beyond -9999..9999 is
// given as -10000 or 10000, off every grid. Precondition: `k` lies within -9999..9999.
Knot knot_across(const CellSegment& s, Knot k, int side);

// Checks a segment read from the record read last (see CellSegment); `what` names the record.
void check_segment(const records::RecordReader& in, const CellSegment& s, const Grid& grid, std::string_view what);

// tovel7's rewrite of OPBOVAL.AUX: each record with (6I4,E11.3,I4); atomic.
void write_opboval(const platform::FileRef& file, std::span<const OpenBoundarySegment> segments);

}  // namespace model
