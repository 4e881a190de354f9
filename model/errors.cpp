/*
 * Turns failed reads and knots out of range into thrown run-time errors; the reader supplies the
 * position, the caller only the wording.
 */
#include "model/errors.h"

namespace model {

void bad_record(const records::RecordReader& in, std::string_view what) { throw in.record_error(what); }

void require_read(records::ReadStatus status, const records::RecordReader& in, std::string_view what) {
    switch (status) {
    case records::ReadStatus::Ok:
        return;
    case records::ReadStatus::End:
        // The end has its own message because the record wanted was never read.
        throw in.ends_before(what);
    case records::ReadStatus::Error:
        break;
    }
    bad_record(in, "cannot read " + std::string(what));
}

void check_knot(const records::RecordReader& in, int i, int j, std::string_view what) {
    // Both bounds are compared directly, so even the smallest int is judged correctly, where
    // taking its absolute value would overflow.
    const auto within = [](int v) { return v >= -KNOT_FIELD_LIMIT && v <= KNOT_FIELD_LIMIT; };
    if (!within(i) || !within(j)) {
        bad_record(in, std::string(what) + ": the knot " + std::to_string(i) + " " + std::to_string(j) +
                           " lies outside -9999..9999");
    }
}

records::RecordWriter open_new_complete(const platform::FileRef& file) {
    return records::RecordWriter::open_new_complete(file);
}

}  // namespace model
