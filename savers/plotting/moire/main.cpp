// moire.scr: the program's main hands everything to the layer.
#include "savers/plotting/moire/moire.h"

int main(int argc, char** argv) {
    return tavik::RunProgram(MoireProgram, argc, argv);
}
