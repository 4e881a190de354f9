/*
 * Writes the gathered outputs in two stages: files that must be new are published one by one, then
 * the replacements are collected in one FileChanges and committed together. An empty optional
 * leaves its file alone. The order of the calls matters, as the model file has to follow its
 * reports.
 */
#include "prepare/outputs.h"

#include <filesystem>
#include <utility>

#include "records/file_changes.h"
#include "records/record_file.h"

namespace prepare {
namespace {

// The commit follows the last line, so an exception while writing leaves before the file is
// published.
void write_new(const platform::FileRef& file, const std::vector<std::string>& lines) {
    records::RecordWriter w = records::RecordWriter::open_new_complete(file);
    for (const std::string& l : lines) w.write_line(l);
    w.commit();
}

}  // namespace

const char* model_file_name(const model::ModelFile& m) { return m.counts.zatom ? "ZATOM.AUX" : "ZATON.AUX"; }

void require_absent(common::Run& run, const char* name) {
    if (records::file_exists(run.file(name))) throw records::RunError(name, "file already exists");
}

void publish_outputs(common::Run& run, const Outputs& out) {
    if (out.airflux) model::write_airflux(run.file("AIRFLUX.AUX"), *out.airflux);
    if (out.new_sloj) write_new(run.file("SLOJ.AUX"), records::format_records("(10E10.4)", {*out.new_sloj}));
    if (out.inform0) model::write_inform0(run.file("INFORM0.AUX"), *out.inform0);
    if (out.inform2) model::write_inform2(run.file("INFORM2.AUX"), *out.inform2);
    if (out.model) model::write_zaton(run.file(model_file_name(*out.model)), *out.model);
    if (out.marker)
        write_new(run.file(out.marker->c_str()),
                  records::format_records("(1X,'Incorrect data in the row:',I4,'.')", {out.marker_row}));

    // Files that an earlier run may have left: replaced together, every one of them as it was
    // when a later one fails.
    records::FileChanges replacements;
    // These calls gather the new contents; the replacing is done by commit below.
    if (out.concen) replacements.replace(run.file("CONCEN.AUX"), {*out.concen});
    if (out.userc) replacements.replace(run.file("USERC.AUX"), *out.userc);
    if (out.sediment) replacements.replace(run.file("SEDIMENT.AUX"), model::sediment_records(*out.sediment));
    if (out.water) replacements.replace(run.file("WATER.AUX"), model::water_records(*out.water));
    // The lines that commit returns reach the console after the replacing is done.
    for (const std::string& line : replacements.commit()) run.console.write_record(line);
}

}  // namespace prepare
