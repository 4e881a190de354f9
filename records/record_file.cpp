// Record files over the files interface: whole-file reads, buffered writes, exclusive
// create, and every rewrite of an existing file through a temporary file in the same
// directory, renamed into place when complete.
#include "records/record_file.h"

#include <atomic>
#include <cerrno>
#include <exception>
#include <optional>

#include "records/run_error.h"

namespace records {

namespace {

constexpr char ctrl_z = '\x1a';
constexpr std::size_t flush_threshold = 1 << 16;

[[noreturn]] void fail(const platform::FileRef& file, std::string_view what, int err = 0) {
    std::string cause(what);
    if (err != 0) cause += ": " + platform::error_text(err);
    throw RunError(file.label(), cause);
}

platform::Files& files_of(const platform::FileRef& file) {
    if (file.files == nullptr) throw RunError(file.label(), "no files interface");
    return *file.files;
}

platform::FileStatus status_of(const platform::FileRef& file) {
    platform::FileStatus st;
    if (const int err = files_of(file).status(file.path, st); err != 0) fail(file, "cannot test", err);
    return st;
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

std::optional<RecordReader> RecordReader::open_old(const platform::FileRef& file) {
    std::string data;
    const int err = files_of(file).read_all(file.path, data);
    if (err == ENOENT) return std::nullopt;
    if (err == platform::NOT_REGULAR) fail(file, "not a regular file");
    if (err != 0) fail(file, "cannot open for reading", err);
    return RecordReader(file, file.label(), split_records(data));
}

RecordReader RecordReader::open_required(const platform::FileRef& file) {
    std::optional<RecordReader> reader = open_old(file);
    if (!reader) fail(file, "file not found");
    return std::move(*reader);
}

RecordReader RecordReader::from_lines(std::string label, std::vector<std::string> lines) {
    return RecordReader(platform::FileRef{}, std::move(label), std::move(lines));
}

bool RecordReader::next_line(std::string& line) {
    if (pos_ >= lines_.size()) return false;
    line = lines_[pos_++];
    return true;
}

std::size_t RecordReader::filled_records() const {
    std::size_t n = 0;
    for (std::size_t k = 0; k < pos_; ++k)
        if (lines_[k].find_first_not_of(" \t") != std::string::npos) ++n;
    return n;
}

void RecordReader::close_delete() {
    delete_file(file_);
    pos_ = lines_.size();
}

RunError RecordReader::record_error(std::string_view cause) const {
    const std::size_t record = pos_ == 0 ? 1 : pos_;
    return RunError(label_, "record " + std::to_string(record) + ": " + std::string(cause));
}

RunError RecordReader::ends_before(std::string_view what) const {
    return RunError(label_, "ends before record " + std::to_string(pos_ + 1) + " (" + std::string(what) + ")");
}

// ---------------------------------------------------------------------------------------

enum class WriteMode { New, Either, Append, Replace, NewComplete };

struct RecordWriter::State {
    platform::FileRef file;
    std::filesystem::path temp;  // the file actually written, when not the target itself
    WriteMode mode = WriteMode::New;
    platform::Handle handle = -1;
    bool written = false;  // a record has been written
    std::string buffer;
    // The error of a failed write, close or rename: every later write or close gives it again.
    std::optional<RunError> failure;
    int exceptions_at_open = std::uncaught_exceptions();

    platform::Files& files() const { return *file.files; }
    bool via_temp() const { return !temp.empty(); }

    // Precondition: the handle is open. Writes the buffer out; a failure is a RunError.
    void flush() {
        if (buffer.empty()) return;
        const int err = files().write(handle, buffer);
        buffer.clear();
        if (err != 0) fail(file, "cannot write", err);
    }

    // Closes the handle, and removes the temporary file. Never throws.
    void discard() noexcept {
        if (handle < 0) return;
        files().close(handle);
        handle = -1;
        buffer.clear();
        if (via_temp()) files().remove(temp);
    }

    // Closes a file written directly, keeping what was written. Never throws.
    void close_quietly() noexcept {
        if (handle < 0) return;
        try {
            flush();
        } catch (...) {
        }
        files().close(handle);
        handle = -1;
    }
};

namespace {

std::unique_ptr<RecordWriter::State> direct_state(const platform::FileRef& file, WriteMode mode,
                                                  platform::OpenMode open_mode) {
    auto state = std::make_unique<RecordWriter::State>();
    state->file = file;
    state->mode = mode;
    bool created = false;
    const int err = files_of(file).open_write(file.path, open_mode, 0, state->handle, created);
    if (err == EEXIST) fail(file, "file already exists");
    if (err == platform::NOT_REGULAR) fail(file, "not a regular file");
    if (err != 0) fail(file, open_mode == platform::OpenMode::New ? "cannot create" : "cannot open for writing", err);
    return state;
}

// A writer into a fresh temporary file beside `file`, with the permission bits `perms`.
std::unique_ptr<RecordWriter::State> temp_state(const platform::FileRef& file, WriteMode mode, unsigned perms) {
    static std::atomic<unsigned> counter{0};
    auto state = std::make_unique<RecordWriter::State>();
    state->file = file;
    state->mode = mode;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::filesystem::path temp = platform::temporary_path(file.path, counter++);
        bool created = false;
        const int err = files_of(file).open_write(temp, platform::OpenMode::Temporary, perms, state->handle, created);
        if (err == EEXIST) continue;
        if (err != 0) fail(file, "cannot create a temporary file", err);
        state->temp = temp;
        return state;
    }
    fail(file, "cannot create a temporary file");
}

// The permission bits a rewrite keeps; a file that may not be written is a RunError.
unsigned rewritable_mode(const platform::FileRef& file, const platform::FileStatus& st) {
    if (!st.regular) fail(file, "not a regular file");
    if (!st.writable) fail(file, "is read-only");
    return st.mode;
}

}  // namespace

RecordWriter::RecordWriter(std::unique_ptr<State> state) : state_(std::move(state)) {}
RecordWriter::RecordWriter(RecordWriter&&) noexcept = default;
RecordWriter& RecordWriter::operator=(RecordWriter&& other) noexcept {
    if (this != &other) {
        // The writer given up ends as a destroyed one does.
        RecordWriter given_up(std::move(state_));
        state_ = std::move(other.state_);
    }
    return *this;
}

RecordWriter::~RecordWriter() {
    if (!state_ || state_->handle < 0) return;
    State& s = *state_;
    if (std::uncaught_exceptions() > s.exceptions_at_open) {
        // The run is ending on an error: nothing of this writer is published.
        if (s.via_temp()) s.discard(); else s.close_quietly();
        return;
    }
    if (s.mode == WriteMode::Replace || s.mode == WriteMode::NewComplete) {
        s.discard();
        return;
    }
    if (!s.via_temp()) {
        s.close_quietly();
        return;
    }
    try {
        close();
    } catch (...) {
        s.discard();
    }
}

RecordWriter RecordWriter::open_new(const platform::FileRef& file) {
    return RecordWriter(direct_state(file, WriteMode::New, platform::OpenMode::New));
}

RecordWriter RecordWriter::open_either(const platform::FileRef& file) {
    const platform::FileStatus st = status_of(file);
    if (!st.exists) return RecordWriter(direct_state(file, WriteMode::Either, platform::OpenMode::Either));
    return RecordWriter(temp_state(file, WriteMode::Either, rewritable_mode(file, st)));
}

RecordWriter RecordWriter::open_append(const platform::FileRef& file) {
    const platform::FileStatus st = status_of(file);
    if (!st.exists) return RecordWriter(direct_state(file, WriteMode::Append, platform::OpenMode::Either));
    const unsigned mode = rewritable_mode(file, st);
    std::string data;
    if (const int err = files_of(file).read_all(file.path, data); err != 0) fail(file, "cannot open for appending", err);
    auto state = temp_state(file, WriteMode::Append, mode);
    // Records appended after a Ctrl-Z line would be invisible to readers: the copy ends
    // there. A last line without '\n' gets one before the first new record.
    data.resize(visible_length(data));
    if (!data.empty() && data.back() != '\n') data += '\n';
    state->buffer = std::move(data);
    return RecordWriter(std::move(state));
}

RecordWriter RecordWriter::open_new_complete(const platform::FileRef& file) {
    if (status_of(file).exists) fail(file, "file already exists");
    return RecordWriter(temp_state(file, WriteMode::NewComplete, 0));
}

RecordWriter RecordWriter::open_replace(const platform::FileRef& file) {
    const platform::FileStatus st = status_of(file);
    return RecordWriter(temp_state(file, WriteMode::Replace, st.exists ? rewritable_mode(file, st) : 0));
}

void RecordWriter::write(std::string_view layout, std::span<const Value> items) {
    for (const std::string& record : format_records(layout, items)) write_line(record);
}

void RecordWriter::write_line(std::string_view record) {
    if (state_ && state_->failure) throw *state_->failure;
    if (!is_open()) throw RunError(state_ ? state_->file.label() : std::string(), "write to a closed file");
    State& s = *state_;
    s.written = true;
    s.buffer.append(record);
    s.buffer += '\n';
    if (s.buffer.size() >= flush_threshold) {
        try {
            s.flush();
        } catch (const RunError& e) {
            s.failure = e;
            s.discard();
            throw;
        } catch (...) {
            s.discard();
            throw;
        }
    }
}

namespace {

// close() of an open writer.
void close_open_writer(RecordWriter::State& s) {
    platform::Files& files = s.files();
    // A rewrite that wrote nothing leaves the file as it was.
    const bool publish = s.mode == WriteMode::Replace || s.mode == WriteMode::NewComplete || s.written;
    if (s.via_temp() && !publish) {
        s.discard();
        return;
    }
    try {
        s.flush();
        if (s.via_temp()) {
            if (const int err = files.sync(s.handle); err != 0) fail(s.file, "cannot write", err);
        }
    } catch (...) {
        s.discard();
        throw;
    }
    const platform::Handle handle = s.handle;
    s.handle = -1;
    if (const int err = files.close(handle); err != 0) {
        if (s.via_temp()) files.remove(s.temp);
        fail(s.file, "cannot close", err);
    }
    if (!s.via_temp()) return;
    if (s.mode == WriteMode::NewComplete) {
        const int err = files.rename_no_replace(s.temp, s.file.path);
        if (err == 0) return;
        files.remove(s.temp);
        if (err == EEXIST) fail(s.file, "file already exists");
        fail(s.file, "cannot create", err);
    }
    if (const int err = files.rename_replace(s.temp, s.file.path); err != 0) {
        files.remove(s.temp);
        fail(s.file, "cannot replace", err);
    }
}

}  // namespace

void RecordWriter::close() {
    if (state_ && state_->failure) throw *state_->failure;
    if (!is_open()) return;
    try {
        close_open_writer(*state_);
    } catch (const RunError& e) {
        state_->failure = e;
        throw;
    }
}

void RecordWriter::close_delete() {
    if (!state_) return;
    State& s = *state_;
    if (s.handle >= 0) {
        const bool via_temp = s.via_temp();
        s.discard();
        // A file written through a temporary file was never changed under its own name.
        if (via_temp) return;
    }
    delete_file(s.file);
}

bool RecordWriter::is_open() const { return state_ && state_->handle >= 0; }

const std::filesystem::path& RecordWriter::path() const {
    static const std::filesystem::path none;
    return state_ ? state_->file.path : none;
}

// ---------------------------------------------------------------------------------------

bool file_exists(const platform::FileRef& file) { return status_of(file).exists; }

bool delete_file(const platform::FileRef& file) {
    const int err = files_of(file).remove(file.path);
    if (err == ENOENT) return false;
    if (err == platform::NOT_REGULAR) fail(file, "cannot delete: not a regular file");
    if (err != 0) fail(file, "cannot delete", err);
    return true;
}

bool rename_file(const platform::FileRef& from, const platform::FileRef& to) {
    const int err = files_of(from).rename_no_replace(from.path, to.path);
    if (err == 0) return true;
    if (err == EEXIST) fail(to, "file already exists");
    if (err == ENOENT && !file_exists(from)) return false;
    fail(to, "cannot rename " + from.label() + " to it", err);
}

bool replace_file(const platform::FileRef& from, const platform::FileRef& to) {
    // A read-only file is never replaced by the rename (nor anything but a regular file).
    const platform::FileStatus target = status_of(to);
    if (target.exists && (!target.regular || !target.writable)) {
        if (!file_exists(from)) return false;
        rewritable_mode(to, target);
    }
    const int err = files_of(from).rename_replace(from.path, to.path);
    if (err == 0) return true;
    if (err == ENOENT && !file_exists(from)) return false;
    fail(to, "cannot replace it by " + from.label(), err);
}

void check_rewritable(const platform::FileRef& file) {
    const platform::FileStatus st = status_of(file);
    if (st.exists) (void)rewritable_mode(file, st);
}

void keep_on_failure(const platform::FileRef& file) { files_of(file).keep_on_failure(file.path); }

}  // namespace records
