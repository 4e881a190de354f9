/*
 * Forwards keyboard, mouse and clock requests to the devices held in Run, with mouse results
 * narrowed to 16 bits.
 */
#include "common/keys.h"

#include <cstdint>

#include "records/record_file.h"

namespace common {

int mouse_reset(Run& run, int& nbut) {
    return static_cast<std::int16_t>(run.mouse.reset(nbut));
}

void mouse_xrange(Run& run, int xmin, int xmax) { run.mouse.set_xrange(xmin, xmax); }

void mouse_yrange(Run& run, int ymin, int ymax) { run.mouse.set_yrange(ymin, ymax); }

int mouse_state(Run& run, int& x, int& y) { return static_cast<std::int16_t>(run.mouse.state(x, y)); }

int key_get(Run& run) {
    // Pending output goes out before the key is fetched; key_poll does not flush, so its callers
    // must.
    run.console.flush();
    return run.keys.get();
}

int key_poll(Run& run) { return run.keys.poll(); }

long clock_hundredths(Run& run) { return run.clock.time_of_day(); }

void ring_bell(Run& run) {
    if (records::file_exists(run.file("NOBEEP.DAT"))) return;
    run.console.write_record(" \a");  // (1X,A1) with the character 7
}

void mouse_setup(Run& run) {
    int nbut = 0;
    // Zero skips the ranges and keeps menu_box and wait_for_enter on the keyboard alone; the
    // button count is dropped.
    run.block.mouse_present = static_cast<std::int16_t>(mouse_reset(run, nbut));
    if (run.block.mouse_present != 0) {
        mouse_xrange(run, 1, 620);
        mouse_yrange(run, 60, 478);
    }
}

}  // namespace common
