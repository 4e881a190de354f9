// The picture files: option 3 erases the stored screen dumps, option 4 stores the screen
// dump, option 5 lists the dumps and the plotter files with their advice boxes.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "diagnose/picture_files.h"
#include "machine.h"

namespace {

using diagnose_test::Machine;

// Runs the three picture-file jobs as whole runs of tovel1 and compares the directory, the console
// records and the boxes with what is expected. Erasing and listing walk a numbered series from
// member 1 to the first gap, whereas storing looks for the first free number up to 9. The
// constants further down hold the expected texts, and concat joins them in the order in which the
// program writes them.
std::string dump(int n) { return "ILLUS" + std::to_string(n) + ".AUX"; }
// Fits the series only for a single digit: 4 gives HPGL04.PLT, but 10 would give HPGL010.PLT.
std::string plotter(int n) { return "HPGL0" + std::to_string(n) + ".PLT"; }

// The names in the directory, but INDCOL.DAT.
std::set<std::string> names(const testing_support::TempDir& dir) {
    // A directory is iterated in no fixed order; the set makes the comparison independent of it.
    std::set<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename() != "INDCOL.DAT") found.insert(e.path().filename().string());
    return found;
}

// Member n differs from the first name only in the digit before the dot, so the 0 of HPGL01 stays.
TEST(PictureFiles, SeriesMembers) {
    EXPECT_EQ(diagnose::series_member("ILLUS1.AUX", 1), "ILLUS1.AUX");
    EXPECT_EQ(diagnose::series_member("ILLUS1.AUX", 9), "ILLUS9.AUX");
    EXPECT_EQ(diagnose::series_member("HPGL01.PLT", 4), "HPGL04.PLT");
}

// With 1, 2 and 4 present, 1 and 2 go and the missing 3 ends the walk, so 4 stays. With 2 and 3
// alone the walk ends at once and nothing is deleted. The test needs a file system that tells
// upper and lower case apart, as illus1.aux and ILLUS1.AUX must be two files.
TEST(PictureFiles, EraseDeletesTheSeriesUpToTheFirstGap) {
    struct Case {
        std::vector<int> present;
        std::set<std::string> left;
    };
    const Case cases[] = {
        {{1, 2, 4}, {"ILLUS4.AUX", "illus1.aux", "ILLUS1.AUX.BAK"}},
        {{2, 3}, {"ILLUS2.AUX", "ILLUS3.AUX", "illus1.aux", "ILLUS1.AUX.BAK"}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {"illus1.aux", "ILLUS1.AUX.BAK"}},
        {{}, {"illus1.aux", "ILLUS1.AUX.BAK"}},
    };
    for (const Case& c : cases) {
        Machine m("3");
        for (int n : c.present) m.dir.write(dump(n), "dump " + std::to_string(n));
        // Names a command processor would take for the same file: not members of the series.
        m.dir.write("illus1.aux", "other");
        m.dir.write("ILLUS1.AUX.BAK", "other");
        ASSERT_EQ(m.run_tovel1(), std::nullopt);
        EXPECT_EQ(names(m.dir), c.left);
        EXPECT_TRUE(m.console.lines().empty());
    }
}

// Storing fills gaps: with 1 and 3 taken, picture A becomes 2, and the second run finds 1 to 3
// taken and uses 4. The contents are compared as well as the names, to show that no older dump was
// overwritten.
TEST(PictureFiles, StoreRenamesTheDumpToTheFirstFreeMember) {
    Machine m("4");
    m.dir.write(dump(1), "dump 1");
    m.dir.write(dump(3), "dump 3");
    m.dir.write("VIDEOXXX.AUX", "picture A");
    ASSERT_EQ(m.run_tovel1(), std::nullopt);
    EXPECT_EQ(names(m.dir), (std::set<std::string>{dump(1), dump(2), dump(3)}));
    EXPECT_EQ(m.dir.read(dump(2)), "picture A");
    EXPECT_EQ(m.dir.read(dump(1)), "dump 1");
    EXPECT_EQ(m.dir.read(dump(3)), "dump 3");

    m.dir.write("VIDEOXXX.AUX", "picture B");
    ASSERT_EQ(m.run_tovel1(), std::nullopt);
    EXPECT_EQ(m.dir.read(dump(4)), "picture B");
    EXPECT_FALSE(m.dir.exists("VIDEOXXX.AUX"));
}

