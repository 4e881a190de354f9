// Continuous extinction and input, the group columns, and the decisions that mend a literal
// reading of the solver: each through a run of tovel2 on a small model.
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fixture.h"
#include "model/zaga.h"
#include "records/run_error.h"
#include "solve/exp_fit_coef.h"
#include "solve/system.h"

namespace {

using solve_test::ended_at_mesh_error;
using solve_test::Point;
using solve_test::Solver;
using solve_test::Zaton;
using Lines = std::vector<std::string>;

// One interior knot (2,2) among RESTRICTED knots and no decay: its diagonal is 2 + 2 and
// every value in ZAGA.AUX is its right-hand side divided by 4.
Zaton one_knot() {
    Zaton z;
    z.rows = {"333", "313", "333"};
    return z;
}

std::string input_aux(int group, float value) {
    return solve_test::input_header(0.0f, value, group, 1.0f) +
           solve_test::grid_field_text(3, 3, value);
}

std::vector<float> columns_of(const model::Trial& t) {
    std::vector<float> out;
    for (const auto& b : t.blocks) out.push_back(b.values.at(0));
    return out;
}

TEST(Tovel2Inputs, ContinuousInputAndPointInputsShareTheColumns) {
    struct Case {
        const char* what;
        std::vector<Point> q;
        std::optional<std::pair<int, float>> input;  // INPUT_GROUP, value
        std::vector<float> columns;                  // the field in each column, NG of them
    };
    const Case cases[] = {
        {"fixed inputs of one knot add up", {{2, 2, 4.0f, 0}, {2, 2, 8.0f, 0}}, {}, {3.0f}},
        {"groups 0 and 2: NG 3, column 2 empty", {{2, 2, 4.0f, 0}, {2, 2, 8.0f, 2}}, {}, {1.0f, 0.0f, 2.0f}},
        {"two inputs of one group add up", {{2, 2, 1.0f, 2}, {2, 2, 2.0f, 2}}, {}, {0.0f, 0.0f, 0.75f}},
        {"fixed continuous input plus a fixed point", {{2, 2, 2.0f, 0}}, std::pair{0, 10.0f}, {3.0f}},
        {"variable continuous input raises NG", {{2, 2, 4.0f, 0}, {2, 2, 4.0f, 1}}, std::pair{2, 8.0f},
         {1.0f, 1.0f, 2.0f}},
        {"a group input adds to the continuous input of its column", {{2, 2, 4.0f, 2}}, std::pair{2, 8.0f},
         {0.0f, 0.0f, 3.0f}},
        {"a continuous input never lowers NG", {{2, 2, 4.0f, 3}}, std::pair{1, 8.0f}, {0.0f, 2.0f, 0.0f, 1.0f}},
        {"INPUT_GROUP above 4 is a fixed input", {{2, 2, 4.0f, 1}}, std::pair{7, 8.0f}, {2.0f, 1.0f}},
        {"a negative INPUT_GROUP is a fixed input", {}, std::pair{-1, 8.0f}, {2.0f}},
    };
    for (const Case& c : cases) {
        Zaton z = one_knot();
        z.q = c.q;
        Solver s(z);
        if (c.input) s.machine.dir.write("INPUT.AUX", input_aux(c.input->first, c.input->second));
        s.run();
        const auto trials = model::read_zaga(s.machine.dir / "ZAGA.AUX", 1);
        ASSERT_EQ(trials.size(), 1u) << c.what;
        EXPECT_EQ(trials[0].header.ng, static_cast<int>(c.columns.size())) << c.what;
        EXPECT_EQ(columns_of(trials[0]), c.columns) << c.what;
        const bool told = std::find(s.console().begin(), s.console().end(),
                                    " The continuous input has been read out.") != s.console().end();
        EXPECT_EQ(told, c.input.has_value()) << c.what;
    }
}

std::string degrad_aux(const std::string& header, float value) {
    return header + "\n" + solve_test::grid_field_text(3, 3, value);
}

TEST(Tovel2Inputs, ContinuousExtinctionAddsToTheReactionOfBothDirections) {
    Zaton z = one_knot();
    z.q = {{2, 2, 4.0f, 0}};
    z.s = {{2, 2, 1.0f, 0}};  // three trials: DEGRAD.AUX is read in each
    Solver s(z);
    s.machine.dir.write("DEGRAD.AUX", degrad_aux("1.0 2.0 99", 0.5f));
    s.run();
    const auto trials = model::read_zaga(s.machine.dir / "ZAGA.AUX", 1);
    ASSERT_EQ(trials.size(), 3u);
    const double diagonal = 2.0 * solve::exp_fit_coef(0.0, 0.5).c_diag;
    for (const auto& t : trials) EXPECT_NEAR(t.blocks[0].values[0], 4.0 / diagonal, 5e-5);
    EXPECT_EQ(std::count(s.console().begin(), s.console().end(), " The continuous extinction has been read out."), 3);
}

TEST(Tovel2Inputs, DegradWithoutFieldIsSkippedSilently) {
    for (const std::string contents : {"", "1.0 2.0 3\n"}) {
        Zaton z = one_knot();
        z.q = {{2, 2, 4.0f, 0}};
        Solver s(z);
        s.machine.dir.write("DEGRAD.AUX", contents);
        s.run();
        EXPECT_THAT(s.console(), testing::Not(testing::Contains(" The continuous extinction has been read out.")));
        EXPECT_EQ(model::read_zaga(s.machine.dir / "ZAGA.AUX", 1).at(0).blocks[0].values[0], 1.0f);
    }
}

TEST(Tovel2ModelFile, OpenValuesByPositionAndNoBiPointRecords) {
    // The interior knot's I-1 neighbour is on valued open boundary 1, whose record comes
    // first although it carries the number 2; NBI 2 announces records that are not there.
    Zaton z = one_knot();
    z.code(1, 2) = '5';
    z.open = {8.0f, 100.0f};
    z.open_numbers = {2, 1};
    z.nbi = 2;
    z.tail = "garbage that is never read\n";
    Solver s(z);
    s.run();
    const auto trials = model::read_zaga(s.machine.dir / "ZAGA.AUX", 1);
    ASSERT_EQ(trials.size(), 1u);
    EXPECT_EQ(trials[0].blocks[0].values[0], 2.0f);  // 8 * coefficient 1 / diagonal 4
}

TEST(Tovel2Decisions, SmallReactionNumbersKeepTheirDecay) {
    // A closed basin with one source: at steady state the decay of all knots takes up the
    // source. REACTION 1e-8 is below the resolution of a single-precision diagonal of 4.
    Zaton z = Zaton::basin(5, 6);
    const float reaction = 1.0e-8f;
    z.lambda = reaction * 2.0f * z.disp / 1.0e10f;
    z.q = {{3, 3, 1.0f, 0}};
    Solver s(z);
    s.run();
    const auto trials = model::read_zaga(s.machine.dir / "ZAGA.AUX", 12);
    ASSERT_EQ(trials.size(), 1u);
    const auto c = solve::exp_fit_coef(0.0, solve::base_reaction(z.lambda, 1.0e5f, z.disp));
    const double decay_per_knot = 2.0 * (c.c_diag - c.c_plus - c.c_minus);
    double taken_up = 0.0;
    for (float x : trials[0].blocks[0].values) taken_up += decay_per_knot * x;
    EXPECT_NEAR(taken_up, 1.0, 1e-3);
}

TEST(Tovel2Decisions, NegativeExtinctionWarnsAndANegativePivotEndsTheRun) {
    // DEG -1 with a current of W 0.5 along I: T < 0 in both directions, taken as 0; with four
    // BOUNDARY neighbours the diagonal is 4 - (0.625 + 1.625 + 1 + 1) = -0.25.
    Zaton z = Zaton::basin(5, 5, '2');
    z.code(3, 3) = '1';
    z.q = {{3, 3, 1.0f, 0}};
    Solver s(z);
    s.machine.dir.write("DRAGA.AUX", solve_test::draga_text(5, 5, 1.0f, 0.0f));
    s.machine.dir.write("DEGRAD.AUX", "0 0 0\n" + solve_test::grid_field_text(5, 5, -1.0f));
    s.run();
    EXPECT_THAT(s.console(), testing::Contains(" Negative extinction at the knot   3   3: T taken as 0."));
    EXPECT_THAT(s.console(), testing::Contains("   1 -0.25E+00"));
    EXPECT_TRUE(ended_at_mesh_error(s, " Inappropriate numerical mesh: no positive pivot at the knot   3   3"));
}

TEST(Tovel2Decisions, AValueBeyondSinglePrecisionEndsTheRunWithoutZaga) {
    // One knot among four BOUNDARY neighbours with REACTION 1.0E-3 per direction
    // (LAMBDA 2.0E-8, H 1 km, DISP 1.0E5): its diagonal is 2*(C_DIAG - C_PLUS - C_MINUS)
    // = 4R*tanh(R/2), about 2.0E-3, so an input of 3.0E38 gives 1.5E41, beyond any float.
    Zaton z = Zaton::basin(3, 3, '2');
    z.code(2, 2) = '1';
    z.lambda = 2.0e-8f;
    z.q = {{2, 2, 3.0e38f, 0}};
    Solver s(z);
    s.run();
    EXPECT_TRUE(ended_at_mesh_error(s, " Inappropriate numerical mesh: no finite value at the knot   2   2"));
}

TEST(Tovel2Decisions, InputRowsLongerThanAThousandValuesAreReadWhole) {
    // 3 x 1200 knots: one interior row of 1198 knots between LAND, a uniform fixed continuous
    // input of 1 and REACTION 0.5 per direction (LAMBDA 1.0E-5). The field is uniform,
    // 1/(2*(C_DIAG - C_PLUS - C_MINUS)) = 1/(4R*tanh(R/2)) with R = sqrt(0.5), about 1.0409,
    // also beyond the 1000th knot of the row.
    Zaton z = Zaton::basin(3, 1200);
    z.lambda = 1.0e-5f;
    Solver s(z);
    // (2I4) runs NX and NY of four digits together; the free-form header keeps them apart.
    std::string text = z.text();
    text.replace(0, text.find('\n'), "   3 1200 0.1000E+01");
    s.machine.dir.write("ZATON.AUX", text);
    s.machine.dir.write("INPUT.AUX", solve_test::input_header(1.0f, 1.0f, 0, 1.0f) +
                                         solve_test::grid_field_text(3, 1200, 1.0f));
    s.run();
    const auto trials = model::read_zaga(s.machine.dir / "ZAGA.AUX", 1198);
    ASSERT_EQ(trials.size(), 1u);
    const double r = std::sqrt(0.5);
    const double uniform = 1.0 / (4.0 * r * std::tanh(r / 2.0));
    const std::vector<float>& x = trials[0].blocks[0].values;
    for (std::size_t l : {std::size_t{0}, std::size_t{997}, std::size_t{998}, std::size_t{1100}, std::size_t{1197}})
        EXPECT_NEAR(x[l], uniform, 5.1e-4) << "knot " << l + 1;  // four digits in ZAGA.AUX
}

TEST(Tovel2Decisions, RowsWiderThanAThousandPositionsFitTheirBuffer) {
    // Knot (2,2) is number 1 and (3,2) number 501: WIDTH 1001, within the capacity at KOUNT 501.
    Zaton z = Zaton::basin(4, 503, '0');
    for (int j = 2; j <= 501; ++j) z.code(2, j) = '1';
    z.code(3, 2) = '1';
    z.lambda = 1.0e-6f;
    z.q = {{3, 2, 1.0f, 0}};
    Solver s(z);
    s.run();
    EXPECT_THAT(s.console(), testing::Contains(testing::HasSubstr("    501")));
    const auto trials = model::read_zaga(s.machine.dir / "ZAGA.AUX", 501);
    ASSERT_EQ(trials.size(), 1u);
    EXPECT_GT(trials[0].blocks[0].values[500], trials[0].blocks[0].values[0]);
    EXPECT_GT(trials[0].blocks[0].values[0], trials[0].blocks[0].values[499]);
}

TEST(Tovel2Decisions, TablesOfTheModelFileAreNeverOverrun) {
    Zaton many = one_knot();
    for (int k = 0; k < 601; ++k) many.s.push_back({2, 2, 1.0f, 0});
    Solver s(many);
    try {
        s.run();
        ADD_FAILURE() << "601 point records accepted";
    } catch (const records::RunError& e) {
        EXPECT_EQ(e.file(), "ZATON.AUX");
        EXPECT_THAT(e.cause(), testing::HasSubstr("record"));
    }
    EXPECT_FALSE(s.exists("ZAGA.AUX"));
}

}  // namespace
