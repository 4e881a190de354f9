// The files interface over direct system calls, and its two wrappers.
#include "platform/files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

namespace platform {

std::string error_text(int err) {
    if (err == NOT_REGULAR) return "not a regular file";
    return std::strerror(err);
}

std::string FileRef::label() const {
    const std::string name = path.filename().string();
    return name.empty() ? path.string() : name;
}

// ---- scratch files that a signal removes ------------------------------------------------

namespace {

constexpr int MAX_TEMPORARIES = 64;
// Registered names; an empty slot starts with '\0'. Written only outside signal handlers, and
// a slot's first character last, so that a handler never sees half a name.
char temporaries[MAX_TEMPORARIES][PATH_MAX];

void register_temporary(const std::filesystem::path& path) {
    const std::string& s = path.native();
    if (s.empty() || s.size() >= PATH_MAX) return;
    for (auto& slot : temporaries) {
        if (slot[0] == '\0') {
            std::memcpy(slot + 1, s.c_str() + 1, s.size());
            std::atomic_signal_fence(std::memory_order_seq_cst);
            *static_cast<volatile char*>(slot) = s[0];
            return;
        }
    }
}

void unregister_temporary(const std::filesystem::path& path) {
    for (auto& slot : temporaries)
        if (slot[0] != '\0' && path.native() == slot) slot[0] = '\0';
}

int errno_or(int fallback) { return errno != 0 ? errno : fallback; }

}  // namespace

std::filesystem::path temporary_path(const std::filesystem::path& target, unsigned attempt) {
    const std::string name = "." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                             std::to_string(attempt) + ".tmp";
    return target.parent_path() / name;
}

void remove_temporaries_on_signal() {
    for (auto& slot : temporaries)
        if (slot[0] != '\0') ::unlink(slot);
}

// ---- the real file system ---------------------------------------------------------------

int RealFiles::status(const std::filesystem::path& path, FileStatus& st) {
    st = FileStatus{};
    struct stat s {};
    if (::lstat(path.c_str(), &s) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return 0;
        return errno_or(EIO);
    }
    st.exists = true;
    st.regular = S_ISREG(s.st_mode);
    st.mode = static_cast<unsigned>(s.st_mode & 07777);
    // A file without any write permission bit counts as read-only also for a privileged user.
    st.writable = (s.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
    return 0;
}

int RealFiles::read_all(const std::filesystem::path& path, std::string& data) {
    data.clear();
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOTDIR ? ENOENT : errno_or(EIO);
    struct stat s {};
    if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
        ::close(fd);
        return NOT_REGULAR;
    }
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno_or(EIO);
            ::close(fd);
            return err;
        }
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return 0;
}

int RealFiles::open_write(const std::filesystem::path& path, OpenMode mode, unsigned perms, Handle& handle,
                          bool& created) {
    handle = -1;
    created = false;
    int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_CREAT;
    if (mode != OpenMode::Either) flags |= O_EXCL;
    if (mode == OpenMode::Either) {
        // Either way: first without creating, so that the caller learns whether it created.
        const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK);
        if (fd >= 0) {
            struct stat s {};
            if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
                ::close(fd);
                return NOT_REGULAR;
            }
            ::fcntl(fd, F_SETFL, O_WRONLY | O_APPEND);
            handle = fd;
            return 0;
        }
        if (errno != ENOENT) return errno_or(EIO);
        flags |= O_EXCL;
    }
    // A scratch file is registered before it exists, so that no signal falls between the two.
    if (mode == OpenMode::Temporary) register_temporary(path);
    const int fd = ::open(path.c_str(), flags, perms == 0 ? 0666 : static_cast<mode_t>(perms));
    if (fd < 0) {
        const int err = errno_or(EIO);
        if (mode == OpenMode::Temporary) unregister_temporary(path);
        return err;
    }
    // The umask may have narrowed the bits; a replacement keeps those of the file it replaces.
    if (perms != 0) ::fchmod(fd, static_cast<mode_t>(perms));
    handle = fd;
    created = true;
    return 0;
}

int RealFiles::truncate(Handle handle, std::uint64_t size) {
    if (::ftruncate(handle, static_cast<off_t>(size)) != 0) return errno_or(EIO);
    return 0;
}

int RealFiles::write(Handle handle, std::string_view data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(handle, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno_or(EIO);
        }
        if (n == 0) return ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int RealFiles::sync(Handle handle) {
    if (::fsync(handle) != 0) return errno_or(EIO);
    return 0;
}

int RealFiles::close(Handle handle) {
    if (::close(handle) != 0) return errno == EINTR ? 0 : errno_or(EIO);
    return 0;
}

int rename_by_link(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::link(from.c_str(), to.c_str()) != 0) return errno_or(EIO);
    if (::unlink(from.c_str()) != 0) {
        const int err = errno_or(EIO);
        ::unlink(to.c_str());
        return err;
    }
    return 0;
}

int RealFiles::rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    int result = 0;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        result = errno_or(EIO);
        // A file system that cannot rename without replacing: a hard link fails on an
        // existing target just the same.
        if (result == EINVAL || result == ENOSYS || result == ENOTSUP) result = rename_by_link(from, to);
    }
    if (result == 0) unregister_temporary(from);
    return result;
}

