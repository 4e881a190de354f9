/*
 * Adds up what enters and leaves the basin in kg/day and judges how well the two sides close.
 * sum_inputs must come first, since it sets the Balance that add_part_output and
 * add_transform_rate then change; balance_error reads it last. transform_sum feeds transform_rate,
 * and boundary_currents prepares the velocities for part_output. The balance totals are formed in
 * double and pass through finite_value before they are stored as float, so an overflow is reported
 * with a file name.
 */
#include "balance/mass_balance.h"

#include <cmath>
#include <limits>
#include <string>

#include "records/run_error.h"

namespace balance {

namespace {

// TOTIN after one more input, checked against single precision.
float add_input(float totin, double input, std::string_view file) {
    return finite_value(static_cast<double>(totin) + input, file, "the total input");
}

bool water(const model::Plane<int>& code, int i, int j) { return code.at(i, j) != model::LAND; }

}  // namespace

float finite_value(double value, std::string_view file, std::string_view what) {
    // The test precedes the cast because converting a double outside the range of float is
    // undefined; it also stops NaN.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        throw records::RunError(std::string(file), std::string(what) + " is beyond single precision");
    }
    return static_cast<float>(value);
}

bool is_variable(const model::InputHeader& input) { return input.input_group >= 1 && input.input_group <= 4; }

// The count must match the way sum_inputs takes the values: a Q-point with a positive group takes
// one, in file order, and a variable continuous input takes the next.
int fitted_values_needed(const std::vector<model::PointRecord>& q_points,
                         const std::optional<model::InputHeader>& continuous) {
    int n = 0;
    for (const model::PointRecord& q : q_points)
        if (q.group > 0) ++n;
    if (continuous && is_variable(*continuous)) ++n;
    return n;
}

// With DISP 1000 and DEPTH 10 the factor is 1000 * 10 * 0.864 * 1.0E-5 = 0.0864, so a value of 2
// stands for 0.1728 kg/day.
float q_conversion(float disp, float depth) { return disp * depth * 0.864f * 1.0E-5f; }

Balance sum_inputs(const Basin& basin, const InputSources& sources) {
    Balance b;
    const float qconv = q_conversion(basin.disp, basin.depth);
    std::size_t next_fitted = 0;
    for (const model::PointRecord& q : sources.q_points) {
        if (q.group > 0) {
            b.totin = add_input(b.totin, sources.fitted.at(next_fitted++), "ULAZ.AUX");
            continue;
        }
        double input = static_cast<double>(q.val) * qconv;
        if (basin.rel_depth) {
            // The depth of a knot outside the grid is unknown: the point is skipped.
            if (!basin.grid.inside(q.i, q.j)) continue;
            input *= basin.rel_depth->at(q.i, q.j);
        }
        b.totin = add_input(b.totin, input, "ZATON.AUX");
    }
    if (sources.continuous) {
        const float total = is_variable(*sources.continuous) ? sources.fitted.at(next_fitted++)
                                                             : sources.continuous->qtotal;
        b.totin = add_input(b.totin, total, is_variable(*sources.continuous) ? "ULAZ.AUX" : sources.continuous_file);
    }
    for (const model::FlowPointFlux& f : sources.flow_points) {
        if (f.flux > 0.0f) {
            b.totin = add_input(b.totin, f.flux, "SUBFLX.AUX");
        } else if (f.flux < 0.0f) {
            // The flux is negative here, so subtracting it raises the totals: -3 adds 3 to OUT0
            // and OUTSUM and leaves TOTIN alone.
            b.out0 = finite_value(static_cast<double>(b.out0) - f.flux, "SUBFLX.AUX", "the flow-point output");
            b.outsum = finite_value(static_cast<double>(b.outsum) - f.flux, "SUBFLX.AUX", "the sum of the outputs");
        }
    }
    if (sources.izlaz) b.totin = add_input(b.totin, *sources.izlaz, "IZLAZ.AUX");
    b.net = finite_value(static_cast<double>(b.totin) - b.out0, "SUBFLX.AUX", "the balance");
    return b;
}

TransformSum transform_sum(const Basin& basin) {
    TransformSum s;
    const model::Plane<float>& c = basin.concentration;
    for (int i = 1; i <= basin.grid.nx - 1; ++i) {
        for (int j = 1; j <= basin.grid.ny - 1; ++j) {
            if (!water(basin.code, i, j) || !water(basin.code, i + 1, j) || !water(basin.code, i, j + 1) ||
                !water(basin.code, i + 1, j + 1))
                continue;
            // Corners 4, 6, 8 and 10 with BGS 2 give 7 - 2 = 5, and a relative depth of 0.5 makes
            // the cell's share 2.5.
            const float d = 0.25f * (c.at(i, j) + c.at(i + 1, j) + c.at(i, j + 1) + c.at(i + 1, j + 1)) - basin.bgs;
            ++s.cells;
            s.sum += basin.rel_depth ? d * basin.rel_depth->at(i, j) : d;
        }
    }
    return s;
}

