// The catalogue row of the data set: the base name from characters 5-16 of FNAME, and the
// first catalogue row that begins with it.
#include "prepare/catalogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using prepare::CatalogueSearch;

TEST(Catalogue, BaseNameRules) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"DAT\\LAKE1.DAT                 ", "LAKE1"},
        {"DAT\\LAKE1.DAT", "LAKE1"},
        {"DAT\\X.Y.DAT", "X.Y"},            // up to the last point
        {"    AB.C", "AB"},                 // a blank prefix
        {"DAT\\ABCDEFGHIJK.", "ABCDEFGHIJK"},  // the point as character 16
        {"DAT\\ABCDEFGHIJKL.DAT", std::nullopt},  // the point beyond character 16
        {"DAT\\.DAT", std::nullopt},        // the point is character 5
        {"DAT\\LAKE1", std::nullopt},       // no extension
        {"A.B", std::nullopt},              // the point in the folder prefix only
        {"", std::nullopt},
    };
    for (const auto& [fname, base] : cases) EXPECT_EQ(prepare::catalogue_base_name(fname), base) << fname;
}

TEST(Catalogue, FirstRowThatBeginsWithTheBaseName) {
    // Only the first characters are compared: LAKE12 before LAKE1 matches first.
    const std::vector<std::string> rows = {"BAY    other set", "LAKE12 the twelfth", "LAKE1  the first"};
    const CatalogueSearch s = prepare::find_catalogue_row(rows, "LAKE1");
    EXPECT_EQ(s.result, CatalogueSearch::Result::Found);
    EXPECT_EQ(s.row, "LAKE12 the twelfth" + std::string(62, ' '));
    EXPECT_EQ(prepare::find_catalogue_row(rows, "BAY").row.substr(0, 16), "BAY    other set");

    // A row shorter than the name never matches it.
    EXPECT_EQ(prepare::find_catalogue_row({"LAK"}, "LAKE1").result, CatalogueSearch::Result::Ended);
    EXPECT_EQ(prepare::find_catalogue_row({}, "LAKE1").result, CatalogueSearch::Result::Ended);
}

TEST(Catalogue, AThousandRowsWithoutTheSetAreNotAnEnd) {
    std::vector<std::string> rows(999, "OTHER");
    EXPECT_EQ(prepare::find_catalogue_row(rows, "LAKE1").result, CatalogueSearch::Result::Ended);
    rows.push_back("OTHER");
    EXPECT_EQ(prepare::find_catalogue_row(rows, "LAKE1").result, CatalogueSearch::Result::NotFound);
    rows.push_back("LAKE1 row 1001 is not read");
    EXPECT_EQ(prepare::find_catalogue_row(rows, "LAKE1").result, CatalogueSearch::Result::NotFound);
    rows[999] = "LAKE1 row 1000";
    EXPECT_EQ(prepare::find_catalogue_row(rows, "LAKE1").result, CatalogueSearch::Result::Found);
}

}  // namespace
