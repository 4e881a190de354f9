// The layouts that the preparation hands over: DOMAIN.AUX and IZVOR.AUX as read,
// AIRFLUX.AUX, SEDIMENT.AUX, WATER.AUX, INFORM0.AUX and INFORM2.AUX as written and read,
// and the model file writer's refusal of a grid side of 1000.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "model/airflux.h"
#include "model/domain.h"
#include "model/inform0.h"
#include "model/inform2.h"
#include "model/izvor.h"
#include "model/water.h"
#include "model/zaton.h"
#include "records/run_error.h"
#include "support/test_run.h"

namespace {

using testing_support::TempDir;

// Checks the text layouts from both sides: readers are given hand-written files and their fields
// compared, writers are compared byte for byte with literal text. Each test makes its own TempDir,
// so no test relies on files left by another. Inside a test the order of steps does matter,
// because later steps read, overwrite or are refused the file that an earlier step left.
// Unreadable files and refused targets surface as records::RunError, while an infinite air input
// or a water knot too wide for its field is a std::invalid_argument that leaves the disk as it
// was.
TEST(Domain, FourRecordsTheLastReferencePointCounts) {
    TempDir dir;
    // The text mixes what the reader has to accept: a CRLF line end, words after the mark, a comma
    // between numbers, and two leading values in record 2 that stand before cosa.
    dir.write("DOMAIN.AUX",
              "DAT\\LAKE1.DAT                          1 extra\r\n"
              "0 0 0.8, 0.6 1.0\n"
              "10.0 20.0\n"
              "11.5 -2.0\n");
    const model::DomainFile d = model::read_domain(dir / "DOMAIN.AUX");
    EXPECT_EQ(d.fname, "DAT\\LAKE1.DAT                 ");
    // The padding belongs to the name: 13 characters of path and 17 blanks make 30. Code that
    // compares fname with an unpadded path will not find them equal.
    EXPECT_EQ(d.fname.size(), 30u);
    EXPECT_EQ(d.archive_mark, '1');
    EXPECT_EQ(d.cosa, 0.8f);
    EXPECT_EQ(d.sina, 0.6f);
    EXPECT_EQ(d.scale, 1.0f);
    // Record 3 holds 10.0 20.0 and record 4 holds 11.5 -2.0. The values of record 4 win, yet
    // record 3 cannot be left out, as the three-record text below shows.
    EXPECT_EQ(d.xa, 11.5f);
    EXPECT_EQ(d.yb, -2.0f);

    const model::DomainFile name = model::read_domain_name(dir / "DOMAIN.AUX");
    EXPECT_EQ(name.fname, d.fname);

    // One record is enough for read_domain_name, and a line that stops short of the mark's column
    // yields a blank mark, not an error.
    dir.write("DOMAIN.AUX", "DAT\\X.DAT\n");
    EXPECT_EQ(model::read_domain_name(dir / "DOMAIN.AUX").archive_mark, ' ');
    // In turn: no record at all, four numbers where record 2 needs five, a file that ends after
    // the first reference point, and a letter in place of a number.
    for (const char* bad : {"", "DAT\\X.DAT\n0 0 1 0\n", "DAT\\X.DAT\n0 0 1 0 1\n1 2\n",
                            "DAT\\X.DAT\n0 0 a 0 1\n1 2\n1 2\n"}) {
        dir.write("DOMAIN.AUX", bad);
        EXPECT_THROW(model::read_domain(dir / "DOMAIN.AUX"), records::RunError) << bad;
    }
    EXPECT_THROW(model::read_domain(dir / "NONE.AUX"), records::RunError);
}

TEST(Izvor, HeaderListAndMaskRowsOverTwoRecords) {
    TempDir dir;
    // A grid of 3 rows and 100 columns: each mask row takes two records (80 and 20 digits);
    // the list of record 2 goes on over two lines.
    std::string text = "3 100 7 0.0 4.0 -1.0\n2 11\n12\n";
    for (int i = 1; i <= 3; ++i) {
        // Row 2 is all ones and the other rows all zeros, so a reader that loses its place by a
        // row or a record gives a wrong digit. The 3 in the last column shows that the second
        // record is read to its end.
        std::string row(100, i == 2 ? '1' : '0');
        row[99] = '3';
        text += row.substr(0, 80) + "\n" + row.substr(80) + "\n";
    }
    dir.write("IZVOR.AUX", text);
    const model::IzvorFile f = model::read_izvor(dir / "IZVOR.AUX");
    EXPECT_EQ(f.header.nx, 3);
    EXPECT_EQ(f.header.ny, 100);
    EXPECT_EQ(f.header.x1, 4.0f);
    EXPECT_EQ(f.header.y0, -1.0f);
    // The mesh width is derived, not stored: x runs from 0.0 to 4.0 over 3 rows, which are 2
    // intervals, so 4.0 / 2 = 2.0.
    EXPECT_EQ(f.header.mesh_width(), 2.0f);
    // The leading 2 of record 2 is the count and is not part of the list; 11 follows on the same
    // line and 12 on the next. The mask then starts on a fresh record.
    EXPECT_EQ(f.listed, (std::vector<int>{11, 12}));
    EXPECT_EQ(f.mask.at(1, 1), 0);
    // Mask indices start at 1. Columns 80 and 81 are the last digit of one record and the first of
    // the next, where an off-by-one in the split would show.
    EXPECT_EQ(f.mask.at(2, 80), 1);
    EXPECT_EQ(f.mask.at(2, 81), 1);
    EXPECT_EQ(f.mask.at(3, 100), 3);

    const model::IzvorHeader h = model::read_izvor_header(dir / "IZVOR.AUX");
    EXPECT_EQ(h.nx, 3);
    EXPECT_EQ(h.third, 7);

    // With a count of 0 no list entries are expected and the mask begins on the very next record.
    dir.write("IZVOR.AUX", "3 2 0 0.0 2.0 0.0\n0\n00\n11\n00\n");
    EXPECT_TRUE(model::read_izvor(dir / "IZVOR.AUX").listed.empty());
}

TEST(Izvor, BadFilesAreRunErrors) {
    TempDir dir;
    // NX 100 and NY 51 make 5100 knots, while NY 50 would have met the limit of 5000 exactly.
    for (const char* bad : {"",                                       // no header
                            "0 5 0 0.0 1.0 0.0\n0\n",                  // NX below 1
                            "100 51 0 0.0 1.0 0.0\n0\n",               // NX*NY above 5000
                            "3 2 0 0.0 2.0 0.0\n601\n",                // the list too long
                            "3 2 0 0.0 2.0 0.0\n-1\n",                 // a negative count
                            "3 2 0 0.0 2.0 0.0\n2 5\n",                // the list ends early
                            "3 2 0 0.0 2.0 0.0\n0\n00\n1x\n00\n",      // a letter in the mask
                            "3 2 0 0.0 2.0 0.0\n0\n00\n11\n"}) {       // a mask row missing
        dir.write("IZVOR.AUX", bad);
        EXPECT_THROW(model::read_izvor(dir / "IZVOR.AUX"), records::RunError) << bad;
    }
    EXPECT_THROW(model::read_izvor_header(dir / "NONE.AUX"), records::RunError);
}

TEST(Airflux, LayoutAndTheLocationsTovel1Reads) {
    TempDir dir;
    const model::AirInput inputs[] = {{1.5f, -2.25f, 0.0f}, {10.0f, 0.125f, 3.0f}};
    // Each value takes 15 columns with six digits, so 1.5 becomes 0.150000E+01 behind three
    // blanks, and a minus sign uses up one of those blanks.
    model::write_airflux(dir / "AIRFLUX.AUX", inputs);
    EXPECT_EQ(dir.read("AIRFLUX.AUX"),
              "   0.150000E+01  -0.225000E+01   0.000000E+00\n"
              "   0.100000E+02   0.125000E+00   0.300000E+01\n");
    // A second write to the same name is refused, and the reads below still find the two records
    // of the first.
    EXPECT_THROW(model::write_airflux(dir / "AIRFLUX.AUX", inputs), records::RunError);

    // The second argument caps the number of records: 1 stops after the first location. With 1000
    // the end of the file stops the reading after two, which is no error.
    const auto read = model::read_airflux_locations(dir / "AIRFLUX.AUX", 1);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0].x, 1.5f);
    EXPECT_EQ((*read)[0].y, -2.25f);
    EXPECT_EQ(model::read_airflux_locations(dir / "AIRFLUX.AUX", 1000)->size(), 2u);
    // An absent file gives an empty optional here, unlike read_domain and read_izvor_header, which
    // throw. Callers have to test the result before using it.
    EXPECT_FALSE(model::read_airflux_locations(dir / "NONE.AUX", 1000));

    // 1.0f / 0.0f is infinity, which the number field cannot show. It is refused before the file
    // appears, so no partial BAD.AUX is left.
    const model::AirInput bad[] = {{1.0f, 1.0f / 0.0f, 1.0f}};
    EXPECT_THROW(model::write_airflux(dir / "BAD.AUX", bad), std::invalid_argument);
    EXPECT_FALSE(dir.exists("BAD.AUX"));
}

