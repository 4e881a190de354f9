#pragma once
// Keyboard, mouse, clock and bell as every program uses them.
#include "common/run.h"

namespace common {

constexpr int KEY_ENTER = 13, KEY_ESC = 27, KEY_F1 = 187, KEY_HOME = 199, KEY_UP = 200,
              KEY_PGUP = 201, KEY_LEFT = 203, KEY_RIGHT = 205, KEY_END = 207, KEY_DOWN = 208,
              KEY_PGDN = 209;

int mouse_reset(Run& run, int& nbut);
void mouse_xrange(Run& run, int xmin, int xmax);
void mouse_yrange(Run& run, int ymin, int ymax);
int mouse_state(Run& run, int& x, int& y);
int key_get(Run& run);
int key_poll(Run& run);
long clock_hundredths(Run& run);

// Rings the console bell unless NOBEEP.DAT exists.
void ring_bell(Run& run);

// The start-up mouse set-up of every program but tovel2: MOUSE_PRESENT, then the ranges.
void mouse_setup(Run& run);

}  // namespace common
