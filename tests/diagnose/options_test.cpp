// The start-up of tovel1: the colours, the option of argument 1 and the job it selects.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "diagnose/options.h"
#include "machine.h"
#include "records/run_error.h"
#include "support/model_files.h"

namespace {

using diagnose::Job;
using diagnose_test::Machine;

// Starts tovel1 with different forms of argument 1 and checks which job is chosen and how a start
// can fail. INDCOL.DAT comes first: without it the run ends quietly, and with unreadable colours
// it ends in an error. Only after that does the option count. The tests plant files in a Machine's
// directory and see from what stays or appears whether a job ran.
TEST(Options, TheOptionTable) {
    struct Case {
        std::optional<std::string> argument;
        Job job;
    };
    // Only the first two characters count: "3 and more" is read as "3 " and gives 3, while "35"
    // and "50" are 35 and 50, not 3 and 5. Blank or absent text counts as 0, and negative numbers
    // select the same job as 0.
    const Case cases[] = {
        {std::nullopt, Job::Diagnostics}, {"", Job::Diagnostics},       {"0", Job::Diagnostics},
        {" 0", Job::Diagnostics},         {"-1", Job::Diagnostics},     {"-9", Job::Diagnostics},
        {"  ", Job::Diagnostics},         {"3", Job::EraseIllustrations}, {" 3", Job::EraseIllustrations},
        {"4", Job::StoreScreenDump},      {"5", Job::ListPictureFiles}, {"50", Job::AirDataPicture},
        {"1", Job::AirDataPicture},       {"2", Job::AirDataPicture},   {"6", Job::AirDataPicture},
        {"7", Job::AirDataPicture},       {"99", Job::AirDataPicture},  {"35", Job::AirDataPicture},
        {"123", Job::AirDataPicture},  // its first two characters: 12
        {"3 and more", Job::EraseIllustrations},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(diagnose::job_of_option(diagnose::option_of_argument(c.argument)), c.job)
            << (c.argument ? "'" + *c.argument + "'" : "(none)");
    }
}

// "3x" fails because its second character is a letter; in "3 and more" that place is a blank. The
// dump must survive, since no job may start on a bad option.
TEST(Options, AnArgumentThatIsNoIntegerIsARunTimeError) {
    for (const char* argument : {"ab", "3x", "-", "x"}) {
        Machine m{std::string(argument)};
        m.dir.write("ILLUS1.AUX", "dump");
        const auto failure = m.run_tovel1();
        ASSERT_TRUE(failure) << argument;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(failure->rfind("tovel1: the option '", 0), 0u) << *failure;
        EXPECT_TRUE(m.dir.exists("ILLUS1.AUX"));
    }
}

TEST(Options, WithoutIndcolNothingIsReadOrWritten) {
    for (const char* argument : {"0", "3", "4", "5", "7"}) {
        Machine m(std::string(argument), "\r\r");
        std::filesystem::remove(m.dir.path() / "INDCOL.DAT");
        // Each planted file is material for one of the jobs, so a job that ran by mistake would
        // remove one of them or leave an output file behind.
        m.dir.write("ILLUS1.AUX", "dump");
        m.dir.write("VIDEOXXX.AUX", "picture");
        m.dir.write("LOSE.AUX", "   1\n");
        m.dir.write("AIRFLUX.AUX", "   0.100000E+01   0.100000E+01   0.100000E+01\n");
        EXPECT_EQ(m.run_tovel1(), std::nullopt) << argument;
        EXPECT_TRUE(m.dir.exists("ILLUS1.AUX"));
        EXPECT_TRUE(m.dir.exists("VIDEOXXX.AUX"));
        EXPECT_FALSE(m.dir.exists("ILLUS2.AUX"));
        EXPECT_FALSE(m.dir.exists("ANALYSIS.AUX"));
        EXPECT_FALSE(m.dir.exists("TOCKE.AUX"));
        EXPECT_TRUE(m.console.lines().empty());
        EXPECT_TRUE(m.screen.texts.empty());
    }
    // Even an argument that is no integer: the option is not read.
    Machine m(std::string("ab"));
    std::filesystem::remove(m.dir.path() / "INDCOL.DAT");
    EXPECT_EQ(m.run_tovel1(), std::nullopt);
}

TEST(Options, IndcolThatHoldsNoColoursIsARunTimeError) {
    Machine m(std::string("3"));
    m.dir.write("INDCOL.DAT", "blue white\n");
    m.dir.write("ILLUS1.AUX", "dump");
    // The colours are checked before the job starts, so option 3 has not yet erased the dump.
    EXPECT_EQ(m.run_tovel1(), "tovel1: INDCOL.DAT: record 1: cannot read the box colours");
    EXPECT_TRUE(m.dir.exists("ILLUS1.AUX"));
}

TEST(Options, TheBoxColoursComeFromIndcol) {
    Machine m(std::string("0"));
    m.dir.write("INDCOL.DAT", "3 14\n");
    m.dir.write("LOSE.AUX", "   1\n");
    ASSERT_EQ(m.run_tovel1(), std::nullopt);
    // The first number of INDCOL.DAT is the background of the boxes, the second their text colour.
    EXPECT_EQ(m.run.block.box_bkcol, 3);
    EXPECT_EQ(m.run.block.box_txcol, 14);
    EXPECT_EQ(m.run.block.mouse_present, 0);
}

// With a mouse driver: its ranges are set at the start-up, the waits and the one-option
// boxes say so. A model without boundary values and a BQ row shows both.
TEST(Options, WithAMouseTheRangesAndTheTextsOfTheMouse) {
    Machine m(std::string("0"), "\r\r");
    auto z = model_files::ModelFile::basin(4, 4);
    // No point is added to z.b, which brings the boundary-point message and its wait.
    z.q.push_back({2, 2, 1.0f, 1});
    m.dir.write("ZATON.AUX", z.text());
    m.dir.write("DOMAIN.AUX", "XXXXLAKE1.DAT\n1 1 1.0 0.0 1.0\n0 0\n0 0\n");
    m.dir.write("XXXXLAKE1.DAT", "title\nBQ,\n");
    platform::ScriptedMouse mouse;
    // The run is put together by hand to replace the Machine's mouse; the screen, console and keys
    // are still the Machine's, so they can be inspected below.
    common::Run run{m.dir.path(), m.files, m.screen, m.console, m.keys, mouse, m.clock, std::string("0"), {}, {}};
    ASSERT_EQ(common::run_program("tovel1", run, m.files, diagnose::run_tovel1), std::nullopt);
    EXPECT_EQ(run.block.mouse_present, -1);
    EXPECT_EQ(mouse.xrange(), (std::pair<int, int>{1, 620}));
    EXPECT_EQ(mouse.yrange(), (std::pair<int, int>{60, 478}));
    EXPECT_EQ(m.console.lines(),
              (std::vector<std::string>{"", " There does not exist a boundary point with a fixed concentration.", "",
                                        "", " Press ENTER (a mous-button) to continue.", "", ""}));
    EXPECT_TRUE(m.screen.wrote("Press  <ENTER>/a mouse button."));
    EXPECT_FALSE(m.screen.wrote("Press <ENTER> to continue."));
    EXPECT_EQ(m.dir.read("LOSE.AUX"), "   1\n");
}

}  // namespace
