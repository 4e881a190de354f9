// A small program on the real machine for the process tests: it asks the questions the
// tests answer through a pipe or inside a terminal, and writes what it got as console lines.
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "common/dialog.h"
#include "common/keys.h"
#include "common/program.h"
#include "records/run_error.h"

namespace {

void say(common::Run& run, const std::string& text) { run.console.write_record(text); }

// A two-option box, a one-option box, the press-Enter wait, then a help hint followed by a
// three-option chooser with help.
void sequence(common::Run& run) {
    common::mouse_setup(run);
    run.block.box_bkcol = 1;
    run.block.box_txcol = 15;
    const std::vector<std::string> lines = {"Two options", "Choose one"};
    const std::vector<std::string> two = {"  First", "  Second"};
    int ichoice = 0;
    common::menu_box(run, 2, 2, lines, two, ichoice);
    say(run, "BOX2 " + std::to_string(ichoice));
    const std::vector<std::string> ack = {run.block.mouse_present != 0 ? "Press  <ENTER>/a mouse button."
                                                                       : "  Press <ENTER> to continue."};
    common::menu_box(run, 1, 1, std::vector<std::string>{"One option"}, ack, ichoice);
    say(run, "BOX1");
    common::wait_for_enter(run);
    say(run, "WAIT");
    const int hint = common::show_help_hint(run, 7, 0, run.block.mouse_present);
    say(run, "HINT " + std::to_string(hint));
    common::menu_box(run, 1, -1, std::vector<std::string>{"Three options"}, {}, ichoice);
    const std::vector<std::string> three = {"  One", "  Two", "  Three"};
    int key = -1;
    run.screen.set_text_cursor(false);
    common::choose_option_or_help(run, key, 3, run.block.cursor_row, run.block.mouse_present, three, ichoice);
    run.screen.set_text_cursor(true);
    say(run, "HELP " + std::to_string(key) + " " + std::to_string(ichoice));
}

// The question of the terminal test: a two-option box, then the choice.
void box(common::Run& run) {
    common::mouse_setup(run);
    run.block.box_bkcol = 1;
    run.block.box_txcol = 14;
    const std::vector<std::string> lines = {"The open boundary has no values.", "Go on?"};
    const std::vector<std::string> two = {"  Continue", "  Stop"};
    int ichoice = 0;
    common::menu_box(run, 2, 2, lines, two, ichoice);
    say(run, "CHOICE " + std::to_string(ichoice));
}

void body(common::Run& run) {
    const std::string mode = run.argument.value_or("");
    if (mode == "sequence") {
        sequence(run);
    } else if (mode == "box") {
        box(run);
    } else if (mode == "line") {
        std::string line;
        while (run.keys.read_line(line)) say(run, "LINE [" + line + "]");
    } else if (mode == "pause") {
        // A line wait with the mouse set up, as in the pause of the fit report, then a key.
        common::mouse_setup(run);
        std::string line;
        run.keys.read_line(line);
        say(run, "LINE [" + line + "]");
        say(run, "KEY " + std::to_string(common::key_get(run)));
    } else if (mode == "fd") {
        // The descriptor the next opened file gets (never a standard stream).
        const int fd = ::open("/dev/null", O_RDONLY);
        say(run, "FD " + std::to_string(fd));
        const int key = common::key_get(run);
        say(run, "KEY " + std::to_string(key));
    } else if (mode == "error") {
        say(run, "BEFORE");
        throw records::RunError("ZATON.AUX", "record 3: not a number");
    } else {
        say(run, "NO MODE");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int status = common::program_main("probe", argc, argv, body);
    // "linger": stay a while after the run, so that the terminal test can look at the
    // modes the run left behind.
    if (argc > 2 && std::string_view(argv[2]) == "linger") ::sleep(5);
    return status;
}
