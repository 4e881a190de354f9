#pragma once
// The small model basin of the tovel4 tests, written by hand from the layouts, and the
// outputs of its run worked out from them.
#include <map>
#include <string>
#include <vector>

#include "support/test_run.h"

namespace basin {

inline std::string lines(const std::vector<std::string>& records) {
    std::string text;
    for (const auto& r : records) text += r + "\n";
    return text;
}

inline std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The basin, 5 x 5 knots, H 1 km:
//   00000      interior knots (3,3) #1, (3,4) #2, (4,3) #3
//   02240      B-point (2,4) of 5 ppb, valued open boundary knot (4,4) of 3 ppb
//   02110      (2,2) has no numbered direct neighbour: isolated, filled last
//   02150
//   00000
// DISP 1.0E5, LAMBDA 0.8E-6, BGS 10, DEPTH 10; a Q-point of group 1 at (3,3), a fixed one at
// (3,4); S-stations (3,3) of 2.5 and (4,3) of 5.0 above background.
inline const std::vector<std::string> ZATON = {
    "   5   5 0.1000E+01",
    "00000",
    "02240",
    "02110",
    "02150",
    "00000",
    "   0.100000E+06   0.800000E-06   0.100000E+02   0.100000E+02",
    "   1   2   2   1   0",
    "   2   4 0.5000E+01   1 0.0000E+00 0.0000E+00",
    "   3   3 0.1000E+01   1 0.0000E+00 0.0000E+00",
    "   3   4 0.1000E+01   0 0.0000E+00 0.0000E+00",
    "   3   3 0.2500E+01   0",
    "   4   3 0.5000E+01   0",
    "   1 0.3000E+01",
};

// Three trials; NG columns each. Column 1 [1 2 3], column 2 [0.5 1 1.5], column 3 [2 2 2].
inline std::string zaga(int ng, int trials = 3, int header_ng = 0) {
    const char* rates[3] = {"    0.40000E-06", "    0.80000E-06", "    0.16000E-05"};
    const char* blocks[3] = {"0.1000E+010.2000E+010.3000E+01", "0.5000E+000.1000E+010.1500E+01",
                             "0.2000E+010.2000E+010.2000E+01"};
    std::vector<std::string> r;
    for (int t = 0; t < trials; ++t) {
        r.push_back(std::string("    0.10000E+06") + rates[t] + "   " + std::to_string(header_ng ? header_ng : ng));
        for (int g = 0; g < ng; ++g) r.push_back(blocks[g]);
    }
    return lines(r);
}

// Trial 1 is the best: errors 1, 2, 3; its factor of column 2 is 2.0.
inline const std::vector<std::string> SCALE2 = {
    "   2",
    "    0.200000E+01    0.100000E+01",
    "    0.100000E+01    0.200000E+01",
    "    0.500000E+00    0.300000E+01",
};

inline const std::string INPUT_FIXED = lines({
    "  0.0000E+00  0.1000E+01   0  0.2500E+02",
    "0.0000E+000.0000E+000.0000E+000.0000E+000.0000E+00",
    "0.0000E+000.0000E+000.0000E+000.0000E+000.0000E+00",
    "0.0000E+000.0000E+000.0000E+000.0000E+000.0000E+00",
    "0.0000E+000.0000E+000.0000E+000.0000E+000.0000E+00",
    "0.0000E+000.0000E+000.0000E+000.0000E+000.0000E+00",
});

inline void write_basin(const testing_support::TempDir& dir) {
    dir.write("ZATON.AUX", lines(ZATON));
    dir.write("ZAGA.AUX", zaga(2));
    dir.write("SCALE.AUX", lines(SCALE2));
    dir.write("INPUT.AUX", INPUT_FIXED);
    dir.write("FLOFLX.AUX", "4 2 1.5\n");
}

// Columns: 1 base, 2 group 1 (the Q-point), 3 the variable continuous input (INPUT_GROUP 2)
// with `input_factor` in trial 1, the best, as it stands in SCALE.AUX (E16.6). Every value of
// the input field is 2.
inline void write_variable_input_basin(const testing_support::TempDir& dir, const std::string& input_factor) {
    dir.write("ZATON.AUX", lines(ZATON));
    dir.write("ZAGA.AUX", zaga(3));
    dir.write("SCALE.AUX", lines({"   3",
                                  "    0.200000E+01" + input_factor + "    0.100000E+01",
                                  "    0.100000E+01    0.100000E+01    0.200000E+01",
                                  "    0.500000E+00    0.100000E+01    0.300000E+01"}));
    const std::string twos = "0.2000E+010.2000E+010.2000E+010.2000E+010.2000E+01";
    dir.write("INPUT.AUX", lines({"  0.0000E+00  0.4000E+01   2  0.1000E+03", twos, twos, twos, twos, twos}));
}

inline const std::string ROW_OF_BACKGROUND = "0.100000E+020.100000E+020.100000E+020.100000E+020.100000E+02";

// REZUL.AUX of the basin's run, with some of its records replaced: 0 the header, I the grid
// row I. The superposition 1+2*0.5, 2+2*1, 3+2*1.5 at the knots 1..3; the boundary knots the
// mean of their numbered direct neighbours; (2,2) the mean of (2,3) and (3,2); background 10.
inline std::string rezul(const std::map<int, std::string>& replaced = {}) {
    std::vector<std::string> records = {
        "  0.1200E+02  0.1600E+02  0.4000E-06   0",
        ROW_OF_BACKGROUND,
        "0.100000E+020.120000E+020.120000E+020.150000E+020.100000E+02",
        "0.100000E+020.120000E+020.120000E+020.140000E+020.100000E+02",
        "0.100000E+020.160000E+020.160000E+020.130000E+020.100000E+02",
        ROW_OF_BACKGROUND};
    for (const auto& [k, r] : replaced) records[static_cast<std::size_t>(k)] = r;
    return lines(records);
}

// The lines of INFORM4.AUX for the basin's F-point (4,2): (16-10)*1.5*0.864*1*10 = 77.76.
inline std::vector<std::string> flow_point_lines() {
    return {"", " Grid coordinates and values of the flow point inputs:", "",
            " Input:" + blanks(16) + "  1" + blanks(11) + "   4   2" + "  0.78E+02" + " kg/day",
            "", " The total input from flow points:" + blanks(11) + "  0.78E+02 kg/day.", ""};
}

}  // namespace basin
