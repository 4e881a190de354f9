#include "diagnose/air_picture.h"

#include "records/run_error.h"

namespace diagnose {

void air_data_picture(common::Run&) {
    // Waits for the shared drawing builder.
    throw records::RunError("", "the air-input drawing is not available yet");
}

}  // namespace diagnose
