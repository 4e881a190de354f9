/*
 * Looks a data set up in two steps: the base name is cut out of FNAME, then compared with the
 * start of each row until one matches or the rows to read run out.
 */
#include "prepare/catalogue.h"

#include "prepare/rows.h"

namespace prepare {

std::optional<std::string> catalogue_base_name(std::string_view fname) {
    std::string name(fname);
    // Without the blanks, substr(4, 12) would throw for a name of fewer than 4 characters.
    name.resize(std::max<std::size_t>(name.size(), 16), ' ');
    const std::string part = name.substr(4, 12);  // characters 5 to 16
    // From "DATAset1.usr" the part is "set1.usr" and blanks, the dot is at 4 and the name is
    // "set1".
    const std::size_t pos = part.rfind('.');
    if (pos == std::string::npos || pos == 0) return std::nullopt;
    return part.substr(0, pos);
}

CatalogueSearch find_catalogue_row(const std::vector<std::string>& rows, std::string_view base_name) {
    CatalogueSearch search;
    const std::size_t n = std::min(rows.size(), static_cast<std::size_t>(MAX_CATALOGUE_ROWS));
    for (std::size_t k = 0; k < n; ++k) {
        const std::string row = row_text(rows[k]);
        if (row.compare(0, base_name.size(), base_name) == 0) {
            search.result = CatalogueSearch::Result::Found;
            search.row = row;
            return search;
        }
    }
    // With 1000 rows and no match the result is NotFound; with 999 it is Ended.
    search.result = n == static_cast<std::size_t>(MAX_CATALOGUE_ROWS) ? CatalogueSearch::Result::NotFound
                                                                       : CatalogueSearch::Result::Ended;
    return search;
}

}  // namespace prepare
