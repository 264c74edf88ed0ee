// koru.scr: the program's main hands everything to the layer.
#include "savers/fractalset/dynamic_program.h"

int main(int argc, char** argv) {
    return tavik::RunProgram(DynamicProgram, argc, argv);
}
