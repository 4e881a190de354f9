/*
 * Reads DOMAIN.AUX strictly in record order, since each read moves on to the next record. Both
 * readers share read_name, and read_domain_name stops after it, so a fault in a later record does
 * not disturb it.
 */
#include "model/domain.h"

#include "model/errors.h"
#include "records/record_file.h"

namespace model {
namespace {

constexpr std::size_t ARCHIVE_MARK_COLUMN = 40;

void read_name(records::RecordReader& in, DomainFile& d) {
    require_read(in.read_fixed("(A30)", {d.fname}), in, "the data-file name");
    // The mark lies beyond the 30 columns just read, so the whole line is fetched; records count
    // from 1, the lines from 0.
    const std::string& line = in.lines()[in.record_number() - 1];
    d.archive_mark = line.size() >= ARCHIVE_MARK_COLUMN ? line[ARCHIVE_MARK_COLUMN - 1] : ' ';
}

}  // namespace

DomainFile read_domain(const platform::FileRef& file) {
    records::RecordReader in = records::RecordReader::open_required(file);
    DomainFile d;
    read_name(in, d);
    int unused1 = 0, unused2 = 0;
    require_read(in.read_free({unused1, unused2, d.cosa, d.sina, d.scale}), in, "the rotation (COSA SINA SCALE)");
    // This record must be readable although its values are replaced next.
    require_read(in.read_free({d.xa, d.yb}), in, "the first reference point (XA YB)");
    require_read(in.read_free({d.xa, d.yb}), in, "the reference point (XA YB)");
    return d;
}

DomainFile read_domain_name(const platform::FileRef& file) {
    records::RecordReader in = records::RecordReader::open_required(file);
    DomainFile d;
    read_name(in, d);
    return d;
}

}  // namespace model
