#include "common/dialog.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "common/keys.h"

namespace common {

namespace {

constexpr int HIGHLIGHT_COLOUR = 31, OPTION_COLOUR = 0, OPTION_BACKGROUND = 4;
constexpr int HELP_LINE_COLOUR = 15, HELP_LINE_BACKGROUND = 0;
constexpr int MAX_OPTIONS = 4;
constexpr int PAGE = 23;  // the most lines a help page shows at once

constexpr std::string_view DEFAULT_OPTIONS[2] = {"   Continue the processing   ",
                                                 "     Abort the processing    "};

// Frame characters of code page 437.
constexpr char DOUBLE_TOP_LEFT = '\xC9', DOUBLE_HORIZONTAL = '\xCD', DOUBLE_TOP_RIGHT = '\xBB',
               DOUBLE_VERTICAL = '\xBA', DOUBLE_BOTTOM_LEFT = '\xC8', DOUBLE_BOTTOM_RIGHT = '\xBC';
constexpr char SINGLE_TOP_LEFT = '\xDA', SINGLE_HORIZONTAL = '\xC4', SINGLE_TOP_RIGHT = '\xBF',
               SINGLE_VERTICAL = '\xB3', SINGLE_BOTTOM_LEFT = '\xC0', SINGLE_BOTTOM_RIGHT = '\xD9';

// Entry k (0-based) of a caller's array of fixed-length texts, blank-padded or cut to
// `width`; a blank text where the array holds fewer entries.
std::string padded(std::span<const std::string> texts, int k, std::size_t width) {
    std::string s = k >= 0 && static_cast<std::size_t>(k) < texts.size() ? texts[k] : std::string();
    s.resize(width, ' ');
    return s;
}

std::string padded(std::string_view text, std::size_t width) {
    std::string s(text);
    s.resize(width, ' ');
    return s;
}

void write_at(Run& run, int row, int col, std::string_view text) {
    run.screen.set_text_position(row, col);
    run.screen.write_text(text);
}

// A blank, a corner, `inner` horizontal lines, a corner and a blank.
std::string frame_line(char left, char horizontal, char right, int inner) {
    return std::string(" ") + left + std::string(inner, horizontal) + right + ' ';
}

bool is_navigation_key(int key) {
    switch (key) {
        case KEY_LEFT: case KEY_RIGHT: case KEY_DOWN: case KEY_UP:
        case KEY_END: case KEY_PGDN: case KEY_HOME: case KEY_PGUP:
            return true;
        default:
            return false;
    }
}

// A polling pause of n hundredths, timed by the monotonic clock and sleeping between the
// readings of the mouse; the buttons of the last reading.
int pause_reading_mouse(Run& run, int n) {
    const long long t0 = run.clock.monotonic_hundredths();
    for (;;) {
        int x = 0, y = 0;
        const int buttons = mouse_state(run, x, y);
        if (run.clock.monotonic_hundredths() - t0 >= n) return buttons;
        run.clock.sleep_poll();
    }
}

// The click test: a button down at the end of the first window, then windows until a
// reading shows no button. True when a click was completed.
bool click_test(Run& run, int window) {
    if (pause_reading_mouse(run, window) == 0) return false;
    while (pause_reading_mouse(run, window) != 0) continue;  // held: the click is not over
    return true;
}

// The one-option wait: returns on a key that differs from `last`, on a click, or at the
// end of input.
void one_option_wait(Run& run, int last, std::int16_t mouse, int window) {
    run.console.flush();
    for (;;) {
        const int key = key_poll(run);
        if (key != last) return;
        if (key == 0 && run.keys.at_end()) return;
        if (mouse != 0) {
            if (click_test(run, window)) return;
        } else {
            run.clock.sleep_poll();
        }
    }
}

// The option chooser of the message box and of the question with help. Returns the key
// polled in the last pass; ICHOICE the highlighted option.
int run_chooser(Run& run, int nopt, float row, std::int16_t mouse, std::span<const std::string> opts,
                int& ichoice, int window, bool with_help) {
    const int n = std::min(nopt, MAX_OPTIONS);
    const int shown = n == 1 ? 1 : std::max(n, 2);
    const int first_row = static_cast<int>(row + 2.0f);
    const int last_row = first_row + shown - 1;

    ichoice = 1;
    int colour[MAX_OPTIONS] = {HIGHLIGHT_COLOUR, OPTION_COLOUR, OPTION_COLOUR, OPTION_COLOUR};
    int drawn[MAX_OPTIONS] = {-1, -1, -1, -1};  // the colour each option shows
    bool help_drawn = false;
    int xr = 0, yr = 0;
    if (mouse != 0) mouse_state(run, xr, yr);

    const auto advance = [&] {
        const int old = ichoice;
        ++ichoice;
        if (ichoice > n && ichoice > 2) ichoice = 1;
        std::swap(colour[old - 1], colour[ichoice - 1]);
    };
    const auto option_text = [&](int k) {
        return n <= 0 ? padded(DEFAULT_OPTIONS[k], 30) : padded(opts, k, 30);
    };

    for (;;) {
        const int key = key_poll(run);
        if (is_navigation_key(key)) advance();
        if (mouse != 0) {
            int x = 0, y = 0;
            mouse_state(run, x, y);
            if (std::abs(x - xr) + std::abs(y - yr) > 10) {
                advance();
                xr = x;
                yr = y;
            }
        }

        // Only what changed is drawn again.
        bool changed = false;
        for (int k = 0; k < shown; ++k) {
            if (drawn[k] == colour[k]) continue;
            run.screen.set_background_colour(OPTION_BACKGROUND);
            run.screen.set_text_colour(colour[k]);
            write_at(run, first_row + k, 3, option_text(k));
            drawn[k] = colour[k];
            changed = true;
        }
        if (n == 1) {
            one_option_wait(run, key, mouse, window);
            return key;
        }
        if (!help_drawn) {
            run.screen.set_background_colour(HELP_LINE_BACKGROUND);
            run.screen.set_text_colour(HELP_LINE_COLOUR);
            if (mouse != 0) {
                write_at(run, last_row + 2, 3, "change the option by the mouse or");
                write_at(run, last_row + 3, 3, "  by arrow keys and then execute");
                write_at(run, last_row + 5, 3, "the option by the left-mouse-button.");
                write_at(run, last_row + 6, 3, "      or by pressing <ENTER>");
            } else {
                write_at(run, last_row + 2, 3, "change the option by the arrow keys");
                write_at(run, last_row + 3, 3, "and execute it by pressing  <ENTER>.");
            }
            help_drawn = true;
            changed = true;
        }
        if (changed) run.console.flush();

        if (mouse != 0 && click_test(run, window)) return key;
        if (key == KEY_ENTER) return with_help ? 0 : key;  // with help: Enter hands back CHAR(0)
        if (with_help && key == KEY_F1) return key;
        if (key == 0 && run.keys.at_end()) return key;  // end of input: the highlighted option
        if (mouse == 0) run.clock.sleep_poll();
    }
}

}  // namespace

void menu_box(Run& run, int nlines, int nopt, std::span<const std::string> lines,
              std::span<const std::string> opts, int& ichoice) {
    platform::Screen& screen = run.screen;
    screen.clear_screen();
    run.block.cursor_row = 3;
    screen.set_background_colour(run.block.box_bkcol);
    screen.set_text_colour(run.block.box_txcol);
    run.block.cursor_col = 3;

    const auto next_row = [&](const std::string& text) {
        ++run.block.cursor_row;
        write_at(run, run.block.cursor_row, run.block.cursor_col, text);
    };
    next_row(frame_line(DOUBLE_TOP_LEFT, DOUBLE_HORIZONTAL, DOUBLE_TOP_RIGHT, 67));
    for (int k = 0; k < nlines; ++k) {
        next_row(std::string(" ") + DOUBLE_VERTICAL + ' ' + padded(lines, k, 66) + DOUBLE_VERTICAL + ' ');
    }
    next_row(frame_line(DOUBLE_BOTTOM_LEFT, DOUBLE_HORIZONTAL, DOUBLE_BOTTOM_RIGHT, 67));

    if (nopt < 0) {
        run.console.flush();
        return;
    }
    screen.set_text_cursor(false);
    choose_option(run, nopt, static_cast<float>(run.block.cursor_row), run.block.mouse_present, opts,
                  ichoice);
    screen.restore_text_mode();
    screen.set_text_cursor(true);
}

void choose_option(Run& run, int nopt, float row, std::int16_t mouse, std::span<const std::string> opts,
                   int& ichoice) {
    run_chooser(run, nopt, row, mouse, opts, ichoice, 15, false);
}

void place_cursor(Run& run, std::int16_t& row, std::int16_t& col) {
    run.screen.set_background_colour(0);
    run.screen.set_text_colour(0);
    if (row < 0 || col < 0) {
        row = 23;
        col = 1;
    }
    write_at(run, row, col, " ");
}

void wait_for_enter(Run& run) {
    const bool mouse = run.block.mouse_present != 0;
    const int first = run.keys.poll_to_drop();  // a key typed before the prompt is dropped
    run.console.write_record("");
    run.console.write_record(mouse ? " Press ENTER (a mous-button) to continue." : " Press ENTER to continue.");
    run.console.flush();
    bool button_seen = false;
    for (;;) {
        if (mouse) {
            // The click test: a button seen down once is remembered; the wait ends at the
            // first reading without a button after that.
            bool clicked = false;
            const long long t0 = run.clock.monotonic_hundredths();
            for (;;) {
                int x = 0, y = 0;
                if (mouse_state(run, x, y) != 0) {
                    button_seen = true;
                } else if (button_seen) {
                    clicked = true;
                    break;
                }
                if (run.clock.monotonic_hundredths() - t0 >= 15) break;
                run.clock.sleep_poll();
            }
            if (clicked) break;
        }
        const int key = key_poll(run);
        if (key != first) break;
        if (key == 0 && run.keys.at_end()) break;
        if (!mouse) run.clock.sleep_poll();
    }
    run.console.write_record("");
    run.console.write_record("");
}

int show_help_hint(Run& run, long bkcol, int txcol, std::int16_t mouse) {
    run.screen.set_background_colour(bkcol);
    run.screen.set_text_colour(txcol);
    write_at(run, 1, 60, frame_line(SINGLE_TOP_LEFT, SINGLE_HORIZONTAL, SINGLE_TOP_RIGHT, 11));
    write_at(run, 2, 60, std::string(" ") + SINGLE_VERTICAL + " HELP=<F1> " + SINGLE_VERTICAL + ' ');
    write_at(run, 3, 60, frame_line(SINGLE_BOTTOM_LEFT, SINGLE_HORIZONTAL, SINGLE_BOTTOM_RIGHT, 11));
    run.screen.set_text_position(24, 1);
    run.console.flush();
    // Both polls only drop type-ahead: on a pipe they take nothing, so the piped answer
    // reaches the question that follows.
    int key = run.keys.poll_to_drop();
    if (mouse != 0) {
        if (pause_reading_mouse(run, 100) != 0) return key;
    }
    key = run.keys.poll_to_drop();
    return key;
}

void page_help_text(Run& run, long bkcol, int txcol, int nlines, int nshow, std::int16_t mouse,
                    std::span<const std::string> text) {
    nshow = std::clamp(nshow, 0, PAGE);
    const int available = std::min<long>(std::max(nlines, 0), static_cast<long>(text.size()));
    int top = 0;
    run.screen.set_background_colour(bkcol);
    run.screen.set_text_colour(txcol);
    const auto draw = [&] {
        for (int r = 1; r <= nshow; ++r) {
            const int k = top + r - 1;  // never past the lines given: blank lines below them
            write_at(run, 2 + r, 3, k < available ? padded(text, k, 72) : std::string(72, ' '));
        }
        run.console.flush();
    };
    draw();
    for (;;) {
        const int last = top + nshow;
        if (mouse != 0) {
            int x = 0, y = 0;
            const int buttons = mouse_state(run, x, y);
            if (buttons == 1 && last > PAGE) {
                --top;
                draw();
                continue;
            }
            if (buttons > 1 && last < nlines) {
                ++top;
                draw();
                continue;
            }
        }
        const long long t0 = run.clock.monotonic_hundredths();
        const int key = mouse == 0 ? key_get(run) : key_poll(run);
        while (run.clock.monotonic_hundredths() - t0 < 10) run.clock.sleep_poll();

        if (key == KEY_F1 || key == KEY_ESC || (key == 0 && run.keys.at_end())) {
            run.screen.restore_text_mode();
            run.screen.clear_screen();
            return;
        }
        if (key == KEY_UP && last > PAGE) {
            --top;
            draw();
            continue;
        }
        if (nlines <= PAGE) continue;
        if (key == KEY_DOWN && last < nlines) {
            ++top;
            draw();
        } else if (key == KEY_PGUP) {
            top = std::max(top - PAGE, 0);
            draw();
        } else if (key == KEY_PGDN) {
            top = std::min(top + PAGE, nlines - PAGE);
            draw();
        }
    }
}

void choose_option_or_help(Run& run, int& key, int nopt, float row, std::int16_t mouse,
                           std::span<const std::string> opts, int& ichoice) {
    key = run_chooser(run, nopt, row, mouse, opts, ichoice, 10, true);
}

}  // namespace common
