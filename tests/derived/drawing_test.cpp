// The drawing description of the basin map against records worked out by hand.
#include "derived/drawing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/tocke.h"
#include "platform/files.h"
#include "records/run_error.h"
#include "support/test_run.h"

namespace {

std::vector<int> codes_of(const std::vector<std::string>& rows) {
    std::vector<int> codes;
    for (const auto& r : rows)
        for (char c : r) codes.push_back(c - '0');
    return codes;
}

model::Plane<int> water_of(const std::vector<std::string>& rows) {
    const model::Grid grid{static_cast<int>(rows.size()), static_cast<int>(rows.front().size())};
    return derived::water_map(grid, codes_of(rows));
}

// 5 x 4 knots, water at I = 2..4, J = 2..3 (codes of any kind but 0): no 3x3 block of water,
// so the anchors and the title keep their start positions; the outline is the rectangle
// X 1..3, Y 1..2.
const std::vector<std::string> SMALL = {"0000", "0140", "0290", "0110", "0000"};

const std::vector<std::string> SMALL_OUTLINE = {
    "   1.00   1.00   1.00   2.00 0",  // block (1,2): the side of row 2, along J
    "   1.00   1.00   2.00   1.00 0",  // block (2,1): along I
    "   1.00   2.00   2.00   2.00 0",  // block (2,3)
    "   2.00   1.00   3.00   1.00 0",  // block (3,1)
    "   2.00   2.00   3.00   2.00 0",  // block (3,3)
    "   3.00   1.00   3.00   2.00 0",  // block (4,2): the side of row 4, along J
};

std::string pad(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

TEST(Drawing, SamplingDrawingRecords) {
    const model::Drawing d = derived::sampling_drawing(water_of(SMALL), {});
    std::vector<std::string> expected = {
        pad(" LOCATIONS OF WATER SAMPLING", 60) + "   2.00   2.00      ",
        // Ratio 1.25: anchors (2,2), (1,1), (3,1), (1,3), (3,3), none moved.
        "   0.00   0.00   4.00   3.00   2.00   2.00   1.00   1.00   3.00   1.00   1.00   3.00   3.00   3.00"};
    expected.insert(expected.end(), SMALL_OUTLINE.begin(), SMALL_OUTLINE.end());
    // The first point of the last segment; X2 = X1; Y2 the second Y of the last one along J.
    expected.push_back("   3.00   1.00   3.00   2.00 1");
    EXPECT_EQ(model::crtez_records(d), expected);
}

TEST(Drawing, PierLinesAndTheirEndRecord) {
    // Piers at (3,2) and (3,3): one segment along J; a pier on land, one off the grid and a
    // repeated one change nothing.
    const std::vector<model::PierCell> piers = {{3, 2}, {3, 3}, {3, 3}, {1, 1}, {40, 2}};
    const auto records = model::crtez_records(derived::sampling_drawing(water_of(SMALL), piers));
    ASSERT_EQ(records.size(), 2u + 6u + 1u + 1u);
    EXPECT_EQ(records[8], "   2.00   1.00   2.00   2.00 0");
    EXPECT_EQ(records[9], "   2.00   1.00   2.00   2.00 1");
    // A single pier cell without a marked neighbour gives no segment.
    EXPECT_EQ(model::crtez_records(derived::sampling_drawing(water_of(SMALL), std::vector<model::PierCell>{{3, 2}})).size(), 9u);
}

TEST(Drawing, AirInputDrawingRecords) {
    const auto records = model::crtez_records(derived::air_input_drawing(water_of(SMALL)));
    ASSERT_EQ(records.size(), 9u);
    EXPECT_EQ(records[0], pad(" Locations of data on input from air ", 60) + "   2.00   2.00   ");
    EXPECT_EQ(records[0].size(), 77u);
    // X2 the second X of the last segment along I (block (3,3)); Y2 = Y1.
    EXPECT_EQ(records[8], "   3.00   1.00   3.00   1.00 1");
}

TEST(Drawing, NoSegmentEndsAtTheTitle) {
    const std::vector<std::string> land = {"000", "000", "000"};
    const auto records = model::crtez_records(derived::sampling_drawing(water_of(land), {}));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2], "   1.00   1.00   1.00   1.00 1");
}

