// SCALE.AUX, TOCKE.AUX and TRAGOVI.AUX: the layouts of tovel3 and the readings of tovel4.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/scale.h"
#include "model/tocke.h"
#include "model/tragovi.h"
#include "records/run_error.h"
#include "support/test_run.h"

namespace {

using testing_support::TempDir;

// The number given to create heads the file, and a trial holds one factor fewer than that number,
// followed by its error. With 2 that makes one factor and one error per record.
TEST(Scale, WriterLayoutTrialByTrial) {
    TempDir dir;
    model::ScaleWriter w = model::ScaleWriter::create(dir / "SCALE.AUX", 2);
    w.write_trial({{0.5}, 1.25});
    w.write_trial({{2.0}, 0.0});
    // The file appears under its name at close, so a run that stops between trials leaves no
    // SCALE.AUX that looks finished.
    EXPECT_FALSE(dir.exists("SCALE.AUX"));
    w.close();
    EXPECT_EQ(dir.read("SCALE.AUX"),
              "   2\n"
              "    0.500000E+00    0.125000E+01\n"
              "    0.200000E+01    0.000000E+00\n");
    EXPECT_THROW(model::ScaleWriter::create(dir / "SCALE.AUX", 2), records::RunError);
}

TEST(Scale, NoGroupsAndNoTrials) {
    TempDir dir;
    // With 1 there are no factors left, and the record is the trial error alone.
    model::write_scale(dir / "SCALE.AUX", {1, {{{}, 1.25}}});
    EXPECT_EQ(dir.read("SCALE.AUX"), "   1\n    0.125000E+01\n");
    dir.write("SCALE.AUX", "");
    EXPECT_THROW(model::read_scale(dir / "SCALE.AUX"), records::RunError);
    model::write_scale(dir / "S2.AUX", {3, {}});
    EXPECT_EQ(dir.read("S2.AUX"), "   3\n");
    // A header without trials is a valid file with an empty list, while the empty file above is an
    // error.
    const auto s = model::read_scale(dir / "S2.AUX");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ng, 3);
    EXPECT_TRUE(s->trials.empty());
}

TEST(Scale, ReaderTakesUpToThreeTrialRecords) {
    TempDir dir;
    EXPECT_FALSE(model::read_scale(dir / "SCALE.AUX"));
    // With 3 each trial needs three values. The third trial is spread over two lines and still
    // counts as one, and the line of nines would be a fourth trial, which is left unread.
    dir.write("SCALE.AUX",
              "   3\n"
              "    0.500000E+00    0.250000E+00    0.300000E+01\n"
              "1.0 2.0 1.0\n"
              "0.0 0.0\n1.0\n"
              "9.0 9.0 9.0\n");
    const auto s = model::read_scale(dir / "SCALE.AUX");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ng, 3);
    ASSERT_EQ(s->trials.size(), 3u);
    EXPECT_EQ(s->trials[0].group_factors, (std::vector<double>{0.5, 0.25}));
    EXPECT_EQ(s->trials[0].trial_error, 3.0);
    EXPECT_EQ(s->trials[2].trial_error, 1.0);

    // A record cut off by the end of the file is not a trial.
    dir.write("SCALE.AUX", "   3\n1.0 2.0 1.0\n1.0 2.0\n");
    EXPECT_EQ(model::read_scale(dir / "SCALE.AUX")->trials.size(), 1u);

    // Numbers 0 and 6 are refused as out of range. An unreadable value in a trial is an error, in
    // contrast to a trial cut off by the end of the file, which is dropped.
    for (const char* bad : {"   0\n", "   6\n", "  x\n", "   2\n1.0 abc\n"}) {
        dir.write("SCALE.AUX", bad);
        EXPECT_THROW(model::read_scale(dir / "SCALE.AUX"), records::RunError) << bad;
    }
}

// The first record is written even when there are no points. Grid indices come out as reals with
// two decimals in seven columns.
TEST(Tocke, StationListLayout) {
    TempDir dir;
    const std::vector<model::PlotPoint> points = {{3, 5}, {12, 40}};
    model::write_tocke(dir / "TOCKE.AUX", points);
    EXPECT_EQ(dir.read("TOCKE.AUX"), "   0.30\n   3.00   5.00\n  12.00  40.00\n");
    EXPECT_THROW(model::write_tocke(dir / "TOCKE.AUX", points), records::RunError);
    model::write_tocke(dir / "EMPTY.AUX", {});
    EXPECT_EQ(dir.read("EMPTY.AUX"), "   0.30\n");
}

TEST(Tragovi, TracesSplitOverRecordsAndReadBack) {
    TempDir dir;
    std::vector<model::SegmentTrace> traces(2);
    // Thirteen values, so the trace fills one record of ten and puts three in a second; the next
    // trace then starts on a new record.
    for (int k = 0; k <= 12; ++k) traces[0].trace_coef.push_back(k == 0 ? 0.0f : 0.5f);
    traces[1].trace_coef = {2.0f};
    model::write_tragovi(dir / "TRAGOVI.AUX", traces);
    EXPECT_EQ(dir.read("TRAGOVI.AUX"),
              "0.0000E+00" + std::string() +
                  "0.5000E+000.5000E+000.5000E+000.5000E+000.5000E+000.5000E+000.5000E+000.5000E+000.5000E+00\n"
                  "0.5000E+000.5000E+000.5000E+00\n"
                  "0.2000E+01\n");
    EXPECT_THROW(model::write_tragovi(dir / "TRAGOVI.AUX", traces), records::RunError);

    std::optional<model::TragoviReader> r = model::TragoviReader::open(dir / "TRAGOVI.AUX");
    ASSERT_TRUE(r);
    // The file holds no lengths, so the caller must ask for the traces in their order and with the
    // number of values each was written with.
    EXPECT_EQ(r->next_trace(13).trace_coef, traces[0].trace_coef);
    EXPECT_EQ(r->next_trace(1).trace_coef, traces[1].trace_coef);
    EXPECT_THROW(r->next_trace(1), records::RunError);  // a trace the file does not hold
}

TEST(Tragovi, AbsentAndShortTraces) {
    TempDir dir;
    EXPECT_FALSE(model::TragoviReader::open(dir / "TRAGOVI.AUX"));
    dir.write("TRAGOVI.AUX", "0.1000E+010.2000E+01\n");
    std::optional<model::TragoviReader> r = model::TragoviReader::open(dir / "TRAGOVI.AUX");
    ASSERT_TRUE(r);
    try {
        r->next_trace(11);  // ten per record: the eleventh value needs a second record
        FAIL() << "no error";
    } catch (const records::RunError& e) {
        EXPECT_EQ(e.file(), "TRAGOVI.AUX");
    }
    // Opened anew after each failed reading, so that the next attempt starts at the first record.
    r = model::TragoviReader::open(dir / "TRAGOVI.AUX");
    EXPECT_THROW(r->next_trace(3), records::RunError);  // the record holds two values
    r = model::TragoviReader::open(dir / "TRAGOVI.AUX");
    EXPECT_EQ(r->next_trace(2).trace_coef, (std::vector<float>{1.0f, 2.0f}));
}

}  // namespace
