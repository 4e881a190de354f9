#pragma once
// The protocol copies of DOMAIN.AUX. Line 1 of DOMAIN.AUX names the user's data file in its
// first 16 characters (characters 1-4 a folder prefix, 5-16 the name and its extension) and
// holds the ARCHIVE_MARK in column 40. The copies take the data file's name with the
// extensions PR1 to PR6; IZVRSI.BAT, written when five copies existed, renames them back to
// PR1..PR5 and NOVI.AUX to DOMAIN.AUX.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace balance {

inline constexpr std::size_t LINE_WIDTH = 75;  // (A75)
inline constexpr std::size_t MARK_COLUMN = 40;  // the ARCHIVE_MARK
inline constexpr int MAX_COPIES = 5;

// A line as (A75) reads and writes it: cut or blank-filled to 75 characters.
std::string a75(std::string_view line);

// Line 1 with the ARCHIVE_MARK "1" in column 40.
std::string marked(std::string_view line1);

class ProtocolName {
public:
    // From line 1 (its first 16 characters count): nullopt when characters 5 to 16 hold no "." that leaves room for "PR" and
    // a digit within the 16 characters (a first dot in characters 14 to 16 gives no copy).
    static std::optional<ProtocolName> of(std::string_view line1);

    // PRNAME with "PR" and `digit` after the dot; the characters after them as line 1 has them.
    std::string copy_name(int digit) const;
    // That name without its folder prefix: characters 5 to 16 (PRBASE).
    std::string base_name(int digit) const;
    // The six RenameCommand lines of IZVRSI.BAT, each 75 characters.
    std::vector<std::string> rename_commands() const;

private:
    ProtocolName(std::string prname, std::size_t dot) : prname_(std::move(prname)), dot_(dot) {}
    std::string prname_;  // the first 16 characters of line 1
    std::size_t dot_;     // 0-based position of the dot
};

}  // namespace balance