TEST(Water, MarkerAndSamplesReplaceTheirFiles) {
    TempDir dir;
    // The old content is there to be replaced: write_sediment and write_water overwrite, whereas
    // write_airflux refuses an existing file.
    dir.write("SEDIMENT.AUX", "old\nold\n");
    model::write_sediment(dir / "SEDIMENT.AUX", {7, 2});
    EXPECT_EQ(dir.read("SEDIMENT.AUX"), "   7   2\n");

    // -999 and 9999 are the widest values a four-column field can hold. They fill their fields and
    // run together as -9999999, so such a record can be split by column but not by blanks.
    model::write_water(dir / "WATER.AUX", {5.0f, {{3, 4, 12.5f}, {-999, 9999, 0.0f}}});
    EXPECT_EQ(dir.read("WATER.AUX"),
              "0.5000E+01\n"
              "   3   4 0.1250E+02\n"
              "-9999999 0.0000E+00\n");

    // One record in fixed columns, one in free form, and a last one that lacks its third value.
    // The incomplete one is dropped without an error.
    dir.write("WATER.AUX", "0.5000E+01\n   3   4 0.1250E+02\n4 5 6.0\n7 8\n");
    const auto w = model::read_water(dir / "WATER.AUX", 1000);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->bgw, 5.0f);
    ASSERT_EQ(w->samples.size(), 2u);  // the last record ends with the file
    EXPECT_EQ(w->samples[0].i, 3);
    EXPECT_EQ(w->samples[0].j, 4);
    EXPECT_EQ(w->samples[0].cw, 12.5f);
    EXPECT_EQ(model::read_water(dir / "WATER.AUX", 1)->samples.size(), 1u);
    EXPECT_FALSE(model::read_water(dir / "NONE.AUX", 1000));
    // An empty file lacks even bgw, x is not an integer, and 10000 needs five columns, so the
    // reader applies the same knot range as the writer.
    for (const char* bad : {"", "5.0\n1 x 3.0\n", "5.0\n10000 1 3.0\n"}) {
        dir.write("WATER.AUX", bad);
        EXPECT_THROW(model::read_water(dir / "WATER.AUX", 1000), records::RunError) << bad;
    }

    // The snapshot holds the last bad text of the loop. Both refused writes must leave it
    // untouched, so the range check has to come before the file is replaced. -1000 and 10000 each
    // need five columns.
    const std::string before = dir.read("WATER.AUX");
    EXPECT_THROW(model::write_water(dir / "WATER.AUX", {0.0f, {{-1000, 1, 1.0f}}}), std::invalid_argument);
    EXPECT_THROW(model::write_water(dir / "WATER.AUX", {0.0f, {{1, 10000, 1.0f}}}), std::invalid_argument);
    EXPECT_EQ(dir.read("WATER.AUX"), before);
}

