/*
 * Passes run_tovel2 to the common program frame and returns its result.
 */
#include "common/program.h"
#include "solve/tovel2.h"

int main(int argc, char** argv) { return common::program_main("tovel2", argc, argv, solve::run_tovel2); }
