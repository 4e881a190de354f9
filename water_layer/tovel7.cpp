/*
 * Completes any scaling left half done, reads the start-up settings, then branches on the sign of
 * the option. The order matters: both branches work on files that a journalled change no longer
 * holds half replaced. An error while completing it leaves run_tovel7 before the option is read.
 */
#include "water_layer/tovel7.h"

#include <optional>
#include <string>

#include "model/indcol.h"
#include "common/keys.h"
#include "platform/files.h"
#include "records/run_error.h"
#include "water_layer/dialogue.h"
#include "water_layer/next_layer.h"
#include "water_layer/scaling.h"
#include "water_layer/transaction.h"

namespace water_layer {

namespace {

// A scaling that an earlier run left after its journal is completed before anything else.
void complete_interrupted_scaling(common::Run& run) {
    run.begin_step("the completion of an interrupted scaling");
    if (complete_unfinished_change(run)) {
        run.console.write_record(" The interrupted scaling to the water column has been completed.");
    }
}

struct Start {
    int option = 0;
    HelpColours help;
};

// The option, the colours of INDCOL.DAT and the mouse; nullopt when INDCOL.DAT is missing.
std::optional<Start> scaling_start(common::Run& run) {
    run.begin_step("the start-up");
    Start start;
    // An absent argument reaches the parser as a null pointer, not as an empty string.
    const std::optional<int> option = platform::option_argument(run.argument ? run.argument->c_str() : nullptr);
    if (!option) throw records::RunError("", "the option \"" + *run.argument + "\" is not an integer");
    start.option = *option;
    const std::optional<model::ColourSettings> colours = model::read_indcol(run.file("INDCOL.DAT"), true);
    // Returning here skips the box colours and the mouse, and run_tovel7 then ends without either
    // job.
    if (!colours) return std::nullopt;
    common::store_box_colours(run.block, colours->box_bkcol, colours->box_txcol);
    start.help = {colours->help_bkcol, colours->help_txcol};
    common::mouse_setup(run);
    return start;
}

}  // namespace

void run_tovel7(common::Run& run) {
    complete_interrupted_scaling(run);
    const std::optional<Start> start = scaling_start(run);
    if (!start) return;
    // Option 1 prepares the next layer; 0 and -1 both scale.
    if (start->option > 0) {
        prepare_next_layer_input(run, start->help);
    } else {
        scale_to_water_column(run, start->help);
    }
}

}  // namespace water_layer
