// Files and the command line over direct system calls.
#include "platform/files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

bool file_exists(const std::filesystem::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

FileResult delete_file(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return FileResult::Absent;
        return FileResult::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EPERM;
        return FileResult::Failed;
    }
    if (::unlink(path.c_str()) == 0) return FileResult::Done;
    return errno == ENOENT ? FileResult::Absent : FileResult::Failed;
}

FileResult rename_by_link(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::link(from.c_str(), to.c_str()) != 0) {
        if (errno == EEXIST) return FileResult::Exists;
        if (errno == ENOENT && !file_exists(from)) return FileResult::Absent;
        return FileResult::Failed;
    }
    if (::unlink(from.c_str()) != 0) {
        const int err = errno;
        ::unlink(to.c_str());
        errno = err;
        return FileResult::Failed;
    }
    return FileResult::Done;
}

FileResult rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return FileResult::Done;
    switch (errno) {
    case EEXIST:
        return FileResult::Exists;
    case ENOENT:
        return file_exists(from) ? FileResult::Failed : FileResult::Absent;
    case EINVAL:
    case ENOSYS:
    case ENOTSUP:
        // The file system cannot rename without replacing: a hard link fails on an
        // existing target just the same.
        return rename_by_link(from, to);
    default:
        return FileResult::Failed;
    }
}

std::string data_file_name(std::string_view raw) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!raw.empty() && blank(raw.front())) raw.remove_prefix(1);
    while (!raw.empty() && blank(raw.back())) raw.remove_suffix(1);
    std::string name(raw);
    for (char& c : name)
        if (c == '\\') c = '/';
    return name;
}

std::optional<int> option_argument(const char* argument) {
    // The first two characters read as an (I2) field: blanks are ignored, all blanks is 0.
    std::string field;
    for (int k = 0; argument != nullptr && k < 2 && argument[k] != '\0'; ++k)
        if (argument[k] != ' ') field += argument[k];
    if (field.empty()) return 0;
    std::size_t i = 0;
    const bool negative = field[0] == '-';
    if (field[0] == '-' || field[0] == '+') ++i;
    if (i == field.size()) return std::nullopt;
    int value = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') return std::nullopt;
        value = value * 10 + (field[i] - '0');
    }
    return negative ? -value : value;
}

}  // namespace platform
