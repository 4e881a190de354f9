/*
 * Hands the preparation's run function to the common program wrapper as tovel0.
 */
#include "common/program.h"
#include "prepare/tovel0.h"

int main(int argc, char** argv) { return common::program_main("tovel0", argc, argv, prepare::run_tovel0); }
