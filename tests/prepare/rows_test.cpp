// The rows of the user's data file: every code, the comma columns, the group digit, the
// numbers and their limits.
#include "prepare/rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using prepare::ParsedRow;
using prepare::RowCode;
using prepare::RowOutcome;

struct RowCase {
    std::string line;
    RowCode code;
    RowOutcome outcome;
    std::vector<float> values;  // checked when the outcome is Ok
    int group = 0;
};

// `prefix`, then blanks, then `text` from the 1-based column `col` of the line on.
std::string row_with(const std::string& prefix, std::size_t col, const std::string& text) {
    return prefix + std::string(col - 1 - prefix.size(), ' ') + text;
}

TEST(Rows, EveryCodeAndItsChecks) {
    const RowOutcome ok = RowOutcome::Ok, err = RowOutcome::RowError;
    const std::vector<RowCase> cases = {
        // E: one letter and a comma in column 2; separators are blanks and commas.
        {"E,30", RowCode::HalfLife, ok, {30.0f}},
        {"E, 30", RowCode::HalfLife, ok, {30.0f}},
        {"E,,30", RowCode::HalfLife, ok, {30.0f}},
        {"E, ,, 30 ,", RowCode::HalfLife, ok, {30.0f}},
        {"E,30,40 and anything", RowCode::HalfLife, ok, {30.0f}},
        {"E 30", RowCode::HalfLife, err, {}},
        {"E,", RowCode::HalfLife, err, {}},
        {"E", RowCode::HalfLife, err, {}},
        // Numbers: (G15.0) fields, finite decimal numbers of at most 15 characters.
        {"E,1.5E3", RowCode::HalfLife, ok, {1500.0f}},
        {"E,1.5d3", RowCode::HalfLife, ok, {1500.0f}},
        {"E,1.5+3", RowCode::HalfLife, ok, {1500.0f}},
        {"E,-.5", RowCode::HalfLife, ok, {-0.5f}},
        {"E,7.", RowCode::HalfLife, ok, {7.0f}},
        {"E,123456789012345", RowCode::HalfLife, ok, {123456789012345.0f}},
        {"E,1234567890123456", RowCode::HalfLife, err, {}},
        {"E,3x", RowCode::HalfLife, err, {}},
        {"E,nan", RowCode::HalfLife, err, {}},
        {"E,inf", RowCode::HalfLife, err, {}},
        {"E,-Infinity", RowCode::HalfLife, err, {}},
        {"E,0x10", RowCode::HalfLife, err, {}},
        {"E,1e39", RowCode::HalfLife, err, {}},
        {"E;30", RowCode::HalfLife, err, {}},
        // N, NS, NW.
        {"N,5", RowCode::Background, ok, {5.0f}},
        {"N,-5", RowCode::Background, ok, {-5.0f}},
        {"NS,7", RowCode::Background, ok, {7.0f}},
        {"NW,8", RowCode::WaterBackground, ok, {8.0f}},
        {"NW 8", RowCode::WaterBackground, err, {}},
        {"NX,5", RowCode::Background, err, {}},
        {"N ,5", RowCode::Background, err, {}},
        // A: X, Y, F; a negative F is left to the caller.
        {"A,1,2,3", RowCode::Air, ok, {1.0f, 2.0f, 3.0f}},
        {"A,1,2,-3", RowCode::Air, ok, {1.0f, 2.0f, -3.0f}},
        {"A,1,2", RowCode::Air, err, {}},
        {"A 1 2 3", RowCode::Air, err, {}},
        // Qi: the comma in column 3, the group digit in column 2 (a blank is 0), 0..4.
        {"Q2,1.5,2.5,10", RowCode::QPoint, ok, {1.5f, 2.5f, 10.0f}, 2},
        {"Q ,1,2,3", RowCode::QPoint, ok, {1.0f, 2.0f, 3.0f}, 0},
        {"Q4,1,2,0", RowCode::QPoint, ok, {1.0f, 2.0f, 0.0f}, 4},
        {"Q0,1,2,3e9", RowCode::QPoint, ok, {1.0f, 2.0f, 3e9f}, 0},
        {"Q5,1,2,3", RowCode::QPoint, RowOutcome::IndexTooLarge, {}},
        {"Q9,1,2,3", RowCode::QPoint, RowOutcome::IndexTooLarge, {}},
        {"Qx,1,2,3", RowCode::QPoint, err, {}},
        {"Q-,1,2,3", RowCode::QPoint, err, {}},
        {"Q1,1,2,-1", RowCode::QPoint, err, {}},
        {"Q5,1,2,-1", RowCode::QPoint, err, {}},  // the input is checked before the digit
        {"Q1 1,2,3", RowCode::QPoint, err, {}},
        {"Q1,1,2", RowCode::QPoint, err, {}},
        {"Q,1,2,3", RowCode::QPoint, err, {}},
        // S, SS, SW: X, Y, a concentration from 0 to 1.0E9.
        {"S,1,2,3", RowCode::SPoint, ok, {1.0f, 2.0f, 3.0f}},
        {"S,1,2,3,4", RowCode::SPoint, ok, {1.0f, 2.0f, 3.0f}},
        {"SS,1,2,3", RowCode::SPoint, ok, {1.0f, 2.0f, 3.0f}},
        {"SW,1,2,3", RowCode::WaterSample, ok, {1.0f, 2.0f, 3.0f}},
        {"S,1,2,1e9", RowCode::SPoint, ok, {1.0f, 2.0f, 1e9f}},
        {"S,1,2", RowCode::SPoint, err, {}},
        {"S,1,2,-1", RowCode::SPoint, err, {}},
        {"S,1,2,2e9", RowCode::SPoint, RowOutcome::ConcentrationTooLarge, {}},
        {"SW,1,2,2e9", RowCode::WaterSample, RowOutcome::ConcentrationTooLarge, {}},
        {"SX,1,2,3", RowCode::SPoint, err, {}},
        {"S 1,2,3", RowCode::SPoint, err, {}},
        {"SW 1,2,3", RowCode::WaterSample, err, {}},
        // Bi: the comma in column 3, the digit 0..9; BQ and BC pass with their comma.
        {"B3,1,2,50", RowCode::BPoint, ok, {1.0f, 2.0f, 50.0f}, 3},
        {"B ,1,2,50", RowCode::BPoint, ok, {1.0f, 2.0f, 50.0f}, 0},
        {"B9,1,2,50", RowCode::BPoint, ok, {1.0f, 2.0f, 50.0f}, 9},
        {"Bx,1,2,50", RowCode::BPoint, err, {}},
        {"Bx,1,2,2e9", RowCode::BPoint, RowOutcome::ConcentrationTooLarge, {}},
        {"B1,1,2,-3", RowCode::BPoint, err, {}},
        {"B1 1,2,3", RowCode::BPoint, err, {}},
        {"BQ,1,2,3", RowCode::BoundaryCode, ok, {}},
        {"BC,", RowCode::BoundaryCode, ok, {}},
        {"BQ 1 2 3", RowCode::BPoint, err, {}},
        // Anything else passes.
        {"e,30", RowCode::Other, ok, {}},
        {" E,30", RowCode::Other, ok, {}},
        {"", RowCode::Other, ok, {}},
        {"X,1,2,3", RowCode::Other, ok, {}},
    };
    for (const RowCase& c : cases) {
        const ParsedRow r = prepare::parse_row(c.line);
        EXPECT_EQ(r.code, c.code) << c.line;
        EXPECT_EQ(r.outcome, c.outcome) << c.line;
        if (c.outcome != RowOutcome::Ok) continue;
        for (std::size_t k = 0; k < c.values.size(); ++k) EXPECT_EQ(r.values[k], c.values[k]) << c.line;
        EXPECT_EQ(r.group, c.group) << c.line;
    }
}

