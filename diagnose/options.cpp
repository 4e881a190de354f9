/*
 * Turns command-line argument 1 into the job of the run; job_of_option gives a job for every
 * integer, so only a text that is not a number is refused here.
 */
#include "diagnose/options.h"

#include "platform/files.h"
#include "records/run_error.h"

namespace diagnose {

Job job_of_option(int option) {
    // Zero and negative options leave here, so the default below receives positive ones only.
    if (option <= 0) return Job::Diagnostics;
    switch (option) {
        case 3: return Job::EraseIllustrations;
        case 4: return Job::StoreScreenDump;
        case 5: return Job::ListPictureFiles;
        default: return Job::AirDataPicture;
    }
}

int option_of_argument(const std::optional<std::string>& argument) {
    const std::optional<int> option = platform::option_argument(argument ? argument->c_str() : nullptr);
    if (!option) {
        throw records::RunError("", "the option '" + argument->substr(0, 2) + "' of argument 1 is not an integer");
    }
    return *option;
}

}  // namespace diagnose
