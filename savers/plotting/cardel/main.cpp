// cardel.scr: the program's main hands everything to the layer.
#include "savers/plotting/cardel/quibbet.h"

int main(int argc, char** argv) {
    return tavik::RunProgram(QuibbetProgram, argc, argv);
}
