#include "diagnose/model_check.h"

#include <optional>
#include <string>

#include "common/console.h"
#include "common/dialog.h"
#include "diagnose/boxes.h"
#include "diagnose/user_data.h"
#include "model/domain.h"
#include "model/zaton.h"
#include "records/format.h"
#include "records/record_file.h"

namespace diagnose {

namespace {

constexpr int MAX_DATA_ROWS = 1000;  // rows read after the title row

// NB, NQ, NOB and NBI of ZATON.AUX, read to its last open-value record; the Bi-point
// records behind it are not read.
model::ModelCounts read_model_counts(common::Run& run) {
    model::ZatonReadOptions options;
    options.extent = model::ZatonExtent::Whole;
    options.bi_points = false;
    const model::ModelFile zaton = model::read_zaton(run.file("ZATON.AUX"), options);
    // The reader checks NBI only for the readers of the Bi-point records; here it counts
    // boundary values, and a negative count would cancel the others.
    if (zaton.counts.nbi < 0) throw records::RunError("ZATON.AUX", "the counts record: NBI is negative");
    return zaton.counts;
}

void report_no_boundary_point(common::Run& run) {
    common::console_write(run, "(/,' There does not exist a boundary point with a fixed concentration.',/)");
    common::wait_for_enter(run);
}

// DOMAIN.AUX, all four records, and the user's data file that it names.
records::RecordReader open_user_data(common::Run& run) {
    const auto data_file = user_data_file(run, model::read_domain(run.file("DOMAIN.AUX")).fname);
    if (!data_file) throw records::RunError("DOMAIN.AUX", "record 1: no name of a data file");
    return records::RecordReader::open_required(*data_file);
}

// BOUNCON.AUX: the position of the BC row, counted from 1 for the first row after the title.
void write_bouncon(common::Run& run, int bc_row) {
    auto out = records::RecordWriter::open_new_complete(run.file("BOUNCON.AUX"));
    out.write("(10I4)", {bc_row});
    out.commit();
}

// A BQ row: the box, then LOSE.AUX holding 1, and ZATON.AUX deleted last, when everything
// else has been done.
void reject_bq_row(common::Run& run) {
    const std::string line = "The use's file MUST NOT contains rows starting with the code BQ.";
    acknowledge(run, {&line, 1});
    auto lose = records::RecordWriter::open_replace(run.file("LOSE.AUX"));
    lose.write("(10I4)", {1});
    lose.commit();
    records::delete_file(run.file("ZATON.AUX"));
}

// The title row and up to 1000 data rows, in file order: the first BC row while BOUNCON.AUX
// can be created, or the first BQ row, ends the check. True when a row ended it.
bool act_on_bc_or_bq_row(common::Run& run, records::RecordReader& data) {
    std::string row;
    if (!data.next_line(row)) return false;  // not even a title row
    std::optional<bool> bouncon_exists;
    for (int bc_row = 1; bc_row <= MAX_DATA_ROWS && data.next_line(row); ++bc_row) {
        const RowCode code = code_of_row(row);
        if (code == RowCode::BQ) {
            reject_bq_row(run);
            return true;
        }
        if (code == RowCode::BC) {
            if (!bouncon_exists) bouncon_exists = records::file_exists(run.file("BOUNCON.AUX"));
            if (*bouncon_exists) continue;  // an earlier BC row is marked already
            write_bouncon(run, bc_row);
            return true;
        }
    }
    return false;
}

// The zero field: the console line and ANALYSIS.AUX holding NSOURCE, that is 0, free-form.
void report_zero_field(common::Run& run, long long nsource) {
    run.console.write_record(" Also, no input exists. Hence, your concentration field is zero.");
    auto out = records::RecordWriter::open_replace(run.file("ANALYSIS.AUX"));
    out.write_line(records::format_free({nsource}));
    out.commit();
}

}  // namespace

RowCode code_of_row(std::string_view row) {
    const std::string_view code = row.substr(0, 2);
    if (code == "BC") return RowCode::BC;
    if (code == "BQ") return RowCode::BQ;
    return RowCode::Other;
}

void check_model_data(common::Run& run) {
    run.begin_step("the check of the model data");
    const model::ModelCounts counts = read_model_counts(run);
    const long long boundary_values = static_cast<long long>(counts.nb) + counts.nob + counts.nbi;
    if (boundary_values == 0) report_no_boundary_point(run);
    long long nsource = boundary_values + counts.nq;
    if (records::file_exists(run.file("INPUT.AUX"))) ++nsource;

    records::RecordReader data = open_user_data(run);
    if (act_on_bc_or_bq_row(run, data)) return;
    if (nsource == 0) report_zero_field(run, nsource);
}

}  // namespace diagnose
