#pragma once
// INFORM4.AUX, the input report: tovel4 begins it (created as new) with the fitted inputs and
// the flow-point inputs; tovel7's scaling appends the water-sample section after its last
// line; tovel6 copies it into the printable report. Its lines are report text that each
// program writes itself; this header owns how the file is opened.
#include "platform/files.h"
#include "records/record_file.h"

namespace model {

// Created as new: an existing INFORM4.AUX is a RunError.
inline records::RecordWriter begin_inform4(const platform::FileRef& file) {
    return records::RecordWriter::open_new(file);
}

// Appended to after its true last line when it exists (through a temporary copy renamed over
// it at close()), created as new when it does not.
inline records::RecordWriter append_inform4(const platform::FileRef& file) {
    if (!records::file_exists(file)) return records::RecordWriter::open_new(file);
    return records::RecordWriter::open_append(file);
}

}  // namespace model
