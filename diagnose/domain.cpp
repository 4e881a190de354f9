/*
 * Reads DOMAIN.AUX in sequence and turns its file name into a reference in the working directory.
 * read_fname must run before read_domain_numbers on the same reader, since each read continues
 * where the last one ended.
 */
#include "diagnose/domain.h"

#include "model/errors.h"

namespace diagnose {

std::string read_fname(records::RecordReader& domain) {
    std::string fname;
    model::require_read(domain.read_fixed("(A30)", {fname}), domain, "the name of the data file");
    return fname;
}

void read_domain_numbers(records::RecordReader& domain) {
    int n1 = 0, n2 = 0;
    float cosa = 0.0f, sina = 0.0f, scale = 0.0f, xa = 0.0f, yb = 0.0f;
    model::require_read(domain.read_free({n1, n2, cosa, sina, scale}), domain, "the rotation record");
    model::require_read(domain.read_free({xa, yb}), domain, "the reference point");
    // Overwrites the first point; the reads serve only to check the records.
    model::require_read(domain.read_free({xa, yb}), domain, "the second reference point");
}

std::optional<platform::FileRef> user_data_file(const common::Run& run, std::string_view fname) {
    const std::string name = platform::data_file_name(fname);
    // Without this test, an empty name would yield the working directory itself.
    if (name.empty()) return std::nullopt;
    return platform::FileRef{&run.files, run.workdir / name};
}

}  // namespace diagnose
