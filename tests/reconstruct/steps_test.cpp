// The pure pieces and the steps of tovel4 on in-memory state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "reconstruct/reconstruct.h"
#include "support/test_run.h"

namespace {

using reconstruct::InputAction;
using reconstruct::Reconstruction;
using reconstruct::TrialFit;

std::vector<TrialFit> errors(std::initializer_list<float> es) {
    std::vector<TrialFit> trials;
    for (float e : es) trials.push_back({{}, e});
    return trials;
}

struct BestTrialCase {
    std::vector<float> errors;
    int best;
    float largest;
    float least;
    float flag;
};

TEST(ChooseBestTrial, TableOfTrialErrors) {
    const std::vector<BestTrialCase> cases = {
        {{3.0f, 1.0f, 1.0f}, 2, 3.0f, 1.0f, 1.0f},  // an equal later error does not win
        {{2.0f, 2.0f, 2.0f}, 1, 2.0f, 2.0f, 0.0f},
        {{0.0f, 0.0f, 0.0f}, 1, 0.0f, 0.0f, 0.0f},
        {{}, 1, 0.0f, 1.0E25f, 0.0f},               // only the count record
        // Partial files: only the trials held compete, no zero errors for the missing ones.
        {{4.0f}, 1, 4.0f, 4.0f, 0.0f},
        {{4.0f, 1.0f}, 2, 4.0f, 1.0f, 1.0f},
        {{0.5f, 5.0f}, 1, 5.0f, 0.5f, 1.0f},
        {{1.0E25f, 3.0f}, 2, 1.0E25f, 3.0f, 1.0f},
        {{1.0E25f, 2.0E25f}, 0, 2.0E25f, 1.0E25f, 1.0f},  // nothing below 1.0E25 qualifies
    };
    for (const auto& c : cases) {
        std::vector<TrialFit> trials;
        for (float e : c.errors) trials.push_back({{}, e});
        const auto choice = reconstruct::choose_best_trial(trials);
        SCOPED_TRACE(testing::PrintToString(c.errors));
        EXPECT_EQ(choice.best_trial, c.best);
        EXPECT_EQ(choice.largest_error, c.largest);
        EXPECT_EQ(choice.least_error, c.least);
        EXPECT_EQ(choice.sensitivity_flag, c.flag);
    }
}

TEST(ChooseBestTrial, SensitivityRatio) {
    EXPECT_FLOAT_EQ(reconstruct::choose_best_trial(errors({3.0f, 1.0f, 1.0f})).sensitivity_ratio,
                    2.0f / 4.1f);
    EXPECT_EQ(reconstruct::choose_best_trial(errors({0.0f, 0.0f, 0.0f})).sensitivity_ratio, 0.0f);
    EXPECT_FLOAT_EQ(reconstruct::choose_best_trial({}).sensitivity_ratio, -1.0f);
    // A single fitted trial has no spread at all.
    EXPECT_EQ(reconstruct::choose_best_trial(errors({4.0f})).sensitivity_ratio, 0.0f);
}

TEST(DecideVariableInput, FactorTable) {
    struct Case {
        float qtotal, factor, qfit;
        InputAction action;
    };
    const std::vector<Case> cases = {
        {100.0f, 0.005f, 0.5f, InputAction::Delete},
        {100.0f, 0.01f, 1.0f, InputAction::Rewrite},
        {100.0f, 0.5f, 50.0f, InputAction::Rewrite},
        {100.0f, 0.99f, 99.0f, InputAction::Keep},
        {100.0f, 1.3f, 130.0f, InputAction::Keep},
        {0.0f, 0.5f, 0.0f, InputAction::Keep},
        {100.0f, 0.0f, 0.0f, InputAction::Delete},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.qtotal << " x " << c.factor);
        const auto d = reconstruct::decide_variable_input(c.qtotal, c.factor);
        EXPECT_FLOAT_EQ(d.qfit, c.qfit);
        EXPECT_EQ(d.action, c.action);
    }
}

TEST(FreeForm, BlankSeparatedShortestForms) {
    EXPECT_EQ((reconstruct::FreeForm() << 3 << 4 << 3 << 5 << 14).line(), " 3 4 3 5 14");
    EXPECT_EQ((reconstruct::FreeForm() << 2).line(), " 2");
    EXPECT_EQ((reconstruct::FreeForm() << 2.0f).line(), " 2");
    EXPECT_EQ((reconstruct::FreeForm() << 3 << 2 << 0.5f).line(), " 3 2 0.5");
    EXPECT_EQ((reconstruct::FreeForm() << 0.1f).line(), " 0.1");
    EXPECT_EQ((reconstruct::FreeForm() << 1.2345678f).line(), " 1.234568");
    EXPECT_EQ((reconstruct::FreeForm() << -0.0f).line(), " 0");
    EXPECT_EQ((reconstruct::FreeForm() << -12 << 1.0E25f).line(), " -12 1E+25");
}

