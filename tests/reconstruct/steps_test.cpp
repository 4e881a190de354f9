// The pure pieces and the steps of tovel4 on in-memory state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "reconstruct/reconstruct.h"
#include "reconstruct/reports.h"
#include "support/test_run.h"

namespace {

using reconstruct::Field;
using reconstruct::GroupFit;
using reconstruct::InputAction;
using reconstruct::ModelInputs;
using reconstruct::PointValue;
using reconstruct::Reports;
using reconstruct::TrialFit;

// Exercises the calculations and report steps of the reconstruction without running the program.
// Small builders make trial errors, grids, stations and an already chosen best trial, so a step
// can be tested without the ones before it. The pure functions are checked against tables, and the
// reporting steps run on a TestMachine whose console lines and INFORM1.AUX are compared as text.
// Reports must be closed before that file is read.
std::vector<TrialFit> errors(std::initializer_list<float> es) {
    std::vector<TrialFit> trials;
    for (float e : es) trials.push_back({{}, e});
    return trials;
}

// One row of the table: the trial errors and the choice expected from them. In these rows flag is
// 1 just where largest exceeds least, so equal errors, a single trial and an empty list all give
// 0.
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
    // The expected values fit (largest - least) / (largest + least + 0.1): for errors 3, 1, 1 that
    // is 2 / 4.1. The 0.1 keeps three zero errors from becoming 0 / 0.
    EXPECT_FLOAT_EQ(reconstruct::choose_best_trial(errors({3.0f, 1.0f, 1.0f})).sensitivity_ratio,
                    2.0f / 4.1f);
    EXPECT_EQ(reconstruct::choose_best_trial(errors({0.0f, 0.0f, 0.0f})).sensitivity_ratio, 0.0f);
    // With no trials largest stays 0 and least stays 1.0E25, which drives the ratio to -1.
    EXPECT_FLOAT_EQ(reconstruct::choose_best_trial({}).sensitivity_ratio, -1.0f);
    // A single fitted trial has no spread at all.
    EXPECT_EQ(reconstruct::choose_best_trial(errors({4.0f})).sensitivity_ratio, 0.0f);
}

TEST(DecideVariableInput, FactorTable) {
    struct Case {
        float qtotal, factor, qfit;
        InputAction action;
    };
    // qfit is qtotal times factor, and the factor picks the action: 0.005 deletes, 0.01 already
    // rewrites, and from 0.99 on, also above 1, the input is kept. A total of 0 is kept even at
    // factor 0.5, since scaling would not change it.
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
    // Each item brings its own leading blank, so a record starts with one and needs no separator
    // logic.
    EXPECT_EQ((reconstruct::FreeForm() << 3 << 4 << 3 << 5 << 14).line(), " 3 4 3 5 14");
    EXPECT_EQ((reconstruct::FreeForm() << 2).line(), " 2");
    EXPECT_EQ((reconstruct::FreeForm() << 2.0f).line(), " 2");
    EXPECT_EQ((reconstruct::FreeForm() << 3 << 2 << 0.5f).line(), " 3 2 0.5");
    EXPECT_EQ((reconstruct::FreeForm() << 0.1f).line(), " 0.1");
    // Floats are cut to seven significant digits and lose trailing zeros, so 1.2345678 rounds to
    // 1.234568 and 2.0 prints like the integer 2.
    EXPECT_EQ((reconstruct::FreeForm() << 1.2345678f).line(), " 1.234568");
    // Negative zero must not show its sign.
    EXPECT_EQ((reconstruct::FreeForm() << -0.0f).line(), " 0");
    EXPECT_EQ((reconstruct::FreeForm() << -12 << 1.0E25f).line(), " -12 1E+25");
}

TEST(HalfLifeLine, FixedBelow1200ExponentFrom1200) {
    EXPECT_EQ(reconstruct::half_life_line(30.0f), "               E=   30.00");
    // The limit is tested on the value, not on its printed width: 1199.99 is still fixed, 1200
    // itself is the first in exponent form.
    EXPECT_EQ(reconstruct::half_life_line(1199.99f), "               E= 1199.99");
    EXPECT_EQ(reconstruct::half_life_line(1200.0f), "               E=  0.12E+04");
}

// ---- steps on a small grid in memory -----------------------------------------------------

// A grid of NX x NY with every knot of code `code` and the field `value`.
Field grid(int nx, int ny, int code = 1, float value = 0.0f) {
    Field f(model::Plane<int>(model::Grid{nx, ny}, code));
    // The value plane takes its size from the field's own grid, so both planes cover the same
    // knots.
    f.value = model::Plane<float>(f.grid(), value);
    return f;
}

