/*
 * Writes the air inputs and reads back their locations. Writing tests all values before it creates
 * the file, so a bad value leaves nothing begun, and commit comes after the last record.
 */
#include "model/airflux.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "model/errors.h"
#include "records/record_file.h"

namespace model {

void write_airflux(const platform::FileRef& file, std::span<const AirInput> inputs) {
    for (const AirInput& a : inputs)
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(a.f))
            throw std::invalid_argument("AIRFLUX.AUX: a value that is not finite");
    records::RecordWriter out = records::RecordWriter::open_new_complete(file);
    // Three values use three of the four fields, 45 columns in all.
    for (const AirInput& a : inputs) out.write("(4E15.6)", {a.x, a.y, a.f});
    out.commit();
}

std::optional<std::vector<AirInput>> read_airflux_locations(const platform::FileRef& file, int limit) {
    std::optional<records::RecordReader> opened = records::RecordReader::open_old(file);
    if (!opened) return std::nullopt;
    records::RecordReader& in = *opened;
    std::vector<AirInput> inputs;
    // A limit of 0 gives an empty list, which differs from the nullopt of a missing file.
    for (int k = 1; k <= limit; ++k) {
        AirInput a;
        const records::ReadStatus status = in.read_free({a.x, a.y});
        if (status == records::ReadStatus::End) break;
        if (status == records::ReadStatus::Error) bad_record(in, "cannot read air input " + std::to_string(k));
        inputs.push_back(a);
    }
    return inputs;
}

}  // namespace model
