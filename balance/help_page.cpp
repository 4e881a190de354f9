/*
 * Builds the help page as a fixed list of framed lines for a pager to scroll. help_page puts a top
 * rule, two key hints and a blank line before the body text, and the return hint and a bottom rule
 * after it. With 22 body lines that makes 4 + 22 + 2 = 28, which HELP_LINES must equal because the
 * pager gets that count separately from the list.
 */
#include "balance/help_page.h"

#include <string_view>

namespace balance {

namespace {

constexpr std::size_t WIDTH = 72;
constexpr char TOP_LEFT = '\xDA', HORIZONTAL = '\xC4', TOP_RIGHT = '\xBF', VERTICAL = '\xB3',
               BOTTOM_LEFT = '\xC0', BOTTOM_RIGHT = '\xD9';
constexpr char ARROW_UP = '\x18', ARROW_DOWN = '\x19';

constexpr std::string_view TEXT[] = {
    "   For a professional use of this package, in addition to the code",
    "   KESTRUM you need the package DRAVIONE by use of which you can",
    "   analyze the obtained results versus the data. In this way you can",
    "   see",
    "        (a) the data having values too large (small) in comparison to",
    "   the predicted mean concentration field.",
    "        (b) regions of the basin where the predicted concentration",
    "   field over- (sub-) estimates the data.",
    "        This helps the user to evaluate the applicability of the",
    "   transport model implemented in the code KESTRUM. It may happen that",
    "   the data are not representative for the stationary transport model",
    "   implemented in KESTRUM.",
    "        Also, there are other options which are offered by DRAVIONE.",
    "   Various bio-chemical processes can be studied starting from the",
    "   predicted concentration fields and/or mass balance. However, in",
    "   order to use the results of processing the user should know the",
    "   structure of auxiliary files and the format of data recorded in",
    "   these files. The files are described and some additional options",
    "   are included.",
    "        The package DRAVIONE is distributed by the authors of the code",
    "   KESTRUM; ask them for a copy together with the description of the",
    "   auxiliary files.",
};

// The frame overwrites columns 1 and 72, so a text starts with a blank and has at most 71
// characters; a longer one is cut. The resize comes first, so that front and back exist for an
// empty text too.
std::string framed(std::string_view text) {
    std::string line(text);
    line.resize(WIDTH, ' ');
    line.front() = VERTICAL;
    line.back() = VERTICAL;
    return line;
}

std::string rule(char left, char right) { return left + std::string(WIDTH - 2, HORIZONTAL) + right; }

}  // namespace

std::vector<std::string> help_page() {
    std::vector<std::string> page;
    const std::string back = framed(std::string(17, ' ') + "Press <F1> to return to the main menu.");
    std::string keys = framed("     Up and down: <PgUp>, <PgDn>, <?>, <?>, left-, right-mouse button");
    // The arrows replace the two question marks of the literal, at indices 35 and 40; a change to
    // the text before them must move both indices.
    keys[35] = ARROW_UP;    // column 36
    keys[40] = ARROW_DOWN;  // column 41
    page.push_back(rule(TOP_LEFT, TOP_RIGHT));
    page.push_back(back);
    page.push_back(keys);
    page.push_back(framed(""));
    for (std::string_view t : TEXT) page.push_back(framed(t));
    page.push_back(back);
    page.push_back(rule(BOTTOM_LEFT, BOTTOM_RIGHT));
    return page;
}

}  // namespace balance
