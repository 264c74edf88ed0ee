// turmite.scr: the program's main hands everything to the layer.
#include "savers/evolving/turmite/termite.h"

int main(int argc, char** argv) {
    return tavik::RunProgram(TermiteProgram, argc, argv);
}