int RealFiles::rename_replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return errno_or(EIO);
    unregister_temporary(from);
    return 0;
}

int RealFiles::remove(const std::filesystem::path& path) {
    struct stat s {};
    if (::lstat(path.c_str(), &s) != 0) return errno == ENOTDIR ? ENOENT : errno_or(EIO);
    if (!S_ISREG(s.st_mode)) return NOT_REGULAR;
    if (::unlink(path.c_str()) != 0) return errno_or(EIO);
    unregister_temporary(path);
    return 0;
}

// ---- one failing call -------------------------------------------------------------------

bool FaultyFiles::fails(std::string_view what, const std::filesystem::path& path) {
    if (++calls_ != fail_at_) return false;
    failed_call_ = std::string(what) + " " + path.filename().string();
    return true;
}

int FaultyFiles::status(const std::filesystem::path& path, FileStatus& st) {
    if (fails("status", path)) return EIO;
    return inner_.status(path, st);
}

int FaultyFiles::read_all(const std::filesystem::path& path, std::string& data) {
    if (fails("read", path)) return EIO;
    return inner_.read_all(path, data);
}

int FaultyFiles::open_write(const std::filesystem::path& path, OpenMode mode, unsigned perms, Handle& handle,
                            bool& created) {
    handle = -1;
    created = false;
    if (fails("open", path)) return ENOSPC;
    return inner_.open_write(path, mode, perms, handle, created);
}

int FaultyFiles::truncate(Handle handle, std::uint64_t size) {
    if (fails("truncate", "handle " + std::to_string(handle))) return ENOSPC;
    return inner_.truncate(handle, size);
}

int FaultyFiles::write(Handle handle, std::string_view data) {
    if (fails("write", "handle " + std::to_string(handle))) return ENOSPC;
    return inner_.write(handle, data);
}

int FaultyFiles::sync(Handle handle) {
    if (fails("sync", "handle " + std::to_string(handle))) return ENOSPC;
    return inner_.sync(handle);
}

int FaultyFiles::close(Handle handle) {
    // The handle is released all the same, as a failing close does.
    const bool failing = fails("close", "handle " + std::to_string(handle));
    const int result = inner_.close(handle);
    return failing ? ENOSPC : result;
}

int FaultyFiles::rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (fails("rename to", to)) return ENOSPC;
    return inner_.rename_no_replace(from, to);
}

int FaultyFiles::rename_replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (fails("replace", to)) return ENOSPC;
    return inner_.rename_replace(from, to);
}

int FaultyFiles::remove(const std::filesystem::path& path) {
    if (fails("remove", path)) return EIO;
    return inner_.remove(path);
}

// ---- the files of one run ---------------------------------------------------------------

void RunFiles::note_created(const std::filesystem::path& path) {
    if (std::find(kept_.begin(), kept_.end(), path) != kept_.end()) return;
    if (std::find(created_.begin(), created_.end(), path) == created_.end()) created_.push_back(path);
}

void RunFiles::keep_on_failure(const std::filesystem::path& path) {
    if (std::find(kept_.begin(), kept_.end(), path) == kept_.end()) kept_.push_back(path);
    forget(path);
}

bool RunFiles::is_created(const std::filesystem::path& path) const {
    return std::find(created_.begin(), created_.end(), path) != created_.end();
}

void RunFiles::forget(const std::filesystem::path& path) {
    created_.erase(std::remove(created_.begin(), created_.end(), path), created_.end());
}

void RunFiles::moved(const std::filesystem::path& from, const std::filesystem::path& to, bool creation) {
    forget(from);
    // What `to` holds now is either a creation of the run or a file that was there before,
    // whatever `to` held until now.
    forget(to);
    if (creation) note_created(to);
}

int RunFiles::open_write(const std::filesystem::path& path, OpenMode mode, unsigned perms, Handle& handle,
                         bool& created) {
    const int result = inner_.open_write(path, mode, perms, handle, created);
    if (result == 0 && created) note_created(path);
    return result;
}

int RunFiles::rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    const bool moves_new_file = is_created(from);
    const int result = inner_.rename_no_replace(from, to);
    if (result == 0) moved(from, to, moves_new_file);
    return result;
}

int RunFiles::rename_replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    FileStatus before;
    const int tested = inner_.status(to, before);
    if (tested != 0) return tested;
    const bool moves_new_file = is_created(from);
    const int result = inner_.rename_replace(from, to);
    // A new file over one that was there before the run replaces that file for good.
    if (result == 0) moved(from, to, moves_new_file && (!before.exists || is_created(to)));
    return result;
}

int RunFiles::remove(const std::filesystem::path& path) {
    const int result = inner_.remove(path);
    if (result == 0) forget(path);
    return result;
}

void RunFiles::undo() {
    // Newest first: a published file goes before the scratch files it came from, if any remain.
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) inner_.remove(*it);
    created_.clear();
}

// ---- texts of the command line and DOMAIN.AUX -------------------------------------------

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
