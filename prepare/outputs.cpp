#include "prepare/outputs.h"

#include <filesystem>
#include <utility>

#include "records/record_file.h"

namespace prepare {
namespace {

void write_new(const platform::FileRef& file, const std::vector<std::string>& lines) {
    records::RecordWriter w = records::RecordWriter::open_new_complete(file);
    for (const std::string& l : lines) w.write_line(l);
    w.commit();
}

// The name beside `file` under which the earlier file is set aside while its successor is
// put in place.
platform::FileRef set_aside_name(const platform::FileRef& file) {
    std::filesystem::path path = platform::temporary_path(file.path, 0);
    path.replace_extension(".old");
    return {file.files, path};
}

// Every replacement is written to its temporary file before any is published. Those whose
// file did not exist are published first (the run's undo removes them again); then each
// earlier file is set aside and its successor published in its place, and when one of these
// fails (a full disk shows only when the successor is flushed) every earlier file is put back
// before the run ends. The set-aside files are removed last, when every file is in place.
void publish_replacements(common::Run& run,
                          const std::vector<std::pair<const char*, std::vector<std::string>>>& replacements) {
    struct Pending {
        platform::FileRef file;
        records::RecordWriter writer;
        bool replaces = false;
        bool set_aside = false;
    };
    std::vector<Pending> pending;
    for (const auto& [name, lines] : replacements) {
        const platform::FileRef file = run.file(name);
        const bool replaces = records::file_exists(file);
        records::RecordWriter w = records::RecordWriter::open_replace(file);
        for (const std::string& l : lines) w.write_line(l);
        pending.push_back({file, std::move(w), replaces});
    }
    for (Pending& p : pending)
        if (!p.replaces) p.writer.commit();
    try {
        for (Pending& p : pending) {
            if (!p.replaces) continue;
            records::rename_file(p.file, set_aside_name(p.file));
            p.set_aside = true;
            p.writer.commit();
        }
    } catch (const records::RunError&) {
        for (const Pending& p : pending) {
            if (!p.set_aside) continue;
            records::delete_file(p.file);  // its successor, when it was published
            records::rename_file(set_aside_name(p.file), p.file);
        }
        throw;
    }
    for (const Pending& p : pending) {
        if (!p.set_aside) continue;
        try {
            records::delete_file(set_aside_name(p.file));
        } catch (const records::RunError& e) {
            // Every file is in place; only the earlier one could not go.
            run.console.write_record(" The earlier " + p.file.label() + " remains as " +
                                     set_aside_name(p.file).label() + ": " + e.cause());
        }
    }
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

    std::vector<std::pair<const char*, std::vector<std::string>>> replacements;
    if (out.concen) replacements.push_back({"CONCEN.AUX", {*out.concen}});
    if (out.userc) replacements.push_back({"USERC.AUX", *out.userc});
    if (out.sediment) replacements.push_back({"SEDIMENT.AUX", model::sediment_records(*out.sediment)});
    if (out.water) replacements.push_back({"WATER.AUX", model::water_records(*out.water)});
    publish_replacements(run, replacements);
}

}  // namespace prepare