TEST(HalfLifeLine, FixedBelow1200ExponentFrom1200) {
    EXPECT_EQ(reconstruct::half_life_line(30.0f), "               E=   30.00");
    EXPECT_EQ(reconstruct::half_life_line(1199.99f), "               E= 1199.99");
    EXPECT_EQ(reconstruct::half_life_line(1200.0f), "               E=  0.12E+04");
}

// ---- steps on a small grid in memory -----------------------------------------------------

// A grid of NX x NY with every knot of code `code`, field 0.
Reconstruction grid(int nx, int ny, int code = 1) {
    Reconstruction r;
    r.nx = nx;
    r.ny = ny;
    r.mask.assign(static_cast<std::size_t>(nx * ny), code);
    r.knot_number.assign(static_cast<std::size_t>(nx * ny), 0);
    r.field.assign(static_cast<std::size_t>(nx * ny), 0.0f);
    r.choice.best_trial = 2;
    return r;
}

int count_lines(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

std::string pad70(std::string text) {
    text.resize(70, ' ');
    return text;
}

const std::string PRESS_ENTER = " Press ENTER to continue.";

TEST(ErrorOfFit, PagesOfTenWaitAfterEachFullPage) {
    for (auto [ns, waits] : std::vector<std::pair<int, int>>{{10, 1}, {11, 1}, {20, 2}, {3, 0}}) {
        SCOPED_TRACE(ns);
        testing_support::TestMachine m;
        Reconstruction r = grid(3, 3);
        r.field.assign(9, 2.0f);
        r.ns = ns;
        for (int s = 0; s < ns; ++s) r.s_stations.push_back({2, 2, 2.0f});
        r.inform1 = records::RecordWriter::open_new(m.run.file("INFORM1.AUX"));
        reconstruct::error_of_fit(m.run, r);
        const auto& lines = m.console.lines();
        EXPECT_EQ(count_lines(lines, PRESS_ENTER), waits);
        // Every station line reaches the console and the report.
        const std::string first = "    1           2   2          2.00            2.00            0.00";
        EXPECT_EQ(count_lines(lines, first), 1);
        EXPECT_NE(m.dir.read("INFORM1.AUX").find(first + "\n"), std::string::npos);
        EXPECT_FALSE(r.inform1.has_value());
    }
}

TEST(ErrorOfFit, ElevenStationsSecondPageHasOneLineAndNoWait) {
    testing_support::TestMachine m;
    Reconstruction r = grid(3, 3);
    r.field.assign(9, 2.0f);
    r.ns = 11;
    for (int s = 0; s < 11; ++s) r.s_stations.push_back({2, 2, 2.0f});
    r.inform1 = records::RecordWriter::open_new(m.run.file("INFORM1.AUX"));
    reconstruct::error_of_fit(m.run, r);
    const auto& lines = m.console.lines();
    const auto wait = std::find(lines.begin(), lines.end(), PRESS_ENTER);
    const auto eleventh = std::find_if(lines.begin(), lines.end(),
                                       [](const std::string& l) { return l.rfind("   11", 0) == 0; });
    ASSERT_NE(wait, lines.end());
    ASSERT_NE(eleventh, lines.end());
    EXPECT_LT(wait, eleventh);
    // After the last line: the closing "(/)" only.
    EXPECT_EQ(lines.end() - eleventh, 3);
}

TEST(ErrorOfFit, FullPageEndsWithTwoEmptyLinesAndAWait) {
    testing_support::TestMachine m;
    Reconstruction r = grid(3, 3);
    r.field.assign(9, 2.0f);
    r.ns = 10;
    for (int s = 0; s < 10; ++s) r.s_stations.push_back({2, 2, 2.0f});
    r.inform1 = records::RecordWriter::open_new(m.run.file("INFORM1.AUX"));
    reconstruct::error_of_fit(m.run, r);
    // The tenth line, "(/)", the wait ("(/,...)" and "(/)" after the key), the closing "(/)".
    const std::vector<std::string> tail = {
        "   10           2   2          2.00            2.00            0.00",
        "", "", "", PRESS_ENTER, "", "", "", ""};
    const auto& lines = m.console.lines();
    ASSERT_GE(lines.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(tail.size()), lines.end()), tail);
}

