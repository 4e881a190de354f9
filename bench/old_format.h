#pragma once
// The snprintf formatter that records::format_records replaced (benchmark only).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/format.h"

namespace old_format {

// As records::format_records: the records that one WRITE of `items` under `layout` produces.
std::vector<std::string> format_records(std::string_view layout, std::span<const records::Value> items);

}  // namespace old_format
