#pragma once
// What every reader of a model file shares: records numbered as they are read, and the one
// wording of the run-time errors ("ZATON.AUX: record 7: cannot read B-point record 3").
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "records/read.h"
#include "records/record_file.h"
#include "records/run_error.h"

namespace model {

// The name a message gives a file: its last component ("ZATON.AUX").
std::string file_label(const std::filesystem::path& path);

// A source of records that counts the records taken from it, for the messages.
class NumberedLines : public records::LineSource {
public:
    NumberedLines(records::LineSource& source, std::string label)
        : source_(source), label_(std::move(label)) {}
    bool next_line(std::string& line) override {
        if (!source_.next_line(line)) {
            ended_ = true;
            return false;
        }
        ++records_;
        last_length_ = line.size();
        if (line.find_first_not_of(" \t") != std::string::npos) ++filled_records_;
        return true;
    }
    // Records taken so far (the number of the last one).
    std::size_t records() const { return records_; }
    bool ended() const { return ended_; }
    // Records taken so far that hold more than blanks.
    std::size_t filled_records() const { return filled_records_; }
    // The length of the record taken last.
    std::size_t last_length() const { return last_length_; }
    const std::string& label() const { return label_; }

    records::ReadStatus read_free(std::span<const records::Target> items) {
        return records::read_free(*this, items);
    }
    records::ReadStatus read_free(std::initializer_list<records::Target> items) {
        return records::read_free(*this, items);
    }
    records::ReadStatus read_fixed(std::string_view layout, std::span<const records::Target> items) {
        return records::read_fixed(*this, layout, items);
    }

private:
    records::LineSource& source_;
    std::string label_;
    std::size_t records_ = 0;
    std::size_t last_length_ = 0;
    std::size_t filled_records_ = 0;
    bool ended_ = false;
};

// "<file>: record N: <what>", N the record read last (1 when none was read).
[[noreturn]] void bad_record(const NumberedLines& in, std::string_view what);

// Throws unless the read gave Ok: End is "ends before record N+1 (<what>)" after N records,
// Error is "record N: cannot read <what>" at the record read last. `what` names the record being
// read, e.g. "B-point record 3".
void require_read(records::ReadStatus status, const NumberedLines& in, std::string_view what);

// A file created as new but published only when complete: an existing file is a RunError;
// the contents go to a temporary name and are renamed into place by commit(); a writer
// destroyed without commit() leaves no file behind.
records::RecordWriter open_new_complete(const std::filesystem::path& path);

}  // namespace model
