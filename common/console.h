/*
 * Formats values by a layout string and writes each resulting record to the run's console in
 * order, the brace-list overload forwarding to the span one.
 */
#pragma once
// Formatted console records: one WRITE to the console.
#include <initializer_list>
#include <span>
#include <string_view>

#include "common/run.h"
#include "records/format.h"

namespace common {

inline void console_write(Run& run, std::string_view layout, std::span<const records::Value> items) {
    for (const auto& record : records::format_records(layout, items)) run.console.write_record(record);
}

inline void console_write(Run& run, std::string_view layout,
                          std::initializer_list<records::Value> items = {}) {
    // The span borrows the list's array, which outlives this call.
    console_write(run, layout, std::span<const records::Value>(items.begin(), items.size()));
}

}  // namespace common
