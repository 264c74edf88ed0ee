// m_dolvek.scr: the program's main hands everything to the layer.
#include "savers/plotting/m_dolvek/crystals.h"

int main(int argc, char** argv) {
    return tavik::RunProgram(CrystalsProgram, argc, argv);
}
