#include "water_layer/help_pages.h"

namespace water_layer {

namespace {

constexpr char TOP_LEFT = '\xDA', HORIZONTAL = '\xC4', TOP_RIGHT = '\xBF', VERTICAL = '\xB3',
               BOTTOM_LEFT = '\xC0', BOTTOM_RIGHT = '\xD9', ARROW_UP = '\x18', ARROW_DOWN = '\x19';

std::string padded(std::string text) {
    text.resize(HELP_LINE_WIDTH, ' ');
    return text;
}

std::string frame(char left, char right) { return left + std::string(HELP_LINE_WIDTH - 2, HORIZONTAL) + right; }

std::string return_line() {
    return VERTICAL + std::string(16, ' ') + "Press <F1> to return to the main menu." + std::string(16, ' ') + VERTICAL;
}

std::string key_line() {
    std::string line = VERTICAL + std::string("    Up and down: <PgUp>, <PgDn>, <?>, <?>, left-, right-mouse button  ") +
                       VERTICAL;
    line[35] = ARROW_UP;    // character 36: the first '?'
    line[40] = ARROW_DOWN;  // character 41: the second '?'
    return line;
}

}  // namespace

std::vector<std::string> framed_help_page(int nlines, const std::vector<std::string>& texts) {
    std::vector<std::string> page;
    page.push_back(frame(TOP_LEFT, TOP_RIGHT));
    page.push_back(return_line());
    page.push_back(key_line());
    page.push_back(padded(""));
    for (const std::string& t : texts) page.push_back(padded(t));
    page.push_back(return_line());
    page.push_back(frame(BOTTOM_LEFT, BOTTOM_RIGHT));
    // Lines 4 to nlines-2 between the vertical lines.
    for (int k = 4; k <= nlines - 2; ++k) {
        std::string& line = page[static_cast<std::size_t>(k - 1)];
        line.front() = VERTICAL;
        line.back() = VERTICAL;
    }
    return page;
}

std::vector<std::string> scaling_help_page() {
    return framed_help_page(40, {
        "   There are two types of data on concentration which can be used to",
        "   solve the basic inverse modelling problem. The solutions of this",
        "   problem gives the:",
        "        - estimate of extinction (sedimentation) rate, E,",
        "        - estimate of the mean current field,",
        "        - input rates, Qi.",
        "   The first type of data are the data on concentration in sediment",
        "   describing an accumulation process. In most cases they are more",
        "   reliable for the stationary transport than the data in water",
        "   column. Consequently, it is preferable to use the data on",
        "   concentration in sediment for predictions of some basic parameters",
        "   of the model. In particular, the estimates of extinction constant",
        "   and mean current field from the data on concentration in sediment",
        "   are interpreted as the reliable estimates of these quantities for",
        "   the stationary transport in the considered basin. On the other",
        "   hand, the estimated input rates are meaningless. The input rates",
        "   must be obtained from the data on concentration in the water",
        "   column. Therefore, the calculated concentration field in sediment",
        "   must be scaled in order to fit the data on concentration in the",
        "   water column. At the present step of processing the user can decide",
        "   wether to perform this scaling or skip it.",
        "",
        "        REMARK. If the user accepts the scaling then the scaling is",
        "   performed and the concentration field in sediment cannot be",
        "   recovered. If the user declines the scaling then the user is asked",
        "   the same question during the next RETRYING.",
        "",
        "        REMARK. Since the input rates calculated from the data on",
        "   concentration in sediment are meaningless it is of no use to",
        "   calculate a complete mass balance until the scaling is performed.",
        "   Therefore, the user is advised to skip the decomposition of diffuse",
        "   input until the scaling is performed. The decomposition of diffuse",
        "   input and induced mass balance can give the useful information only",
        "   after the scaling is carried out.",
    });
}

std::vector<std::string> next_layer_help_page() {
    return framed_help_page(17, {
        "   In accordance with the basic assumption that the transport model is",
        "   stationary and the sedimentation at a point x is proportional to",
        "   the concentration c(x) at this point, we can calculate the",
        "   sedimentation rate for the whole water column of width H:",
        "",
        "                  sr(x) = k H c(x)       kg/m^2/s,",
        "",
        "   where k is the extinction coefficient. The calculated field sr(x)",
        "   is actually an input into the lower layer. Hence, this input has to",
        "   be taken into account in case that the user plans to process the",
        "   data on transport for the lower layers of the considered basin.",
    });
}

}  // namespace water_layer