double transform_rate(const Basin& basin, const TransformSum& s) {
    // 86400 turns the rate per second into one per day. ppb read as mg/m^3, times km^2 and m,
    // gives kg without another factor.
    const float factor = basin.e_best * basin.h * basin.h * 86400.0f;
    const double rate = factor * s.sum * basin.depth;
    // Checked against single precision, but handed on in double: NET and OUTSUM take it so.
    static_cast<void>(finite_value(rate, "REZUL.AUX", "the transformation rate"));
    return rate;
}

float region_area(int cells, float h) { return static_cast<float>(cells) * h * h; }

Currents boundary_currents(const Basin& basin, const std::optional<model::CurrentField>& draga) {
    // Without DRAGA.AUX the zeros stay, and part_output is left with its diffusion term.
    Currents c{model::Plane<float>(basin.grid, 0.0f), model::Plane<float>(basin.grid, 0.0f)};
    if (!draga) return c;
    for (int i = 1; i <= basin.grid.nx; ++i) {
        for (int j = 1; j <= basin.grid.ny; ++j) {
            c.u.at(i, j) = draga->u.at(i, j);
            c.v.at(i, j) = draga->v.at(i, j);
            if (basin.rel_depth && water(basin.code, i, j)) {
                c.u.at(i, j) *= basin.rel_depth->at(i, j);
                c.v.at(i, j) *= basin.rel_depth->at(i, j);
            }
        }
    }
    return c;
}

float part_output(const Basin& basin, const Currents& currents, const model::CellSegment& part) {
    // The mesh width cancels in the diffusion term, being both the width of the face and the
    // distance of the knots; 8.64 * 1.0E-6 covers cm^2/s to m^2/day and mg to kg.
    const float diffusion = basin.disp * 1.0E-6f * 8.64f;
    const float crossing = basin.h * 0.864f;
    float output = 0.0f;
    for (int l = 0; l <= part.nstep; ++l) {
        const model::Knot k{part.cell_i(l), part.cell_j(l)};
        if (!basin.grid.inside(k)) continue;
        const int code = basin.code.at(k);
        if (code < model::BOUNDARY || code > model::OPEN_OUTFLOW) continue;
        // The inner neighbour lies across the part; on land it lies on the other side.
        model::Knot inner = model::knot_across(part, k, 1);
        // A positive velocity counts as inflow while the inner neighbour is on side 1, and as
        // outflow once it is on side -1.
        float sign = -1.0f;
        if (basin.grid.inside(inner) && basin.code.at(inner) == model::LAND) {
            inner = model::knot_across(part, k, -1);
            sign = 1.0f;
        }
        if (!basin.grid.inside(inner)) continue;
        const float ck = basin.concentration.at(k);
        const float ci = basin.concentration.at(inner);
        // A lower value at the boundary knot than inside gives a positive output: 3 against 5 adds
        // 2 * diffusion.
        output = output - (ck - ci) * diffusion;
        const float velocity = part.dj == 0 ? currents.v.at(k) : currents.u.at(k);
        output = output + velocity * (ck - basin.bgs) * crossing * sign;
    }
    return output * basin.depth;
}

void add_part_output(Balance& b, float part) {
    b.net = finite_value(static_cast<double>(b.net) - part, "OPBOVAL.AUX", "the balance");
    if (part > 0.0f) b.outsum = finite_value(static_cast<double>(b.outsum) + part, "OPBOVAL.AUX", "the sum of the outputs");
}

void add_transform_rate(Balance& b, double rate) {
    b.net = finite_value(b.net - rate, "REZUL.AUX", "the balance");
    b.outsum = finite_value(b.outsum + rate, "REZUL.AUX", "the sum of the outputs");
}

BalanceError balance_error(const Balance& b, int nb, bool inform5) {
    BalanceError e;
    if (nb == 0) e.error = -b.net;
    if (inform5) nb = 0;
    if (nb != 0) return e;
    // This test also catches OUTSUM = 0, so the division below has a nonzero divisor. NET 30
    // against OUTSUM 200 passes it, gives 15 per cent and sets the warning.
    if (std::fabs(b.net) >= std::fabs(b.outsum)) {
        e.warning = true;
        return e;
    }
    // In single precision, NET*100 first; only where that product is beyond single precision
    // in double (with |NET| < |OUTSUM| the quotient is below 100 all the same).
    const float percent = b.net * 100.0f;
    e.relative = std::isfinite(percent) ? percent / b.outsum
                                        : static_cast<float>(static_cast<double>(b.net) * 100.0 / b.outsum);
    if (std::fabs(*e.relative) > 10.0f) e.warning = true;
    return e;
}

}  // namespace balance
