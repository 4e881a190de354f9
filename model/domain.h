#pragma once
// DOMAIN.AUX: which data set is processed and how its coordinates relate to the grid.
// Prepared outside the system (by the driver); read by tovel0, tovel1 and tovel6.
//   record 1  (A30)  FNAME, the name of the user's data file: characters 1-4 a folder
//                    prefix, 5-16 the base name and its extension; column 40 holds the
//                    ARCHIVE_MARK (blank while the data set is not archived)
//   record 2  free-form: two integers (not used), COSA, SINA, SCALE
//   record 3  free-form: XA, YB
//   record 4  free-form: XA, YB (these replace the values of record 3)
// A missing file, a record that cannot be read as the numbers expected, or a file that ends
// early is a records::RunError naming the record.
#include <string>

#include "platform/files.h"

namespace model {

struct DomainFile {
    std::string fname;        // record 1, 30 characters as read (blank-padded)
    char archive_mark = ' ';  // column 40 of record 1 (blank when the record is shorter)
    float cosa = 1.0f;        // the rotation of the user's coordinates into the grid frame
    float sina = 0.0f;
    float scale = 1.0f;
    float xa = 0.0f;          // the reference point, from record 4
    float yb = 0.0f;
};

// The four records.
DomainFile read_domain(const platform::FileRef& file);

// Record 1 only: FNAME (30 characters) and the ARCHIVE_MARK; the other fields keep their
// defaults.
DomainFile read_domain_name(const platform::FileRef& file);

}  // namespace model