// With all nine numbers taken the dump keeps its name, and with no VIDEOXXX.AUX there is nothing
// to rename. Neither case is an error: both runs end without a failure.
TEST(PictureFiles, StoreLeavesTheDumpWhenNoNameIsFreeOrDoesNothingWithoutOne) {
    Machine full("4");
    for (int n = 1; n <= 9; ++n) full.dir.write(dump(n), "dump " + std::to_string(n));
    full.dir.write("VIDEOXXX.AUX", "picture");
    ASSERT_EQ(full.run_tovel1(), std::nullopt);
    EXPECT_EQ(full.dir.read("VIDEOXXX.AUX"), "picture");
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(full.dir.read(dump(n)), "dump " + std::to_string(n));

    Machine none("4");
    none.dir.write(dump(1), "dump 1");
    ASSERT_EQ(none.run_tovel1(), std::nullopt);
    EXPECT_EQ(names(none.dir), (std::set<std::string>{dump(1)}));
}

// A files interface on which a file appears under the target name just before a rename.
class RacingFiles : public platform::RealFiles {
public:
    // The temporary stream is closed at the end of its statement, so the target is complete on
    // disk before the real rename is tried.
    int rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        std::ofstream(to) << "appeared meanwhile";
        return platform::RealFiles::rename_no_replace(from, to);
    }
};

// ILLUS1.AUX is free when the job chooses it and taken when it renames. The run must then fail and
// leave both files with their own contents.
TEST(PictureFiles, StoreNeverReplacesAFile) {
    Machine m("4");
    m.dir.write("VIDEOXXX.AUX", "picture");
    RacingFiles racing;
    // The run and run_program get this same object, so the rename of the job passes through
    // RacingFiles.
    platform::RunFiles files(racing);
    common::Run run{m.dir.path(), files, m.screen, m.console, m.keys, m.mouse, m.clock, std::string("4"), {}, {}};
    EXPECT_EQ(common::run_program("tovel1", run, files, diagnose::run_tovel1),
              "tovel1: ILLUS1.AUX: file already exists");
    EXPECT_EQ(m.dir.read("ILLUS1.AUX"), "appeared meanwhile");
    EXPECT_EQ(m.dir.read("VIDEOXXX.AUX"), "picture");
}

// The box for a package letter K or D. The lines are compared character by character, so the
// leading blanks matter.
const std::vector<std::string> KD_BOX = {
    "    Each of these files can be transferred to a TIFF-file by",
    "executing the module TIFF.EXE. The palette can be also adjusted.",
    "                         BE AWARE !",
    " Each of these files is erased in the next execution of any of",
    " packages, either with the option RETRYING or NON-RETRYING.",
};
// The box for any other first character of PACKAGE.AUX, an empty first record included.
const std::vector<std::string> OTHER_BOX = {
    " There exists the file ILLUS0.LST which can be transferred to a",
    "         TIFF-file by executing the module TIFF.EXE.",
    "                         BE AWARE !",
    "  This file is erased in the next execution of any of packages,",
    "         either with the option RETRYING or NON-RETRYING.",
};
// The box after the plotter files; it does not depend on PACKAGE.AUX.
const std::vector<std::string> PLOTTER_BOX = {
    "                         BE AWARE !",
    "  Each of these files is erased in the next execution of any of",
    "   packages, either with the option RETRYING or NON-RETRYING.",
};

// Console records, each padded to its width.
std::string pad(const std::string& text, std::size_t width) {
    // resize also cuts: a text longer than the width would lose its end without notice.
    std::string s = text;
    s.resize(width, ' ');
    return s;
}

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The four records of one wait when there is no mouse; with a mouse the prompt has another
// wording.
const std::vector<std::string> WAIT = {"", " Press ENTER to continue.", "", ""};
const std::vector<std::string> DUMP_HEADING = {
    "", "", pad(" There have been created the following files", 66),
    pad(" which could be easily converted to TIFF-files:", 66), "", ""};
const std::vector<std::string> PLOTTER_HEADING = {
    "", "", pad(" There have been created the following Hewlit Packard plotter", 66),
    pad(" files containing the colour illustrations:", 66), "", ""};
const std::vector<std::string> ONCE_MORE = {"", "", pad(" Once more:", 30)};

