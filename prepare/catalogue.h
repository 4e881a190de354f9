#pragma once
// The catalogue SADA.AUX: one (A80) row per data set, the set's base name at the start of the
// row. The data set is named by FNAME of DOMAIN.AUX: characters 1-4 a folder prefix, 5-16
// the base name and its extension.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace prepare {

inline constexpr int MAX_CATALOGUE_ROWS = 1000;

// The base name: the characters of FNAME from 5 up to the last '.' among characters 5-16.
// nullopt when there is no '.' there, or when it is character 5 itself.
std::optional<std::string> catalogue_base_name(std::string_view fname);

struct CatalogueSearch {
    enum class Result {
        Found,      // `row` (80 characters) is the data set's row
        Ended,      // the catalogue ended before a row matched
        NotFound,   // 1000 rows were read and none matched
    };
    Result result = Result::Ended;
    std::string row;
};

// The first of at most 1000 rows (each as (A80) reads it) whose first characters equal the
// base name.
CatalogueSearch find_catalogue_row(const std::vector<std::string>& rows, std::string_view base_name);

}  // namespace prepare
