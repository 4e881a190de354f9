#pragma once
// A small basin for the tests of tovel7, its files written by hand from their layouts (the
// model file by the independent builder), and machines to run the program on a directory.
//
// The basin: 4 x 4 knots, water at (2,2), (2,3), (3,2), (3,3); a B-point at (2,3), a fixed
// input at (2,2), a group input at (3,2), an S-point at (3,3), one valued open boundary.
// The water samples (BGW 0.5): (2,2) 2.5, (3,3) 6.5, (0,2) 9.0 outside the grid, (2,3) 0.2
// below the background, (2,2) 0.5 at the background. The result field holds 1.0 at (2,2)
// and 2.0 at (3,3): SUMF = 1 + 2 + 1 = 4, SUMW = 2 + 6 + 0 = 8, SCALE_RATIO = 2.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/program.h"
#include "common/run.h"
#include "platform/fakes.h"
#include "platform/files.h"
#include "support/fault_loop.h"
#include "support/model_files.h"
#include "support/test_run.h"
#include "water_layer/tovel7.h"

namespace water_test {

using testing_support::TempDir;

inline std::string lines(const std::vector<std::string>& records) {
    std::string out;
    for (const auto& r : records) out += r + "\n";
    return out;
}

inline std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

inline model_files::ModelFile basin_model() {
    model_files::ModelFile m;
    m.rows = {"0000", "0140", "0110", "0000"};
    m.h = 1.0f;
    m.disp = 1.0e5f;
    m.lambda = 1.0e-6f;
    m.bgs = 0.0f;
    m.depth = 25.0f;
    m.b = {{2, 3, 5.0f, 1}};
    m.q = {{2, 2, 3.0f, 0}, {3, 2, 7.0f, 2}};
    m.s = {{3, 3, 4.0f, 0}};
    m.open = {1.5f};
    return m;
}

inline const std::string INDCOL = "1 15\n7 0\n";
inline const std::string SEDIMENT = "  12   5\n";
inline const std::string WATER =
    "0.5000E+00\n"
    "   2   2 0.2500E+01\n"
    "   3   3 0.6500E+01\n"
    "   0   2 0.9000E+01\n"
    "   2   3 0.2000E+00\n"
    "   2   2 0.5000E+00\n";
inline const std::string REZUL =
    "  0.1000E+01  0.3000E+01  0.1234E-05   0\n"
    "0.500000E+000.500000E+000.500000E+000.500000E+00\n"
    "0.500000E+000.100000E+010.300000E+010.500000E+00\n"
    "0.500000E+000.150000E+010.200000E+010.500000E+00\n"
    "0.500000E+000.500000E+000.500000E+000.500000E+00\n";
inline const std::string SUBFLX =
    "   2   3  0.1250E+01\n"
    "   3   2 -0.5000E+00\n";
inline const std::string OPBOVAL =  // written outside, free-form
    "1 2 0 1 1 2 12.345 4\n"
    "4, 1, 0, 1, 1, 3, 0.5, 3\n";
inline const std::string ULAZ =
    "   1   2\n"
    "  0.3000E+01\n"
    "  0.1500E+00\n";
inline const std::string INPUT =
    "  0.0000E+00  0.4000E+01   0  0.1000E+02\n"
    "0.0000E+000.0000E+000.0000E+000.0000E+00\n"
    "0.0000E+000.4000E+010.0000E+000.0000E+00\n"
    "0.0000E+000.0000E+000.1000E+010.0000E+00\n"
    "0.0000E+000.0000E+000.0000E+000.0000E+00\n";
inline const std::string INFORM4 =
    "\n"
    " DIFFUSE INPUT:\n"
    "\n"
    " Input:                  1            3   2  0.35E+01 kg/day\n";
inline const std::string OPIER = "2 2\n2 3\n1 1\n";

// Files the scaling makes obsolete, each with a content of its own.
inline const std::vector<std::string> OBSOLETE = {"SCALE.AUX",   "TOCKE.AUX",  "AIRFLUX.AUX", "ZAGA.AUX",
                                                  "INFORM5.AUX", "POINT.AUX",  "REZUL0.AUX",  "REZUL1.AUX",
                                                  "REZUL2.AUX",  "REZUL3.AUX", "IZLAZ.AUX"};

// Every file of the basin before the scaling.
inline void write_basin(const TempDir& dir) {
    dir.write("INDCOL.DAT", INDCOL);
    dir.write("ZATON.AUX", basin_model().text());
    dir.write("SEDIMENT.AUX", SEDIMENT);
    dir.write("WATER.AUX", WATER);
    dir.write("REZUL.AUX", REZUL);
    dir.write("SUBFLX.AUX", SUBFLX);
    dir.write("OPBOVAL.AUX", OPBOVAL);
    dir.write("ULAZ.AUX", ULAZ);
    dir.write("INPUT.AUX", INPUT);
    dir.write("INFORM4.AUX", INFORM4);
    dir.write("OPIER.AUX", OPIER);
    for (const auto& name : OBSOLETE) dir.write(name, "old " + name + "\n");
}

// A run of tovel7 on an existing directory: fresh fakes of the machine, the files of the
// real file system (the n-th call failing with fail_at = n), and a wrapper of the caller's
// between them when given.
struct Machine {
    explicit Machine(const std::filesystem::path& dir, std::string keys = {}, long fail_at = 0,
                     std::optional<std::string> argument = std::nullopt, platform::Files* between = nullptr)
        : faulty(between ? *between : real, fail_at), keys(std::move(keys)),
          run{dir, files, screen, console, this->keys, mouse, clock, std::move(argument), {}, {}} {}

    // The run as main() does it: the one error line, or nullopt.
    std::optional<std::string> go() { return common::run_program("tovel7", run, files, water_layer::run_tovel7); }

    platform::RealFiles real;
    platform::FaultyFiles faulty;
    platform::RunFiles files{faulty};
    platform::HeadlessScreen screen;
    platform::RecordingConsole console;
    platform::ScriptedKeys keys;
    platform::NoMouse mouse;
    platform::FakeClock clock;
    common::Run run;
};

using Snapshot = std::map<std::string, testing_support::DirEntry>;

inline std::vector<std::string> names(const Snapshot& s) {
    std::vector<std::string> out;
    for (const auto& [name, entry] : s) out.push_back(name);
    return out;
}

}  // namespace water_test