// Each kind is written as heading, names, wait, "Once more" and the names again, with the dumps
// before the plotter files. Repeating the names keeps them in view beside the box.
TEST(PictureFiles, ListShowsBothKindsWithTheirBoxes) {
    Machine m("5");
    m.dir.write(dump(1), "");
    m.dir.write(dump(2), "");
    m.dir.write(dump(4), "");  // behind a gap: not listed
    m.dir.write(plotter(1), "");
    m.dir.write("PACKAGE.AUX", "K, the package\n");
    ASSERT_EQ(m.run_tovel1(), std::nullopt);

    const std::vector<std::string> dumps = {"          ILLUS1.AUX", "          ILLUS2.AUX"};
    const std::vector<std::string> plotters = {"          HPGL01.PLT"};
    EXPECT_EQ(m.console.lines(),
              concat({DUMP_HEADING, dumps, WAIT, ONCE_MORE, dumps, PLOTTER_HEADING, plotters, WAIT, ONCE_MORE,
                      plotters}));
    // The first letter of "K, the package" selects the dump box; the plotter box follows it.
    EXPECT_EQ(m.screen.box_lines(), concat({KD_BOX, PLOTTER_BOX}));
    // The plotter box is cleared by the return to the text mode of the start, the dump box by it.
    EXPECT_EQ(m.screen.clears(), 3);
    EXPECT_EQ(m.screen.row_text(5), std::string(80, ' '));
    EXPECT_EQ(m.screen.background_colour(), 0);
}

// The first character of the first record decides, and case counts: "DOS" passes by its D, while
// "k", a leading blank or an empty first record leads to the other box.
TEST(PictureFiles, PackageLetterSelectsTheScreenDumpBox) {
    struct Case {
        const char* package;
        const std::vector<std::string>* box;
    };
    const Case cases[] = {{"K\n", &KD_BOX},     {"DOS\n", &KD_BOX},   {"k\n", &OTHER_BOX},
                          {"\nK\n", &OTHER_BOX}, {"X\n", &OTHER_BOX}, {" K\n", &OTHER_BOX}};
    for (const Case& c : cases) {
        Machine m("5");
        m.dir.write(dump(1), "");
        m.dir.write("PACKAGE.AUX", c.package);
        ASSERT_EQ(m.run_tovel1(), std::nullopt);
        EXPECT_EQ(m.screen.box_lines(), *c.box) << c.package;
        // The screen-dump box stays on the screen.
        EXPECT_EQ(m.screen.row_text(5).substr(5, 66), pad((*c.box)[0], 66)) << c.package;
    }
}

TEST(PictureFiles, ListNeedsPackageOnlyForScreenDumps) {
    {
        Machine m("5");  // plotter files only: PACKAGE.AUX is not read
        m.dir.write(plotter(1), "");
        m.dir.write(plotter(2), "");
        ASSERT_EQ(m.run_tovel1(), std::nullopt);
        const std::vector<std::string> plotters = {"          HPGL01.PLT", "          HPGL02.PLT"};
        EXPECT_EQ(m.console.lines(), concat({PLOTTER_HEADING, plotters, WAIT, ONCE_MORE, plotters}));
        EXPECT_EQ(m.screen.box_lines(), PLOTTER_BOX);
    }
    // The null pointer stands for a missing file and the empty string for an empty one; the two
    // give different messages.
    for (const char* package : {static_cast<const char*>(nullptr), ""}) {
        Machine m("5");  // screen dumps, PACKAGE.AUX missing or empty: an error after the first list and wait
        m.dir.write(dump(1), "");
        m.dir.write(plotter(1), "");
        if (package) m.dir.write("PACKAGE.AUX", package);
        const auto failure = m.run_tovel1();
        EXPECT_EQ(failure, package ? "tovel1: PACKAGE.AUX: ends before record 1 (the package letter)"
                                   : "tovel1: PACKAGE.AUX: file not found");
        // The records stop after the first wait: no repeated names, and no plotter list although
        // HPGL01.PLT exists.
        EXPECT_EQ(m.console.lines(), concat({DUMP_HEADING, {"          ILLUS1.AUX"}, WAIT}));
        EXPECT_TRUE(m.screen.box_lines().empty());
    }
    {
        Machine m("5");  // neither kind: nothing on the screen
        // A member 2 without a member 1 lies behind a gap, so both series count as empty.
        m.dir.write(dump(2), "");
        m.dir.write(plotter(2), "");
        ASSERT_EQ(m.run_tovel1(), std::nullopt);
        EXPECT_TRUE(m.console.lines().empty());
        EXPECT_TRUE(m.screen.texts.empty());
    }
}

}  // namespace
