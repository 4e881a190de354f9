#include "diagnose/tovel1.h"

#include <optional>

#include "common/keys.h"
#include "diagnose/air_picture.h"
#include "diagnose/analysis.h"
#include "diagnose/model_check.h"
#include "diagnose/options.h"
#include "diagnose/picture_files.h"
#include "model/indcol.h"
#include "records/record_file.h"

namespace diagnose {

namespace {

// INDCOL.DAT record 1: the colours of the message boxes. False when the file is missing.
bool read_box_colours(common::Run& run) {
    const auto colours = model::read_indcol(run.file("INDCOL.DAT"), false);
    if (!colours) return false;
    common::store_box_colours(run.block, colours->box_bkcol, colours->box_txcol);
    return true;
}

// Option 0 or less: an error file goes into ANALYSIS.AUX, OPIS.AUX before LOSE.AUX;
// without one the model data are checked.
void diagnose_processing(common::Run& run) {
    if (auto opis = records::RecordReader::open_old(run.file("OPIS.AUX"))) {
        write_analysis_from_opis(run, *opis);
    } else if (auto lose = records::RecordReader::open_old(run.file("LOSE.AUX"))) {
        write_analysis_from_lose(run, *lose);
    } else {
        check_model_data(run);
    }
}

}  // namespace

void run_tovel1(common::Run& run) {
    run.begin_step("the start-up");
    if (!read_box_colours(run)) return;  // without INDCOL.DAT the program ends at once
    common::mouse_setup(run);
    switch (job_of_option(option_of_argument(run.argument))) {
        case Job::EraseIllustrations: erase_illustrations(run); break;
        case Job::StoreScreenDump: store_screen_dump(run); break;
        case Job::ListPictureFiles: list_picture_files(run); break;
        case Job::AirDataPicture: air_data_picture(run); break;
        case Job::Diagnostics: diagnose_processing(run); break;
    }
}

}  // namespace diagnose
