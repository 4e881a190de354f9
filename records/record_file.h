#pragma once
// Record files: a file read or written one record (line) at a time, through the files
// interface of the machine (platform/files.h).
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

#include "platform/files.h"
#include "records/format.h"
#include "records/read.h"
#include "records/run_error.h"

namespace records {

class RecordReader : public LineSource {
public:
    // Opens an existing file; nullopt when it does not exist (the caller decides what that
    // means). A file that exists but cannot be read, or is not a regular file, is a RunError.
    static std::optional<RecordReader> open_old(const platform::FileRef& file);
    // Opens an existing file that the run requires: a missing one is a RunError.
    static RecordReader open_required(const platform::FileRef& file);
    // Records held in memory, named `label` in messages (internal reads, tests).
    static RecordReader from_lines(std::string label, std::vector<std::string> lines);

    bool next_line(std::string& line) override;
    void rewind() { pos_ = 0; }
    // Steps back one record (so the next read returns the last record read again).
    void back_one() { if (pos_ > 0) --pos_; }
    // Records read so far (1-based number of the last record read); used in messages.
    std::size_t record_number() const { return pos_; }
    // Records read so far that hold more than blanks.
    std::size_t filled_records() const;
    // The length of the record read last (0 before the first).
    std::size_t last_length() const { return pos_ == 0 ? 0 : lines_[pos_ - 1].size(); }
    bool at_end() const { return pos_ >= lines_.size(); }
    const std::string& label() const { return label_; }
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

    // A run-time error about the last record read: "NAME: record N: cause" (record 1 when
    // none has been read).
    RunError record_error(std::string_view cause) const;
    // "NAME: ends before record N+1 (what)" after N records.
    RunError ends_before(std::string_view what) const;

private:
    RecordReader(platform::FileRef file, std::string label, std::vector<std::string> lines)
        : file_(std::move(file)), label_(std::move(label)), lines_(std::move(lines)) {}
    platform::FileRef file_;
    std::string label_;
    std::vector<std::string> lines_;
    std::size_t pos_ = 0;
};

class RecordWriter {
public:
    // Exclusive create (O_CREAT|O_EXCL): an existing file is a RunError.
    static RecordWriter open_new(const platform::FileRef& file);
    // Created when absent; writing from the start replaces the contents. An existing file is
    // rewritten through a temporary file renamed over it at close(), and only when a record
    // was written; a read-only one is a RunError.
    static RecordWriter open_either(const platform::FileRef& file);
    // Appends after the last line of an existing file (created when absent); an existing file
    // gets its new records through a temporary copy renamed over it at close().
    static RecordWriter open_append(const platform::FileRef& file);
    // Atomic replace: written to a temporary name in the same directory and renamed over
    // the file by commit(); a writer destroyed without commit() removes its temporary file and
    // leaves the file as it was. A read-only file is a RunError at the open.
    static RecordWriter open_replace(const platform::FileRef& file);
    // Created as new, but published only when complete: an existing file is a RunError at
    // the open, the records go to a temporary file, and commit() renames it into place
    // without ever replacing a file that appeared meanwhile (a RunError then). A writer
    // destroyed without commit() leaves no file.
    static RecordWriter open_new_complete(const platform::FileRef& file);

    RecordWriter(RecordWriter&&) noexcept;
    // The writer assigned over ends as its destructor ends it.
    RecordWriter& operator=(RecordWriter&&) noexcept;
    // A writer destroyed while an exception unwinds the run leaves every file as it was
    // (a file that it created stays for the run's undo); otherwise it closes as close() does,
    // except that open_replace and open_new_complete writers publish only by commit().
    ~RecordWriter();

    // One formatted WRITE: every record the layout produces.
    void write(std::string_view layout, std::span<const Value> items);
    void write(std::string_view layout, std::initializer_list<Value> items = {}) {
        write(layout, std::span<const Value>(items.begin(), items.size()));
    }
    // One record as it stands.
    void write_line(std::string_view record);

    // Flushes and closes (through a temporary file: renames it into place). A failed write,
    // close or rename is a RunError, and so is every later write or close of the writer.
    void close();
    void commit() { close(); }
    // Closes and removes the file.
    void close_delete();
    bool is_open() const;
    const std::filesystem::path& path() const;

    struct State;  // opaque: the open file and its buffer

private:
    explicit RecordWriter(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// The existence test by name; a test that fails is a RunError.
bool file_exists(const platform::FileRef& file);
// Deletes a regular file: false when there was none; any other failure is a RunError.
bool delete_file(const platform::FileRef& file);
// Renames `from` to `to`, never replacing: false when `from` does not exist; an existing `to`
// ("file already exists") or any other failure is a RunError.
bool rename_file(const platform::FileRef& from, const platform::FileRef& to);
// Renames `from` over `to`, replacing `to` when it exists (the commit of a new content written
// under another name): false when `from` does not exist; a `to` that is read-only or not a
// regular file, or any other failure, is a RunError.
bool replace_file(const platform::FileRef& from, const platform::FileRef& to);
// A file that a run is to replace by a new content written under another name (replace_file):
// nothing when it does not exist; one that is not a regular file or may not be written is a
// RunError, as at the open of a rewrite ("is read-only").
void check_rewritable(const platform::FileRef& file);
// The file stays when the run ends on a run-time error, also when the run created it: the
// journal of a multi-file change and the files it names, which the next run completes.
void keep_on_failure(const platform::FileRef& file);

}  // namespace records
