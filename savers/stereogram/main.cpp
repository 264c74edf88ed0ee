// vorn.scr: the program's main hands everything to the layer.
#include "savers/stereogram/depthweave_program.h"

int main(int argc, char** argv) {
    return tavik::RunProgram(DepthweaveProgram, argc, argv);
}