TEST(Rows, CopiedRowsAreThoseOfTheCodesENQSB) {
    for (const char* line : {"E,30", "N,1", "NW,1", "Q1,1,2,3", "S,1", "SW,x", "B1,1", "BQ 1", "Bogus"})
        EXPECT_TRUE(prepare::parse_row(line).copied) << line;
    for (const char* line : {"A,1,2,3", "X", "", " E,30", "e,30"}) EXPECT_FALSE(prepare::parse_row(line).copied) << line;
    EXPECT_EQ(prepare::row_text("E,30"), "E,30" + std::string(76, ' '));
    EXPECT_EQ(prepare::row_text(std::string(85, 'x')), std::string(80, 'x'));
}

TEST(Rows, TheEightiethColumn) {
    // A token ending in column 80 is taken whole when the line ends there or goes on with a
    // separator; one that the line continues was cut, and is a row error.
    const std::string to80 = row_with("E,", 79, "12");  // the token in columns 79-80
    ASSERT_EQ(to80.size(), 80u);
    EXPECT_EQ(prepare::parse_row(to80).values[0], 12.0f);
    EXPECT_EQ(prepare::parse_row(to80 + " 99").values[0], 12.0f);
    EXPECT_EQ(prepare::parse_row(to80 + ",99").values[0], 12.0f);
    EXPECT_EQ(prepare::parse_row(to80 + "3").outcome, RowOutcome::RowError);
    // A number beyond column 80 is not read: the text ends before it.
    EXPECT_EQ(prepare::parse_row(row_with("E,", 81, "5")).outcome, RowOutcome::RowError);
    // A Q row whose third number is cut.
    EXPECT_EQ(prepare::parse_row(row_with("Q1,1,2,", 79, "10") + "0").outcome, RowOutcome::RowError);
}

TEST(Rows, ParseRealsTakesTheNumbersAfterTheComma) {
    std::vector<float> v;
    EXPECT_TRUE(prepare::parse_reals("S,1 2,,3 junk", 2, 3, v));
    EXPECT_EQ(v, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(prepare::parse_reals("SW,4,5,6", 3, 3, v));
    EXPECT_EQ(v, (std::vector<float>{4.0f, 5.0f, 6.0f}));
    EXPECT_FALSE(prepare::parse_reals("S,1,2", 2, 3, v));
    EXPECT_FALSE(prepare::parse_reals("S,", 2, 1, v));
    EXPECT_FALSE(prepare::parse_reals("", 2, 1, v));
    EXPECT_TRUE(prepare::parse_reals("E,1", 2, 0, v));
    EXPECT_TRUE(v.empty());
}

}  // namespace
