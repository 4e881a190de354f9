/*
 * Passes the command line and run_tovel4 to the shared program_main, whose result becomes the exit
 * status.
 */
#include "common/program.h"
#include "reconstruct/tovel4.h"

int main(int argc, char** argv) {
    return common::program_main("tovel4", argc, argv, reconstruct::run_tovel4);
}