TEST(Inform0, OpenBoundaryAndBPointLines) {
    model::Inform0 r;
    r.open_boundary_heading = true;
    using K = model::OpenBoundaryLineKind;
    // The kind decides how a line ends. Only the Valued line prints its number, 50.0 as 0.50E+02;
    // the 0.0f of the other two kinds does not appear.
    r.open_boundaries = {{K::Unspecified, 1, 2, 9, 2, 14, 0.0f},
                         {K::NaturalConcentration, 2, 7, 1, 7, 3, 0.0f},
                         {K::Valued, 3, 10, 5, 12, 5, 50.0f}};
    r.b_point_title = true;
    r.b_points = {{1, 3, 4, 0.25f}};
    // The literals are split at the field borders: the number takes three columns and each
    // coordinate four, so 9 2 14 is printed with its own padding.
    const std::vector<std::string> expected = {
        " END-POINTS AND CONCENTRATIONS AT OPEN BOUNDARIES",
        "",
        "",
        std::string(23, ' ') + " No.     from     to      defined by",
        "",
        " Open boundary:     " "   " "  1" "   " "   2   9   2  14" "   unspecified.",
        " Open boundary:     " "   " "  2" "   " "   7   1   7   3" "   natural conc.",
        " Open boundary:     " "   " "  3" "   " "  10   5  12   5" "  0.50E+02" " ppb.",
        "",
        " GRID COORDINATES AND CONCENTRATIONS AT B-POINTS",
        "",
        " Boundary point:    " "   " "  1" "           " "   3   4" "  0.25E+00" " ppb.",
    };
    EXPECT_EQ(model::inform0_records(r), expected);

    TempDir dir;
    // An empty report still creates a file, of zero length. That file is why the next write is
    // refused.
    model::write_inform0(dir / "INFORM0.AUX", {});
    EXPECT_EQ(dir.read("INFORM0.AUX"), "");
    EXPECT_THROW(model::write_inform0(dir / "INFORM0.AUX", r), records::RunError);
}

