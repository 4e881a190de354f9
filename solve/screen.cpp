/*
 * Builds console text in 70-column records and paints the progress bar directly on the screen. The
 * text functions pad a template to its full width first and then overwrite the number fields at
 * fixed columns, so the columns stay aligned. The bar keeps no state here: the caller owns the
 * counter, sets it to 0 for a new bar and passes it back on each call.
 */
#include "solve/screen.h"

#include "common/console.h"
#include "records/format.h"

namespace solve {

namespace {

// Precondition: `text` holds at least `col + width - 1` characters; the field is replaced.
void put_field(std::string& text, int col, int width, const std::string& field) {
    // Columns count from 1, so column 14 starts at index 13; a field whose length differs from
    // width would shift the text behind it.
    text.replace(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(width), field);
}

std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

}  // namespace

std::string trial_line(int trial_number) {
    std::string text = padded(trial_number < 3 ? "The field No 00 is being calculated."
                                               : "The field No 00 (the last one) is being calculated.",
                              70);
    put_field(text, 14, 2, records::format_line("(I2)", {trial_number}));
    return text;
}

std::vector<std::string> capacity_table(int kount, int width) {
    std::vector<std::string> out = records::format_records("(/)");
    out.push_back(padded("                               occupied   available", 70));
    out.push_back(std::string(70, ' '));
    std::string knots = padded(" number of knots:                             4000", 70);
    put_field(knots, 32, 7, records::format_line("(I7)", {kount}));
    put_field(knots, 44, 7, records::format_line("(I7)", {4000}));
    out.push_back(knots);
    std::string entries = padded(" entries of stifFness matrix:   000000      600000", 70);
    // Multiplied in 64 bits; the figure may exceed 600000, since build_system prints the table
    // before it tests the capacity.
    put_field(entries, 32, 7, records::format_line("(I7)", {static_cast<long long>(kount) * width}));
    put_field(entries, 44, 7, records::format_line("(I7)", {600000}));
    out.push_back(entries);
    for (auto& r : records::format_records("(/)")) out.push_back(r);
    return out;
}

void progress_bar(common::Run& run, long frame_colour, int cell_colour, int top_row, int& progress) {
    run.screen.set_background_colour(frame_colour);
    run.screen.set_text_colour(cell_colour);
    if (progress == 0 || progress == 1) {
        for (int r = 0; r < 3; ++r) {
            run.screen.set_text_position(top_row + r, 2);
            run.screen.write_text(std::string(60, ' '));
        }
        if (progress == 0) {
            progress = 1;
            return;
        }
    }
    run.screen.set_background_colour(cell_colour);
    // Cell 1 falls in column 5 and cell 54 in column 58, within the frame; advance_bar makes no
    // call once progress is 55.
    run.screen.set_text_position(top_row + 1, progress + 4);
    run.screen.write_text(" ");
    ++progress;
}

}  // namespace solve
