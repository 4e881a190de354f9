// CRTEZ.AUX as the scaling writes it, for the three rules of its label anchors by the aspect
// ratio NX/NY of the grid.
#include <gtest/gtest.h>

#include "fixture.h"

namespace {

using namespace water_test;

// A basin of nx x ny knots, its frame land and every other knot water, a uniform result
// field and one water sample in it: everything the scaling needs.
void write_open_basin(const TempDir& dir, int nx, int ny) {
    model_files::ModelFile m = model_files::ModelFile::basin(nx, ny);
    dir.write("INDCOL.DAT", INDCOL);
    dir.write("ZATON.AUX", m.text());
    dir.write("SEDIMENT.AUX", SEDIMENT);
    dir.write("WATER.AUX", "0.0000E+00\n   2   2 0.1000E+01\n");
    std::string rezul = "  0.1000E+01  0.1000E+01  0.1000E-05   0\n";
    for (int i = 1; i <= nx; ++i) rezul += model_files::value_records(std::vector<float>(ny, 1.0f), 5, 12, 6);
    dir.write("REZUL.AUX", rezul);
}

std::vector<std::string> records_of(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        out.push_back(text.substr(start, nl - start));
    return out;
}

struct AnchorCase {
    int nx, ny;
    std::string title_position;  // columns 61 to 74 of the title record
    std::string frame;           // the DrawingFrame record
};

TEST(SamplingDrawing, LabelAnchorsByTheAspectRatio) {
    // In each basin the knots whose 3x3 block is water are I = 3..NX-2, J = 3..NY-2.
    const std::vector<AnchorCase> cases = {
        // 10/5 = 2.0, below 2.5: five anchors searched within NY/4 = 1 ring. (5,2) moves to
        // (4,3), (2,3) to (3,3); (2,1) and (7,1) find nothing and stay; (7,3) passes itself.
        {10, 5, "   4.00   3.00",
         "   0.00   0.00   9.00   4.00   4.00   3.00   2.00   1.00   7.00   1.00   3.00   3.00   7.00   3.00"},
        // 15/6 = 2.5 exactly: the middle rule, three anchors searched within NY/2 rings, all
        // three passing where they start; anchors 4 and 5 written as (0, NY/2).
        {15, 6, "   7.00   3.00",
         "   0.00   0.00  14.00   5.00   7.00   3.00   3.00   3.00  11.00   3.00   0.00   3.00   0.00   3.00"},
        // 15/5 = 3.0 exactly: the middle rule; (7,2), (3,2) and (11,2) move into row 3.
        {15, 5, "   6.00   3.00",
         "   0.00   0.00  14.00   4.00   6.00   3.00   3.00   3.00  10.00   3.00   0.00   2.00   0.00   2.00"},
        // 16/5 = 3.2, above 3.0: five anchors at NX/2, NX/6, NX/3, 2NX/3 and 5NX/6.
        {16, 5, "   7.00   3.00",
         "   0.00   0.00  15.00   4.00   7.00   3.00   3.00   3.00   4.00   3.00   9.00   3.00  12.00   3.00"},
    };
    for (const AnchorCase& c : cases) {
        TempDir dir;
        write_open_basin(dir, c.nx, c.ny);
        Machine m(dir.path());
        ASSERT_FALSE(m.go()) << c.nx << "x" << c.ny;
        const std::vector<std::string> crtez = records_of(dir.read("CRTEZ.AUX"));
        ASSERT_GE(crtez.size(), 3u);
        EXPECT_EQ(crtez[0], padded(" LOCATIONS OF WATER SAMPLING", 60) + c.title_position + "      ")
            << c.nx << "x" << c.ny;
        EXPECT_EQ(crtez[1], c.frame) << c.nx << "x" << c.ny;
        EXPECT_EQ(crtez.back().substr(28), " 1");  // the end record
    }
}

}  // namespace
