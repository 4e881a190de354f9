// The band rows: knot numbering, band width, the boundary rule of every neighbour code and
// the point inputs, on small fixtures built in memory.
#include "solve/system.h"

#include <cmath>

#include <gtest/gtest.h>

#include "solve/exp_fit_coef.h"

namespace {

using solve::SolverModel;

TEST(KnotNumbering, RowOrderOverTheWholeGrid) {
    SolverModel m = solve::empty_model(4, 5);
    const char* rows[] = {"00000", "01110", "01010", "00000"};
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 5; ++j) solve::set_code(m, i, j, rows[i - 1][j - 1] - '0');
    EXPECT_EQ(solve::number_knots(m), 5);
    EXPECT_EQ(m.knot_number(2, 2), 1);
    EXPECT_EQ(m.knot_number(2, 3), 2);
    EXPECT_EQ(m.knot_number(2, 4), 3);
    EXPECT_EQ(m.knot_number(3, 2), 4);
    EXPECT_EQ(m.knot_number(3, 4), 5);
    EXPECT_EQ(m.knot_number(3, 3), 0);
    EXPECT_EQ(solve::knot_of_number(m, 4).i, 3);
    EXPECT_EQ(solve::knot_of_number(m, 4).j, 2);
    const solve::BandWidth w = solve::band_width(m);
    EXPECT_EQ(w.width, 7);  // (2,2) -> (3,2) is 3 knots on
    EXPECT_EQ(w.diag_pos, 4);
}

TEST(GroupColumns, HighestQPointGroupDecides) {
    struct Case { std::vector<int> groups; int ng; };
    const Case cases[] = {{{}, 1}, {{0, 0}, 1}, {{0, 2}, 3}, {{4}, 5}, {{1, 3, 2}, 4}};
    for (const Case& c : cases) {
        SolverModel m = solve::empty_model(3, 3);
        m.nb = 1;
        m.point_table.push_back({2, 2, 1.0f, 4});  // a B-point's group does not count
        for (int g : c.groups) m.point_table.push_back({2, 2, 1.0f, g});
        m.nq = static_cast<int>(c.groups.size());
        EXPECT_EQ(solve::group_columns(m), c.ng);
    }
}

// One interior knot (3,3) in a 5 x 5 grid; the neighbour under test gets `code`, the other
// three are RESTRICTED (value 0, no effect). U and V differ at the knot and its neighbours.
struct OneKnot {
    SolverModel m = solve::empty_model(5, 5);
    solve::BandSystem s;
    OneKnot(int ni, int nj, int code) {
        for (int i = 2; i <= 4; ++i)
            for (int j = 2; j <= 4; ++j) solve::set_code(m, i, j, model::RESTRICTED);
        solve::set_code(m, 3, 3, model::INTERIOR);
        solve::set_code(m, ni, nj, code);
        for (int i = 1; i <= 5; ++i)
            for (int j = 1; j <= 5; ++j) {
                m.solver_field[common::mask_index(m.grid, i, j) - 1] = 0.7f;
                m.solver_field[common::mask_index2(m.grid, i, j) - 1] = -0.3f;
            }
        m.solver_field[common::mask_index(m.grid, 3, 3) - 1] = 0.4f;
        m.solver_field[common::mask_index2(m.grid, 3, 3) - 1] = -0.25f;
        m.open_value = {10.0f, 20.0f, 30.0f, 40.0f};
        // Two B-points on the neighbour's cell and one elsewhere.
        m.point_table = {{ni, nj, 2.0f, 0}, {1, 1, 100.0f, 0}, {ni, nj, 3.0f, 1}};
        m.nb = 3;
        solve::number_knots(m);
        s = solve::zeroed_system(m.kount, solve::band_width(m));
        EXPECT_EQ(solve::build_rows(m, 0.2, s).rows, 1);
    }
};

TEST(BoundaryRules, EachNeighbourCodeOnItsOwn) {
    const solve::StencilCoef ci = solve::exp_fit_coef(0.4f, 0.2);
    const solve::StencilCoef cj = solve::exp_fit_coef(-0.25f, 0.2);
    const double diag = ci.c_diag + cj.c_diag;
    struct Side { int i, j; double a; double wn; };
    // The neighbours in their coefficients; Wn of an outflow knot is its own U along I and
    // its own V along J.
    const Side sides[] = {{2, 3, ci.c_minus, 0.7f}, {3, 2, cj.c_minus, -0.3f}, {3, 4, cj.c_plus, -0.3f},
                          {4, 3, ci.c_plus, 0.7f}};
    for (const Side& side : sides) {
        struct Case { int code; double diagonal, rhs; };
        const Case cases[] = {
            {0, diag - side.a, 0.0},                                    // LAND: zero flux
            {2, diag - side.a, 0.0},                                    // BOUNDARY: zero flux
            {-1, diag - side.a, 0.0},                                   // negative codes as zero flux
            {3, diag, 0.0},                                             // RESTRICTED: value 0
            {4, diag, 5.0 * side.a},                                    // both B-points of the cell
            {5, diag, 10.0 * side.a},                                   // valued open boundaries 1..4
            {6, diag, 20.0 * side.a},
            {7, diag, 30.0 * side.a},
            {8, diag, 40.0 * side.a},
            {9, diag - side.a / (1.0 + 2.0 * std::fabs(side.wn)), 0.0},  // outflow
            {10, diag, 0.0},                                            // value 0
        };
        for (const Case& c : cases) {
            OneKnot k(side.i, side.j, c.code);
            EXPECT_NEAR(k.s.b(1, 1), c.diagonal, 1e-12) << side.i << "," << side.j << " code " << c.code;
            EXPECT_NEAR(k.s.rhs_at(1, 1), c.rhs, 1e-12) << side.i << "," << side.j << " code " << c.code;
            for (int col = 2; col <= solve::MAX_COLUMNS; ++col) EXPECT_EQ(k.s.rhs_at(1, col), 0.0);
        }
    }
}

