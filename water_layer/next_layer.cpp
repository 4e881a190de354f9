#include "water_layer/next_layer.h"

#include <string>
#include <vector>

#include "common/grid.h"
#include "derived/next_layer.h"
#include "model/grid_field.h"
#include "model/inputs.h"
#include "model/rezul.h"
#include "model/topogh.h"
#include "model/zaton.h"
#include "records/record_file.h"
#include "records/run_error.h"
#include "model/izvor.h"
#include "water_layer/help_pages.h"

namespace water_layer {

namespace {

bool next_layer_wanted(common::Run& run, const HelpColours& help) {
    run.begin_step("the next-layer question");
    const std::vector<std::string> question = {"                         ATTENTION !",
                                               "  The obtained conecentration field can be transformed into the",
                                               "              continuous input over the next layer."};
    const std::vector<std::string> options = {"      Prepare the input", "   Skip the transformation"};
    return ask_with_help(run, question, options, help, next_layer_help_page()) == 1;
}

// The model file as far as its counts: the knot codes, the mesh width and the depth. Its grid
// must be the one of IZVOR.AUX that the result field is read with.
model::ModelFile read_model_grid(common::Run& run, const model::Grid& size) {
    model::ZatonReadOptions options;
    options.extent = model::ZatonExtent::Counts;
    model::ModelFile zaton = model::read_zaton(run.file("ZATON.AUX"), options);
    if (zaton.header.nx != size.nx || zaton.header.ny != size.ny) {
        throw records::RunError("ZATON.AUX", "its grid " + std::to_string(zaton.header.nx) + " x " +
                                                 std::to_string(zaton.header.ny) + " is not the grid of IZVOR.AUX (" +
                                                 std::to_string(size.nx) + " x " + std::to_string(size.ny) + ")");
    }
    return zaton;
}

// The depths of TOPOGH.AUX when it exists, else the depth of the model file at every knot.
model::GridField water_depths(common::Run& run, const model::ModelFile& zaton) {
    if (std::optional<model::GridField> depths = model::read_topogh(run.file("TOPOGH.AUX"), zaton.header.nx,
                                                                     zaton.header.ny)) {
        return std::move(*depths);
    }
    model::GridField uniform(zaton.header.nx, zaton.header.ny);
    uniform.values.assign(uniform.values.size(), zaton.parameters.depth);
    return uniform;
}

// INPUT.BAU in the layout of INPUT.AUX, built as the mass balance builds it.
void write_next_layer_input(common::Run& run, const model::Grid& size) {
    run.begin_step("the next layer's input");
    const model::ModelFile zaton = read_model_grid(run, size);
    records::RecordReader rezul = records::RecordReader::open_required(run.file("REZUL.AUX"));
    const model::ResultFile result = model::read_rezul(rezul, size.nx, size.ny);
    const model::GridField depths = water_depths(run, zaton);
    const derived::NextLayerInput next = derived::next_layer_input(zaton.grid(), result.field, zaton.knot_code,
                                                                   depths, zaton.header.h, result.e_best);
    model::write_input(run.file("INPUT.BAU"), next.input, model::WriteMode::New);
}

}  // namespace

void prepare_next_layer_input(common::Run& run, const HelpColours& help) {
    run.begin_step("the next-layer step");
    if (!records::file_exists(run.file("REZUL.AUX")) || records::file_exists(run.file("INPUT.BAU"))) return;
    if (!next_layer_wanted(run, help)) return;
    if (!records::file_exists(run.file("IZVOR.AUX"))) return;
    const model::Grid size = model::read_izvor_header(run.file("IZVOR.AUX")).grid();
    common::store_grid_size(run.block, size.nx, size.ny);
    write_next_layer_input(run, size);
    notice_box(run, {"     Now you have to run KESTRUM, the option NON-RETRYING.",
                     " The continuous input generated here will be taken into account",
                     "       during the next primary (NON-RETRYING) processing."});
    park_cursor(run, 10);
}

}  // namespace water_layer
