// tovel3 through its run function, on a headless machine with no keys.
#include "scale_groups/tovel3.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "basin.h"
#include "records/run_error.h"
#include "support/test_run.h"

namespace {

using scale_test::ModelFile;
using testing_support::TestMachine;

// getline drops the newline and yields no extra empty line after the last one, so for text that
// ends with a newline the result has as many entries as the file has records: "   2\n" gives one.
// The size checks on SCALE.AUX rest on this.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Compares whole lines, not parts of them, so the leading blank of a console record counts: "
// Press ENTER to continue." is found, the same words without the blank are not.
bool has_line(const std::vector<std::string>& lines, const std::string& line) {
    for (const auto& l : lines)
        if (l == line) return true;
    return false;
}

// The five knots with four stations: the third repeats the first, the fourth lies outside.
ModelFile small_basin() {
    ModelFile b = scale_test::five_knots();
    // (2,2) is a numbered knot and is read directly; (3,3) has no number of its own and takes the
    // mean of its numbered neighbours (2,3), (3,2) and (3,4).
    b.s = {{2, 2, 2.0f}, {3, 3, 2.0f}, {2, 2, 2.0f}, {9, 9, 1.0f}};
    return b;
}

TEST(Tovel3Run, ScaleAndStationListLayouts) {
    TestMachine m;
    m.dir.write("ZATON.AUX", small_basin().text());
    // Trial 1: station 2 takes the mean (3+0+0)/3 of its direct neighbours, not the diagonal 1
    // or 9. Fits: X = 6/3 = 2; 12/12 = 1; with base 1: (2-1)*4*3/48 = 0.25. Station 4 lies
    // outside the grid and adds its full value 1 to every trial error.
    m.dir.write("ZAGA.AUX", scale_test::zaga_trial({{0, 0, 0, 0, 0}, {1, 3, 9, 0, 0}}) +
                                scale_test::zaga_trial({{0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}}) +
                                scale_test::zaga_trial({{1, 1, 1, 1, 1}, {4, 4, 4, 4, 4}}));
    scale_groups::run_tovel3(m.run);

    // A repeated position is listed once, so (2,2) has one record although two stations stand
    // there. The station outside the grid keeps its record.
    EXPECT_EQ(m.dir.read("TOCKE.AUX"), "   0.30\n"
                                       "   2.00   2.00\n"
                                       "   3.00   3.00\n"
                                       "   9.00   9.00\n");
    // The first record is the number of columns in a trial, the base included, so one group gives
    // 2. Then comes one record per trial: the group factors, then the trial error. In trial 1 the
    // factor 2 meets the three inner stations exactly, and station 4, sampled as 0, leaves (0 -
    // 1)^2 = 1.
    EXPECT_EQ(m.dir.read("SCALE.AUX"), "   2\n"
                                       "    0.200000E+01    0.100000E+01\n"
                                       "    0.100000E+01    0.100000E+01\n"
                                       "    0.250000E+00    0.100000E+01\n");
    // The empty layout when ZAGA.AUX opens; the outside station once, in the first column.
    EXPECT_EQ(m.console.lines(), (std::vector<std::string>{"", "", "", " S-station:  4 is outside the region.", ""}));
    EXPECT_FALSE(m.dir.exists("TRAGOVI.AUX"));
    EXPECT_TRUE(m.screen.cursor_on());
}

// With a base column alone there is nothing to fit, and the error is the squared misfit of that
// column. The stations want 1 and 2: trial 1 holds both and gives 0, trial 2 gives (0-1)^2 +
// (0-2)^2 = 5, trial 3 gives (3-1)^2 + (0-2)^2 = 8.
TEST(Tovel3Run, WithoutGroupsEachTrialHoldsItsErrorAlone) {
    TestMachine m;
    ModelFile b = small_basin();
    b.s = {{2, 3, 1.0f}, {3, 4, 2.0f}};
    m.dir.write("ZATON.AUX", b.text());
    m.dir.write("ZAGA.AUX", scale_test::zaga_trial({{0, 1, 0, 0, 2}}) + scale_test::zaga_trial({{0, 0, 0, 0, 0}}) +
                                scale_test::zaga_trial({{0, 3, 0, 0, 0}}));
    scale_groups::run_tovel3(m.run);
    EXPECT_EQ(m.dir.read("SCALE.AUX"), "   1\n"
                                       "    0.000000E+00\n"
                                       "    0.500000E+01\n"
                                       "    0.800000E+01\n");
    EXPECT_EQ(m.dir.read("TOCKE.AUX"), "   0.30\n   2.00   3.00\n   3.00   4.00\n");
}

TEST(Tovel3Run, NoStationsOneTrialAndTheNoDataWait) {
    TestMachine m;
    ModelFile b = small_basin();
    b.s.clear();
    m.dir.write("ZATON.AUX", b.text());
    // Without stations a single trial is enough, while a model with stations needs three in the
    // file. The error is then a sum over no stations, hence the 0 in SCALE.AUX.
    m.dir.write("ZAGA.AUX", scale_test::zaga_trial({{1, 2, 3, 4, 5}}));  // one trial only
    scale_groups::run_tovel3(m.run);
    EXPECT_EQ(m.dir.read("TOCKE.AUX"), "   0.30\n");
    EXPECT_EQ(m.dir.read("SCALE.AUX"), "   1\n    0.000000E+00\n");
    const auto& out = m.console.lines();
    EXPECT_TRUE(has_line(out, " No data on concentation are available to optimize parameters."));
    EXPECT_TRUE(has_line(out, " Press ENTER to continue."));
}

// A group column that is zero at every station makes the normal matrix singular.
TEST(Tovel3Run, FailedFitKeepsTheTrialsBeforeItAndWritesNoTraces) {
    struct Case {
        const char* name;
        int failing_trial;
        int ns;  // 0: no stations at all, one trial
    };
    const Case cases[] = {{"second trial", 2, 4}, {"first trial", 1, 4}, {"no stations", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestMachine m;
        ModelFile b = small_basin();
        if (c.ns == 0) b.s.clear();
        m.dir.write("ZATON.AUX", b.text());
        std::string zaga;
        for (int t = 1; t <= (c.ns == 0 ? 1 : 3); ++t) {
            // The third column must differ in shape from the second, or the good trials would be
            // singular too. {0, 0, 0, 1, 1} gives 0 at (2,2) and (0+1+1)/3 = 2/3 at (3,3), where
            // the column of ones gives 1 at both. With no stations the sums of the normal matrix
            // are all 0, whatever the columns hold.
            const std::vector<float> third = t == c.failing_trial ? std::vector<float>{0, 0, 0, 0, 0}
                                                                  : std::vector<float>{0, 0, 0, 1, 1};
            zaga += scale_test::zaga_trial({{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, third});
        }
        m.dir.write("ZAGA.AUX", zaga);
        // This record is of the kind that gets trace coefficients, so the absence of TRAGOVI.AUX
        // below comes from the failed fit and not from a lack of segments.
        m.dir.write("OPBOVAL.AUX", "1 1 0 1 1 4 0.0 3\n");
        scale_groups::run_tovel3(m.run);

        // A singular fit ends the run without an exception and keeps what SCALE.AUX already holds.
        // The count comes before the first fit, so a failure in trial 1 leaves one record and a
        // failure in trial 2 leaves two.
        const auto scale = lines_of(m.dir.read("SCALE.AUX"));
        ASSERT_EQ(scale.size(), static_cast<std::size_t>(c.failing_trial));  // count + trials before
        EXPECT_EQ(scale[0], "   3");
        EXPECT_FALSE(m.dir.exists("TRAGOVI.AUX"));
        // The whole console: (/) when ZAGA.AUX opens; the first column's message (the outside
        // station, or no data and its wait); then (/), the line, the bell, the wait, (/).
        std::vector<std::string> expected = {"", ""};
        if (c.ns == 0) {
            for (const char* l : {"", " No data on concentation are available to optimize parameters.", "",
                                  "", " Press ENTER to continue.", "", ""})
                expected.push_back(l);
        } else {
            for (const char* l : {"", " S-station:  4 is outside the region.", ""}) expected.push_back(l);
        }
        for (const char* l : {"", "", " The scaling of inputs has failed due to the singularity of partition matrix.",
                              " \a", "", " Press ENTER to continue.", "", "", "", ""})
            expected.push_back(l);
        EXPECT_EQ(m.console.lines(), expected);
        EXPECT_TRUE(m.screen.cursor_on());
    }
}

// Fields from which the S-point values are built with known group factors.
float base_field(int g, int i, int j) {
    // The base varies along i, group 1 along j and group 2 with i + j. No column is a multiple of
    // another over the stations, so the normal matrix can be solved and the factors are unique.
    switch (g) {
        case 0: return 0.5f + 0.1f * static_cast<float>(i);
        case 1: return 1.0f + 0.3f * static_cast<float>(j);
        default: return 2.0f / static_cast<float>(1 + i + j);
    }
}

// Station values are computed from trial 2 with chosen factors, and the fit must return those
// factors. Ten stations stand against two unknowns, so a near-zero error shows a real match and
// not just enough freedom to fit.
TEST(Tovel3Run, TwinExperimentRecoversTheGroupFactors) {
    ModelFile b = scale_test::basin();
    b.rows = {"0000000", "0111110", "0111110", "0112110", "0111110", "0000000"};
    const auto knots = scale_test::knots(b);
    const int kount = static_cast<int>(knots.size());
    // Four rows of five inner knots less the boundary knot (4,4) make 19. The field values are
    // pushed in the order of this list, which must be the numbering tovel3 uses for ZAGA.AUX.
    ASSERT_EQ(kount, 19);
    const double factors[2] = {1.5, 0.25};

    // fields[t][g][k]: trial t differs from the others by a factor that varies over the grid,
    // so only trial 2 (index 1) fits exactly.
    std::vector<std::vector<std::vector<float>>> fields(3, std::vector<std::vector<float>>(3));
    // The scale depends on g as well as i, so the group factors cannot absorb it. For t = 1 it is
    // 1 everywhere; for t = 0, g = 2, i = 5 it is 1 - 0.1 * 15 = -0.5.
    for (int t = 0; t < 3; ++t)
        for (int g = 0; g < 3; ++g)
            for (const auto& [i, j] : knots)
                fields[t][g].push_back(scale_test::as_read(
                    base_field(g, i, j) * (1.0f + 0.1f * static_cast<float>((t - 1) * i * (g + 1)))));

    // The stations: knots, the boundary knot (4,4) with four numbered neighbours and the frame
    // knot (1,3) with one. The value at a knot as tovel3 samples it.
    auto number = [&](int i, int j) {
        // Gives the 0-based position in the value lists, one less than the knot number, and -1 for
        // a cell that is no numbered knot.
        for (int k = 0; k < kount; ++k)
            if (knots[static_cast<std::size_t>(k)] == std::pair<int, int>(i, j)) return k;
        return -1;
    };
    // Reads trial 2 (index 1) alone. A cell without a number takes the mean of its direct
    // neighbours that have one; at least one must exist, since n is the divisor.
    auto sample = [&](int g, int i, int j) {
        const auto& f = fields[1][static_cast<std::size_t>(g)];
        if (number(i, j) >= 0) return f[static_cast<std::size_t>(number(i, j))];
        float s = 0.0f;
        int n = 0;
        for (auto [a, c] : {std::pair{i - 1, j}, std::pair{i, j - 1}, std::pair{i, j + 1}, std::pair{i + 1, j}})
            if (number(a, c) >= 0) { s += f[static_cast<std::size_t>(number(a, c))]; ++n; }
        return s / static_cast<float>(n);
    };
    const std::pair<int, int> cells[] = {{2, 2}, {2, 6}, {3, 3}, {3, 5}, {4, 2}, {4, 4},
                                         {5, 3}, {5, 6}, {1, 3}, {4, 6}};
    // The sum of squared station values sets the scale for the error limits below, so these hold
    // whatever the size of the fields.
    double norm = 0.0;
    for (const auto& [i, j] : cells) {
        const double v = sample(0, i, j) + factors[0] * sample(1, i, j) + factors[1] * sample(2, i, j);
        // The station keeps the value as a float, so even the exact trial has a small misfit, of
        // the order of 1e-7 of the value. Squared, that is far below the 1e-10 * norm allowed.
        b.s.push_back({i, j, static_cast<float>(v)});
        norm += v * v;
    }

    TestMachine m;
    m.dir.write("ZATON.AUX", b.text());
    m.dir.write("ZAGA.AUX", scale_test::zaga_trial(fields[0]) + scale_test::zaga_trial(fields[1]) +
                                scale_test::zaga_trial(fields[2]));
    scale_groups::run_tovel3(m.run);

    const auto scale = lines_of(m.dir.read("SCALE.AUX"));
    ASSERT_EQ(scale.size(), 4u);
    EXPECT_EQ(scale[0], "   3");
    std::vector<std::vector<double>> fit;
    for (std::size_t t = 1; t <= 3; ++t) {
        // The width is checked first because the loop below cuts at fixed positions 0, 16 and 32:
        // two group factors and then the trial error.
        ASSERT_EQ(scale[t].size(), 48u);  // three E16.6 fields
        std::vector<double> values;
        for (std::size_t p = 0; p < 48; p += 16) values.push_back(std::strtod(scale[t].substr(p, 16).c_str(), nullptr));
        fit.push_back(values);
    }
    // SCALE.AUX holds six digits: 1.5 is written 0.150000E+01, whose last digit is worth 1e-5, so
    // rounding alone can cost 5e-6.
    EXPECT_NEAR(fit[1][0], factors[0], 1e-5);
    EXPECT_NEAR(fit[1][1], factors[1], 1e-5);
    EXPECT_LT(fit[1][2], 1e-10 * norm);  // the trial error of the exact trial
    EXPECT_GT(fit[0][2], 1e-4 * norm);   // the others cannot fit exactly
    EXPECT_GT(fit[2][2], 1e-4 * norm);
}

TEST(Tovel3Run, BiPointsDoNotRenumberTheKnots) {
    TestMachine m;
    ModelFile b = small_basin();
    // (3,3) takes the mean 4 of (2,3), (3,2), (3,4); (3,4) is knot 5. Numbering the Bi-point's
    // knot would shift (3,4) to number 6 and read both stations wrong.
    b.s = {{3, 3, 4.0f}, {3, 4, 5.0f}};
    // Knots count from 1, so the second Bi-point at (0,0) lies off the grid and must be harmless
    // too.
    b.bi = {{3, 3, 7.0f}, {0, 0, 1.0f}};
    m.dir.write("ZATON.AUX", b.text());
    const std::string trial = scale_test::zaga_trial({{1, 3, 1, 4, 5}});
    // With stations present three trials are needed, so the same one is repeated. Both stations
    // match the base column exactly and the three errors are 0.
    m.dir.write("ZAGA.AUX", trial + trial + trial);
    scale_groups::run_tovel3(m.run);
    EXPECT_EQ(m.dir.read("SCALE.AUX"), "   1\n    0.000000E+00\n    0.000000E+00\n    0.000000E+00\n");
}

// Two rows of eleven knots (22) between LAND.
ModelFile two_rows_of_eleven() {
    // A grid of 4 x 13 with knots numbered 1 to 11 in row 2 and 12 to 22 in row 3. It is wide
    // enough for a segment and a ZAGA.AUX block to run over several records.
    ModelFile b = scale_test::basin();
    b.rows = {"0000000000000", "0111111111110", "0111111111110", "0000000000000"};
    return b;
}

// In row 1 this is 0.1 * j, giving 0.1 to 1.3 along the first segment. V is negative throughout,
// so its trace also shows that the sign is dropped: i = 3 gives 1.5.
float u_field(int i, int j) { return 0.1f * static_cast<float>(j) + static_cast<float>(i - 1); }
float v_field(int i, int) { return -0.5f * static_cast<float>(i); }

TEST(Tovel3Run, TraceCoefficients) {
    ModelFile b = two_rows_of_eleven();
    // H is in km, and the coefficient is |v| * H / DISP with H in cm: |v| * 1.0E5 / 1.0E5 leaves
    // |v| itself.
    b.h = 1.0f;
    b.disp = 1.0e5f;  // the coefficient is |v| in cm/s
    const std::vector<float> zeros(22, 0.0f);
    // A record holds the start knot, the direction, the stride, the number of strides, a value and
    // a kind. N strides touch N + 1 knots: 12 give the 13 knots of row 1, and 4 give i = 1..5. The
    // kind 3 gets a trace; the kind 4 gets no record in TRAGOVI.AUX. Blanks and commas both
    // separate the numbers.
    const std::string along_j = "1 1 0 1 1 12 0.0 3\n";        // 13 knots of row 1: U
    const std::string along_i = "1 13 1 0 1 4 0.0 3\n";        // (1..5,13): V; (5,13) is outside
    const std::string valued = "2, 2, 0, 1, 1, 3, 5.0, 4\n";   // passed over
    // Ten fields of width 10 go on a record without gaps, so 13 values take two records. The next
    // segment starts a record of its own.
    const std::string trace_j = "0.1000E+000.2000E+000.3000E+000.4000E+000.5000E+00"
                                "0.6000E+000.7000E+000.8000E+000.9000E+000.1000E+01\n"
                                "0.1100E+010.1200E+010.1300E+01\n";
    const std::string trace_i = "0.5000E+000.1000E+010.1500E+010.2000E+010.0000E+00\n";
    // Just the first 20 records count. Filling them with segments that are passed over puts the
    // outflow segment at place 21, where it must have no effect.
    std::string twenty_valued;
    for (int k = 0; k < 20; ++k) twenty_valued += valued;

    struct Case {
        const char* name;
        std::string opboval;  // "-" for no file
        bool draga;
        std::string tragovi;  // "-" for no file
    };
    const Case cases[] = {
        {"U segment, V segment, one passed over", along_j + valued + along_i, true, trace_j + trace_i},
        {"no current field", along_i, false, "0.0000E+000.0000E+000.0000E+000.0000E+000.0000E+00\n"},
        {"no OPBOVAL.AUX", "-", true, "-"},
        {"no outflow segment", valued + valued, true, "-"},
        {"outflow segment after the 20th record", twenty_valued + along_i, true, "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestMachine m;
        m.dir.write("ZATON.AUX", b.text());
        // A base column without groups leaves no fit that could fail, so the run always reaches
        // the traces.
        m.dir.write("ZAGA.AUX", scale_test::zaga_trial({zeros}));
        if (c.opboval != "-") m.dir.write("OPBOVAL.AUX", c.opboval);
        if (c.draga) m.dir.write("DRAGA.AUX", scale_test::draga(4, 13, u_field, v_field));
        scale_groups::run_tovel3(m.run);
        if (c.tragovi == "-") {
            EXPECT_FALSE(m.dir.exists("TRAGOVI.AUX"));
        } else {
            EXPECT_EQ(m.dir.read("TRAGOVI.AUX"), c.tragovi);
        }
        EXPECT_TRUE(m.screen.cursor_on());
    }
}

// Pins down which files exist after an error at each stage: the station list is begun before
// ZAGA.AUX is read, and DRAGA.AUX is read after the fit is complete. A reading error in a later
// trial leaves no SCALE.AUX, unlike a singular fit, which keeps the trials before it.
TEST(Tovel3Run, RunTimeErrorsLeaveNoHalfWrittenFit) {
    const std::string good_trial = scale_test::zaga_trial({{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}});
    const std::string three_columns = scale_test::zaga_trial({{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {0, 0, 0, 1, 1}});
    struct Case {
        const char* name;
        std::string zaga;  // "-" for no file
        std::vector<std::pair<std::string, std::string>> extra;
        bool tocke_written;
        std::string scale_after;  // "-" for no file
        std::string file;         // the file the message names
    };
    // With five knots a block is one record, so cutting the text after its last newline but one
    // removes exactly the last block. The files that already exist must be refused and keep their
    // old text. In the last case the outflow segment is what makes DRAGA.AUX needed.
    const Case cases[] = {
        {"no ZAGA.AUX", "-", {}, true, "-", "ZAGA.AUX"},
        {"one trial where three are needed", good_trial, {}, true, "-", "ZAGA.AUX"},
        {"a later header with another NG", good_trial + three_columns + good_trial, {}, true, "-", "ZAGA.AUX"},
        {"a header with NG 0", scale_test::zaga_trial({}, 0), {}, true, "-", "ZAGA.AUX"},
        {"the file ends before the last block",
         good_trial + good_trial + good_trial.substr(0, good_trial.rfind('\n', good_trial.size() - 2) + 1), {}, true, "-", "ZAGA.AUX"},
        {"TOCKE.AUX exists", good_trial + good_trial + good_trial, {{"TOCKE.AUX", "old\n"}}, false, "-", "TOCKE.AUX"},
        {"SCALE.AUX exists", good_trial + good_trial + good_trial, {{"SCALE.AUX", "old\n"}}, true, "old\n", "SCALE.AUX"},
        {"DRAGA.AUX too short", good_trial + good_trial + good_trial,
         {{"OPBOVAL.AUX", "2 2 0 1 1 2 0.0 3\n"}, {"DRAGA.AUX", "    1.00\n"}}, true, "complete", "DRAGA.AUX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestMachine m;
        m.dir.write("ZATON.AUX", small_basin().text());
        if (c.zaga != "-") m.dir.write("ZAGA.AUX", c.zaga);
        for (const auto& [name, text] : c.extra) m.dir.write(name, text);
        // A try block in place of EXPECT_THROW, because the file named by the error is checked as
        // well. ADD_FAILURE does not stop the case, so the files are still examined.
        try {
            scale_groups::run_tovel3(m.run);
            ADD_FAILURE() << "no run-time error";
        } catch (const records::RunError& e) {
            EXPECT_EQ(e.file(), c.file) << e.what();
        }
        if (c.tocke_written) {
            EXPECT_EQ(m.dir.read("TOCKE.AUX").substr(0, 7), "   0.30");
        }
        if (c.scale_after == "-") {
            EXPECT_FALSE(m.dir.exists("SCALE.AUX"));
        } else if (c.scale_after == "complete") {
            // The count and all three trials: a failure in the traces does not undo the fit.
            EXPECT_EQ(lines_of(m.dir.read("SCALE.AUX")).size(), 4u);
        } else {
            EXPECT_EQ(m.dir.read("SCALE.AUX"), c.scale_after);
        }
        EXPECT_FALSE(m.dir.exists("TRAGOVI.AUX"));
    }
    // A block of three records that ends after two.
    {
        TestMachine m;
        m.dir.write("ZATON.AUX", two_rows_of_eleven().text());
        std::string trial = scale_test::zaga_trial({std::vector<float>(22, 1.0f)});
        // The search starts at size - 2 to step over the final newline. The cut then falls after
        // the second record of the block, leaving the 22 values incomplete.
        m.dir.write("ZAGA.AUX", trial.substr(0, trial.rfind('\n', trial.size() - 2) + 1));
        EXPECT_THROW(scale_groups::run_tovel3(m.run), records::RunError);
        EXPECT_FALSE(m.dir.exists("SCALE.AUX"));
    }
    // Without the model file nothing is written.
    TestMachine m;
    // A fresh directory without ZATON.AUX: the model is read before any output is opened, so not
    // even the station list appears.
    EXPECT_THROW(scale_groups::run_tovel3(m.run), records::RunError);
    EXPECT_FALSE(m.dir.exists("TOCKE.AUX"));
    EXPECT_FALSE(m.dir.exists("SCALE.AUX"));
}

}  // namespace
