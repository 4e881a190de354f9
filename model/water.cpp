#include "model/water.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "model/errors.h"
#include "records/format.h"
#include "records/record_file.h"

namespace model {

std::vector<std::string> sediment_records(const SedimentMarker& marker) {
    return records::format_records("(10I4)", {marker.np, marker.nsw});
}

std::vector<std::string> water_records(const WaterFile& water) {
    const auto fits_i4 = [](int v) { return v >= -999 && v <= 9999; };
    if (!std::isfinite(water.bgw)) throw std::invalid_argument("WATER.AUX: a background that is not finite");
    for (const WaterSample& s : water.samples)
        if (!fits_i4(s.i) || !fits_i4(s.j) || !std::isfinite(s.cw))
            throw std::invalid_argument("WATER.AUX: a sample beyond its fields");
    std::vector<std::string> out = records::format_records("(10E10.4)", {water.bgw});
    for (const WaterSample& s : water.samples)
        for (std::string& r : records::format_records("(2I4,E11.4)", {s.i, s.j, s.cw})) out.push_back(std::move(r));
    return out;
}

namespace {

void replace_with(const platform::FileRef& file, const std::vector<std::string>& lines) {
    records::RecordWriter out = records::RecordWriter::open_replace(file);
    for (const std::string& r : lines) out.write_line(r);
    out.commit();
}

}  // namespace

void write_sediment(const platform::FileRef& file, const SedimentMarker& marker) {
    replace_with(file, sediment_records(marker));
}

void write_water(const platform::FileRef& file, const WaterFile& water) { replace_with(file, water_records(water)); }

std::optional<WaterFile> read_water(const platform::FileRef& file, int limit) {
    std::optional<records::RecordReader> opened = records::RecordReader::open_old(file);
    if (!opened) return std::nullopt;
    records::RecordReader& in = *opened;
    WaterFile w;
    require_read(in.read_free({w.bgw}), in, "the water background (BGW)");
    for (int k = 1; k <= limit; ++k) {
        WaterSample s;
        const std::string what = "water sample " + std::to_string(k);
        const records::ReadStatus status = in.read_free({s.i, s.j, s.cw});
        if (status == records::ReadStatus::End) break;
        if (status == records::ReadStatus::Error) bad_record(in, "cannot read " + what);
        check_knot(in, s.i, s.j, what);
        w.samples.push_back(s);
    }
    return w;
}

}  // namespace model
