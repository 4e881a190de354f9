/*
 * Passes the command line and run_tovel3 to the shared program wrapper.
 */
#include "common/program.h"
#include "scale_groups/tovel3.h"

int main(int argc, char** argv) { return common::program_main("tovel3", argc, argv, scale_groups::run_tovel3); }
