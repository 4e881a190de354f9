/*
 * Shows the questions, acknowledgements and notices of the water layer in the menu boxes of
 * common. A question with help is drawn first and its choice taken separately, so that F1 can
 * break off the choice, page through the help and return to a newly drawn question. The cursor
 * position is kept in run.block as well as on the screen.
 */
#include "water_layer/dialogue.h"

#include "common/dialog.h"
#include "common/keys.h"

namespace water_layer {

namespace {

constexpr int QUESTION_ROW = 8;    // the chooser's row: its options from row 10
constexpr int HELP_WINDOW = 23;    // lines a help page shows at once
constexpr int AFTER_QUESTION_ROW = 17;

}  // namespace

void park_cursor(common::Run& run, int row) {
    run.block.cursor_row = static_cast<std::int16_t>(row);
    run.block.cursor_col = 1;
    common::place_cursor(run, run.block.cursor_row, run.block.cursor_col);
}

int ask_with_help(common::Run& run, const std::vector<std::string>& lines, const std::vector<std::string>& options,
                  const HelpColours& colours, const std::vector<std::string>& help_page) {
    const std::int16_t mouse = run.block.mouse_present;
    for (;;) {
        // Reset on each pass, so a choice broken off by F1 leaves nothing behind.
        int ichoice = 0;
        // No options are passed here; choose_option_or_help below offers them.
        common::menu_box(run, static_cast<int>(lines.size()), -1, lines, {}, ichoice);
        int key = common::show_help_hint(run, colours.bkcol, colours.txcol, mouse);
        park_cursor(run, QUESTION_ROW);
        run.screen.set_text_cursor(false);
        common::choose_option_or_help(run, key, static_cast<int>(options.size()), static_cast<float>(QUESTION_ROW),
                                      mouse, options, ichoice);
        run.screen.set_text_cursor(true);
        // Tested before ichoice is used: after F1 there is no answer to return.
        if (key == common::KEY_F1) {
            common::show_help_hint(run, 0, 0, mouse);  // black on black: the hint is erased
            common::page_help_text(run, colours.bkcol, colours.txcol, static_cast<int>(help_page.size()), HELP_WINDOW,
                                   mouse, help_page);
            continue;
        }
        park_cursor(run, AFTER_QUESTION_ROW);
        return ichoice;
    }
}

void acknowledge_box(common::Run& run, const std::vector<std::string>& lines) {
    // The wording names the mouse only when one is present; the choice itself is dropped, as there
    // is just one option.
    const std::vector<std::string> option = {run.block.mouse_present != 0 ? "Press  <ENTER>/a mouse button."
                                                                          : "  Press <ENTER> to continue."};
    int ichoice = 0;
    common::menu_box(run, static_cast<int>(lines.size()), 1, lines, option, ichoice);
}

void notice_box(common::Run& run, const std::vector<std::string>& lines) {
    int ichoice = 0;
    common::menu_box(run, static_cast<int>(lines.size()), -1, lines, {}, ichoice);
}

}  // namespace water_layer
