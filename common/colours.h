#pragma once
// The colour file INDCOL.DAT: record 1 the message boxes, record 2 the help hint and pages.
#include <optional>

#include "common/run.h"

namespace common {

struct ColourSettings {
    long box_bkcol = 0;
    int box_txcol = 0;
    long help_bkcol = 0;
    int help_txcol = 0;
};

// Reads record 1 (and record 2 when `with_help`) of INDCOL.DAT in the working directory;
// nullopt when the file is missing. The caller stores the box colours in the block.
std::optional<ColourSettings> read_indcol(Run& run, bool with_help);

}  // namespace common