TEST(BoundaryRules, FixedPointWithoutBPointContributesNothing) {
    OneKnot k(2, 3, model::FIXED_POINT);
    k.m.point_table.clear();
    k.m.nb = 0;
    k.s = solve::zeroed_system(1, solve::band_width(k.m));
    solve::build_rows(k.m, 0.2, k.s);
    EXPECT_EQ(k.s.rhs_at(1, 1), 0.0);
}

TEST(BoundaryRules, InteriorNeighboursTakeTheirCoefficientsInTheBand) {
    // Without currents and decay every row is the five-point Laplacian.
    SolverModel m = solve::empty_model(5, 6);
    for (int i = 2; i <= 4; ++i)
        for (int j = 2; j <= 5; ++j) solve::set_code(m, i, j, model::INTERIOR);
    solve::number_knots(m);  // 12 knots in rows of 4
    const solve::BandWidth w = solve::band_width(m);
    ASSERT_EQ(w.width, 9);
    solve::BandSystem s = solve::zeroed_system(m.kount, w);
    ASSERT_EQ(solve::build_rows(m, 0.0, s).rows, 12);
    // Knot 1 (2,2): two zero-flux neighbours, (2,3) = knot 2 and (3,2) = knot 5.
    EXPECT_EQ(s.b(1, 5), 2.0);
    EXPECT_EQ(s.b(1, 6), -1.0);
    EXPECT_EQ(s.b(1, 9), -1.0);
    // Knot 6 (3,3): four interior neighbours, knots 2, 5, 7 and 10.
    EXPECT_EQ(s.b(6, 5), 4.0);
    EXPECT_EQ(s.b(6, 1), -1.0);
    EXPECT_EQ(s.b(6, 4), -1.0);
    EXPECT_EQ(s.b(6, 6), -1.0);
    EXPECT_EQ(s.b(6, 9), -1.0);
    double sum = 0.0;
    for (int p = 1; p <= 9; ++p) sum += s.b(6, p);
    EXPECT_EQ(sum, 0.0);
}

TEST(PointInputs, InputsOfOneKnotAddUpInTheirColumns) {
    SolverModel m = solve::empty_model(3, 3);
    solve::set_code(m, 2, 2, model::INTERIOR);
    solve::number_knots(m);
    m.point_table = {{2, 2, 9.0f, 0},  // a B-point: not an input
                     {2, 2, 1.0f, 0}, {2, 2, 2.0f, 0}, {2, 2, 4.0f, 2}, {2, 2, 8.0f, 2}, {2, 2, 16.0f, 4}};
    m.nb = 1;
    m.nq = 5;
    solve::BandSystem s = solve::zeroed_system(1, solve::band_width(m));
    s.rhs_at(1, 3) = 32.0;  // a variable continuous input of group 2
    EXPECT_FALSE(solve::add_point_inputs(m, s));
    EXPECT_EQ(s.rhs_at(1, 1), 3.0);
    EXPECT_EQ(s.rhs_at(1, 2), 0.0);
    EXPECT_EQ(s.rhs_at(1, 3), 44.0);
    EXPECT_EQ(s.rhs_at(1, 5), 16.0);
}

TEST(PointInputs, FirstPointOffAnInteriorKnotStopsTheInputs) {
    SolverModel m = solve::empty_model(4, 4);
    solve::set_code(m, 2, 2, model::INTERIOR);
    solve::set_code(m, 2, 3, model::BOUNDARY);
    solve::number_knots(m);
    m.point_table = {{2, 2, 1.0f, 0}, {2, 3, 1.0f, 0}, {9, 9, 1.0f, 0}};
    m.nq = 3;
    solve::BandSystem s = solve::zeroed_system(1, solve::band_width(m));
    const auto bad = solve::add_point_inputs(m, s);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->i, 2);
    EXPECT_EQ(bad->j, 3);
    m.point_table.erase(m.point_table.begin() + 1);
    m.nq = 2;
    const auto outside = solve::add_point_inputs(m, s);  // a cell outside the grid is refused too
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->i, 9);
}

}  // namespace
