#pragma once
// ZATON.AUX, the model file (ModelFile): written once by tovel0, read by every later program.
//
// Records, in this order:
//   ModelHeader      (2I4,E11.4)            NX NY H (km)                       19 characters
//   KnotCodeRow      (80I1)                 KNOT_CODE(I,1..NY), 80 digits per record; each
//                                           grid row starts a new record, ceil(NY/80) records
//   ModelParameters  (4E15.6)               DISP LAMBDA BGS DEPTH
//   ModelCounts      (10I4)                 NB NQ NS NOB NBI (ZATOM.AUX: NB NQ NS NOB NIN NB14)
//   B-point records  (2I4,E11.4,I4,2E11.4)  I J VAL GROUP PEXTRA1 PEXTRA2      NB of them
//   Q-point records  (2I4,E11.4,I4,2E11.4)  I J VAL GROUP PEXTRA1 PEXTRA2      NQ of them
//   S-point records  (2I4,E11.4,I4)         I J VAL GROUP                      NS of them
//   OpenValueRecord  (I4,E11.4)             m OPEN_VALUE(m)                    NOB of them
//   Bi-point records free-form              I J VAL                            NBI of them
//
// One reader serves every program. The programs read the same file to different depths
// (tovel7's first pass and tovel1's drawing only the head, tovel6 up to the Q-points, the
// others to the end) and with different numbers of values per record; the reader takes every
// record free-form with all the fields of its layout (mask rows with (80I1)), which gives each
// program the values it reads in any file that has the layout. It keeps the counts as read
// (`counts`) and the records actually read (the sizes of the lists), and the Bi-point records
// as they stand: whether they renumber knots is the reading program's decision (tovel3 reads
// them past; tovel4 turns them into B-points).
//
// Bad input is a records::RunError naming the file and the record: a file shorter than its
// counts, letters where numbers stand, NX or NY below 1 or NX*NY above 5000, H <= 0,
// DISP <= 0, a negative count, more than 600 point records (NB+NQ+NS+NBI), more than 4
// open-boundary records, a Q-point GROUP outside 0..4.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/grid.h"
#include "platform/files.h"
#include "records/record_file.h"

namespace model {

inline constexpr int MAX_POINT_RECORDS = 600;  // NB + NQ + NS (+ NBI)
inline constexpr int MAX_OPEN_VALUES = 4;      // NOB
inline constexpr int MAX_GRID_SIDE = 1000;     // NX and NY stay below it (I4 fields)

struct ModelHeader {
    int nx = 0;
    int ny = 0;
    float h = 0.0f;  // mesh width, km
};

struct ModelParameters {
    float disp = 0.0f;    // cm^2/s
    float lambda = 0.0f;  // 1/s
    float bgs = 0.0f;     // ppb
    float depth = 0.0f;   // m
};

struct ModelCounts {
    int nb = 0;
    int nq = 0;
    int ns = 0;
    int nob = 0;
    int nbi = 0;  // ZATON.AUX: Bi-point records after the open-value records (tovel0 writes 0)
    // ZATOM.AUX only: the counts record is NB NQ NS NOB NIN NB14 (NIN in place of NBI).
    struct Zatom {
        int nin = 0;
        int nb14 = 0;
    };
    std::optional<Zatom> zatom;
};

// One point row: grid cell I, J (1-based), VAL, GROUP; PEXTRA1/2 for B- and Q-points (0.0).
struct PointRecord {
    int i = 0;
    int j = 0;
    float val = 0.0f;
    int group = 0;
    float pextra1 = 0.0f;
    float pextra2 = 0.0f;
};

struct OpenValueRecord {
    int m = 0;                // repeats the record's position; readers take records by position
    float open_value = 0.0f;  // ppb above background, knots of code 4+m
};

struct BiPointRecord {
    int i = 0;
    int j = 0;
    float val = 0.0f;
};

// How far a reader goes, and what an early end means.
enum class ZatonExtent {
    Head,        // ModelHeader and the KnotCodeRows
    Counts,      // ... and ModelParameters and ModelCounts
    PointInputs, // ... and the B- and Q-point records
    Whole,       // ... and the S-point and OpenValue records
};

struct ZatonReadOptions {
    ZatonExtent extent = ZatonExtent::Whole;
    // Read the NBI Bi-point records after the open-value records (with extent Whole).
    bool bi_points = true;
    // tovel4: an end of the file inside the B-point or the S-point records ends the reading
    // without an error (the lists then hold the records read); elsewhere it is an error.
    bool end_in_b_or_s_points_ends_reading = false;
};

struct ModelFile {
    ModelHeader header;
    std::vector<int> knot_code;  // the KnotCodeRows: NX*NY digits, knot (I,J) at (I-1)*NY + (J-1)
    ModelParameters parameters;
    ModelCounts counts;          // as read (or to be written)
    std::vector<PointRecord> b_points;
    std::vector<PointRecord> q_points;
    std::vector<PointRecord> s_points;  // pextra1/2 unused
    std::vector<OpenValueRecord> open_values;
    std::vector<BiPointRecord> bi_points;
    // True when the reading stopped at an end of the file that the options tolerate: inside
    // the B-points when b_points.size() < counts.nb, else inside the S-points. The lists
    // hold the records read; the counts stay as the file gives them.
    bool ended_early = false;

    int nxy() const { return header.nx * header.ny; }
    Grid grid() const { return {header.nx, header.ny}; }
    // Precondition: 1 <= i <= NX, 1 <= j <= NY.
    int& code(int i, int j) { return knot_code[static_cast<std::size_t>(i - 1) * header.ny + (j - 1)]; }
    int code(int i, int j) const { return knot_code[static_cast<std::size_t>(i - 1) * header.ny + (j - 1)]; }
};

// Reads ZATON.AUX (or any file of its layout). A missing file is a RunError.
ModelFile read_zaton(const platform::FileRef& file, const ZatonReadOptions& options = {});

// The same from records already at hand.
ModelFile read_zaton(records::RecordReader& in, const ZatonReadOptions& options = {});

// Writes a new model file (exclusive create: an existing file is a RunError) in the layout
// above: the counts of `model.counts` (five, or six when `zatom` is set), then the records
// of the lists. The counts must equal the list sizes (NBI that of bi_points; a ZATOM.AUX
// has no Bi-points), else std::invalid_argument and nothing is written. NX or NY of 1000 or
// more is a RunError before anything is written: the I4 fields of the header and the point
// records would touch, and no reader could take them apart. The file appears only when
// complete.
void write_zaton(const platform::FileRef& file, const ModelFile& model);

// tovel7's rewrite: keeps the ModelHeader and the KnotCodeRows of the existing file as they
// stand and writes everything from the ModelParameters on from `model`; atomic (temporary
// file renamed over the old one).
void rewrite_zaton_tail(const platform::FileRef& file, const ModelFile& model);

// The records of that rewrite: the ModelHeader and KnotCodeRows of `old` (the existing file,
// as read) as they stand, then the records from the ModelParameters on from `model`. An old
// file shorter than its head is a RunError naming it.
std::vector<std::string> rewritten_zaton_records(const records::RecordReader& old, const ModelFile& model);

// The records of the model file from the ModelParameters on, as written (for tests and for
// the rewrite); the head as written.
std::vector<std::string> zaton_head_records(const ModelFile& model);
std::vector<std::string> zaton_tail_records(const ModelFile& model);

}  // namespace model
