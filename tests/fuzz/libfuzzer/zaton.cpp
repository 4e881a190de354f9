// libFuzzer entry for the ZATON.AUX reader (built by tests/fuzz/run.sh).
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::fuzz_zaton(data, size);
}
