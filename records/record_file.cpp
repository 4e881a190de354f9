// Record files over direct system calls: whole-file reads, buffered writes, exclusive
// create, and atomic replace through a temporary file in the same directory.
#include "records/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/files.h"
#include "records/run_error.h"

namespace records {

namespace {

constexpr char ctrl_z = '\x1a';
constexpr std::size_t flush_threshold = 1 << 16;

std::string file_label(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    return name.empty() ? path.string() : name;
}

[[noreturn]] void fail(const std::filesystem::path& path, std::string_view what, int err = 0) {
    std::string cause(what);
    if (err != 0) cause += std::string(": ") + std::strerror(err);
    throw RunError(file_label(path), cause);
}

// Everything from the position of `fd` to the end of its file; the caller keeps the
// descriptor (a read error is a RunError, the descriptor left open).
std::string read_rest(int fd, const std::filesystem::path& path) {
    std::string data;
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(path, "cannot read", errno);
        }
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    return data;
}

// The whole contents of a file; nullopt when it does not exist.
std::optional<std::string> read_whole(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        fail(path, "cannot open for reading", errno);
    }
    try {
        std::string data = read_rest(fd, path);
        ::close(fd);
        return data;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

// The byte length of the part of `data` that readers see: up to the first line that begins
// with Ctrl-Z.
std::size_t visible_length(const std::string& data) {
    std::size_t start = 0;
    while (start < data.size()) {
        if (data[start] == ctrl_z) return start;
        const std::size_t nl = data.find('\n', start);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return data.size();
}

// Records: lines without '\n' and one trailing '\r', ending at a line that begins with Ctrl-Z.
std::vector<std::string> split_records(const std::string& data) {
    std::vector<std::string> lines;
    const std::size_t length = visible_length(data);
    std::size_t start = 0;
    while (start < length) {
        std::size_t end = data.find('\n', start);
        const bool last = end == std::string::npos || end >= length;
        if (last) end = length;
        std::size_t stop = end;
        if (stop > start && data[stop - 1] == '\r') --stop;
        lines.emplace_back(data, start, stop - start);
        if (last) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::optional<RecordReader> RecordReader::open_old(const std::filesystem::path& path) {
    std::optional<std::string> data = read_whole(path);
    if (!data) return std::nullopt;
    return RecordReader(path, split_records(*data));
}

RecordReader RecordReader::open_required(const std::filesystem::path& path) {
    std::optional<RecordReader> reader = open_old(path);
    if (!reader) fail(path, "file not found");
    return std::move(*reader);
}

bool RecordReader::next_line(std::string& line) {
    if (pos_ >= lines_.size()) return false;
    line = lines_[pos_++];
    return true;
}

void RecordReader::close_delete() {
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT) fail(path_, "cannot delete", errno);
    pos_ = lines_.size();
}

RunError RecordReader::record_error(std::string_view cause) const {
    return RunError(file_label(path_), "record " + std::to_string(pos_) + ": " + std::string(cause));
}

// ---------------------------------------------------------------------------------------

enum class WriteMode { New, Either, Append, Replace, NewComplete };

struct RecordWriter::State {
    std::filesystem::path path;
    std::filesystem::path temp;  // Replace: the file actually written
    WriteMode mode = WriteMode::New;
    int fd = -1;
    bool truncate_pending = false;  // Either: the old contents go at the first record
    bool newline_pending = false;   // Append: the old last line lacks its '\n'
    std::string buffer;

    bool via_temp() const { return mode == WriteMode::Replace || mode == WriteMode::NewComplete; }
    const std::filesystem::path& written() const { return via_temp() ? temp : path; }

    // Precondition: fd is open. Writes the buffer out; a failure is a RunError.
    void flush() {
        std::size_t done = 0;
        while (done < buffer.size()) {
            const ssize_t n = ::write(fd, buffer.data() + done, buffer.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                buffer.clear();
                fail(path, "cannot write", errno);
            }
            done += static_cast<std::size_t>(n);
        }
        buffer.clear();
    }

    // Closes without committing: a replace removes its temporary file; other files keep
    // what was written. Never throws.
    void abandon() noexcept {
        if (fd < 0) return;
        if (via_temp()) {
            ::close(fd);
            ::unlink(temp.c_str());
        } else {
            try {
                flush();
            } catch (...) {
            }
            ::close(fd);
        }
        fd = -1;
    }
};

std::unique_ptr<RecordWriter::State> RecordWriter::make_state(const std::filesystem::path& path, int mode,
                                                             int fd) {
    auto state = std::make_unique<State>();
    state->path = path;
    state->mode = static_cast<WriteMode>(mode);
    state->fd = fd;
    return state;
}

RecordWriter::RecordWriter(std::unique_ptr<State> state) : state_(std::move(state)) {}
RecordWriter::RecordWriter(RecordWriter&&) noexcept = default;
RecordWriter& RecordWriter::operator=(RecordWriter&& other) noexcept {
    if (this != &other) {
        if (state_) state_->abandon();
        state_ = std::move(other.state_);
    }
    return *this;
}
RecordWriter::~RecordWriter() {
    if (state_) state_->abandon();
}

RecordWriter RecordWriter::open_new(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST) fail(path, "file already exists");
        fail(path, "cannot create", errno);
    }
    return RecordWriter(make_state(path, static_cast<int>(WriteMode::New), fd));
}

RecordWriter RecordWriter::open_either(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) fail(path, "cannot open for writing", errno);
    auto state = make_state(path, static_cast<int>(WriteMode::Either), fd);
    struct stat st {};
    state->truncate_pending = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    return RecordWriter(std::move(state));
}

RecordWriter RecordWriter::open_append(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) fail(path, "cannot open for appending", errno);
    auto state = make_state(path, static_cast<int>(WriteMode::Append), fd);
    // Records appended after a Ctrl-Z line would be invisible to readers: the file is cut
    // there. A last line without '\n' gets one before the first new record.
    const std::string data = read_rest(fd, path);
    const std::size_t length = visible_length(data);
    if (length < data.size() && ::ftruncate(fd, static_cast<off_t>(length)) != 0)
        fail(path, "cannot write", errno);
    if (::lseek(fd, static_cast<off_t>(length), SEEK_SET) < 0) fail(path, "cannot write", errno);
    state->newline_pending = length > 0 && data[length - 1] != '\n';
    return RecordWriter(std::move(state));
}