TEST(ErrorOfFit, ExponentFormFromMeasuredOrCalculated999) {
    testing_support::TestMachine m;
    Reconstruction r = grid(3, 3);
    r.field.assign(9, 998.0f);
    r.field[r.at(2, 3)] = 999.0f;
    r.ns = 3;
    r.s_stations = {{2, 2, 999.0f}, {2, 3, 1.0f}, {2, 2, 997.0f}};
    r.inform1 = records::RecordWriter::open_new(m.run.file("INFORM1.AUX"));
    reconstruct::error_of_fit(m.run, r);
    const auto& lines = m.console.lines();
    EXPECT_EQ(count_lines(lines, "    1           2   2       0.999E+03       0.998E+03      -0.100E+01"), 1);
    EXPECT_EQ(count_lines(lines, "    2           2   3       0.100E+01       0.999E+03       0.998E+03"), 1);
    EXPECT_EQ(count_lines(lines, "    3           2   2        997.00          998.00            1.00"), 1);
}

TEST(ErrorOfFit, RatiosAndTooLargeError) {
    {
        testing_support::TestMachine m;
        Reconstruction r = grid(3, 3);
        r.field.assign(9, 2.0f);
        r.ns = 2;
        r.s_stations = {{2, 2, 1.0f}, {2, 2, 3.0f}};  // ratios 0.5 and -0.5
        r.choice.least_error = 1.0E25f;
        r.inform1 = records::RecordWriter::open_new(m.run.file("INFORM1.AUX"));
        reconstruct::error_of_fit(m.run, r);
        const std::string report = m.dir.read("INFORM1.AUX");
        EXPECT_NE(report.find("          quadratic error=  0.10E+26\n"), std::string::npos);
        EXPECT_NE(report.find("           " + std::string(32, '\xC4') + "  =   0.500E+00\n"),
                  std::string::npos);
    }
    {
        testing_support::TestMachine m;
        Reconstruction r = grid(3, 3);
        r.ns = 2;
        r.bgs = 0.0f;
        r.s_stations = {{2, 2, 0.0f}, {2, 2, 5.0f}};  // CALC 0: the first counts 1, the second is too large
        r.inform1 = records::RecordWriter::open_new(m.run.file("INFORM1.AUX"));
        reconstruct::error_of_fit(m.run, r);
        const std::string report = m.dir.read("INFORM1.AUX");
        EXPECT_EQ(report.find("ERROR OF FIT"), std::string::npos);
        EXPECT_NE(report.find(" The error is too large. Check the compatibility of measured\n"
                              " concentrations and field values at the open boundaries.\n\n"),
                  std::string::npos);
        EXPECT_EQ(count_lines(m.console.lines(), PRESS_ENTER), 1);
    }
}

TEST(ShowGroupFactors, WaitsAndFactorLines) {
    {
        testing_support::TestMachine m;
        Reconstruction r = grid(3, 3);
        r.ng = 1;
        reconstruct::show_group_factors(m.run, r);
        EXPECT_EQ(count_lines(m.console.lines(), PRESS_ENTER), 1);
        EXPECT_EQ(count_lines(m.console.lines(), " \a"), 1);
    }
    {
        testing_support::TestMachine m;
        Reconstruction r = grid(3, 3);
        r.ng = 3;
        r.group_factor[2][2] = 1.5f;
        r.group_factor[2][3] = 0.25f;
        reconstruct::show_group_factors(m.run, r);
        const auto& lines = m.console.lines();
        EXPECT_EQ(count_lines(lines, PRESS_ENTER), 2);
        EXPECT_EQ(count_lines(lines, " The inputs are SCALED by the factor:"), 1);
        EXPECT_EQ(count_lines(lines, "    1       0.150E+01"), 1);
        EXPECT_EQ(count_lines(lines, "    2       0.250E+00"), 1);
    }
}

TEST(PredictExtinction, PredictionAndAdviceLines) {
    struct Case {
        int best;
        int ns;
        float ratio;
        std::vector<std::string> inform1;  // expected INFORM1.AUX lines, empty: no file
        bool quadratic_error_on_console;
    };
    const std::string advice =
        " The user is advised to repeat the processing with extinction constant: ";
    const std::string ins1 = pad70(" Reconstructed fields are insensitive to the variation");
    const std::string ins2 = pad70(" of half-life of extiontion in the interval (E/2,2E).");
    const std::vector<Case> cases = {
        {1, 2, 0.5f, {"", "", advice, "", "               E=   30.00"}, false},
        {3, 2, 0.5f, {"", "", advice, "", "               E=    3.33"}, false},
        {2, 2, 0.5f, {}, true},
        {2, 2, 0.05f, {"", "", ins1, ins2}, true},
        {1, 2, 0.05f, {"", "", ins1, ins2, "", "", advice, "", "               E=   30.00"}, false},
        {1, 0, 0.5f, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "best " << c.best << " ns " << c.ns << " ratio " << c.ratio);
        testing_support::TestMachine m;
        Reconstruction r = grid(3, 3);
        r.choice.best_trial = c.best;
        r.choice.least_error = 1.0f;
        r.choice.sensitivity_ratio = c.ratio;
        r.ns = c.ns;
        for (int t = 1; t <= 3; ++t) r.half_life_known[t] = true;
        r.trial_half_life = {0.0f, 20.0f, 10.0f, 5.0f};
        reconstruct::predict_extinction(m.run, r);
        const auto& lines = m.console.lines();
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(lines[2], " The prediction for the extinction constant is:");
        EXPECT_EQ(lines[4], reconstruct::half_life_line(r.trial_half_life[c.best]));
        EXPECT_EQ(count_lines(lines, "          quadratic error=  0.10E+01"),
                  c.quadratic_error_on_console ? 1 : 0);
        if (c.ns == 0) {
            EXPECT_FALSE(m.dir.exists("INFORM1.AUX"));
            continue;
        }
        ASSERT_TRUE(r.inform1.has_value());
        r.inform1->close();
        std::string expected;
        for (const auto& l : c.inform1) expected += l + "\n";
        EXPECT_EQ(m.dir.read("INFORM1.AUX"), expected);
    }
}

