/*
 * Stores, erases and lists the picture files by probing for their names. The files present are the
 * only record of a series: each job looks from member 1 upward and stops at the first name
 * missing. Storing fills that first free name and erasing goes from the last member found back to
 * the first, so neither opens a gap. Listing takes the screen dumps before the plotter files, and
 * each list is shown, held until Enter, followed by an advice box and shown again.
 */
#include "diagnose/picture_files.h"

#include <array>

#include "common/dialog.h"
#include "diagnose/boxes.h"
#include "records/format.h"
#include "records/record_file.h"

namespace diagnose {

namespace {

constexpr std::string_view SCREEN_DUMPS = "ILLUS1.AUX";
constexpr std::string_view PLOTTER_FILES = "HPGL01.PLT";
constexpr const char* SCREEN_DUMP = "VIDEOXXX.AUX";

const std::array<std::string, 5> SCREEN_DUMP_ADVICE_KD = {
    "    Each of these files can be transferred to a TIFF-file by",
    "executing the module TIFF.EXE. The palette can be also adjusted.",
    "                         BE AWARE !",
    " Each of these files is erased in the next execution of any of",
    " packages, either with the option RETRYING or NON-RETRYING.",
};
const std::array<std::string, 5> SCREEN_DUMP_ADVICE_OTHER = {
    " There exists the file ILLUS0.LST which can be transferred to a",
    "         TIFF-file by executing the module TIFF.EXE.",
    "                         BE AWARE !",
    "  This file is erased in the next execution of any of packages,",
    "         either with the option RETRYING or NON-RETRYING.",
};
const std::array<std::string, 3> PLOTTER_FILE_ADVICE = {
    "                         BE AWARE !",
    "  Each of these files is erased in the next execution of any of",
    "   packages, either with the option RETRYING or NON-RETRYING.",
};

// Fills with blanks up to the width and cuts a longer text to it: " Once more:" has 11 characters,
// so a width of 30 adds 19 blanks.
std::string padded(std::string_view text, std::size_t width) {
    std::string line(text);
    line.resize(width, ' ');
    return line;
}

void write_heading(common::Run& run, std::string_view line1, std::string_view line2) {
    run.console.write_record("");
    run.console.write_record("");
    run.console.write_record(padded(line1, 66));
    run.console.write_record(padded(line2, 66));
    run.console.write_record("");
    run.console.write_record("");
}

// One line of 20 characters per member present, from n = 1: the name right-justified.
void write_member_list(common::Run& run, std::string_view first) {
    for (int n = 1; n <= SERIES_LENGTH; ++n) {
        const std::string name = series_member(first, n);
        // Stops at the first gap, as members_present does, so the screen dumps listed are the ones
        // an erasing would delete.
        if (!records::file_exists(run.file(name))) return;
        // Ten blanks and a name of ten characters, such as ILLUS1.AUX, fill the 20 columns
        // exactly.
        run.console.write_record(records::format_line("(A20)", {std::string(10, ' ') + name}));
    }
}

void write_list_once_more(common::Run& run, std::string_view first) {
    run.console.write_record("");
    run.console.write_record("");
    run.console.write_record(padded(" Once more:", 30));
    write_member_list(run, first);
}

// PACKAGE_LETTER: the first character of the first record of PACKAGE.AUX; a missing or
// empty file is a run-time error.
char read_package_letter(common::Run& run) {
    auto package = records::RecordReader::open_required(run.file("PACKAGE.AUX"));
    std::string letter;
    if (package.read_fixed("(A1)", {letter}) != records::ReadStatus::Ok) {
        throw records::RunError("PACKAGE.AUX", "ends before record 1 (the package letter)");
    }
    // An empty text counts as a blank, which selects the advice for the other packages.
    return letter.empty() ? ' ' : letter.front();
}

void list_screen_dumps(common::Run& run) {
    write_heading(run, " There have been created the following files", " which could be easily converted to TIFF-files:");
    write_member_list(run, SCREEN_DUMPS);
    common::wait_for_enter(run);
    // Read only after the names were shown and Enter was pressed, so a missing PACKAGE.AUX still
    // leaves the user with the first list.
    const char letter = read_package_letter(run);
    show_box(run, letter == 'K' || letter == 'D' ? SCREEN_DUMP_ADVICE_KD : SCREEN_DUMP_ADVICE_OTHER);
    // The box clears the screen and the first list with it, so the names are written again.
    write_list_once_more(run, SCREEN_DUMPS);
}

void list_plotter_files(common::Run& run) {
    write_heading(run, " There have been created the following Hewlit Packard plotter",
                  " files containing the colour illustrations:");
    write_member_list(run, PLOTTER_FILES);
    common::wait_for_enter(run);
    run.screen.set_background_colour(0);
    show_box(run, PLOTTER_FILE_ADVICE);
    run.screen.restore_text_mode();
    write_list_once_more(run, PLOTTER_FILES);
}

}  // namespace

std::string series_member(std::string_view first, int n) {
    std::string name(first);
    // Index 5 is the sixth character, so `first` needs at least six, and n must be a single digit
    // to fit the one place: "HPGL01.PLT" with 3 gives "HPGL03.PLT".
    name[5] = records::format_line("(I1)", {n}).front();
    return name;
}

int members_present(common::Run& run, std::string_view first) {
    // With members 1, 2 and 4 present the loop ends at n = 2, because member 3 is missing. The
    // length is tested first, so a tenth name is never formed.
    int n = 0;
    while (n < SERIES_LENGTH && records::file_exists(run.file(series_member(first, n + 1)))) ++n;
    return n;
}

void erase_illustrations(common::Run& run) {
    run.begin_step("the erasing of the stored screen dumps");
    // Counted once before the first deletion, since the probing would give other results while
    // members disappear.
    const int present = members_present(run, SCREEN_DUMPS);
    // From the last member down: should a deletion fail, the members left still begin with
    // ILLUS1.AUX, and the next erasing finds them.
    for (int n = present; n >= 1; --n) records::delete_file(run.file(series_member(SCREEN_DUMPS, n)));
}

void store_screen_dump(common::Run& run) {
    run.begin_step("the storing of the screen dump");
    // Without a new dump there is nothing to store, and the job ends without an error.
    if (!records::file_exists(run.file(SCREEN_DUMP))) return;
    const int present = members_present(run, SCREEN_DUMPS);
    if (present == SERIES_LENGTH) return;  // every name taken: the dump stays where it is
    // With three members present the dump becomes ILLUS4.AUX, a name the count has just found
    // free. The rename takes VIDEOXXX.AUX away, so a second run does not store the same dump
    // twice.
    records::rename_file(run.file(SCREEN_DUMP), run.file(series_member(SCREEN_DUMPS, present + 1)));
}

void list_picture_files(common::Run& run) {
    run.begin_step("the listing of the picture files");
    run.screen.set_background_colour(0);  // the screen the next box clears is black
    // Testing the first member is enough: without it the list would be empty, and the heading and
    // the box are left out too.
    if (records::file_exists(run.file(std::string(SCREEN_DUMPS)))) list_screen_dumps(run);
    if (records::file_exists(run.file(std::string(PLOTTER_FILES)))) list_plotter_files(run);
}

}  // namespace diagnose
