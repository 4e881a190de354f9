#include "prepare/outputs.h"

#include "records/record_file.h"

namespace prepare {
namespace {

void write_new(common::Run& run, const char* name, const std::vector<std::string>& lines) {
    records::RecordWriter w = records::RecordWriter::open_new_complete(run.file(name));
    for (const std::string& l : lines) w.write_line(l);
    w.commit();
}

void write_replacing(common::Run& run, const char* name, const std::vector<std::string>& lines) {
    records::RecordWriter w = records::RecordWriter::open_replace(run.file(name));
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
    if (out.new_sloj) write_new(run, "SLOJ.AUX", records::format_records("(10E10.4)", {*out.new_sloj}));
    if (out.inform0) model::write_inform0(run.file("INFORM0.AUX"), *out.inform0);
    if (out.inform2) model::write_inform2(run.file("INFORM2.AUX"), *out.inform2);
    if (out.model) model::write_zaton(run.file(model_file_name(*out.model)), *out.model);
    if (out.marker)
        write_new(run, out.marker->c_str(),
                  records::format_records("(1X,'Incorrect data in the row:',I4,'.')", {out.marker_row}));
    if (out.concen) write_replacing(run, "CONCEN.AUX", {*out.concen});
    if (out.userc) write_replacing(run, "USERC.AUX", *out.userc);
    if (out.sediment) model::write_sediment(run.file("SEDIMENT.AUX"), *out.sediment);
    if (out.water) model::write_water(run.file("WATER.AUX"), *out.water);
}

}  // namespace prepare
