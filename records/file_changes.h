#pragma once
// Several files changed as one step at the end of a run: new contents of files that exist
// (or not) and removals. Every new content is written complete to a temporary file when it
// is given; commit() then publishes the new files, sets each file to be replaced or removed
// aside under a hidden name beside it and puts its successor in its place (the last change
// is made directly: it needs nothing set aside), and when any of this fails puts every file
// set aside back before the error goes on, so that the directory is as it was. The files set
// aside are removed last, when everything is in place.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "records/record_file.h"

namespace records {

class FileChanges {
public:
    // The new content of `file`, written now to a temporary file (a read-only file is a
    // RunError here, before anything changes).
    void replace(const platform::FileRef& file, const std::vector<std::string>& records);
    // The same, the content written by the caller into the writer returned (valid until
    // commit()).
    RecordWriter& replace(const platform::FileRef& file);
    // `file` is removed at commit(), when it exists then.
    void remove(const platform::FileRef& file);

    // Carries out the changes in the order they were given, the new files first. A failure
    // is a RunError with every file as it was. Returns the lines for the console of the
    // files set aside that could not be removed at the end (" The earlier X remains as Y:
    // cause"): the change is made, only the set-aside copy stays.
    std::vector<std::string> commit();

private:
    struct Change {
        platform::FileRef file;
        bool replaces = false;  // a new content (else a removal)
        std::optional<RecordWriter> writer;  // the new content, when it replaces
        bool existed = false;   // the file was there when the change was given
        bool set_aside = false;
        bool published = false;
    };
    std::deque<Change> changes_;  // deque: a writer handed out stays where it is
};

// The name beside `file` under which it waits, set aside, until its successor is in place.
platform::FileRef set_aside_name(const platform::FileRef& file);

}  // namespace records
