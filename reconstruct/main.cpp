#include "common/program.h"
#include "reconstruct/reconstruct.h"

int main(int argc, char** argv) {
    return common::program_main("tovel4", argc, argv, reconstruct::run_tovel4);
}