TEST(Drawing, LabelAnchorRules) {
    // NX/NY below 2.5, from 2.5 to 3.0 (both included) and above 3.0, on grids without a
    // 3x3 block of water: every anchor keeps its start, and in the middle rule anchors 4 and 5
    // are (0, NY/2).
    struct Case {
        int nx, ny;
        std::vector<float> anchors;  // I1 J1 .. I5 J5
    };
    const Case cases[] = {
        {9, 4, {4, 2, 2, 1, 6, 1, 2, 3, 6, 3}},
        {10, 4, {5, 2, 2, 2, 7, 2, 0, 2, 0, 2}},
        {12, 4, {6, 2, 3, 2, 9, 2, 0, 2, 0, 2}},
        {13, 4, {6, 2, 2, 2, 4, 2, 8, 2, 10, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nx) + "x" + std::to_string(c.ny));
        const model::Plane<int> water(model::Grid{c.nx, c.ny}, 0);
        const auto anchors = derived::label_anchors(water);
        std::vector<float> got;
        for (const auto& a : anchors) {
            got.push_back(a.i);
            got.push_back(a.j);
        }
        EXPECT_EQ(got, c.anchors);
    }
}

TEST(Drawing, SearchFindsTheNearestWaterBlock) {
    // 9 x 9 knots, water inside the frame: blocks of water around I, J = 3..7. RMAX = 9/4 = 2.
    std::vector<std::string> rows(9, "011111110");
    rows.front() = rows.back() = "000000000";
    const auto anchors = derived::label_anchors(water_of(rows));
    const std::vector<std::pair<float, float>> expected = {{4, 4}, {3, 3}, {5, 3}, {3, 5}, {6, 6}};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(anchors[k].i, expected[k].first) << k;
        EXPECT_EQ(anchors[k].j, expected[k].second) << k;
    }
    EXPECT_EQ(derived::title_position(water_of(rows)), (model::Knot{4, 4}));
}

TEST(PointList, TheThreeForms) {
    testing_support::TempDir dir;
    const std::vector<model::PlotPoint> points = {{3, 1}, {3, 1}};
    model::write_tocke(dir / "A.AUX", points, model::STATION_LIST);
    model::write_tocke(dir / "B.AUX", points, model::WATER_SAMPLES);
    model::write_tocke(dir / "C.AUX", points, model::AIR_INPUTS);
    EXPECT_EQ(dir.read("A.AUX"), "   0.30\n   3.00   1.00\n   3.00   1.00\n");
    EXPECT_EQ(dir.read("B.AUX"), "0.3000E+00\n   3.00   1.00\n   3.00   1.00\n");
    EXPECT_EQ(dir.read("C.AUX"), "   0.20\n   3.00   1.00\n   3.00   1.00\n");
    model::write_tocke(dir / "B.AUX", {}, model::WATER_SAMPLES);  // either way
    EXPECT_EQ(dir.read("B.AUX"), "0.3000E+00\n");
    EXPECT_THROW(model::write_tocke(dir / "C.AUX", points, model::AIR_INPUTS), records::RunError);
}

TEST(PointList, TheNewFormsAppearOnlyComplete) {
    // TOCKE.AUX of tovel3 and tovel1 and CRTEZ.AUX of tovel1 are read by the drawing program:
    // created as new, they appear under their names only when complete. With each file call
    // failing in turn, a failed write leaves no file at all (nothing half-written is left
    // for the drawing program, even where no run undoes it).
    const std::vector<model::PlotPoint> points = {{3, 1}, {2, 2}};
    const std::vector<std::string> water = {"0000", "0110", "0110", "0000"};
    const std::vector<std::function<void(const platform::FileRef&)>> writes = {
        [&](const platform::FileRef& f) { model::write_tocke(f, points, model::STATION_LIST); },
        [&](const platform::FileRef& f) { model::write_tocke(f, points, model::AIR_INPUTS); },
        [&](const platform::FileRef& f) {
            model::write_crtez(f, derived::air_input_drawing(water_of(water)), model::DrawingOpen::New);
        },
    };
    for (std::size_t w = 0; w < writes.size(); ++w) {
        for (long n = 1;; ++n) {
            testing_support::TempDir dir;
            platform::RealFiles real;
            platform::FaultyFiles faulty(real, n);
            const platform::FileRef file{&faulty, dir.path() / "OUT.AUX"};
            try {
                writes[w](file);
            } catch (const records::RunError&) {
                EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << w << ": call " << n << " " << faulty.failed_call();
                continue;
            }
            EXPECT_FALSE(faulty.failed()) << w;
            EXPECT_TRUE(dir.exists("OUT.AUX")) << w;
            break;
        }
    }
}

}  // namespace
