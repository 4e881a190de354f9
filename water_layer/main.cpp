#include "common/program.h"
#include "water_layer/tovel7.h"

int main(int argc, char** argv) { return common::program_main("tovel7", argc, argv, water_layer::run_tovel7); }
