/*
 * Hands diagnose::run_tovel1 to common::program_main and returns its exit status.
 */
#include "common/program.h"
#include "diagnose/tovel1.h"

int main(int argc, char** argv) { return common::program_main("tovel1", argc, argv, diagnose::run_tovel1); }
