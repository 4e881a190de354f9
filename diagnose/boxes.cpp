/*
 * Both functions call common::menu_box with the line count and differ in the option count: 1 with
 * a text chosen by mouse_present, or -1 with an empty span.
 */
#include "diagnose/boxes.h"

#include "common/dialog.h"

namespace diagnose {

void acknowledge(common::Run& run, std::span<const std::string> lines) {
    const std::string option =
        run.block.mouse_present == 0 ? "  Press <ENTER> to continue." : "Press  <ENTER>/a mouse button.";
    int ichoice = 0;
    // The choice is dropped, as a single option leaves nothing to decide.
    common::menu_box(run, static_cast<int>(lines.size()), 1, lines, std::span<const std::string>(&option, 1),
                     ichoice);
}

void show_box(common::Run& run, std::span<const std::string> lines) {
    int ichoice = 0;
    common::menu_box(run, static_cast<int>(lines.size()), -1, lines, {}, ichoice);
}

}  // namespace diagnose
