#pragma once
// DEGRAD.AUX (continuous extinction) and INPUT.AUX (continuous input), prepared outside the
// system; INPUT.AUX is rewritten by tovel4 and tovel7, and INPUT.BAU has its layout.
//
// DEGRAD.AUX: a header of two reals and an integer (free-form, not used), then a GridField
//             (10E10.4) of DEG values.
// INPUT.AUX:  InputHeader (2E12.4,I4,E12.4) FMIN FMAX INPUT_GROUP QTOTAL, read free-form;
//             then a GridField (10E10.4) of source values.
#include <filesystem>

#include "platform/files.h"
#include <optional>

#include "model/grid_field.h"

namespace model {

struct DegradHeader {
    float r1 = 0.0f;
    float r2 = 0.0f;
    int n = 0;
};

struct DegradFile {
    DegradHeader header;
    // The field; nullopt when the file ends within or right after its header (an empty file
    // included), which leaves DEG as it was.
    std::optional<GridField> field;
};

// nullopt when the file does not exist. A header with an unreadable value, a field that
// ends inside its rows or an unreadable field value is a RunError.
std::optional<DegradFile> read_degrad(const platform::FileRef& file, int nx, int ny);

struct InputHeader {
    float fmin = 0.0f;
    float fmax = 0.0f;
    int input_group = 0;  // 0 fixed; 1..4 variable (fitted as a group)
    float qtotal = 0.0f;  // kg/day
};

struct InputFile {
    InputHeader header;
    GridField field;
};

// The InputHeader alone; nullopt when the file does not exist. An empty file or an
// unreadable header is a RunError.
std::optional<InputHeader> read_input_header(const platform::FileRef& file);

// Header and field; nullopt when the file does not exist. An empty file, an unreadable value
// or a field shorter than NX rows of NY values is a RunError.
std::optional<InputFile> read_input(const platform::FileRef& file, int nx, int ny);

enum class WriteMode {
    Replace,  // atomic: a temporary file renamed over the old one (tovel4, tovel7)
    New,      // created as new, complete or not at all (INPUT.BAU); an existing file is a RunError
};

// Writes the InputHeader with (2E12.4,I4,E12.4) and the field with (10E10.4).
void write_input(const platform::FileRef& file, const InputFile& input, WriteMode mode = WriteMode::Replace);
// The same records into a writer the caller opened.
void write_input(records::RecordWriter& out, const InputFile& input);

// DEGRAD.AUX in the layout the reader takes (header free-form as (2E12.4,I4)); created
// either way. For fixtures.
void write_degrad(const platform::FileRef& file, const DegradHeader& header, const GridField& field);

}  // namespace model
