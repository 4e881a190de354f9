#pragma once
// The mass balance of the basin, all in kg/day:
//   TOTIN   fixed and fitted point inputs, the continuous input, inflowing flow points, IZLAZ.AUX
//   OUTSUM  outflowing flow points + every open-boundary part with a positive output
//           + the transformation (or sedimentation) rate
//   NET     TOTIN - outflowing flow points - every part output (with its sign) - the
//           transformation rate
// The sums are single precision as the report shows them; the transformation rate and its
// cell sum are double precision.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/draga.h"
#include "model/grid.h"
#include "model/inputs.h"
#include "model/side_files.h"
#include "model/subflx.h"
#include "model/zaton.h"

namespace balance {

// The basin as the balance reads it.
struct Basin {
    model::Grid grid;
    model::Plane<int> code;             // KNOT_CODE, from ZATON.AUX
    model::Plane<float> concentration;  // ppb, background included, from REZUL.AUX
    // REL_DEPTH: the depth of TOPOGH.AUX divided by DEPTH; absent without TOPOGH.AUX.
    std::optional<model::Plane<float>> rel_depth;
    float e_best = 0.0f;  // 1/s
    float h = 0.0f;       // km
    float disp = 0.0f;    // cm^2/s
    float bgs = 0.0f;     // ppb
    float depth = 0.0f;   // m
    int nb = 0;           // B-point records of the model
};

// The inputs of the balance besides the field.
struct InputSources {
    std::vector<model::PointRecord> q_points;       // in file order
    std::vector<float> fitted;                      // ULAZ.AUX values, in the order written
    std::optional<model::InputHeader> continuous;   // AIRPUT.AUX, else INPUT.AUX
    std::string continuous_file = "INPUT.AUX";      // the file it came from
    std::vector<model::FlowPointFlux> flow_points;  // SUBFLX.AUX, at most 20
    std::optional<float> izlaz;                     // the last value read of IZLAZ.AUX
};

// A continuous input whose total is fitted as a group (INPUT_GROUP 1..4).
bool is_variable(const model::InputHeader& input);

// How many ULAZ.AUX values the balance takes: one per Q-point of a group, then one for a
// variable continuous input.
int fitted_values_needed(const std::vector<model::PointRecord>& q_points,
                         const std::optional<model::InputHeader>& continuous);

struct Balance {
    float totin = 0.0f;
    float out0 = 0.0f;  // outflowing flow points (positive)
    float outsum = 0.0f;
    float net = 0.0f;
};

// QCONV = DISP*DEPTH*0.864*1.0E-5: a fixed Q-point's value (input times QFACT) back to kg/day.
float q_conversion(float disp, float depth);

// TOTIN, OUT0, OUTSUM and NET from the inputs. Precondition: `sources.fitted` holds
// fitted_values_needed() values. A sum beyond single precision is a RunError naming the file
// whose value took it there.
Balance sum_inputs(const Basin& basin, const InputSources& sources);

// The cell sum behind the transformation term: over every cell whose four corners are
// water, the mean of the corners minus BGS (times REL_DEPTH of its first corner).
struct TransformSum {
    double sum = 0.0;
    int cells = 0;
};
TransformSum transform_sum(const Basin& basin);

// TRANSFORM_RATE = E_BEST*H*H*86400*S*DEPTH, kg/day, in double; a rate beyond single
// precision is a RunError naming REZUL.AUX.
double transform_rate(const Basin& basin, const TransformSum& s);

// REGION_AREA = cells*H*H, km^2.
float region_area(int cells, float h);

// The velocities of the open-boundary outputs: U and V of DRAGA.AUX (0 without it), times
// REL_DEPTH at every knot that is not land when the depths were read.
struct Currents {
    model::Plane<float> u;
    model::Plane<float> v;
};
Currents boundary_currents(const Basin& basin, const std::optional<model::CurrentField>& draga);

// The output through one part of the open boundary, kg/day (positive out of the basin):
// diffusion to the inner neighbour and the current across the part at every knot of code
// 2 to 9, times DEPTH. A knot, or the inner neighbour it takes, outside the grid is skipped.
float part_output(const Basin& basin, const Currents& currents, const model::CellSegment& part);

// NET and OUTSUM after one part and after the transformation rate.
void add_part_output(Balance& b, float part);
void add_transform_rate(Balance& b, double rate);

// What the report says of the balance error.
struct BalanceError {
    std::optional<float> error;     // outputs minus input (-NET): only without B-points
    std::optional<float> relative;  // 100*NET/OUTSUM, per cent
    bool warning = false;           // the balance does not close
};
// `inform5`: INFORM5.AUX exists, which makes the B-points count as none for the relative error.
BalanceError balance_error(const Balance& b, int nb, bool inform5);

// `value` in single precision, or a RunError naming `file` and `what` when it is beyond it.
float finite_value(double value, std::string_view file, std::string_view what);

}  // namespace balance
