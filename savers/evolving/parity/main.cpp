// parity.scr: the program's main hands everything to the layer.
#include "savers/evolving/parity/parity_program.h"

int main(int argc, char** argv) {
    return tavik::RunProgram(ParityProgram, argc, argv);
}