RecordWriter RecordWriter::open_new_complete(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) fail(path, "file already exists");
    RecordWriter writer = open_replace(path);
    writer.state_->mode = WriteMode::NewComplete;
    return writer;
}

RecordWriter RecordWriter::open_replace(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path dir = path.parent_path();
    const std::string base = "." + path.filename().string() + "." + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::filesystem::path temp = dir / (base + std::to_string(counter++) + ".tmp");
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            fail(path, "cannot create a temporary file", errno);
        }
        struct stat old {};
        if (::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
        auto state = make_state(path, static_cast<int>(WriteMode::Replace), fd);
        state->temp = temp;
        return RecordWriter(std::move(state));
    }
    fail(path, "cannot create a temporary file");
}

void RecordWriter::write(std::string_view layout, std::span<const Value> items) {
    for (const std::string& record : format_records(layout, items)) write_line(record);
}

void RecordWriter::write_line(std::string_view record) {
    if (!is_open()) throw RunError(state_ ? file_label(state_->path) : std::string(), "write to a closed file");
    State& s = *state_;
    if (s.truncate_pending) {
        s.truncate_pending = false;
        if (::ftruncate(s.fd, 0) != 0) fail(s.path, "cannot write", errno);
    }
    if (s.newline_pending) {
        s.newline_pending = false;
        s.buffer += '\n';
    }
    s.buffer.append(record);
    s.buffer += '\n';
    if (s.buffer.size() >= flush_threshold) s.flush();
}

void RecordWriter::close() {
    if (!is_open()) return;
    State& s = *state_;
    try {
        s.flush();
        if (s.via_temp() && ::fsync(s.fd) != 0) fail(s.path, "cannot write", errno);
    } catch (...) {
        s.abandon();
        throw;
    }
    const int fd = s.fd;
    s.fd = -1;
    if (::close(fd) != 0) {
        const int err = errno;
        if (s.via_temp()) ::unlink(s.temp.c_str());
        fail(s.path, "cannot close", err);
    }
    if (s.mode == WriteMode::NewComplete) {
        const platform::FileResult published = platform::rename_no_replace(s.temp, s.path);
        if (published == platform::FileResult::Done) return;
        const int err = errno;
        ::unlink(s.temp.c_str());
        if (published == platform::FileResult::Exists) fail(s.path, "file already exists");
        fail(s.path, "cannot create", err);
    }
    if (s.mode == WriteMode::Replace && ::rename(s.temp.c_str(), s.path.c_str()) != 0) {
        const int err = errno;
        ::unlink(s.temp.c_str());
        fail(s.path, "cannot replace", err);
    }
}

void RecordWriter::close_delete() {
    if (!state_) return;
    State& s = *state_;
    if (s.fd >= 0) {
        ::close(s.fd);
        s.fd = -1;
        s.buffer.clear();
        if (s.via_temp()) ::unlink(s.temp.c_str());
        // A file created as new that was never published: nothing of it is on the disk.
        if (s.mode == WriteMode::NewComplete) return;
    }
    if (::unlink(s.path.c_str()) != 0 && errno != ENOENT) fail(s.path, "cannot delete", errno);
}

bool RecordWriter::is_open() const { return state_ && state_->fd >= 0; }

const std::filesystem::path& RecordWriter::path() const {
    static const std::filesystem::path none;
    return state_ ? state_->path : none;
}

}  // namespace records