// The model of that grid with its S-stations.
ModelInputs stations(const Field& field, std::vector<PointValue> list, float bgs = 0.0f) {
    ModelInputs m;
    // Grid and codes are copied from the field, so the stations and the field cannot disagree
    // about the knots.
    m.grid = field.grid();
    m.knot_code = field.code;
    m.bgs = bgs;
    m.s_stations = std::move(list);
    return m;
}

// Stands in for the result of choose_best_trial; a test sets only the further members its step
// needs.
GroupFit best_trial(int best, float least_error = 1.0f) {
    GroupFit fit;
    fit.choice.best_trial = best;
    fit.choice.least_error = least_error;
    return fit;
}

// Counts whole lines that match exactly, so a difference in a blank or a digit gives 0.
int count_lines(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

std::string pad70(std::string text) {
    // The expected message lines are filled with blanks to 70 characters; a text longer than that
    // would be cut here.
    text.resize(70, ' ');
    return text;
}

const std::string PRESS_ENTER = " Press ENTER to continue.";

// The station table of `model` on `field` into a fit report begun for it; the report file
// afterwards.
std::string run_error_of_fit(testing_support::TestMachine& m, const ModelInputs& model, const Field& field,
                             const GroupFit& fit = best_trial(2)) {
    // The report is begun before error_of_fit writes to it and closed before the file is read
    // back, so the returned text is complete.
    Reports reports(m.run);
    reports.begin_fit_report();
    reconstruct::error_of_fit(m.run, model, fit, field, reports);
    reports.close();
    return m.dir.read("INFORM1.AUX");
}

TEST(ErrorOfFit, PagesOfTenWaitAfterEachFullPage) {
    // The waits follow ns / 10 in whole numbers: 11 stations wait once after the tenth, and the
    // single line of the second page adds none.
    for (auto [ns, waits] : std::vector<std::pair<int, int>>{{10, 1}, {11, 1}, {20, 2}, {3, 0}}) {
        SCOPED_TRACE(ns);
        // A new machine for each case keeps console lines and files of one count out of the next.
        testing_support::TestMachine m;
        const Field field = grid(3, 3, 1, 2.0f);
        const std::string report =
            run_error_of_fit(m, stations(field, std::vector<PointValue>(static_cast<std::size_t>(ns), {2, 2, 2.0f})), field);
        const auto& lines = m.console.lines();
        EXPECT_EQ(count_lines(lines, PRESS_ENTER), waits);
        // Every station line reaches the console and the report.
        const std::string first = "    1           2   2          2.00            2.00            0.00";
        EXPECT_EQ(count_lines(lines, first), 1);
        EXPECT_NE(report.find(first + "\n"), std::string::npos);
    }
}

TEST(ErrorOfFit, ElevenStationsSecondPageHasOneLineAndNoWait) {
    testing_support::TestMachine m;
    const Field field = grid(3, 3, 1, 2.0f);
    run_error_of_fit(m, stations(field, std::vector<PointValue>(11, {2, 2, 2.0f})), field);
    const auto& lines = m.console.lines();
    const auto wait = std::find(lines.begin(), lines.end(), PRESS_ENTER);
    // Station numbers are right-aligned in five columns, so a line beginning with "   11" is the
    // eleventh station.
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
    const Field field = grid(3, 3, 1, 2.0f);
    run_error_of_fit(m, stations(field, std::vector<PointValue>(10, {2, 2, 2.0f})), field);
    // The tenth line, "(/)", the wait ("(/,...)" and "(/)" after the key), the closing "(/)".
    const std::vector<std::string> tail = {
        "   10           2   2          2.00            2.00            0.00",
        "", "", "", PRESS_ENTER, "", "", "", ""};
    const auto& lines = m.console.lines();
    // Guards the subtraction below, which would step before the first line if the console held
    // fewer than nine lines.
    ASSERT_GE(lines.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(tail.size()), lines.end()), tail);
}

TEST(ErrorOfFit, ExponentFormFromMeasuredOrCalculated999) {
    testing_support::TestMachine m;
    Field field = grid(3, 3, 1, 998.0f);
    // Only this knot reaches 999 as a calculated value; the other knots stay at 998, just under
    // the limit.
    field.value.at(2, 3) = 999.0f;
    run_error_of_fit(m, stations(field, {{2, 2, 999.0f}, {2, 3, 1.0f}, {2, 2, 997.0f}}), field);
    const auto& lines = m.console.lines();
    // One value of 999 or more turns the whole line to exponent form. The last column is
    // calculated minus measured, 998 - 999 = -1, and 997 against 998 stays in fixed form.
    EXPECT_EQ(count_lines(lines, "    1           2   2       0.999E+03       0.998E+03      -0.100E+01"), 1);
    EXPECT_EQ(count_lines(lines, "    2           2   3       0.100E+01       0.999E+03       0.998E+03"), 1);
    EXPECT_EQ(count_lines(lines, "    3           2   2        997.00          998.00            1.00"), 1);
}

