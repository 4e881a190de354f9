#pragma once
// INFORM2.AUX, the report of the fixed point inputs: written by tovel0 when there is at
// least one, copied as text by tovel4 (into INFORM4.AUX) and by tovel6.
//   balance title  (/,' MASS BALANCE:',/)
//   input title    (/,' Grid coordinates and values of the fixed inputs:',/)
//   InputLine      (' Input:                ',I3,11X,2I4,E10.2,' kg/day.')
//                  running number n, I, J of the knot where the input was placed, the
//                  input as given (kg/day)
#include <string>
#include <vector>

#include "platform/files.h"

namespace model {

struct InputLine {
    int n = 0;
    int i = 0;
    int j = 0;
    float input = 0.0f;  // kg/day
};

struct Inform2 {
    std::vector<InputLine> inputs;
};

// The records in file order: the two titles, then the input lines.
std::vector<std::string> inform2_records(const Inform2& report);

// Created as new (an existing file is a RunError) and published complete.
void write_inform2(const platform::FileRef& file, const Inform2& report);

}  // namespace model
