#pragma once
// The scaling changes many files at once, as one transaction with a small journal: every new
// content is first written complete under a name of its own (ZATON.AUX's as ZATON.NEW), then
// the journal SCALING.JRN, naming in order the files to replace and the files to remove, is
// published; then the replacements and removals are done, and the journal is removed last.
// A failure before the journal is published leaves every file as it was (the new contents
// are the run's own files, undone with it); after it, the journal stays, and the next run of
// tovel7 completes the change before it does anything else. No step is ever done twice:
// a replacement whose new content is gone was done already, and a removal of a file that a
// later replacement of the journal has published anew is passed over. The journal holds the
// fingerprint of each file as it was when the change began, and of each new content: a file
// found otherwise than the change leaves it so far (a new processing has written it since,
// also one already replaced) stops the completion before anything is changed, so an old
// journal never overwrites newer results nor leaves them beside scaled ones.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/run.h"
#include "platform/files.h"

namespace water_layer {

inline constexpr const char* JOURNAL_NAME = "SCALING.JRN";

// One step of a change: a file replaced by a new content, or a file removed (when it exists).
struct FileStep {
    enum class Kind { Replace, Remove };
    Kind kind = Kind::Remove;
    std::string name;  // the file replaced or removed ("ZATON.AUX")
    // Replace: writes the new content, complete, into the file it is given.
    std::function<void(const platform::FileRef&)> write;
};

FileStep replace_step(std::string name, std::function<void(const platform::FileRef&)> write);
FileStep remove_step(std::string name);
// A Replace step writing `records` as they stand.
FileStep replace_step(std::string name, std::vector<std::string> records);

// The name under which the new content of `name` waits for its replacement ("ZATON.NEW").
std::string new_content_name(const std::string& name);

// The fingerprint of a file's records as they stand ("-" for a file that does not exist):
// 16 hexadecimal digits of a 64-bit FNV-1a hash of the records, each ended by '\n'.
std::string fingerprint_of(const std::optional<std::vector<std::string>>& records);

// The journal as written: the steps' names in order, each with the fingerprint of its file
// when the change began, and a replacement also with that of its new content.
struct JournalEntry {
    FileStep::Kind kind = FileStep::Kind::Remove;
    std::string name;
    std::string fingerprint = "-";
    std::string new_fingerprint = "-";  // Replace: the new content as written
    bool operator==(const JournalEntry&) const = default;
};
std::vector<std::string> journal_records(const std::vector<JournalEntry>& entries);
// The entries of a journal's records; a record that is not one of the journal's, a file
// that no scaling changes, or a journal without its end record is a RunError naming it.
std::vector<JournalEntry> parse_journal(const std::vector<std::string>& records);

// Carries out `steps`: the new contents, the journal, the replacements and removals in
// order, the journal's removal. A file to be replaced that is read-only or not a regular file
// (and not removed by an earlier step) is a RunError before anything is written.
// Precondition: no journal exists; every name is one of the files the scaling changes (else
// std::invalid_argument before anything is written).
void commit_change(common::Run& run, const std::vector<FileStep>& steps);

// Completes the change of an earlier run that ended after its journal was published; false
// when there is no journal. A file that the journal names and that is not as the steps done
// so far leave it (as it was when the change began, or as the change leaves it) is a
// RunError, and nothing is changed.
bool complete_unfinished_change(common::Run& run);

}  // namespace water_layer
