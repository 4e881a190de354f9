#include "prepare/outputs.h"

#include <utility>

#include "records/record_file.h"

namespace prepare {
namespace {

void write_new(common::Run& run, const char* name, const std::vector<std::string>& lines) {
    records::RecordWriter w = records::RecordWriter::open_new_complete(run.file(name));
    for (const std::string& l : lines) w.write_line(l);
    w.commit();
}

// Every replacement is written to its temporary file before any is published; those whose
// file did not exist are published first (the run's undo removes them again), those that
// replace an earlier file last, so that with one such file no failed call can leave it
// replaced.
void publish_replacements(common::Run& run,
                          const std::vector<std::pair<const char*, std::vector<std::string>>>& replacements) {
    struct Pending {
        records::RecordWriter writer;
        bool replaces;
    };
    std::vector<Pending> pending;
    for (const auto& [name, lines] : replacements) {
        const bool replaces = records::file_exists(run.file(name));
        records::RecordWriter w = records::RecordWriter::open_replace(run.file(name));
        for (const std::string& l : lines) w.write_line(l);
        pending.push_back({std::move(w), replaces});
    }
    for (Pending& p : pending)
        if (!p.replaces) p.writer.commit();
    for (Pending& p : pending)
        if (p.replaces) p.writer.commit();
}

}  // namespace

const char* model_file_name(const model::ModelFile& m) { return m.counts.zatom ? "ZATOM.AUX" : "ZATON.AUX"; }

void require_absent(common::Run& run, const char* name) {
    if (records::file_exists(run.file(name))) throw records::RunError(name, "file already exists");
}

void publish_outputs(common::Run& run, const Outputs& out) {
    if (out.airflux) model::write_airflux(run.file("AIRFLUX.AUX"), *out.airflux);
    if (out.new_sloj) write_new(run, "SLOJ.AUX", records::format_records("(10E10.4)", {*out.new_sloj}));
    if (out.inform0) model::write_inform0(run.file("INFORM0.AUX"), *out.inform0);
    if (out.inform2) model::write_inform2(run.file("INFORM2.AUX"), *out.inform2);
    if (out.model) model::write_zaton(run.file(model_file_name(*out.model)), *out.model);
    if (out.marker)
        write_new(run, out.marker->c_str(),
                  records::format_records("(1X,'Incorrect data in the row:',I4,'.')", {out.marker_row}));

    std::vector<std::pair<const char*, std::vector<std::string>>> replacements;
    if (out.concen) replacements.push_back({"CONCEN.AUX", {*out.concen}});
    if (out.userc) replacements.push_back({"USERC.AUX", *out.userc});
    if (out.sediment) replacements.push_back({"SEDIMENT.AUX", model::sediment_records(*out.sediment)});
    if (out.water) replacements.push_back({"WATER.AUX", model::water_records(*out.water)});
    publish_replacements(run, replacements);
}

}  // namespace prepare
