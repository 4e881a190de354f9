#pragma once
// The colour file INDCOL.DAT: record 1 the message boxes, record 2 the help hint and pages.
#include <optional>

#include "platform/files.h"

namespace model {

struct ColourSettings {
    long box_bkcol = 0;
    int box_txcol = 0;
    long help_bkcol = 0;
    int help_txcol = 0;
};

// Reads record 1 (and record 2 when `with_help`) of INDCOL.DAT; nullopt when the file is
// missing. A short or unreadable record is a RunError naming it. The caller stores the box
// colours in the storage block.
std::optional<ColourSettings> read_indcol(const platform::FileRef& file, bool with_help);

}  // namespace model
