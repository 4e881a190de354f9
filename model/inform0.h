#pragma once
// INFORM0.AUX, the report of the open boundaries and the B-points: written by tovel0,
// copied as text into the printable report by tovel6.
//   heading        (' END-POINTS AND CONCENTRATIONS AT OPEN BOUNDARIES',/) and
//                  (/,23X,' No.     from     to      defined by',/)
//   OpenBoundaryLine, one per boundary record k with its first cell I0 J0 and end cell:
//     unspecified  (' Open boundary:     ',3X,I3,3X,4I4,'   unspecified.')
//     natural      (' Open boundary:     ',3X,I3,3X,4I4,'   natural conc.')
//     valued       (' Open boundary:     ',3X,I3,3X,4I4,E10.2,' ppb.')  the value in ppb
//   B-point title  (/,' GRID COORDINATES AND CONCENTRATIONS AT B-POINTS',/)
//   BoundaryPointLine  (' Boundary point:    ',3X,I3,11X,2I4,E10.2,' ppb.')
//                  running number n, I, J, the concentration in ppb
#include <string>
#include <vector>

#include "platform/files.h"

namespace model {

enum class OpenBoundaryLineKind { Unspecified, NaturalConcentration, Valued };

struct OpenBoundaryLine {
    OpenBoundaryLineKind kind = OpenBoundaryLineKind::Unspecified;
    int k = 0;  // the record number of the boundary
    int i0 = 0, j0 = 0, i1 = 0, j1 = 0;
    float value = 0.0f;  // Valued only
};

struct BoundaryPointLine {
    int n = 0;
    int i = 0;
    int j = 0;
    float concentration = 0.0f;
};

struct Inform0 {
    bool open_boundary_heading = false;  // written when the open-boundary files were read
    std::vector<OpenBoundaryLine> open_boundaries;
    bool b_point_title = false;
    std::vector<BoundaryPointLine> b_points;
};

// The records in file order.
std::vector<std::string> inform0_records(const Inform0& report);

// Created as new (an existing file is a RunError) and published complete.
void write_inform0(const platform::FileRef& file, const Inform0& report);

}  // namespace model
