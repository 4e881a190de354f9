// The reports after REZUL.AUX: the extinction prediction, the group factors, the station
// table and the error of fit, the B-point warning and the flow-point fluxes.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/console.h"
#include "common/dialog.h"
#include "common/keys.h"
#include "model/side_files.h"
#include "model/subflx.h"
#include "platform/files.h"
#include "reconstruct/reconstruct.h"

namespace reconstruct {

namespace {

// This text and the next are data items printed under (A70), not layouts, so they carry no
// parentheses or inner quotes. The constants after them are layouts and go to the writers as the
// format itself.
const char* const INSENSITIVE_1 = " Reconstructed fields are insensitive to the variation";
const char* const INSENSITIVE_2 = " of half-life of extiontion in the interval (E/2,2E).";
const char* const ADVICE = "(1X,'The user is advised to repeat the processing with extinction constant: ',/)";
const char* const TABLE_HEADER =
    "(' S-station',2X,'coordinates',6X,'measured',6X,'calculated',6X,'difference',/)";
// Takes four items in this order: the point's number, its two grid coordinates and the flux.
const char* const INPUT_LINE = "(' Input:                ',I3,11X,2I4,E10.2,' kg/day')";
const char* const FLOW_HEADING = "(/,' Grid coordinates and values of the flow point inputs:',/)";

// Passes a finished line as a data item under (A), which writes it at its own length, so quotes or
// parentheses in it are not read as layout.
void to_console(common::Run& run, const std::string& record) {
    common::console_write(run, "(A)", {record});
}

}  // namespace

// Opens INFORM1.AUX when there are S-stations and leaves it open in r.inform1, because
// error_of_fit appends the station table and closes it. This must therefore run before
// error_of_fit.
void predict_extinction(common::Run& run, Reconstruction& r) {
    const int best = r.choice.best_trial;
    common::console_write(run, "(/)");
    common::console_write(run, "(1X,'The prediction for the extinction constant is:',/)");
    to_console(run, half_life_line(r.trial_half_life[best]));
    if (best == 2) {
        common::console_write(run, "(/)");
        common::console_write(run, "(10X,'quadratic error=',E10.2)", {r.choice.least_error});
    }
    if (r.ns > 0) {
        r.inform1 = records::RecordWriter::open_new(run.file("INFORM1.AUX"));
        if (r.choice.sensitivity_ratio < 0.1f) {
            common::console_write(run, "(/)");
            r.inform1->write("(/)");
            for (const char* text : {INSENSITIVE_1, INSENSITIVE_2}) {
                common::console_write(run, "(A70)", {text});
                r.inform1->write("(A70)", {text});
            }
        }
        // The advice rests on the middle trial; a trial file without it gives none.
        if ((best == 1 || best == 3) && r.half_life_known[2]) {
            // When the best trial is the first or the third, the advice moves a factor of three
            // from the middle half-life: with 12 in the middle trial it is 36 for best trial 1 and
            // about 4 for best trial 3. A best middle trial gives no advice.
            const float advised =
                best == 1 ? 3.0f * r.trial_half_life[2] : 0.33333f * r.trial_half_life[2];
            common::console_write(run, "(/)");
            common::console_write(run, ADVICE);
            r.inform1->write("(/)");
            r.inform1->write(ADVICE);
            const std::string line = half_life_line(advised);
            to_console(run, line);
            r.inform1->write_line(line);
        }
    }
    common::console_write(run, "(/)");
}

// The pause and the bell come before the test on ng, so they happen even when there is no factor
// to show.
void show_group_factors(common::Run& run, Reconstruction& r) {
    common::wait_for_enter(run);
    common::ring_bell(run);
    if (r.ng <= 1) return;
    common::console_write(run, "(' The inputs are SCALED by the factor:',/)");
    common::console_write(run, "('  group',7X,'factor',/)");
    for (int g = 2; g <= r.ng; ++g)
        common::console_write(run, "(I5,6X,E10.3)", {g - 1, r.factor(r.choice.best_trial, g)});
    common::console_write(run, "(/)");
    common::wait_for_enter(run);
}

// Compares each S-station with the field, prints the table on the console and in INFORM1.AUX, then
// ends with either the error of fit or the too-large text. It also closes INFORM1.AUX and
// ULAZ.AUX, with or without stations, so nothing can be added to them afterwards.
void error_of_fit(common::Run& run, Reconstruction& r) {
    if (r.ns > 0 && r.inform1) {
        bool error_too_large = false;
        float sum = 0.0f;
        auto& report = *r.inform1;
        report.write("(/,' COORDINATES AND VALUES OF THE CONTROL OR S-POINTS:')");
        common::console_write(run, "(/,' Measured and calculated concentrations:')");
        common::console_write(run, "(/)");
        common::console_write(run, TABLE_HEADER);
        common::console_write(run, "(/)");
        report.write("(/)");
        report.write("(/,' Measured and calculated concentrations:')");
        report.write("(/)");
        report.write(TABLE_HEADER);
        report.write("(/)");
        // Stations are shown in pages of ten, with a pause after each full page: with ns = 23 the
        // pages are 1-10, 11-20 and 21-23, and the last one has no pause.
        for (int p = 1; p <= r.ns; p += 10) {
            common::console_write(run, "(/)");
            const int last = std::min(p + 9, r.ns);
            for (int s = p; s <= last; ++s) {
                const PointValue& st = r.s_stations[static_cast<std::size_t>(s - 1)];
                // The background is added to the station value so that it can be compared with the
                // field, which is read as it stands.
                const float meas = st.val + r.bgs;
                // A station outside the grid has no reconstructed value.
                const float calc = r.inside(st.i, st.j) ? r.field[r.at(st.i, st.j)] : 0.0f;
                const float diff = calc - meas;
                // F6.2 has room for three digits before the point, so a row with a concentration
                // of 999 or more switches to the exponent form for all three numbers.
                const char* layout = (meas < 999.0f && calc < 999.0f)
                                         ? "(I5,8X,2I4,8X,F6.2,10X,F6.2,10X,F6.2)"
                                         : "(I5,8X,2I4,6X,E10.3,6X,E10.3,6X,E10.3)";
                const std::string line = records::format_line(layout, {s, st.i, st.j, meas, calc, diff});
                to_console(run, line);
                report.write_line(line);
                // True for a negative calculated value, and for a zero one unless the measured
                // value is zero too. Once set, the flag stays: the remaining rows are still
                // printed, but nothing more is added to the sum.
                if (std::fabs(diff) * 1.0E-6f > calc) error_too_large = true;
                if (!error_too_large) {
                    // The test above leaves no negative calc here, and a zero calc comes only with
                    // a zero diff, which takes the 1.0 branch, so there is no division by zero.
                    // For measured 3 and calculated 2, diff is -1, the ratio -0.5 and the sum
                    // grows by 0.25.
                    const float ratio = diff < calc ? diff / calc : 1.0f;
                    sum += ratio * ratio;
                }
            }
            if (last == p + 9) {
                common::console_write(run, "(/)");
                common::wait_for_enter(run);
            }
        }
        common::console_write(run, "(/)");
        if (error_too_large) {
            const char* const l1 = "(' The error is too large. Check the compatibility of measured')";
            const char* const l2 = "(' concentrations and field values at the open boundaries.',/)";
            common::console_write(run, l1);
            common::console_write(run, l2);
            report.write(l1);
            report.write(l2);
            common::wait_for_enter(run);
        } else {
            // The root mean square of the relative differences: four stations with a sum of 1.0
            // give 0.5. The division relies on ns > 0, tested at the top.
            const float fit_error = std::sqrt(sum / static_cast<float>(r.ns));
            report.write("(/,' ERROR OF FIT:',/)");
            report.write("(/)");
            report.write("(10X,'quadratic error=',E10.2)", {r.choice.least_error});
            report.write("(/)");
            report.write("(' The error of fit is given by the ratio:',/)");
            report.write("(10X,'  statistical standard deviation')");
            // One blank, 32 line characters and three more characters make 36, the width of A36
            // below.
            const std::string fraction = " " + std::string(32, '\xC4') + "  =";
            report.write("(10X,A36,E12.3)", {fraction, fit_error});
            report.write("(10X,'       concentration field')");
        }
    }
    if (r.inform1) {
        r.inform1->close();
        r.inform1.reset();
    }
    if (r.ulaz) {
        r.ulaz->close();
        r.ulaz.reset();
    }
}

// Looks for points with mask 4 whose field value is below that of at least one of their eight
// neighbours. It only warns; the field and the mask stay as they are.
void check_bi_points(common::Run& run, Reconstruction& r) {
    int reported = 0;
    for (int i = 1; i <= r.nx; ++i)
        for (int j = 1; j <= r.ny; ++j) {
            if (r.mask[r.at(i, j)] != 4) continue;
            const float v = r.field[r.at(i, j)];
            float vmax = v;
            for (int di = -1; di <= 1; ++di)
                for (int dj = -1; dj <= 1; ++dj) {
                    if (di == 0 && dj == 0) continue;
                    const int in = i + di, jn = j + dj;
                    // Neighbours outside the grid or with mask 0 do not count. As vmax starts at
                    // the point's own value, a point without a usable neighbour, or with equal
                    // ones only, is not reported.
                    if (!r.inside(in, jn) || r.mask[r.at(in, jn)] == 0) continue;
                    if (r.field[r.at(in, jn)] > vmax) vmax = r.field[r.at(in, jn)];
                }
            if (!(vmax > v)) continue;
            // The explanation and the table head are printed at the first such point only, so a
            // run without one prints nothing and does not pause.
            if (++reported == 1) {
                for (const char* text :
                     {" There is a Bi-point at which the concentration field has a smaller",
                      " value than the values in its neighbourhood. This can cause a large",
                      " error in the mass balance.  Therefore,  you are advised to change",
                      " such  point into an S-point and run  the present  option once more",
                      "                       FROM THE BEGINNING."})
                    common::console_write(run, "(A70)", {text});
                common::wait_for_enter(run);
                common::console_write(run, "(/)");
                common::console_write(run, "(A70)", {"                        Such points are:"});
                common::console_write(run, "(/)");
                common::console_write(run, "(A70)",
                                      {"   No.        grid coor.      concent.     max. concent."});
                common::console_write(run, "(/)");
            }
            common::console_write(run, "(I5,8X,2I4,6X,E10.3,6X,E10.3)", {reported, i, j, v, vmax});
        }
    if (reported > 0) common::wait_for_enter(run);
}

// Turns each flow point into a flux for SUBFLX.AUX and INFORM4.AUX and adds up the total. When no
// points are read it returns before touching either file.
void flow_point_inputs(common::Run& run, Reconstruction& r) {
    const auto points = model::read_floflx(run.file("FLOFLX.AUX"), 20, model::BadRecord::Error);
    if (!points) return;
    // Replaced as a whole: the mass balance must never read fluxes of an earlier run, also
    // when this run finds no usable F-point.
    auto subflx = records::RecordWriter::open_replace(run.file("SUBFLX.AUX"));
    common::console_write(run, FLOW_HEADING);
    // An earlier step may have begun INFORM4.AUX; then its writer is still open in r.inform4 and
    // the lines are appended without a second main heading.
    if (!r.inform4_begun) {
        r.inform4 = records::RecordWriter::open_new(run.file("INFORM4.AUX"));
        r.inform4_begun = true;
        r.inform4->write("(//,' DIFFUSE INPUT:',/)");
    }
    r.inform4->write(FLOW_HEADING);
    float flow_total = 0.0f;
    for (std::size_t k = 0; k < points->size(); ++k) {
        const model::FlowPoint& f = (*points)[k];
        int n = 0;
        // The maximum is taken over the point itself and its eight neighbours with mask above 1.
        // It starts at zero, so negative field values give a maximum of zero.
        float cmax = 0.0f;
        for (int di = -1; di <= 1; ++di)
            for (int dj = -1; dj <= 1; ++dj) {
                const int in = f.i + di, jn = f.j + dj;
                if (!r.inside(in, jn) || r.mask[r.at(in, jn)] <= 1) continue;
                ++n;
                cmax = std::max(cmax, r.field[r.at(in, jn)]);
            }
        if (n == 0) {
            common::console_write(run, "(/,' A flow-point (F-point) is far from the boundary.')");
            common::console_write(run, "(' This may cause an error in the mass balance.')");
            continue;
        }
        // Only the excess over the background counts. With cmax 5, bgs 1, flow 2, h 100 and depth
        // 10 the flux is 4 * 2 * 0.864 * 100 * 10 = 6912, printed as 0.69E+04.
        const float flux = (cmax - r.bgs) * f.flow * 0.864f * r.h * r.depth;
        model::write_flow_point_flux(subflx, {f.i, f.j, flux});
        // The number is the position in the list read, so a point skipped above leaves a gap in
        // the numbering.
        r.inform4->write(INPUT_LINE, {static_cast<int>(k) + 1, f.i, f.j, flux});
        flow_total += flux;
    }
    const char* const total = "(/,' The total input from flow points:',11X,E10.2,' kg/day.',/)";
    common::console_write(run, total, {flow_total});
    r.inform4->write(total, {flow_total});
    subflx.close();
    r.inform4->close();
    r.inform4.reset();
}

}  // namespace reconstruct
