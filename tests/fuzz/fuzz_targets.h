#pragma once
// The fuzz entry functions: linked with libFuzzer by run.sh, and replayed over the committed
// corpus by the ordinary test build. Each returns 0; a fault aborts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// Records as a record file gives them: split at '\n', one trailing '\r' dropped, a line
// starting with Ctrl-Z ends the data.
std::vector<std::string> split_records(const std::uint8_t* data, std::size_t size);

// The ZATON.AUX reader, each extent, strict and tolerant; on success the model's invariants
// and a write/read round trip of what it read.
int fuzz_zaton(const std::uint8_t* data, std::size_t size);

// records::read_free with a list of targets chosen by the first byte, and the number parsers.
int fuzz_read_free(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