TEST(ErrorOfFit, RatiosAndTooLargeError) {
    {
        testing_support::TestMachine m;
        const Field field = grid(3, 3, 1, 2.0f);
        // ratios 0.5 and -0.5
        const std::string report =
            run_error_of_fit(m, stations(field, {{2, 2, 1.0f}, {2, 2, 3.0f}}), field, best_trial(2, 1.0E25f));
        EXPECT_NE(report.find("          quadratic error=  0.10E+26\n"), std::string::npos);
        // The calculated value is 2, so the ratios are (2 - 1) / 2 and (2 - 3) / 2. Their signs
        // must not cancel: a plain mean would print 0 instead of 0.5.
        EXPECT_NE(report.find("           " + std::string(32, '\xC4') + "  =   0.500E+00\n"), std::string::npos);
    }
    {
        testing_support::TestMachine m;
        const Field field = grid(3, 3);
        // CALC 0: the first counts 1, the second is too large
        const std::string report = run_error_of_fit(m, stations(field, {{2, 2, 0.0f}, {2, 2, 5.0f}}), field);
        // The warning takes the place of the error figure, so the heading must be absent.
        EXPECT_EQ(report.find("ERROR OF FIT"), std::string::npos);
        EXPECT_NE(report.find(" The error is too large. Check the compatibility of measured\n"
                              " concentrations and field values at the open boundaries.\n\n"),
                  std::string::npos);
        // Two stations do not fill a page, so this wait belongs to the warning and not to the
        // station table.
        EXPECT_EQ(count_lines(m.console.lines(), PRESS_ENTER), 1);
    }
}

TEST(ShowGroupFactors, WaitsAndFactorLines) {
    {
        testing_support::TestMachine m;
        GroupFit fit = best_trial(2);
        // With a single group there are no factors to list, and one wait with the bell line is all
        // that is checked.
        fit.ng = 1;
        reconstruct::show_group_factors(m.run, fit);
        EXPECT_EQ(count_lines(m.console.lines(), PRESS_ENTER), 1);
        EXPECT_EQ(count_lines(m.console.lines(), " \a"), 1);
    }
    {
        testing_support::TestMachine m;
        GroupFit fit = best_trial(2);
        fit.ng = 3;
        // The first index is the trial, the second the group. Groups 2 and 3 appear as inputs 1
        // and 2, so ng = 3 gives two factor lines.
        fit.group_factor[2][2] = 1.5f;
        fit.group_factor[2][3] = 0.25f;
        fit.group_factor[1][2] = 7.0f;  // not the best trial
        reconstruct::show_group_factors(m.run, fit);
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
    // The advice is built on the middle trial's 10: three times it, 30.00, when trial 1 is best,
    // and a third of it, 3.33, when trial 3 is best. Trial 2 needs no advice and shows the
    // quadratic error instead. Ratio 0.05 adds the insensitivity text ahead of any advice, 0.5
    // does not.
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
        Field field = grid(3, 3);
        // Trials are numbered from 1, so entry 0 is only a filler without a value.
        field.trial_half_life = {std::nullopt, 20.0f, 10.0f, 5.0f};
        GroupFit fit = best_trial(c.best);
        fit.choice.sensitivity_ratio = c.ratio;
        // Only the number of stations matters to these cases, so default ones will do.
        const ModelInputs model = stations(field, std::vector<PointValue>(static_cast<std::size_t>(c.ns)));
        // begin_fit_report is not called, so lines in INFORM1.AUX come from predict_extinction
        // alone; with no stations the file must not even be created.
        Reports reports(m.run);
        reconstruct::predict_extinction(m.run, model, fit, field, reports);
        reports.close();
        const auto& lines = m.console.lines();
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(lines[2], " The prediction for the extinction constant is:");
        // The console gives the half-life of the chosen trial itself, for example 20.00 for trial
        // 1, not the advised 30.00.
        EXPECT_EQ(lines[4], reconstruct::half_life_line(*field.trial_half_life[static_cast<std::size_t>(c.best)]));
        EXPECT_EQ(count_lines(lines, "          quadratic error=  0.10E+01"),
                  c.quadratic_error_on_console ? 1 : 0);
        if (c.ns == 0) {
            EXPECT_FALSE(m.dir.exists("INFORM1.AUX"));
            continue;
        }
        std::string expected;
        for (const auto& l : c.inform1) expected += l + "\n";
        EXPECT_EQ(m.dir.read("INFORM1.AUX"), expected);
    }
}