// A 5 x 5 grid, land frame, the inner 3 x 3 of code 1 with a code-4 knot at (3,3).
Reconstruction b_point_grid() {
    Reconstruction r = grid(5, 5, 0);
    for (int i = 2; i <= 4; ++i)
        for (int j = 2; j <= 4; ++j) r.mask[r.at(i, j)] = 1;
    r.mask[r.at(3, 3)] = 4;
    r.field.assign(25, 1.0f);
    r.field[r.at(3, 3)] = 5.0f;
    return r;
}

TEST(CheckBiPoints, WarningOnlyForALargerWaterNeighbour) {
    {   // equal neighbours and a larger land value: nothing
        testing_support::TestMachine m;
        Reconstruction r = b_point_grid();
        r.field[r.at(2, 2)] = 5.0f;
        r.field[r.at(1, 1)] = 99.0f;
        r.mask[r.at(2, 4)] = 0;
        r.field[r.at(2, 4)] = 99.0f;
        reconstruct::check_bi_points(m.run, r);
        EXPECT_TRUE(m.console.lines().empty());
    }
    for (int code : {-1, 1, 4, 10}) {
        SCOPED_TRACE(code);
        testing_support::TestMachine m;
        Reconstruction r = b_point_grid();
        r.mask[r.at(2, 3)] = code;
        r.field[r.at(2, 3)] = 6.0f;
        r.field[r.at(4, 4)] = 7.0f;  // VMAX is the largest, not the first larger
        reconstruct::check_bi_points(m.run, r);
        const auto& lines = m.console.lines();
        EXPECT_EQ(count_lines(lines, "    1           3   3       0.500E+01       0.700E+01"), 1);
        EXPECT_EQ(count_lines(lines, PRESS_ENTER), 2);
    }
}

TEST(CheckBiPoints, TwoKnotsOneWarningBlock) {
    testing_support::TestMachine m;
    Reconstruction r = grid(5, 6, 0);
    for (int i = 2; i <= 4; ++i)
        for (int j = 2; j <= 5; ++j) r.mask[r.at(i, j)] = 1;
    r.mask[r.at(3, 2)] = 4;
    r.mask[r.at(3, 5)] = 4;
    r.field.assign(30, 2.0f);
    r.field[r.at(3, 2)] = 1.0f;
    r.field[r.at(3, 5)] = 0.5f;
    reconstruct::check_bi_points(m.run, r);
    const auto& lines = m.console.lines();
    const std::string first = pad70(" There is a Bi-point at which the concentration field has a smaller");
    ASSERT_EQ(count_lines(lines, first), 1);
    EXPECT_EQ(lines[0], first);
    EXPECT_EQ(lines[4], pad70("                       FROM THE BEGINNING."));
    const std::vector<std::string> tail = {
        "    1           3   2       0.100E+01       0.200E+01",
        "    2           3   5       0.500E+00       0.200E+01",
        "",
        PRESS_ENTER,
        "",
        "",
    };
    ASSERT_GE(lines.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(tail.size()), lines.end()), tail);
    EXPECT_EQ(count_lines(lines, PRESS_ENTER), 2);
    EXPECT_EQ(count_lines(lines, pad70("   No.        grid coor.      concent.     max. concent.")), 1);
}

TEST(CheckBiPoints, KnotOnTheFrameLooksOnlyInsideTheGrid) {
    testing_support::TestMachine m;
    Reconstruction r = grid(3, 3, 1);
    r.mask[r.at(1, 1)] = 4;
    r.field.assign(9, 1.0f);
    reconstruct::check_bi_points(m.run, r);
    EXPECT_TRUE(m.console.lines().empty());
}

}  // namespace
