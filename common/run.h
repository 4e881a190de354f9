#pragma once
// What one run of a program touches: the working directory (every file name is resolved
// against it), the files interface, the machine, the command-line argument and the shared
// storage block.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/io.h"

namespace common {

// The block of storage that a program's main routine shares with the screen routines.
struct StorageBlock {
    std::int16_t cursor_row = 0;
    std::int16_t cursor_col = 0;
    std::int16_t mouse_present = 0;  // -1 when a mouse answered at start-up
    std::int32_t box_bkcol = 0;
    std::int16_t box_txcol = 0;
    std::int32_t nx = 0;
    std::int32_t ny = 0;
    std::int32_t nxy = 0;
};

// Stores the colours of the message boxes (record 1 of INDCOL.DAT) in the storage block.
inline void store_box_colours(StorageBlock& b, long bkcol, int txcol) {
    b.box_bkcol = static_cast<std::int32_t>(bkcol);
    b.box_txcol = static_cast<std::int16_t>(txcol);
}

struct Run {
    std::filesystem::path workdir;
    platform::Files& files;  // every file operation of the run goes through it
    platform::Screen& screen;
    platform::Console& console;
    platform::Keyboard& keys;
    platform::Mouse& mouse;
    platform::Clock& clock;
    std::optional<std::string> argument;  // command-line argument 1, when given
    StorageBlock block{};
    // The step the run is in (set by each step as it begins), named when memory runs out.
    std::string_view step;

    // The file of this name in the working directory.
    platform::FileRef file(std::string_view name) const { return {&files, workdir / name}; }
    // Names the step that begins; `name` must outlive the step (a literal).
    void begin_step(std::string_view name) { step = name; }
};

}  // namespace common