TEST(PredictExtinction, NoAdviceWithoutTheMiddleTrial) {
    testing_support::TestMachine m;
    Field field = grid(3, 3);
    // Trial 1 is best and would call for advice, but the middle value it is computed from is
    // missing.
    field.trial_half_life = {std::nullopt, 20.0f, std::nullopt, std::nullopt};
    GroupFit fit = best_trial(1);
    // 0.5 is high enough to keep the insensitivity text away, so an empty report means that the
    // advice was left out too.
    fit.choice.sensitivity_ratio = 0.5f;
    Reports reports(m.run);
    reconstruct::predict_extinction(m.run, stations(field, {{2, 2, 1.0f}}), fit, field, reports);
    reports.close();
    EXPECT_EQ(m.dir.read("INFORM1.AUX"), "");
}

// A 5 x 5 grid, land frame, the inner 3 x 3 of code 1 with a code-4 knot at (3,3).
Field b_point_grid() {
    Field f = grid(5, 5, 0, 1.0f);
    for (int i = 2; i <= 4; ++i)
        for (int j = 2; j <= 4; ++j) f.code.at(i, j) = 1;
    f.code.at(3, 3) = 4;
    // 5 lies above the 1.0 of the surrounding knots, so the grid as built gives no warning until a
    // test raises a neighbour.
    f.value.at(3, 3) = 5.0f;
    return f;
}

TEST(CheckBiPoints, WarningOnlyForALargerWaterNeighbour) {
    {   // equal neighbours and a larger land value: nothing
        testing_support::TestMachine m;
        Field f = b_point_grid();
        // A neighbour equal to the knot's own 5 is not larger and must not warn.
        f.value.at(2, 2) = 5.0f;
        // (1,1) is two steps away from (3,3) and is land; (2,4) below touches it diagonally but
        // has code 0, so neither 99 may count.
        f.value.at(1, 1) = 99.0f;
        f.code.at(2, 4) = 0;
        f.value.at(2, 4) = 99.0f;
        reconstruct::check_bi_points(m.run, f);
        EXPECT_TRUE(m.console.lines().empty());
    }
    for (int code : {-1, 1, 4, 10}) {
        SCOPED_TRACE(code);
        testing_support::TestMachine m;
        Field f = b_point_grid();
        // With code 4 this knot is checked as well, and before (3,3), but its 6 exceeds the 5 and
        // 1 of its water neighbours. It must not take number 1 in the table.
        f.code.at(2, 3) = code;
        f.value.at(2, 3) = 6.0f;
        // (4,4) touches (3,3) only at a corner, so diagonal neighbours take part in the maximum.
        f.value.at(4, 4) = 7.0f;  // VMAX is the largest, not the first larger
        reconstruct::check_bi_points(m.run, f);
        const auto& lines = m.console.lines();
        EXPECT_EQ(count_lines(lines, "    1           3   3       0.500E+01       0.700E+01"), 1);
        EXPECT_EQ(count_lines(lines, PRESS_ENTER), 2);
    }
}

TEST(CheckBiPoints, TwoKnotsOneWarningBlock) {
    testing_support::TestMachine m;
    Field f = grid(5, 6, 0, 2.0f);
    for (int i = 2; i <= 4; ++i)
        for (int j = 2; j <= 5; ++j) f.code.at(i, j) = 1;
    // The two code-4 knots are three columns apart, so neither is a neighbour of the other and
    // both are measured against the surrounding 2.0.
    f.code.at(3, 2) = 4;
    f.code.at(3, 5) = 4;
    f.value.at(3, 2) = 1.0f;
    f.value.at(3, 5) = 0.5f;
    reconstruct::check_bi_points(m.run, f);
    const auto& lines = m.console.lines();
    const std::string first = pad70(" There is a Bi-point at which the concentration field has a smaller");
    // The message is printed once, however many knots fail; each failing knot adds only a numbered
    // row to the one table.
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
    // One wait closes the table, as the tail shows; the other comes earlier in the block.
    EXPECT_EQ(count_lines(lines, PRESS_ENTER), 2);
    EXPECT_EQ(count_lines(lines, pad70("   No.        grid coor.      concent.     max. concent.")), 1);
}

TEST(CheckBiPoints, KnotOnTheFrameLooksOnlyInsideTheGrid) {
    testing_support::TestMachine m;
    Field f = grid(3, 3, 1, 1.0f);
    // A corner knot has only three neighbours inside the grid, (1,2), (2,1) and (2,2). The search
    // must be clipped there, and since all values are 1.0 nothing is reported.
    f.code.at(1, 1) = 4;
    reconstruct::check_bi_points(m.run, f);
    EXPECT_TRUE(m.console.lines().empty());
}

}  // namespace
