#pragma once
// WRITE_ANALYSIS: the diagnostics file ANALYSIS.AUX, for the user to look into after a
// failed processing: the advice header, the error file and the model files an expert needs,
// the user's data file; then a box that sends the user to it. Two forms, chosen by the
// error file found: OPIS.AUX (an error description prepared outside), else LOSE.AUX.
//
// Records 6 and 7 of the advice header, the name and the postal address of the support
// contact, are a setting of the installation: lines 1 and 2 of CONTACT.DAT in the working
// directory.
#include "common/run.h"
#include "records/record_file.h"

namespace diagnose {

// The OPIS.AUX form; `opis` is OPIS.AUX, opened. ANALYSIS.AUX is replaced when it exists.
void write_analysis_from_opis(common::Run& run, records::RecordReader& opis);

// The LOSE.AUX form; `lose` is LOSE.AUX, opened. ANALYSIS.AUX must not exist.
void write_analysis_from_lose(common::Run& run, records::RecordReader& lose);

}  // namespace diagnose
