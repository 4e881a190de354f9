#pragma once
// The option table of tovel1: which job an option selects.
#include <optional>
#include <string>

namespace diagnose {

enum class Job {
    Diagnostics,         // 0 or less: ANALYSIS.AUX from an error file, or the model data check
    EraseIllustrations,  // 3: delete the stored screen dumps
    StoreScreenDump,     // 4: store VIDEOXXX.AUX in the series of screen dumps
    ListPictureFiles,    // 5: list the screen dumps and the plotter files
    AirDataPicture,      // 1, 2, 6 and more: TOCKE.AUX and CRTEZ.AUX of the air inputs
};

Job job_of_option(int option);

// OPTION from command-line argument 1: its first two characters read with (I2) (no argument
// gives 0); a RunError when they are not an integer.
int option_of_argument(const std::optional<std::string>& argument);

}  // namespace diagnose
