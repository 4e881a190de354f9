/*
 * Writes the two hand-over files, each replaced as a whole at commit(), and reads the water
 * samples back. The background comes first and must be there; the samples after it may be fewer
 * than the limit.
 */
#include "model/water.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "model/errors.h"
#include "records/record_file.h"

namespace model {

void write_sediment(const platform::FileRef& file, const SedimentMarker& marker) {
    records::RecordWriter out = records::RecordWriter::open_replace(file);
    out.write("(10I4)", {marker.np, marker.nsw});
    out.commit();
}

void write_water(const platform::FileRef& file, const WaterFile& water) {
    // Four columns hold 9999 at most, and -999 at least because the sign takes one.
    const auto fits_i4 = [](int v) { return v >= -999 && v <= 9999; };
    // All values are tested before the file is opened, so a rejected one leaves an existing
    // WATER.AUX as it was.
    if (!std::isfinite(water.bgw)) throw std::invalid_argument("WATER.AUX: a background that is not finite");
    for (const WaterSample& s : water.samples)
        if (!fits_i4(s.i) || !fits_i4(s.j) || !std::isfinite(s.cw))
            throw std::invalid_argument("WATER.AUX: a sample beyond its fields");
    records::RecordWriter out = records::RecordWriter::open_replace(file);
    out.write("(10E10.4)", {water.bgw});
    for (const WaterSample& s : water.samples) out.write("(2I4,E11.4)", {s.i, s.j, s.cw});
    out.commit();
}

std::optional<WaterFile> read_water(const platform::FileRef& file, int limit) {
    std::optional<records::RecordReader> opened = records::RecordReader::open_old(file);
    if (!opened) return std::nullopt;
    records::RecordReader& in = *opened;
    WaterFile w;
    // An end of the file is an error here, while in the loop below it just ends the samples.
    require_read(in.read_free({w.bgw}), in, "the water background (BGW)");
    for (int k = 1; k <= limit; ++k) {
        WaterSample s;
        const std::string what = "water sample " + std::to_string(k);
        const records::ReadStatus status = in.read_free({s.i, s.j, s.cw});
        if (status == records::ReadStatus::End) break;
        if (status == records::ReadStatus::Error) bad_record(in, "cannot read " + what);
        // Runs after a successful read only, and accepts cells outside the grid as long as they
        // fit the knot range.
        check_knot(in, s.i, s.j, what);
        w.samples.push_back(s);
    }
    return w;
}

}  // namespace model
