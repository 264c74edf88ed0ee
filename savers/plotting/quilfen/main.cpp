// quilfen.scr: the program's main hands everything to the layer.
#include "savers/plotting/quilfen/quilfen.h"

int main(int argc, char** argv) {
    return tavik::RunProgram(QuilfenProgram, argc, argv);
}
