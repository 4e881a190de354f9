#pragma once
// Record files: a file read or written one record (line) at a time.
//
// Reading: the whole file is read when it is opened; one trailing '\r' is dropped from each
// line and a line starting with Ctrl-Z ends the file. Writing: each record ends with '\n'.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/format.h"
#include "records/read.h"
#include "records/run_error.h"

namespace records {

class RecordReader : public LineSource {
public:
    // Opens an existing file; nullopt when it does not exist (the caller decides what that
    // means). A file that exists but cannot be read is a RunError.
    static std::optional<RecordReader> open_old(const std::filesystem::path& path);
    // Opens an existing file that the run requires: a missing one is a RunError.
    static RecordReader open_required(const std::filesystem::path& path);

    bool next_line(std::string& line) override;
    void rewind() { pos_ = 0; }
    // Steps back one record (so the next read returns the last record read again).
    void back_one() { if (pos_ > 0) --pos_; }
    // Records read so far (1-based number of the last record read); used in messages.
    std::size_t record_number() const { return pos_; }
    bool at_end() const { return pos_ >= lines_.size(); }
    const std::filesystem::path& path() const { return path_; }
    const std::vector<std::string>& lines() const { return lines_; }

    ReadStatus read_free(std::initializer_list<Target> items) {
        return records::read_free(*this, items);
    }
    ReadStatus read_free(std::span<const Target> items) { return records::read_free(*this, items); }
    ReadStatus read_fixed(std::string_view layout, std::initializer_list<Target> items) {
        return records::read_fixed(*this, layout, items);
    }
    ReadStatus read_fixed(std::string_view layout, std::span<const Target> items) {
        return records::read_fixed(*this, layout, items);
    }

    // Closing with deletion: removes the file from the disk.
    void close_delete();

    // A run-time error about the last record read: "NAME: record N: cause".
    RunError record_error(std::string_view cause) const;

private:
    RecordReader(std::filesystem::path path, std::vector<std::string> lines)
        : path_(std::move(path)), lines_(std::move(lines)) {}
    std::filesystem::path path_;
    std::vector<std::string> lines_;
    std::size_t pos_ = 0;
};

class RecordWriter {
public:
    // Exclusive create (O_CREAT|O_EXCL): an existing file is a RunError.
    static RecordWriter open_new(const std::filesystem::path& path);
    // Created when absent; writing from the start replaces the contents.
    static RecordWriter open_either(const std::filesystem::path& path);
    // Appends after the last line of an existing file (created when absent).
    static RecordWriter open_append(const std::filesystem::path& path);
    // Atomic replace: written to a temporary name in the same directory and renamed over
    // `path` by commit(); a writer destroyed without commit() removes its temporary file and
    // leaves `path` as it was.
    static RecordWriter open_replace(const std::filesystem::path& path);
    // Created as new, but published only when complete: an existing file is a RunError at
    // the open, the records go to a temporary file, and commit() renames it to `path`
    // without ever replacing a file that appeared meanwhile (a RunError then). A writer
    // destroyed without commit() leaves no file.
    static RecordWriter open_new_complete(const std::filesystem::path& path);

    RecordWriter(RecordWriter&&) noexcept;
    RecordWriter& operator=(RecordWriter&&) noexcept;
    ~RecordWriter();

    // One formatted WRITE: every record the layout produces.
    void write(std::string_view layout, std::span<const Value> items);
    void write(std::string_view layout, std::initializer_list<Value> items = {}) {
        write(layout, std::span<const Value>(items.begin(), items.size()));
    }
    // One record as it stands.
    void write_line(std::string_view record);

    // Flushes and closes (for open_replace: renames the temporary file over the target).
    // A failed write or close is a RunError.
    void close();
    void commit() { close(); }
    // Closes and removes the file.
    void close_delete();
    bool is_open() const;
    const std::filesystem::path& path() const;

private:
    struct State;
    explicit RecordWriter(std::unique_ptr<State> state);
    static std::unique_ptr<State> make_state(const std::filesystem::path& path, int mode, int fd);
    std::unique_ptr<State> state_;
};

}  // namespace records
