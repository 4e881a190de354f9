#pragma once
// Files and the command line: direct file-system calls, never a shell.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// True when a file of this name exists (any kind of file).
bool file_exists(const std::filesystem::path& path);

// Explicit results of the file operations; the caller decides what a failure means.
enum class FileResult { Done, Absent, Exists, Failed };

// Deletes a regular file: Done, Absent when there is none, Failed otherwise (errno kept).
FileResult delete_file(const std::filesystem::path& path);

// Renames `from` to `to`, never replacing an existing `to`: Done, Absent (no `from`),
// Exists (`to` is there), Failed.
FileResult rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to);

// The fallback of rename_no_replace for file systems without an exclusive rename: a hard
// link (which fails on an existing target) and the removal of the old name.
FileResult rename_by_link(const std::filesystem::path& from, const std::filesystem::path& to);

// The data-file name as DOMAIN.AUX gives it: blanks trimmed, '\' separators become '/'.
std::string data_file_name(std::string_view raw);

// The option argument of tovel1 and tovel7: the first two characters of argument 1 read
// with (I2). No argument (nullptr) or blanks give 0, "123" gives 12, "-1" gives -1;
// nullopt when they are not an integer ("ab"), which the caller reports as a run-time error.
std::optional<int> option_argument(const char* argument);

}  // namespace platform
