// The air-input drawing of a positive option other than 3, 4 and 5: TOCKE.AUX and CRTEZ.AUX
// against files worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagnose/air_picture.h"
#include "machine.h"
#include "support/model_files.h"

namespace {

using diagnose_test::lines;
using diagnose_test::Machine;
using model_files::E;

std::string zaton_of(const std::vector<std::string>& rows, float h) {
    model_files::ModelFile z;
    z.rows = rows;
    z.h = h;
    z.b.push_back({2, 2, 1.0f, 0});
    return z.text();
}

std::string airflux(const std::vector<std::pair<float, float>>& points) {
    std::string text;
    for (const auto& [x, y] : points) text += E(15, 6, x) + E(15, 6, y) + E(15, 6, 1.0) + "\n";
    return text;
}

// 5 x 4 knots, H = 0.5 km, the grid origin at (10, 20): water at I = 2..4, J = 2..3 (the
// codes 1, 2 and 9 alike), no 3x3 block of water.
void write_basin(const testing_support::TempDir& dir) {
    dir.write("ZATON.AUX", zaton_of({"0000", "0110", "0290", "0110", "0000"}, 0.5f));
    dir.write("IZVOR.AUX", lines({"   5   4   0  10.0  12.0  20.0", "   0"}));
}

// The title record: the title from column 1, TITLE_POSITION in columns 61-74, 77 columns.
std::string title(const std::string& position) {
    std::string t = " Locations of data on input from air ";
    t.resize(60, ' ');
    return t + position + "   ";
}

TEST(AirPicture, PointListAndDrawingOfTheBasin) {
    Machine m(std::string("1"));
    write_basin(m.dir);
    m.dir.write("AIRFLUX.AUX", airflux({
                                   {11.25f, 20.0f},  // X0 + 2.5 H, Y0: cell (3, 1)
                                   {9.8f, 21.9f},    // less than H before X0: row 1; column 4
                                   {9.5f, 21.0f},    // H before X0: passed over
                                   {12.0f, 22.0f},   // row 5, column 5 beyond NY: passed over
                                   {11.25f, 20.3f},  // (3, 1) again: a record of its own
                                   {10.7f, 20.6f},   // (2, 2)
                               }));
    ASSERT_EQ(m.run_tovel1(), std::nullopt);
    EXPECT_EQ(m.dir.read("TOCKE.AUX"), lines({"   0.20", "   3.00   1.00", "   1.00   4.00", "   3.00   1.00",
                                              "   2.00   2.00"}));
    // Anchors 1..5 at (NX/2, NY/2), (NX/4, NY/4), (3NX/4, NY/4), (NX/4, 3NY/4), (3NX/4, 3NY/4)
    // = (2,2), (1,1), (3,1), (1,3), (3,3); no block of water moves them, nor the title (2,2).
    // The outline: the blocks of two water knots in the order I, J; the end record the first
    // point of the last segment, the second X of the last segment along I, Y2 = Y1.
    EXPECT_EQ(m.dir.read("CRTEZ.AUX"),
              lines({title("   2.00   2.00"),
                     "   0.00   0.00   4.00   3.00   2.00   2.00   1.00   1.00   3.00   1.00   1.00   3.00   3.00   3.00",
                     "   1.00   1.00   1.00   2.00 0", "   1.00   1.00   2.00   1.00 0",
                     "   1.00   2.00   2.00   2.00 0", "   2.00   1.00   3.00   1.00 0",
                     "   2.00   2.00   3.00   2.00 0", "   3.00   1.00   3.00   2.00 0",
                     "   3.00   1.00   3.00   1.00 1"}));
    EXPECT_EQ(m.run.block.nx, 5);
    EXPECT_EQ(m.run.block.ny, 4);
    EXPECT_EQ(m.run.block.nxy, 20);
}

TEST(AirPicture, AGridOfIzvorLargerThanTheModelCountsItsFurtherKnotsAsLand) {
    Machine m(std::string("7"));
    m.dir.write("ZATON.AUX", zaton_of({"0000", "0110", "0110", "0000"}, 1.0f));
    m.dir.write("IZVOR.AUX", lines({"5 5 0 0.0 4.0 0.0", "0"}));
    m.dir.write("AIRFLUX.AUX", airflux({{4.5f, 4.5f}}));  // cell (5, 5): inside the grid of IZVOR.AUX
    ASSERT_EQ(m.run_tovel1(), std::nullopt);
    EXPECT_EQ(m.dir.read("TOCKE.AUX"), lines({"   0.20", "   5.00   5.00"}));
    // Water only at I, J = 2..3: the square outline, X = 1..2, Y = 1..2.
    EXPECT_EQ(m.dir.read("CRTEZ.AUX"),
              lines({title("   2.00   2.00"),
                     "   0.00   0.00   4.00   4.00   2.00   2.00   1.00   1.00   3.00   1.00   1.00   3.00   3.00   3.00",
                     "   1.00   1.00   1.00   2.00 0", "   1.00   1.00   2.00   1.00 0",
                     "   1.00   2.00   2.00   2.00 0", "   2.00   1.00   2.00   2.00 0",
                     "   2.00   1.00   2.00   1.00 1"}));
}

TEST(AirPicture, KnotCodesOnTheGridOfIzvor) {
    const std::vector<int> stored = {1, 2, 3, 4, 5, 6};  // 2 x 3
    EXPECT_EQ(diagnose::codes_on_grid({3, 4}, {2, 3}, stored),
              (std::vector<int>{1, 2, 3, 0, 4, 5, 6, 0, 0, 0, 0, 0}));
    EXPECT_EQ(diagnose::codes_on_grid({2, 2}, {2, 3}, stored), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(diagnose::codes_on_grid({2, 3}, {2, 3}, stored), stored);
}

TEST(AirPicture, GridCells) {
    const diagnose::AirGrid grid{{4, 3}, 1.0f, -2.0f, 2.0f};
    const std::vector<model::AirInput> inputs = {
        {1.0f, -2.0f, 0}, {3.0f, -2.0f, 0},   // the origin (1,1); one H beyond it in x: I = 2
        {-0.9f, -3.9f, 0},                    // less than H before: (1,1)
        {-1.0f, 0.0f, 0}, {1.0f, -4.0f, 0},   // H before: I = 0, J = 0
        {7.9f, 3.9f, 0}, {9.0f, 1.0f, 0},     // (4,3); I = 5 beyond NX
        {1.0e30f, 1.0f, 0}, {1.0f, -3.0e38f, 0},
    };
    const auto cells = diagnose::air_input_cells(grid, inputs);
    ASSERT_EQ(cells.size(), 4u);
    const std::vector<std::pair<int, int>> expected = {{1, 1}, {2, 1}, {1, 1}, {4, 3}};
    for (std::size_t k = 0; k < cells.size(); ++k) {
        EXPECT_EQ(cells[k].i, expected[k].first) << k;
        EXPECT_EQ(cells[k].j, expected[k].second) << k;
    }
}

TEST(AirPicture, AllWaterGivesNoSegmentAndTheEndRecordAtTheTitle) {
    Machine m(std::string("2"));
    m.dir.write("ZATON.AUX", zaton_of({"111", "111", "111"}, 1.0f));
    m.dir.write("IZVOR.AUX", lines({"3 3 0 0.0 2.0 0.0", "0"}));
    m.dir.write("AIRFLUX.AUX", airflux({{0.5f, 0.5f}}));
    ASSERT_EQ(m.run_tovel1(), std::nullopt);
    // RMAX = NY/4 = 0: each anchor only tests its start; (2,2) has a block of water, and the
    // title's search from (1,1) finds it in ring 1.
    EXPECT_EQ(m.dir.read("CRTEZ.AUX"),
              lines({title("   2.00   2.00"),
                     "   0.00   0.00   2.00   2.00   1.00   1.00   0.00   0.00   2.00   0.00   0.00   2.00   2.00   2.00",
                     "   2.00   2.00   2.00   2.00 1"}));
}

TEST(AirPicture, OnlyTheFirstThousandRecordsAreRead) {
    Machine m(std::string("1"));
    write_basin(m.dir);
    std::vector<std::pair<float, float>> points(1000, {10.7f, 20.6f});
    points.push_back({11.25f, 20.0f});
    m.dir.write("AIRFLUX.AUX", airflux(points));
    ASSERT_EQ(m.run_tovel1(), std::nullopt);
    std::string expected = "   0.20\n";
    for (int k = 0; k < 1000; ++k) expected += "   2.00   2.00\n";
    EXPECT_EQ(m.dir.read("TOCKE.AUX"), expected);
}

TEST(AirPicture, NoPointListWithoutAPointInsideTheGrid) {
    for (const bool with_airflux : {false, true}) {
        Machine m(std::string("1"));
        write_basin(m.dir);
        if (with_airflux) m.dir.write("AIRFLUX.AUX", airflux({{9.0f, 20.0f}, {10.0f, 23.0f}}));
        ASSERT_EQ(m.run_tovel1(), std::nullopt);
        EXPECT_FALSE(m.dir.exists("TOCKE.AUX"));
        EXPECT_FALSE(m.dir.exists("CRTEZ.AUX"));
        EXPECT_TRUE(m.console.lines().empty());
    }
}

TEST(AirPicture, EveryPositiveOptionButThreeFourAndFive) {
    for (const char* option : {"1", "2", "6", "7", "35", "99", "123"}) {
        Machine m{std::string(option)};
        write_basin(m.dir);
        m.dir.write("AIRFLUX.AUX", airflux({{10.7f, 20.6f}}));
        ASSERT_EQ(m.run_tovel1(), std::nullopt) << option;
        EXPECT_EQ(m.dir.read("TOCKE.AUX"), lines({"   0.20", "   2.00   2.00"})) << option;
        EXPECT_TRUE(m.dir.exists("CRTEZ.AUX")) << option;
    }
}

TEST(AirPicture, FilesThatMustNotExistOrMustExist) {
    struct Case {
        const char* name;
        const char* present;  // a file left from before
        const char* missing;  // a file removed
        const char* airflux;
        const char* error;
    };
    const std::string inside = airflux({{10.7f, 20.6f}});
    const std::string outside = airflux({{9.0f, 20.0f}});
    const Case cases[] = {
        {"TOCKE.AUX left", "TOCKE.AUX", nullptr, inside.c_str(), "tovel1: TOCKE.AUX: file already exists"},
        {"TOCKE.AUX left, no point inside", "TOCKE.AUX", nullptr, outside.c_str(),
         "tovel1: TOCKE.AUX: file already exists"},
        {"CRTEZ.AUX left", "CRTEZ.AUX", nullptr, inside.c_str(), "tovel1: CRTEZ.AUX: file already exists"},
        {"no ZATON.AUX", nullptr, "ZATON.AUX", inside.c_str(), "tovel1: ZATON.AUX: file not found"},
        {"no IZVOR.AUX", nullptr, "IZVOR.AUX", inside.c_str(), "tovel1: IZVOR.AUX: file not found"},
        {"a letter in AIRFLUX.AUX", nullptr, nullptr, "   0.1E+02   abc\n",
         "tovel1: AIRFLUX.AUX: record 1: cannot read air input 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m(std::string("1"));
        write_basin(m.dir);
        m.dir.write("AIRFLUX.AUX", c.airflux);
        if (c.present) m.dir.write(c.present, "from before\n");
        if (c.missing) std::filesystem::remove(m.dir.path() / c.missing);
        EXPECT_EQ(m.run_tovel1(), c.error);
        // A failed run leaves the directory as it found it.
        for (const char* name : {"TOCKE.AUX", "CRTEZ.AUX"}) {
            const bool before = c.present && std::string(c.present) == name;
            EXPECT_EQ(m.dir.exists(name), before) << name;
            if (before) {
                EXPECT_EQ(m.dir.read(name), "from before\n");
            }
        }
    }
}

}  // namespace
