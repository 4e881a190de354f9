#include "balance/protocol_copies.h"

namespace balance {

namespace {

constexpr std::size_t NAME_LENGTH = 16;  // PRNAME
constexpr std::size_t PREFIX_LENGTH = 4;

}  // namespace

std::string a75(std::string_view line) {
    std::string s(line.substr(0, LINE_WIDTH));
    s.resize(LINE_WIDTH, ' ');
    return s;
}

std::string marked(std::string_view line1) {
    std::string s = a75(line1);
    s[MARK_COLUMN - 1] = '1';
    return s;
}

std::optional<ProtocolName> ProtocolName::of(std::string_view line1) {
    const std::string prname = a75(line1).substr(0, NAME_LENGTH);
    const std::size_t dot = prname.find('.', PREFIX_LENGTH);
    if (dot == std::string::npos || dot + 3 >= NAME_LENGTH) return std::nullopt;
    return ProtocolName(prname, dot);
}

std::string ProtocolName::copy_name(int digit) const {
    std::string name = prname_;
    name[dot_ + 1] = 'P';
    name[dot_ + 2] = 'R';
    name[dot_ + 3] = static_cast<char>('0' + digit);
    return name;
}

std::string ProtocolName::base_name(int digit) const { return copy_name(digit).substr(PREFIX_LENGTH); }

std::vector<std::string> ProtocolName::rename_commands() const {
    std::vector<std::string> lines;
    // The copies move down in ascending order, so a target name has been freed by the step before,
    // and PR1 by its removal beforehand. ABCDRUN1.DAT gives REN ABCDRUN1.PR2 RUN1.PR1 first.
    for (int k = 1; k <= MAX_COPIES; ++k)
        lines.push_back(a75("REN " + copy_name(k + 1).substr(0, dot_ + 4) + " " + base_name(k)));
    lines.push_back(a75("REN NOVI.AUX DOMAIN.AUX"));
    return lines;
}

}  // namespace balance
