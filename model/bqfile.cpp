/*
 * Moves knot pairs between records and a list, in file order, through a reader or writer that the
 * caller has opened.
 */
#include "model/bqfile.h"

#include <string>

#include "model/errors.h"
#include "records/run_error.h"

namespace model {

std::vector<BoundaryPair> read_bqfile(records::RecordReader& in, std::size_t max_records) {
    std::vector<BoundaryPair> pairs;
    // At the limit the loop ends without testing whether more records follow.
    while (pairs.size() < max_records) {
        BoundaryPair p;
        records::ReadStatus status = in.read_free({p.i, p.j, p.i2, p.j2});
        if (status == records::ReadStatus::End) break;
        if (status == records::ReadStatus::Error)
            throw in.record_error("not four integers");
        // The pair is not stored yet, hence the + 1: after two accepted pairs the message names
        // pair 3.
        check_knot(in, p.i, p.j, "pair " + std::to_string(pairs.size() + 1));
        check_knot(in, p.i2, p.j2, "pair " + std::to_string(pairs.size() + 1));
        pairs.push_back(p);
    }
    return pairs;
}

void write_bqfile(records::RecordWriter& out, std::span<const BoundaryPair> pairs) {
    for (const auto& p : pairs) out.write("(4I5)", {p.i, p.j, p.i2, p.j2});
}

}  // namespace model
