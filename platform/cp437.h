#pragma once
// Code page 437, the character set of every text of the system, drawn on a UTF-8 terminal.
#include <string>
#include <string_view>

namespace platform {

// The Unicode character that the byte shows on a code page 437 screen.
char32_t cp437_char(unsigned char byte);

void append_cp437_as_utf8(std::string& out, std::string_view cp437);
std::string cp437_to_utf8(std::string_view cp437);

}  // namespace platform