TEST(Inform2, TitlesAndInputLines) {
    TempDir dir;
    // Values carry two significant digits, so 100.0 becomes 0.10E+03 and 2.5 becomes 0.25E+01.
    model::write_inform2(dir / "INFORM2.AUX", {{{1, 5, 6, 100.0f}, {2, 12, 3, 2.5f}}});
    EXPECT_EQ(dir.read("INFORM2.AUX"),
              "\n"
              " MASS BALANCE:\n"
              "\n"
              "\n"
              " Grid coordinates and values of the fixed inputs:\n"
              "\n"
              " Input:                " "  1" "           " "   5   6" "  0.10E+03" " kg/day.\n"
              " Input:                " "  2" "           " "  12   3" "  0.25E+01" " kg/day.\n");
    EXPECT_THROW(model::write_inform2(dir / "INFORM2.AUX", {}), records::RunError);
}

TEST(ZatonWriter, RefusesAGridSideOfAThousand) {
    TempDir dir;
    // Both orders are tried, so NX and NY each have to be checked. The codes and parameters are
    // filled in as for the 999 model below, which is accepted, so the side is what causes the
    // refusal.
    for (const auto& [nx, ny] : {std::pair{1000, 5}, std::pair{5, 1000}}) {
        model::ModelFile m;
        m.header = {nx, ny, 1.0f};
        m.knot_code.assign(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny), 0);
        m.parameters.disp = 1.0f;
        EXPECT_THROW(model::write_zaton(dir / "ZATON.AUX", m), records::RunError);
        EXPECT_FALSE(dir.exists("ZATON.AUX"));
    }
    model::ModelFile m;
    m.header = {999, 5, 1.0f};
    m.knot_code.assign(999u * 5u, 0);
    m.parameters.disp = 1.0f;
    model::write_zaton(dir / "ZATON.AUX", m);
    // Two four-column integers, a blank and a ten-character number make 19 characters, and the
    // newline is the twentieth.
    EXPECT_EQ(dir.read("ZATON.AUX").substr(0, 20), " 999   5 0.1000E+01\n");
}

}  // namespace
