/*
 * Runs run_tovel6 through program_main, whose result becomes the exit status.
 */
#include "balance/tovel6.h"
#include "common/program.h"

int main(int argc, char** argv) { return common::program_main("tovel6", argc, argv, balance::run_tovel6); }
