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

#include "platform/files.h"
#include <optional>
#include <span>
#include <vector>

namespace model {

// Six integers naming the cells (I0 + DI*STEP*k, J0 + DJ*STEP*k), k = 0..NSTEP.
struct CellSegment {
    int i0 = 0;
    int j0 = 0;
    int di = 0;
    int dj = 0;
    int step = 0;
    int nstep = 0;

    int cell_i(int k) const { return i0 + di * step * k; }
    int cell_j(int k) const { return j0 + dj * step * k; }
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
// the file ends first. A record cut off by the end of the file ends the reading.
std::optional<std::vector<PierCell>> read_opier(const platform::FileRef& file, int limit,
                                                BadRecord bad = BadRecord::Error);
std::optional<std::vector<OpenBoundaryDefinition>> read_opboun(const platform::FileRef& file, int limit,
                                                               BadRecord bad = BadRecord::Error);
std::optional<std::vector<OpenBoundarySegment>> read_opboval(const platform::FileRef& file, int limit,
                                                             BadRecord bad = BadRecord::Error);
std::optional<std::vector<FlowPoint>> read_floflx(const platform::FileRef& file, int limit,
                                                  BadRecord bad = BadRecord::Error);

// tovel7's rewrite of OPBOVAL.AUX: each record with (6I4,E11.3,I4); atomic.
void write_opboval(const platform::FileRef& file, std::span<const OpenBoundarySegment> segments);

}  // namespace model
