#pragma once
// The user's data file that FNAME of DOMAIN.AUX names.
#include <optional>
#include <string_view>

#include "common/run.h"
#include "platform/files.h"

namespace diagnose {

// The file named by FNAME (blanks trimmed, '\' separators as '/'), in the working directory;
// nullopt when FNAME is blank and so names no file.
inline std::optional<platform::FileRef> user_data_file(const common::Run& run, std::string_view fname) {
    const std::string name = platform::data_file_name(fname);
    if (name.empty()) return std::nullopt;
    return platform::FileRef{&run.files, run.workdir / name};
}

}  // namespace diagnose
