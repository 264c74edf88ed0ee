// chaos.scr: the program's main hands everything to the layer.
#include "savers/plotting/chaos/chaos.h"

int main(int argc, char** argv) {
    return tavik::RunProgram(ChaosProgram, argc, argv);
}
